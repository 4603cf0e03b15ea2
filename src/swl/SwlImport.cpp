#include "SwlImport.h"

#include "Database.h"
#include "RecordSet.h"
#include "TextFile.h"
#include "Transaction.h"

#include <QStringList>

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
    target.duplicateStatement = QStringLiteral(
        "SELECT 1 FROM tabellaqsohunter WHERE id_zol = ? AND dataqso >= ? AND dataqso <= ? LIMIT 1");
    target.duplicateKey = [](const AdifCandidate& qso) -> QVariant {
        return SwlReferenceFromComment(qso.field(u"COMMENT"));
    };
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
    CreditImportResult result;
    const TextLinesResult file = TextFile::readLines(path);
    if (!file.ok()) {
        result.error = file.error;
        return result;
    }
    if (!logs.ensureOpen()) {
        result.error = logs.lastError();
        return result;
    }
    Transaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = logs.lastError();
        return result;
    }
    for (const QString& line : file.lines) {
        if (step)
            step();
        ++result.lines;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString reference = fields.size() == 4 ? fields.at(2).trimmed() : QString();
        if (reference.isEmpty() || reference == QLatin1String("ZOL")) {
            ++result.skipped;
            continue;
        }
        const auto candidate = logs.query(
            QStringLiteral("SELECT id FROM tabellaqsohunter WHERE id_zol = ? AND credito = 'N' COLLATE BINARY "
                           "ORDER BY id LIMIT 1"),
            {reference});
        if (!candidate) {
            result.error = logs.lastError();
            break;
        }
        if (!candidate->moveFirst())
            continue;
        if (!logs.execute(QStringLiteral("UPDATE tabellaqsohunter SET credito = 'Y' WHERE id = ?"),
                          {candidate->value(0)})) {
            result.error = logs.lastError();
            break;
        }
        ++result.credited;
    }
    if (!transaction.commit()) {
        // The engine may have rolled everything back after the failure: nothing was kept.
        if (result.error.isEmpty())
            result.error = logs.lastError();
        result.credited = 0;
    }
    return result;
}
