#pragma once

#include "CreditImportResult.h"

#include <QString>

class Database;

// Each credit line credits at most one uncredited QSO of its reference, logged with its call
// alone or with a "/" prefix or suffix; all in one transaction, kept whole or not at all.
CreditImportResult ImportCreditFile(Database& logs, const QString& path);
