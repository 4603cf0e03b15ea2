#pragma once

#include <QString>
#include <QtGlobal>

class Database;

// lines: every line of the file; skipped: those that are no credit line (empty, not four
// TAB-separated fields, no call, no reference of two letters and four digits, the title line).
// error: the file could not be read or the log not updated; credits set before stay.
struct CreditImportResult { qint64 credited = 0, lines = 0, skipped = 0; QString error; };

// Each credit line credits at most one uncredited QSO of its reference, logged with its call
// alone or with a "/" prefix or suffix; all in one transaction.
CreditImportResult ImportCreditFile(Database& logs, const QString& path);
