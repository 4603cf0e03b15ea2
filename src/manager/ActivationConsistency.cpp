#include "ActivationConsistency.h"

#include "Database.h"
#include "ExpeditionerImport.h"
#include "RecordSet.h"

QString ActivationConsistency::key(const QString& call, const QString& reference)
{
    // The columns compare without case.
    return call.toUpper() + QChar(0x1F) + reference.toUpper();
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
    const auto rows = logs.query(QStringLiteral(
        "SELECT DISTINCT id_zol, call_exp FROM tabellaqsototali ORDER BY id_zol, call_exp"));
    if (!rows)
        return failed();
    ActivationConsistency check;
    check.m_pairs.reserve(rows->recordCount());
    for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
        const QString reference = rows->text(0), call = rows->text(1);
        check.m_pairs.insert(key(call, reference));
        const QString upperReference = reference.toUpper();
        if (!check.m_firstExpeditioner.contains(upperReference))
            check.m_firstExpeditioner.insert(upperReference, call);
    }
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
