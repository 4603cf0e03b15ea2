#include "ActivationConsistency.h"

#include "Database.h"
#include "ExpeditionerImport.h"
#include "RecordSet.h"
#include "Transaction.h"

QString ActivationConsistency::key(const QString& call, const QString& reference)
{
    // The columns compare without case.
    return call.toUpper() + QChar(0x1F) + reference.toUpper();
}

QString ActivationConsistency::nextPairStatement()
{
    return QStringLiteral(
        "SELECT * FROM (SELECT id_zol, call_exp FROM tabellaqsototali WHERE id_zol = ?1 AND call_exp > ?2 "
        "ORDER BY call_exp LIMIT 1) "
        "UNION ALL SELECT * FROM (SELECT id_zol, call_exp FROM tabellaqsototali WHERE id_zol > ?1 "
        "AND call_exp IS NOT NULL ORDER BY id_zol, call_exp LIMIT 1) LIMIT 1");
}

std::optional<ActivationConsistency> ActivationConsistency::load(Database& logs, QString* error)
{
    auto failed = [&]() -> std::optional<ActivationConsistency> {
        if (error)
            *error = logs.lastError();
        return std::nullopt;
    };
    if (!logs.ensureOpen())
        return failed();
    // One read of the file for every statement below, not one each.
    Transaction read(logs);
    if (!read.isActive())
        return failed();
    ActivationConsistency check;
    // Pairs in the index's order, so that the first expeditioner of a reference is the same
    // whatever the way they are found.
    const auto add = [&check](const QString& reference, const QString& call) {
        check.m_pairs.insert(key(call, reference));
        const QString upperReference = reference.toUpper();
        if (!check.m_firstExpeditioner.contains(upperReference))
            check.m_firstExpeditioner.insert(upperReference, call);
    };
    // A NULL never compares in a row value, so the pairs that hold one are read apart, each over
    // the range of an index that starts with the NULL column. They sort first.
    const auto withoutReference = logs.query(QStringLiteral(
        "SELECT DISTINCT call_exp FROM tabellaqsototali WHERE id_zol IS NULL ORDER BY call_exp"));
    if (!withoutReference)
        return failed();
    for (bool more = withoutReference->moveFirst(); more; more = withoutReference->moveNext())
        add(QString(), withoutReference->text(0));
    const auto withoutCall = logs.query(QStringLiteral(
        "SELECT DISTINCT id_zol FROM tabellaqsototali WHERE call_exp IS NULL AND id_zol IS NOT NULL ORDER BY id_zol"));
    if (!withoutCall)
        return failed();
    for (bool more = withoutCall->moveFirst(); more; more = withoutCall->moveNext())
        add(withoutCall->text(0), QString());
    // Then the pairs one after another, each by a seek past the last: the engine skips over a
    // pair's QSOs in a DISTINCT only when a file holds planner statistics, which no station's
    // file may, so a DISTINCT would read every row. (A row value's range scans the reference's
    // QSOs.) The next call of the same reference, else the first of the next reference: the
    // second arm runs only when the first finds nothing.
    const QString next = nextPairStatement();
    auto found = logs.query(QStringLiteral(
        "SELECT id_zol, call_exp FROM tabellaqsototali WHERE id_zol IS NOT NULL AND call_exp IS NOT NULL "
        "ORDER BY id_zol, call_exp LIMIT 1"));
    while (found && found->moveFirst()) {
        const QVariant reference = found->value(0), call = found->value(1);
        add(reference.toString(), call.toString());
        found = logs.query(next, {reference, call});
    }
    if (!found)
        return failed();
    return check;
}

std::optional<QString> ActivationConsistency::warning(const QString& reference, const QString& attivatore) const
{
    for (const QString& call : ActivationCalls(attivatore)) {
        if (m_pairs.contains(key(call, reference)))
            return std::nullopt;
    }
    QString text = QStringLiteral("Attenzione ! Non ci sono QSO nel Database per la referenza ") + QLatin1Char('\r')
        + reference + QStringLiteral(" attivata da ") + attivatore + QLatin1Char('\r');
    const auto other = m_firstExpeditioner.constFind(reference.toUpper());
    if (other != m_firstExpeditioner.constEnd())
        text += QStringLiteral("Nei QSO archiviati la referenza ") + reference
            + QStringLiteral(" ha l'Expeditioner come ") + other.value();
    return text;
}
