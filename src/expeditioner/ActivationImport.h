#pragma once

#include "AdifImport.h"
#include "ClassAB.h"

#include <QString>

#include <functional>

class Database;

// Imports the QSOs of another logger's ADIF file into tabellaqsoexp under `activation`, whatever
// station or operator the file names, in one transaction. A QSO already in any activation with
// the same call in the same minute is skipped; a missing QSL_SENT or QSL_RCVD is stored empty
// and "S" of either flag as "Y". Callbacks as ImportAdifFile's.
ImportResult ImportActivationAdif(Database& logs, const QString& path, const ClassAB& activation,
                                  const std::function<void(qint64 done, qint64 total)>& progress = {},
                                  const std::function<void(qint64 storedSoFar)>& stored = {});

// The duplicate test: call, first and last second of the QSO's minute, over every activation.
QString ActivationDuplicateStatement();

// The closing message of the activation log's import.
QString ActivationImportMessage(const ImportResult& result);
