#pragma once

#include "CaptionedRecordSetModel.h"
#include "ClassQso.h"
#include "RecordSet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class Database;

// The worked-call finder of the activation chooser, callable without its window: every QSO
// made with one call across all activation logs, and their export as a text list.

struct WorkedCallResult {
    std::unique_ptr<RecordSet> rows; // the grid's columns first, then the others
    QString error;                   // the database's words when the search could not run
    bool ok() const { return error.isEmpty(); }
};

// The QSOs whose call equals `text`, or, when `text` ends in "*", whose call holds what comes
// before that "*" anywhere in it ("%" and "_" match themselves). Newest first. A blank call
// is found only by an empty text. Opens a closed connection again first.
WorkedCallResult FindWorkedCall(Database& logs, const QString& text);

// The grid's columns, in its order, under their captions.
extern const std::array<CaptionedRecordSetModel::GridColumn, 7> WorkedCallGridColumns;

// DataFiles/QsoExp.txt under the program folder.
QString WorkedCallExportPath();
// The export's lines, walking the result from its first row to past its last.
QStringList WorkedCallExportLines(RecordSet& result);

