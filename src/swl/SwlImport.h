#pragma once

#include "AdifImport.h"
#include "CreditImportResult.h"

#include <QString>

#include <functional>

class Database;

// The reference of a heard QSO as an ADIF record gives it: the first six characters of
// COMMENT, without outer blanks. The same value serves the duplicate test and the row.
QString SwlReferenceFromComment(const QString& comment);

// Imports the heard QSOs of an ADIF file into tabellaqsohunter in one transaction: WKD is the
// hunter worked; a record without a call or a valid date, or one whose reference and minute
// the log holds already, is skipped. progress and stored as for ImportAdifFile.
ImportResult ImportSwlAdif(Database& logs, const QString& path,
                           const std::function<void(qint64 done, qint64 total)>& progress = {},
                           const std::function<void(qint64 storedSoFar)>& stored = {});

// The listener's credit file, by the rules of ApplyCreditFile: a line names a heard QSO by its
// reference, the expeditioner heard and the date; the credit flag compares exactly. step runs
// once per line.
CreditImportResult ImportSwlCreditFile(Database& logs, const QString& path, const std::function<void()>& step = {});
