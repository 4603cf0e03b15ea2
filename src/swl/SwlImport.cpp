/*
 * Brings heard QSOs in from ADIF and credit files. ImportSwlAdif only describes the listener's
 * table to the shared ImportAdifFile: the key column, how a duplicate is found, and which ADIF
 * fields fill which columns. ImportSwlCreditFile passes straight to ApplyCreditFile.
 */
#include "SwlImport.h"

#include "CreditFileImport.h"

// Example: " AB1234 heard" gives "AB1234"; a comment shorter than six characters is kept whole.
QString SwlReferenceFromComment(const QString& comment)
{
    // Other loggers write the comment with a leading blank as often as without.
    return comment.trimmed().left(6).trimmed();
}

ImportResult ImportSwlAdif(Database& logs, const QString& path,
                           const std::function<void(qint64 done, qint64 total)>& progress,
                           const std::function<void(qint64 storedSoFar)>& stored)
{
    AdifImportTarget target;
    target.table = QStringLiteral("tabellaqsohunter");
    target.keyColumn = QStringLiteral("id_zol");
    // The key placeholder takes what duplicateKey returns; the two date bounds are not bound here
    // but by ImportAdifFile.
    target.duplicateStatement = QStringLiteral(
        "SELECT 1 FROM tabellaqsohunter WHERE id_zol = ? AND dataqso >= ? AND dataqso <= ? LIMIT 1");
    target.duplicateKey = [](const AdifCandidate& qso) -> QVariant {
        return SwlReferenceFromComment(qso.field(u"COMMENT"));
    };
    // The twelve placeholders match insertValues in order; manager is always blank and credito
    // always 'N' for an imported row.
    target.insertStatement = QStringLiteral(
        "INSERT INTO tabellaqsohunter (callsign, worked, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, "
        "id_zol, nome, indirizzo, credito) VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, 'N')");
    target.insertValues = [](const AdifCandidate& qso) -> QVariantList {
        return {qso.call,
                qso.field(u"WKD").trimmed(),
                qso.dateTime(),
                qso.band(),
                qso.field(u"MODE"),
                qso.field(u"RST_SENT"),
                qso.field(u"RST_RCVD"),
                qso.field(u"QSL_SENT"),
                qso.field(u"QSL_RCVD"),
                SwlReferenceFromComment(qso.field(u"COMMENT")),
                qso.field(u"NAME"),
                qso.field(u"QTH")};
    };
    return ImportAdifFile(logs, path, target, progress, stored);
}

CreditImportResult ImportSwlCreditFile(Database& logs, const QString& path, const std::function<void()>& step)
{
    // CreditFlagCase::Exact makes the credit flag compare with its case.
    return ApplyCreditFile(logs, path, CreditFlagCase::Exact, step);
}
