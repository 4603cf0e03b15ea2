#include "SwlImport.h"

#include "Database.h"
#include "RecordSet.h"
#include "TextFile.h"
#include "DatabaseFailureText.h"
#include "LoopTransaction.h"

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
    target.table = QStringLiteral("tabellaqsohunter");
    target.keyColumn = QStringLiteral("id_zol");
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
    // All or nothing: a failure that is not one line's refusal stops the import and keeps no credit.
    LoopTransaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = StoppedImportText(*transaction.stopped());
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
            if (!transaction.goOnAfterFailure())
                break;
            ++result.failed;
            continue;
        }
        if (!candidate->moveFirst())
            continue;
        if (logs.execute(QStringLiteral("UPDATE tabellaqsohunter SET credito = 'Y' WHERE id = ?"),
                         {candidate->value(0)}))
            ++result.credited;
        else if (!transaction.goOnAfterFailure())
            break;
        else
            ++result.failed;
    }
    if (!transaction.commit()) {
        result.error = StoppedImportText(*transaction.stopped());
        result.credited = 0;
    }
    return result;
}
