#pragma once

#include "CreditImportResult.h"

#include <QString>

class Database;

// The hunter's credit file, by the rules of ApplyCreditFile; the credit flag compares
// without regard to case.
CreditImportResult ImportCreditFile(Database& logs, const QString& path);
