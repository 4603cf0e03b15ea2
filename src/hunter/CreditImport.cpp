#include "CreditImport.h"

#include "Database.h"
#include "OwnText.h"
#include "DatabaseFailureText.h"
#include "LoopTransaction.h"
#include "RecordSet.h"
#include "TextFile.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool isReference(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{2}[0-9]{4}$"));
    return pattern.match(text).hasMatch();
}

// A plain call credits the same station logged with a prefix or suffix ("I/IK2ABC",
// "IK2ABC/P"), but never a longer call that merely contains it.
bool callMatches(const QString& logged, const QString& credited)
{
    if (logged.trimmed().compare(credited, Qt::CaseInsensitive) == 0)
        return true;
    const QStringList parts = logged.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.trimmed().compare(credited, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

CreditImportResult ImportCreditFile(Database& logs, const QString& path)
{
    CreditImportResult result;
    const TextLinesResult file = TextFile::readLines(path);
    if (!file.ok()) {
        result.error = file.error;
        return result;
    }
    if (!logs.ensureOpen()) {
        result.error = OwnText("The log cannot be opened: %1").arg(logs.lastError());
        return result;
    }
    LoopTransaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = StoppedImportText(*transaction.stopped());
        return result;
    }

    for (const QString& line : file.lines) {
        ++result.lines;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (line.isEmpty() || fields.size() != 4) {
            ++result.skipped;
            continue;
        }
        const QString call = fields.at(0).trimmed();
        const QString reference = fields.at(2).trimmed();
        if (call.isEmpty() || !isReference(reference)) {
            ++result.skipped;
            continue;
        }
        // The columns compare without case, as the award manager may write either.
        const auto candidates = logs.query(
            QStringLiteral("SELECT id, callsign FROM tabellaqsohunter WHERE id_zol = ? AND credito = 'N' "
                           "AND callsign LIKE ? ESCAPE '\\' ORDER BY id"),
            {reference, QStringLiteral("%") + QString(call).replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                                                  .replace(QLatin1Char('%'), QLatin1String("\\%"))
                                                  .replace(QLatin1Char('_'), QLatin1String("\\_"))
                             + QStringLiteral("%")});
        if (!candidates) {
            if (!transaction.goOnAfterFailure())
                break;
            ++result.failed;
            continue;
        }
        for (bool more = candidates->moveFirst(); more; more = candidates->moveNext()) {
            if (!callMatches(candidates->value(1).toString(), call))
                continue;
            const auto updated = logs.execute(QStringLiteral("UPDATE tabellaqsohunter SET credito = 'Y' WHERE id = ?"),
                                              {candidates->value(0)});
            if (updated)
                ++result.credited;
            else if (transaction.goOnAfterFailure())
                ++result.failed;
            break;
        }
        if (transaction.stopped())
            break;
    }

    if (!transaction.commit()) {
        result.error = StoppedImportText(*transaction.stopped());
        result.credited = 0;
    }
    return result;
}
