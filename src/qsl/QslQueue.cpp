/*
 * Builds the QSL label queue in the qslbuffer table and marks its QSOs as sent afterwards.
 * CreateQslBuffer first has VerificaTabellaQslBuffer make the table if it is missing. Then, in one
 * transaction, it empties the table and copies in every QSO with qsls 'N' from one source log,
 * leaving out any QSO whose values are too long for a label. SetQueuedSelected stores a row's
 * tick, ReadSelectedQueue reads back the rows still ticked, and MarkQueueSent sets qsls 'Y' on
 * their source rows in one transaction. Each function reports failure through an error text,
 * mostly the database's last error.
 */
#include "QslQueue.h"

#include "BusyGuard.h"
#include "Database.h"
#include "DatabaseLayout.h"
#include "Transaction.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(QslQueue)
};
} // namespace

namespace {

// The first value of the QSO that its label cannot hold, said in the user's language; empty
// when every value fits (the lengths of the queue's table, QslQueueTableStatement).
QString tooLongForLabel(const QueuedQso& qso)
{
    // The fields are checked in this order, so when both the call and the mode are too long only
    // the call is reported.
    const struct {
        const QString& value;
        int limit;
        QString what;
    } fields[] = {
        {qso.callsign, 15, Text::tr("The call")},
        {qso.banda, 5, Text::tr("The band")},
        {qso.rst, 5, Text::tr("The report")},
        {qso.mode, 5, Text::tr("The mode")},
        {qso.zol, 10, Text::tr("The ZOL reference")},
        {qso.mng, 20, Text::tr("The QSL manager")},
        {qso.mycall, 15, Text::tr("The own call")},
    };
    for (const auto& field : fields) {
        // A 16-character call against its limit of 15 returns "The call has 16 characters, more
        // than the 15 a QSL label holds."
        if (field.value.size() > field.limit)
            return Text::tr("%1 has %n characters, more than the %2 a QSL label holds.", nullptr, int(field.value.size()))
                .arg(field.what)
                .arg(field.limit);
    }
    return {};
}

QString textOf(const RecordSet& rows, const char* column)
{
    return rows.text(QLatin1String(column));
}

} // namespace

QueueResult VerificaTabellaQslBuffer(Database& logs)
{
    if (!logs.ensureOpen())
        return {logs.lastError()};
    // When tableExists returns false, the table may be missing or the check itself may have
    // failed. The lastError test below tells these two cases apart, so a failed check is reported
    // rather than answered with a CREATE.
    if (logs.tableExists(QStringLiteral("qslbuffer")))
        return {};
    if (!logs.lastError().isEmpty())
        return {logs.lastError()};
    if (!logs.execute(QslQueueTableStatement()))
        return {Text::tr("The QSL queue table cannot be made: %1").arg(logs.lastError())};
    return {};
}

CallList ExpeditionerCalls(Database& logs)
{
    CallList list;
    // If the query fails, calls stays empty and error is set. If the table has no rows, both calls
    // and error are empty.
    const auto rows = logs.query(QStringLiteral("SELECT DISTINCT mycall FROM tabellaqsoexp"));
    if (!rows) {
        list.error = logs.lastError();
        return list;
    }
    // moveFirst returns false on an empty result, so the loop body never runs.
    for (bool more = rows->moveFirst(); more; more = rows->moveNext())
        list.calls << rows->text(0);
    return list;
}

