#pragma once

#include <QList>
#include <QString>

class RecordSet;

struct WorkbookColumn {
    QString field;  // the record-set column whose value goes into the sheet's column
    QString title;
};

struct WorkbookExport {
    QString sheetName;            // made valid for a workbook
    QList<WorkbookColumn> columns;  // from column A on
    int titleRow = 1;             // counted from 1, as the sheet shows it
    QString heading;              // bold into A1 above the titles, not widening column A
    QString onlyWhereYes;         // when given, only records whose field holds "Y"
    int dateColumn = -1;          // index into columns; -1: none
    QString dateFormat;           // the date column's number format
    // A log export sets the auto-filter on the titles and moves the record set back to its
    // first record afterwards.
    bool logExport = false;
};

struct WorkbookExportResult {
    QString path;   // the written workbook
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The hunter log's export of its current view, for the operator's call.
WorkbookExport HunterLogWorkbookExport(const QString& operatorCall);

// Writes the records of `rs` in its current view and order into a workbook in a new
// temporary folder and hands it to the desktop's spreadsheet program, where the user saves
// it under a name of his choice; when no program opens it the user is told where it is. The
// record set is walked from its first record.
WorkbookExportResult ExportToWorkbook(RecordSet& rs, const WorkbookExport& what);

// Removes the temporary folders of workbooks exported by copies of the program that have
// ended; called at start. Gives how many were removed.
int RemoveOldWorkbookFolders();
