/*
 * Takes an expeditioner's ADIF log into the activation list and the master QSO table in separate
 * steps, so the caller can ask its questions between them. ReadExpeditionerAdif fills a QsoBuffer,
 * and LookUpActivationReference and FindActivation read the reference and any existing activation
 * row. PlanActivation merges those answers into an ActivationPlan, which StoreActivation then
 * writes together with the buffer inside one transaction. Each step reports a failure as text in
 * its result struct instead of stopping, and the "*"-separated attivatore list is split and
 * extended by the helpers here.
 */
#include "ExpeditionerImport.h"

#include "AdifReader.h"
#include "Database.h"
#include "ManagerAdif.h"
#include "RecordSet.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ExpeditionerImport)
};
} // namespace

namespace {

QVariant midnight(const QDate& date)
{
    // An invalid date gives a null QVariant rather than a date-time.
    return date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant();
}

} // namespace

ExpeditionerRead ReadExpeditionerAdif(const QString& path, const QString& reference,
                                      const std::function<void()>& step)
{
    ExpeditionerRead read;
    read.error = ForEachManagerAdifRecord(
        path,
        [&](const AdifRecords& file, qsizetype r) {
            // The record index `r` addresses the values of the file that ForEachManagerAdifRecord
            // hands over; records it refuses are counted in read.refused.
            const QString call = ManagerCall(file.value(r, u"CALL"));
            const QDate date = ManagerQsoDate(file.value(r, u"QSO_DATE"));
            // Records without a call or a valid date are dropped without being counted. An empty
            // reference drops every record, leaving the buffer empty.
            if (call.isEmpty() || !date.isValid() || reference.isEmpty())
                return;
            read.buffer.append(call, reference, date, file.value(r, u"MODE"), file.band(r));
        },
        step, &read.refused);
    return read;
}

ReferenceLookup LookUpActivationReference(Database& references, const QString& reference)
{
    ReferenceLookup lookup;
    // Status stays Failed on either database error, with the error text filled in.
    if (!references.ensureOpen()) {
        lookup.error = references.lastError();
        return lookup;
    }
    const auto rows = references.query(
        QStringLiteral("SELECT nome, comune FROM tabellaabbazie WHERE id_zol = ? ORDER BY ID LIMIT 1"), {reference});
    if (!rows) {
        lookup.error = references.lastError();
        return lookup;
    }
    // No row gives Unknown with an empty error, so the caller can tell "not found" from "could not
    // look".
    if (!rows->moveFirst()) {
        lookup.status = ReferenceLookup::Status::Unknown;
        return lookup;
    }
    lookup.nome = rows->text(0);
    lookup.comune = rows->text(1);
    // A name containing DELETED in any case, such as "Old site (deleted)", marks the reference
    // withdrawn.
    lookup.status = lookup.nome.contains(QLatin1String("DELETED"), Qt::CaseInsensitive)
        ? ReferenceLookup::Status::Withdrawn
        : ReferenceLookup::Status::Valid;
    return lookup;
}

QStringList ActivationCalls(const QString& attivatore)
{
    QStringList calls;
    // Without this, splitting a blank list would yield one empty call.
    if (attivatore.trimmed().isEmpty())
        return calls;
    // For example, "X * Y" gives X and Y, and a doubled "**" gives an empty piece between them.
    for (const QString& piece : attivatore.split(QLatin1Char('*')))
        calls << piece.trimmed();
    return calls;
}

