#include "HunterImport.h"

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
    target.duplicateStatement = HunterDuplicateStatement();
    target.insertStatement = QStringLiteral(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, "
        "id_zol, nome, indirizzo, credito) VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, 'N')");
    target.insertValues = [](const AdifCandidate& qso) -> QVariantList {
        return {qso.call, qso.dateTime(), qso.band(), qso.field(u"MODE"), qso.field(u"RST_SENT"),
                qso.field(u"RST_RCVD"), qso.field(u"QSL_SENT"), qso.field(u"QSL_RCVD"),
                qso.field(u"COMMENT").left(6), qso.field(u"NAME"), qso.field(u"QTH")};
    };
    return ImportAdifFile(logs, path, target, progress, stored);
}
