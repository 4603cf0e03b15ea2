/*
 * Moves QSOs between rows of the hunter log table tabellaqsohunter and LogEntryQso, and writes,
 * updates and deletes those rows. WriteLogEntry takes the date and time already joined into
 * `dataqso` by its caller; its result tells an insert, an update, a row gone missing and a failure
 * apart. The last two routines give the user's texts for a bad time and for a row gone missing.
 */
#include "LogEntry.h"

#include "Database.h"
#include "KeptCalls.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(LogEntry)
};
} // namespace

LogEntryQso LogEntryQsoFromRecord(const RecordSet::Record& row)
{
    LogEntryQso qso;
    qso.callsign = row.text("callsign");
    qso.worked = row.text("worked");
    const QDateTime moment = row.dateTime("dataqso");
    qso.date = moment.date();
    // A row with no valid QSO moment gets an empty time rather than a formatted invalid one.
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
    // The order must match the question marks of both statements below; only the call and the
    // worked fields are trimmed.
    QVariantList values{qso.callsign.trimmed(), qso.worked.trimmed(), dataqso, qso.banda, qso.modo, qso.rsts,
                        qso.rstr, qso.manager, qso.qsls, qso.qslr, qso.id_zol, qso.nome, qso.indirizzo};
    if (editedId) {
        // The row id goes last, for the UPDATE's final "WHERE id = ?".
        values << *editedId;
        const std::optional<qint64> changed =
            logs.execute("UPDATE tabellaqsohunter SET callsign = ?, worked = ?, dataqso = ?, banda = ?, modo = ?, "
                         "rsts = ?, rstr = ?, manager = ?, qsls = ?, qslr = ?, id_zol = ?, nome = ?, indirizzo = ? "
                         "WHERE id = ?",
                         values);
        if (!changed)
            return {Status::Failed, logs.lastError()};
        // Zero changed rows means no row has this id any more, told apart from a failed statement.
        return {*changed == 0 ? Status::RowGone : Status::Updated, {}};
    }
    // A new QSO starts uncredited: "N" fills the fourteenth placeholder, `credito`.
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
    // million QSOs: the kept calls' trigger stands aside, all in one transaction.
    Transaction transaction(logs, Transaction::Lock::Immediate);
    if (!transaction.isActive())
        return logs.lastError();
    const std::optional<QString> trigger = SetAsideKeptCallsTrigger(logs, KeptCallsTrigger::Deletes);
    // The trigger is restored inside the same transaction; on any failure the routine returns
    // before the commit.
    if (!trigger || !logs.execute("DELETE FROM tabellaqsohunter") || !RestoreKeptCallsTrigger(logs, *trigger))
        return logs.lastError();
    return transaction.commit() ? QString() : logs.lastError();
}

QString InvalidDateTimeText()
{
    return Text::tr("The QSO was not saved: the date or the UTC time is not a valid time.");
}

QString EditedRowGoneText()
{
    return Text::tr("The QSO being edited is no longer in the log: nothing was saved.");
}
