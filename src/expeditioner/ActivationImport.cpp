#include "ActivationImport.h"

namespace {

// "S" (sent) reads as "Y"; a flag the record lacks stays empty.
QString qslFlag(const AdifCandidate& qso, QStringView tag)
{
    return qso.field(tag).replace(QLatin1Char('S'), QLatin1Char('Y'));
}

} // namespace

QString ActivationDuplicateStatement()
{
    return QStringLiteral(
        "SELECT 1 FROM tabellaqsoexp WHERE callsign = ? AND dataqso >= ? AND dataqso <= ? LIMIT 1");
}

ImportResult ImportActivationAdif(Database& logs, const QString& path, const ClassAB& activation,
                                  const std::function<void(qint64 done, qint64 total)>& progress,
                                  const std::function<void(qint64 storedSoFar)>& stored)
{
    AdifImportTarget target;
    target.duplicateStatement = ActivationDuplicateStatement();
    target.insertStatement = QStringLiteral(
        "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, "
        "nome, indirizzo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    target.insertValues = [&activation](const AdifCandidate& qso) -> QVariantList {
        return {activation.REF, activation.CALL_OM, qso.call, qso.dateTime(), qso.band(), qso.field(u"MODE"),
                qso.field(u"RST_SENT"), qso.field(u"RST_RCVD"), qslFlag(qso, u"QSL_SENT"),
                qslFlag(qso, u"QSL_RCVD"), qso.field(u"NAME"), qso.field(u"QTH")};
    };
    return ImportAdifFile(logs, path, target, progress, stored);
}

QString ActivationImportMessage(const ImportResult& result)
{
    return ImportMessage(result, QStringLiteral("  << "));
}
