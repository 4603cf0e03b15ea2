#pragma once

class QTableView;
class RecordSet;

// Highlights the row of the record set's current record in its grid, after dropping the grid's
// first selected row (only the first: further selected rows stay). With no current record
// nothing is added. Never fails: a grid without a RecordSetModel is left as it is.
void SelectCurrentRow(QTableView* grid, RecordSet* recordSet);