bool ActivationListsCall(const QString& attivatore, const QString& call)
{
    for (const QString& listed : ActivationCalls(attivatore)) {
        // Whole pieces are compared, so a call never matches just the start of a longer one.
        if (listed.compare(call, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ActivationListWith(const QString& attivatore, const QString& call)
{
    // "X * y" with Y comes back unchanged, a blank list gives Y alone, and "X" with Y gives "X *
    // Y".
    if (ActivationListsCall(attivatore, call))
        return attivatore;
    if (attivatore.trimmed().isEmpty())
        return call;
    return attivatore + QStringLiteral(" * ") + call;
}

ActivationPlan PlanActivation(const QString& reference, const QString& call, const ActivationLookup& activation,
                              const ReferenceLookup& found, const QString& resident, bool anyTimeOfDay)
{
    ActivationPlan plan;
    plan.reference = reference;
    plan.call = call;
    plan.exists = activation.exists;
    plan.anyTimeOfDay = anyTimeOfDay;
    // An existing row needs only its extended list, while a new row needs the reference's names
    // and the resident flag; the other fields stay empty.
    if (activation.exists) {
        plan.attivatore = ActivationListWith(activation.attivatore, call);
    } else {
        plan.nome = found.nome;
        plan.comune = found.comune;
        plan.resident = resident;
    }
    return plan;
}

ActivationLookup FindActivation(Database& logs, const QString& reference)
{
    ActivationLookup lookup;
    if (!logs.ensureOpen()) {
        lookup.error = logs.lastError();
        return lookup;
    }
    const auto rows = logs.query(
        QStringLiteral("SELECT attivatore FROM tabellaattivazioni WHERE id_zol = ? ORDER BY id LIMIT 1"), {reference});
    if (!rows) {
        lookup.error = logs.lastError();
        return lookup;
    }
    // A missing row leaves exists false and the error empty.
    lookup.exists = rows->moveFirst();
    if (lookup.exists)
        lookup.attivatore = rows->text(0);
    return lookup;
}

ArchiveResult StoreActivation(Database& logs, const ActivationPlan& plan, const QsoBuffer& buffer,
                              const std::function<void()>& step)
{
    ArchiveResult result;
    // Every failure resets the count to zero, adds the database's last error after a CR, and
    // returns before the commit.
    auto failed = [&](const QString& what) {
        result.archived = 0;
        result.error = what + QStringLiteral("\r") + logs.lastError();
        return result;
    };
    if (!logs.ensureOpen())
        return failed(Text::tr("The log database cannot be opened."));
    Transaction transaction(logs);
    if (!transaction.isActive())
        return failed(Text::tr("The import cannot begin."));

    // A new row stores only this call as its expeditioner, 'Y' as attivata, and midnight of the
    // first buffered QSO's date as its date, or a null value when the buffer is empty.
    const bool stored = plan.exists
        ? logs.execute(QStringLiteral("UPDATE tabellaattivazioni SET attivatore = ? WHERE id_zol = ?"),
                       {plan.attivatore, plan.reference})
              .has_value()
        : logs.execute(QStringLiteral("INSERT INTO tabellaattivazioni (id_zol, nome, comune, attivatore, data, "
                                      "attivata, residente) VALUES (?, ?, ?, ?, ?, 'Y', ?)"),
                       {plan.reference, plan.nome, plan.comune, plan.call,
                        midnight(buffer.isEmpty() ? QDate() : buffer.at(0).QSO_DATE), plan.resident})
              .has_value();
    if (!stored)
        return failed(Text::tr("The activation could not be stored; nothing was imported."));

    // With anyTimeOfDay, a QSO on day D counts as archived by any row from D 00:00 up to but not
    // including D+1 00:00, such as one stored at D 14:00. Without it, only a row stored at exactly
    // D 00:00 matches.
    const QString known = plan.anyTimeOfDay
        ? QStringLiteral("SELECT 1 FROM tabellaqsototali WHERE call_hun = ? AND id_zol = ? AND call_exp = ? "
                         "AND dataqso >= ? AND dataqso < ? LIMIT 1")
        : QStringLiteral("SELECT 1 FROM tabellaqsototali WHERE call_hun = ? AND id_zol = ? AND call_exp = ? "
                         "AND dataqso = ? LIMIT 1");
    const QString insert = QStringLiteral(
        "INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) VALUES (?, ?, ?, ?, ?, ?)");
    for (const QsoBuffer::Row& qso : buffer.rows()) {
        if (step)
            step();
        const QVariant day = midnight(qso.QSO_DATE);
        // The key order follows the placeholders: hunter, reference, expeditioner, day, and then
        // the next day for the range form.
        QVariantList key{qso.CALL, plan.reference, plan.call, day};
        if (plan.anyTimeOfDay)
            key << midnight(qso.QSO_DATE.addDays(1));
        const auto found = logs.query(known, key);
        if (!found)
            return failed(Text::tr("A QSO could not be looked up; nothing was imported."));
        // A QSO found already is skipped and not counted.
        if (found->recordCount() > 0)
            continue;
        // A QSO with a valid time is stored at that time, otherwise at midnight of its date.
        const QVariant when = qso.QSO_TIME.isValid() ? QVariant(QDateTime(qso.QSO_DATE, qso.QSO_TIME)) : day;
        if (!logs.execute(insert, {plan.call, qso.CALL, when, qso.BAND, qso.MODE, plan.reference}))
            return failed(Text::tr("A QSO could not be stored; nothing was imported."));
        ++result.archived;
    }
    // Nothing written above is kept unless this commit succeeds.
    if (!transaction.commit())
        return failed(Text::tr("The import could not be kept; nothing was imported."));
    return result;
}
