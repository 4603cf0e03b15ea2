/*
 * Describes tabellaqsohunter to the shared ADIF importer: its duplicate test, its insert, and how
 * a record binds to the insert's placeholders. ImportAdifFile then runs the import with them.
 */
#include "HunterImport.h"

#include "SqlArgs.h"

QString HunterDuplicateStatement()
{
    return QStringLiteral(
        "SELECT 1 FROM tabellaqsohunter WHERE callsign = ? AND dataqso >= ? AND dataqso <= ? LIMIT 1");
}

ImportResult ImportHunterAdif(Database& logs, const QString& path,
                              const std::function<void(qint64 done, qint64 total)>& progress,
                              const std::function<void(qint64 storedSoFar)>& stored)
{
    AdifImportTarget target;
    target.table = QStringLiteral("tabellaqsohunter");
    target.keyColumn = QStringLiteral("callsign");
    target.duplicateStatement = HunterDuplicateStatement();
    // manager is stored empty and credito starts as 'N', so each imported QSO counts as not
    // accredited until it is credited.
    target.insertStatement = QStringLiteral(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, "
        "id_zol, nome, indirizzo, credito) VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, 'N')");
    // Binds eleven values in placeholder order: call, date-time, band, five ADIF fields, the first
    // six characters of COMMENT as id_zol, then NAME and QTH.
    target.bindValues = [](const AdifCandidate& qso, QByteArrayView dateTime, SqlArgs& args) {
        args.text(qso.call).utf8(dateTime).keep(qso.band());
        for (const char16_t* tag : {u"MODE", u"RST_SENT", u"RST_RCVD", u"QSL_SENT", u"QSL_RCVD"})
            qso.bindField(args, tag);
        args.keep(qso.field(u"COMMENT").left(6));
        qso.bindField(args, u"NAME");
        qso.bindField(args, u"QTH");
    };
    return ImportAdifFile(logs, path, target, progress, stored);
}