QueueBuild CreateQslBuffer(Database& logs, QueueSource source, const QString& operatorCall)
{
    QueueBuild build;
    if (const QueueResult table = VerificaTabellaQslBuffer(logs); !table.ok()) {
        build.error = table.error;
        return build;
    }
    // The delete and every insert share this transaction. Returning before commit leaves the
    // transaction to roll back, so the old queue is kept.
    Transaction transaction(logs);
    if (!transaction.isActive() || !logs.execute(QStringLiteral("DELETE FROM qslbuffer"))) {
        build.error = logs.lastError();
        return build;
    }
    const bool hunter = source == QueueSource::Hunter;
    // Rows come newest first, with id breaking ties; queued keeps this order. Hunter rows carry
    // their manager, and expeditioner rows carry their own mycall.
    const QString sql = hunter ? QStringLiteral("SELECT id, callsign, dataqso, banda, rsts, modo, id_zol, manager "
                                                "FROM tabellaqsohunter WHERE qsls = 'N' ORDER BY dataqso DESC, id DESC")
                               : QStringLiteral("SELECT id, callsign, dataqso, banda, rsts, modo, id_zol, mycall "
                                                "FROM tabellaqsoexp WHERE qsls = 'N' ORDER BY dataqso DESC, id DESC");
    const auto rows = logs.query(sql);
    if (!rows) {
        build.error = logs.lastError();
        return build;
    }
    for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
        BusyGuard::stepInnermost();
        QueuedQso qso;
        qso.callsign = textOf(*rows, "callsign");
        qso.qsoDate = rows->dateTime(QStringLiteral("dataqso"));
        // The "m" counts toward the band's 5-character limit. For example, "160" becomes "160m",
        // which fits, but a 5-character source band fails.
        qso.banda = textOf(*rows, "banda") + QLatin1Char('m');
        qso.rst = textOf(*rows, "rsts");
        qso.mode = textOf(*rows, "modo");
        qso.zol = textOf(*rows, "id_zol");
        qso.mng = hunter ? textOf(*rows, "manager") : QString();
        // This is the id in the source table, which MarkQueueSent later uses to find the row.
        qso.id = rows->value(QStringLiteral("id")).toLongLong();
        qso.tipoom = hunter ? QStringLiteral("HUN") : QStringLiteral("EXP");
        qso.mycall = hunter ? operatorCall : textOf(*rows, "mycall");
        // An old log may hold a value longer than a label takes: that QSO is named, and why.
        if (const QString tooLong = tooLongForLabel(qso); !tooLong.isEmpty()) {
            // Each failure line reads "CALL dataqso: reason", with the date shown as the raw text
            // of the source column.
            build.failures << QStringLiteral("%1 %2: %3").arg(qso.callsign, rows->text(QStringLiteral("dataqso")), tooLong);
            build.failureReasons << tooLong;
            continue;
        }
        // SEL is always 1, so every queued row starts ticked, matching the default of
        // QueuedQso::sel.
        const bool stored = logs.execute(
            QStringLiteral("INSERT INTO qslbuffer (SEL, CALLSIGN, QSODATE, BANDA, RST, MODE, ZOL, MNG, ID, TIPOOM, "
                           "MYCALL) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {qso.callsign, rows->value(QStringLiteral("dataqso")), qso.banda, qso.rst, qso.mode, qso.zol, qso.mng,
             qso.id, qso.tipoom, qso.mycall}).has_value();
        // A failed insert does not stop the build. The QSO is listed as a failure and the loop
        // goes on inside the same transaction.
        if (stored)
            build.queued << qso;
        else {
            build.failures << QStringLiteral("%1 %2: %3").arg(qso.callsign, rows->text(QStringLiteral("dataqso")),
                                                              logs.lastError());
            build.failureReasons << logs.lastError();
        }
    }
    // If the commit fails, none of the rows was stored, so queued is emptied. The failure lists
    // keep their entries.
    if (!transaction.commit()) {
        build.error = logs.lastError();
        build.queued.clear();
    }
    return build;
}

QueueResult SetQueuedSelected(Database& logs, qint64 id, bool selected)
{
    // An id with no queue row changes nothing and still returns success.
    if (!logs.execute(QStringLiteral("UPDATE qslbuffer SET SEL = ? WHERE ID = ?"), {selected ? 1 : 0, id}))
        return {logs.lastError()};
    return {};
}

SelectedQueue ReadSelectedQueue(Database& logs)
{
    SelectedQueue selected;
    if (!logs.ensureOpen()) {
        selected.error = logs.lastError();
        return selected;
    }
    // Ordering by rowid gives the insertion order, which is the newest-first order CreateQslBuffer
    // used. The sel field keeps its default of true, which agrees with SEL <> 0.
    const auto rows = logs.query(QStringLiteral("SELECT * FROM qslbuffer WHERE SEL <> 0 ORDER BY rowid"));
    if (!rows) {
        selected.error = logs.lastError();
        return selected;
    }
    for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
        QueuedQso qso;
        qso.callsign = textOf(*rows, "CALLSIGN");
        qso.qsoDate = rows->dateTime(QStringLiteral("QSODATE"));
        qso.banda = textOf(*rows, "BANDA");
        qso.rst = textOf(*rows, "RST");
        qso.mode = textOf(*rows, "MODE");
        qso.zol = textOf(*rows, "ZOL");
        qso.mng = textOf(*rows, "MNG");
        // ID holds the source-table id, so the rows read here can be passed straight to
        // MarkQueueSent.
        qso.id = rows->value(QStringLiteral("ID")).toLongLong();
        qso.tipoom = textOf(*rows, "TIPOOM");
        qso.mycall = textOf(*rows, "MYCALL");
        selected.rows << qso;
    }
    return selected;
}

MarkResult MarkQueueSent(Database& logs, const QList<QueuedQso>& rows)
{
    MarkResult result;
    if (!logs.ensureOpen()) {
        result.error = logs.lastError();
        return result;
    }
    Transaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = logs.lastError();
        return result;
    }
    for (const QueuedQso& qso : rows) {
        // Compared exactly: a row of any other kind names no table.
        const char* table = qso.tipoom == QLatin1String("HUN")   ? "tabellaqsohunter"
                            : qso.tipoom == QLatin1String("EXP") ? "tabellaqsoexp"
                                                                 : nullptr;
        // A skipped row adds nothing to marked and raises no error.
        if (!table)
            continue;
        const auto changed = logs.execute(
            QStringLiteral("UPDATE %1 SET qsls = 'Y' WHERE id = ?").arg(QLatin1String(table)), {qso.id});
        if (!changed) {
            result.error = logs.lastError();
            result.marked = 0;
            return result; // the transaction rolls back
        }
        // An id that no longer exists in its table adds zero.
        result.marked += *changed;
    }
    if (!transaction.commit()) {
        result.error = logs.lastError();
        // After a failed commit nothing stays marked, so the count is reset.
        result.marked = 0;
    }
    return result;
}
