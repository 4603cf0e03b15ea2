#pragma once

class QTableView;
class RecordSet;

// Highlights the row of the record set's current record in its grid, after dropping the grid's
// first selected row (only the first: further selected rows stay). With no current record
// nothing is added. Never fails: a grid without a RecordSetModel is left as it is.
void SelectCurrentRow(QTableView* grid, RecordSet* recordSet);

// Leaves the grid without a current row until the user picks one: the grid taking the focus
// then does not make its first row current either.
void ClearGridCurrent(QTableView* grid);
