/*
 * Reads activation data through Database connections and builds ClassAB activations from it. Each
 * reader calls ensureOpen() first and turns a failed open or query into error text through
 * errorOf(); otherwise it fills its result struct from the rows. Logs come from tabellaqsoexp and
 * abbey details from tabellaabbazie. DescribeReferenceLog, DeleteLogQuestion and
 * DeleteReferenceLog together count, name and delete the QSOs stored under one reference.
 */
#include "ActivationChooser.h"

#include "Database.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ActivationChooser)
};
} // namespace

namespace {

QString errorOf(Database& database)
{
    // Falls back to a fixed message when the database has recorded no error text, so a failed
    // result never carries an empty error, which ok() would read as success.
    return database.lastError().isEmpty() ? Text::tr("The database is not open.") : database.lastError();
}

// Collects column 0 of every row and drops empty texts, so a blank value never appears as a
// choice.
ChooserList readColumn(Database& database, const QString& sql, const QVariantList& params)
{
    ChooserList list;
    if (!database.ensureOpen()) {
        list.error = errorOf(database);
        return list;
    }
    const auto rows = database.query(sql, params);
    if (!rows) {
        list.error = errorOf(database);
        return list;
    }
    // moveFirst() is false when there are no rows, which leaves an empty list with no error.
    for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
        const QString value = rows->text(0);
        if (!value.isEmpty())
            list.values << value;
    }
    return list;
}

} // namespace

ChooserList ReadActivationCalls(Database& logs)
{
    // DISTINCT and ORDER BY make each call appear once, in sorted order.
    return readColumn(logs, QStringLiteral("SELECT DISTINCT mycall FROM tabellaqsoexp ORDER BY mycall"), {});
}

ChooserList ReadActivationReferences(Database& logs, const QString& call)
{
    return readColumn(logs,
                      QStringLiteral("SELECT DISTINCT id_zol FROM tabellaqsoexp WHERE mycall = ? ORDER BY id_zol"),
                      {call});
}

ActivationAbbey ReadActivationAbbey(Database& references, const QString& reference)
{
    ActivationAbbey lookup;
    if (!references.ensureOpen()) {
        lookup.error = errorOf(references);
        return lookup;
    }
    const auto rows = references.query(
        QStringLiteral("SELECT nome, localita, comune FROM tabellaabbazie WHERE id_zol = ?"), {reference});
    if (!rows) {
        lookup.error = errorOf(references);
        return lookup;
    }
    // Only a query that runs but returns no row gives NotFound; every failure keeps the default
    // Failed status along with its error.
    if (!rows->moveFirst()) {
        lookup.status = ActivationAbbey::Status::NotFound;
        return lookup;
    }
    lookup.status = ActivationAbbey::Status::Found;
    lookup.nome = rows->text("nome");
    lookup.localita = rows->text("localita");
    lookup.comune = rows->text("comune");
    return lookup;
}

bool IsWithdrawnAbbey(const QString& nome)
{
    // Matches anywhere in the name and in any case, so "Abbey (deleted)" counts as withdrawn.
    return nome.contains(QLatin1String("DELETED"), Qt::CaseInsensitive);
}

ActivatedTest IsAlreadyActivated(Database& logs, const QString& reference)
{
    ActivatedTest test;
    if (!logs.ensureOpen()) {
        test.error = errorOf(logs);
        return test;
    }
    // LIMIT 1 means at most one row is read, whatever the size of the log.
    const auto rows = logs.query(QStringLiteral("SELECT 1 FROM tabellaqsoexp WHERE id_zol = ? LIMIT 1"), {reference});
    if (!rows) {
        test.error = errorOf(logs);
        return test;
    }
    test.activated = rows->recordCount() > 0;
    return test;
}

ClassAB ActivationFromAbbey(const QString& call, const QString& reference, const ActivationAbbey& abbey)
{
    // Both builders produce the same activation; the one from the table only adds the location.
    ClassAB activation = ActivationWithoutAbbey(call, reference, abbey.nome, abbey.comune);
    activation.LUOGO = abbey.localita;
    return activation;
}

ClassAB ActivationWithoutAbbey(const QString& call, const QString& reference, const QString& abbeyName,
                               const QString& town)
{
    ClassAB activation;
    // The call is trimmed before the log name is derived from it, so the name never carries outer
    // blanks.
    activation.CALL_OM = call.trimmed();
    activation.ABBAZIA = abbeyName;
    activation.CITTA = town;
    activation.LOG = ActivationLogName(activation.CALL_OM, reference);
    activation.REF = reference;
    return activation;
}

ReferenceLog DescribeReferenceLog(Database& logs, const QString& reference)
{
    ReferenceLog log;
    if (!logs.ensureOpen()) {
        log.error = errorOf(logs);
        return log;
    }
    const auto rows = logs.query(
        QStringLiteral("SELECT mycall, COUNT(*) FROM tabellaqsoexp WHERE id_zol = ? GROUP BY mycall ORDER BY mycall"),
        {reference});
    if (!rows) {
        log.error = errorOf(logs);
        return log;
    }
    for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
        // Sums the per-call counts: 3 QSOs under one call and 2 under another give 5. A row with
        // an empty call still counts toward the total but is not named.
        log.qsos += rows->value(1).toLongLong();
        if (!rows->text(0).isEmpty())
            log.calls << rows->text(0);
    }
    return log;
}

QString DeleteLogQuestion(const QString& reference, const ReferenceLog& log)
{
    // The "\r" starts the counts on a new line; 5 QSOs under calls A and B end in "(5 QSO di A,
    // B)".
    QString question = QStringLiteral("Attenzione! Sei sicuro di voler cancellare il LOG ZOL ") + reference
        + QStringLiteral(" dal Database?\r(") + QString::number(log.qsos) + QStringLiteral(" QSO");
    if (!log.calls.isEmpty())
        question += QStringLiteral(" di ") + log.calls.join(QStringLiteral(", "));
    return question + QLatin1Char(')');
}

QString DeleteReferenceLog(Database& logs, const QString& reference)
{
    if (!logs.ensureOpen())
        return errorOf(logs);
    // Only a failed statement is reported, so a reference with no rows deletes nothing and still
    // returns empty.
    if (!logs.execute(QStringLiteral("DELETE FROM tabellaqsoexp WHERE id_zol = ?"), {reference}))
        return errorOf(logs);
    return QString();
}
