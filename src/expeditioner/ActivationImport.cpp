/*
 * Imports an ADIF file into the activation log through the shared ImportAdifFile machinery. It
 * fills an AdifImportTarget with the table, the key column, the duplicate query, the insert
 * statement and a binder that supplies each QSO's twelve values, with the activation's reference
 * and call first.
 */
#include "ActivationImport.h"

#include "SqlArgs.h"

namespace {

// "S" (sent) reads as "Y"; a flag the record lacks stays empty.
QString qslFlag(const AdifCandidate& qso, QStringView tag)
{
    // Every 'S' in the field becomes 'Y', so "S" is stored as "Y".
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
    target.table = QStringLiteral("tabellaqsoexp");
    target.keyColumn = QStringLiteral("callsign");
    target.duplicateStatement = ActivationDuplicateStatement();
    target.insertStatement = QStringLiteral(
        "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, "
        "nome, indirizzo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The binder must supply values in the insert's column order, twelve in all. It holds a
    // reference to activation, which must therefore outlive every use of the target.
    target.bindValues = [&activation](const AdifCandidate& qso, QByteArrayView dateTime, SqlArgs& args) {
        args.text(activation.REF).text(activation.CALL_OM).text(qso.call).utf8(dateTime).keep(qso.band());
        for (const char16_t* tag : {u"MODE", u"RST_SENT", u"RST_RCVD"})
            qso.bindField(args, tag);
        args.keep(qslFlag(qso, u"QSL_SENT")).keep(qslFlag(qso, u"QSL_RCVD"));
        qso.bindField(args, u"NAME");
        qso.bindField(args, u"QTH");
    };
    return ImportAdifFile(logs, path, target, progress, stored);
}

QString ActivationImportMessage(const ImportResult& result)
{
    // The same closing text as other imports, with this separator passed in.
    return ImportMessage(result, QStringLiteral("  << "));
}
