#pragma once

#include "AdifImport.h"

#include <QString>

#include <functional>

class Database;

// Imports the QSOs of an ADIF file into tabellaqsohunter in one transaction. A record without a
// call or a valid date and time, or one already in the log (same call, same minute), is
// skipped; a record the log refuses is counted in failed, and other failures stop the import
// as in ImportAdifFile. The path is opened as given. progress is called once per record with the records done and their total;
// stored, when given, after every QSO stored with the count so far (for the window's QSO count).
ImportResult ImportHunterAdif(Database& logs, const QString& path,
                              const std::function<void(qint64 done, qint64 total)>& progress = {},
                              const std::function<void(qint64 storedSoFar)>& stored = {});

// The statement of the duplicate test: call, first and last second of the QSO's minute.
QString HunterDuplicateStatement();
