#pragma once

#include "ClassOM.h"
#include "ExportToWorkbook.h"
#include "PrintedLog.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

class RecordSet;

// The listener's printed log: the profile, then one padded line per visible row of `rs` in
// its order (heard call, worked call, date, band, mode, reference). Reads the rows in place,
// so the current row stays; `walked`, when given, hears how many rows are done.
QStringList SwlPrintedLogLines(const RecordSet& rs, const ClassOM& profile, const QDateTime& printedAt,
                               const std::function<void(qint64 done)>& walked = {});

// Written in DataFiles under PrintedLog::filePath(call, reference).
PrintedLogResult WriteSwlPrintedLog(const RecordSet& rs, const ClassOM& profile, const QString& reference,
                                    const QDateTime& printedAt, const std::function<void(qint64 done)>& walked = {});

// The listener log's workbook export of its current view, for the operator's call.
WorkbookExport SwlLogWorkbookExport(const QString& operatorCall);
