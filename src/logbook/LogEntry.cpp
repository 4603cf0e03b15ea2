#include "LogEntry.h"

#include "Database.h"
#include "OwnText.h"
#include "Transaction.h"

#include <QDateTime>

LogEntryQso LogEntryQsoFromRecord(const RecordSet::Record& row)
{
    LogEntryQso qso;
    qso.callsign = row.text("callsign");
    qso.worked = row.text("worked");
    const QDateTime moment = row.dateTime("dataqso");
    qso.date = moment.date();
    qso.time = moment.isValid() ? moment.toString("HH:mm") : QString();
    qso.banda = row.text("banda");
    qso.modo = row.text("modo");
    qso.rsts = row.text("rsts");
    qso.rstr = row.text("rstr");
    qso.manager = row.text("manager");
    qso.qsls = row.text("qsls");
    qso.qslr = row.text("qslr");
    qso.id_zol = row.text("id_zol");
    qso.nome = row.text("nome");
    qso.indirizzo = row.text("indirizzo");
    return qso;
}

LogRowWrite WriteLogEntry(Database& logs, const LogEntryQso& qso, const QString& dataqso,
                          std::optional<qint64> editedId)
{
    using Status = LogRowWrite::Status;
    QVariantList values{qso.callsign.trimmed(), qso.worked.trimmed(), dataqso, qso.banda, qso.modo, qso.rsts,
                        qso.rstr, qso.manager, qso.qsls, qso.qslr, qso.id_zol, qso.nome, qso.indirizzo};
    if (editedId) {
        values << *editedId;
        const std::optional<qint64> changed =
            logs.execute("UPDATE tabellaqsohunter SET callsign = ?, worked = ?, dataqso = ?, banda = ?, modo = ?, "
                         "rsts = ?, rstr = ?, manager = ?, qsls = ?, qslr = ?, id_zol = ?, nome = ?, indirizzo = ? "
                         "WHERE id = ?",
                         values);
        if (!changed)
            return {Status::Failed, logs.lastError()};
        return {*changed == 0 ? Status::RowGone : Status::Updated, {}};
    }
    values << QStringLiteral("N");
    if (!logs.execute("INSERT INTO tabellaqsohunter (callsign, worked, dataqso, banda, modo, rsts, rstr, manager, "
                      "qsls, qslr, id_zol, nome, indirizzo, credito) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      values))
        return {Status::Failed, logs.lastError()};
    return {Status::Inserted, {}};
}

QString DeleteLogQso(Database& logs, qint64 id)
{
    return logs.execute("DELETE FROM tabellaqsohunter WHERE id = ?", {id}) ? QString() : logs.lastError();
}

QString DeleteAllLogQsos(Database& logs)
{
    // With a delete trigger the engine empties the table row by row, three times slower at a
    // million QSOs; so the kept calls' trigger is set aside, the calls go with the rows, and
    // the trigger comes back as the file had it, all in one transaction.
    Transaction transaction(logs, Transaction::Lock::Immediate);
    if (!transaction.isActive())
        return logs.lastError();
    const auto trigger = logs.query("SELECT sql FROM sqlite_master WHERE type = 'trigger' "
                                    "AND name = 'tabellaqsohunter_calls_delete'");
    if (!trigger)
        return logs.lastError();
    const QString restore = trigger->moveFirst() ? trigger->text(0) : QString();
    if (!restore.isEmpty() && !logs.execute("DROP TRIGGER tabellaqsohunter_calls_delete"))
        return logs.lastError();
    if (!logs.execute("DELETE FROM tabellaqsohunter"))
        return logs.lastError();
    if (!restore.isEmpty() && (!logs.execute("DELETE FROM tabellaqsohunter_calls") || !logs.execute(restore)))
        return logs.lastError();
    return transaction.commit() ? QString() : logs.lastError();
}

QString InvalidDateTimeText()
{
    return OwnText("The QSO was not saved: the date or the UTC time is not a valid time.");
}

QString EditedRowGoneText()
{
    return OwnText("The QSO being edited is no longer in the log: nothing was saved.");
}
