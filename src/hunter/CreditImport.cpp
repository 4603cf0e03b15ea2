/*
 * Applies the hunter's credit file, matching its credit flag in any case.
 */
#include "CreditImport.h"

#include "CreditFileImport.h"

CreditImportResult ImportCreditFile(Database& logs, const QString& path)
{
    return ApplyCreditFile(logs, path, CreditFlagCase::AnyCase);
}
