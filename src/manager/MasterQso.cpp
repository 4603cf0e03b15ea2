/*
 * Reads, adds and rewrites single rows of tabellaqsototali through the Database wrapper, reporting
 * a failure with the wrapper's last error. Adding checks for a duplicate before it inserts.
 * Updating takes the time of day from the dataqso of the QSO passed in, not from the table, so
 * callers pass the value that LoadMasterQso returned.
 */
#include "MasterQso.h"

#include "Database.h"
#include "RecordSet.h"

#include <QDateTime>

MasterQsoLoad LoadMasterQso(Database& logs, qint64 id)
{
    MasterQsoLoad load;
    logs.ensureOpen();
    const std::unique_ptr<RecordSet> rows = logs.query(
        QStringLiteral("SELECT call_exp, call_hun, dataqso, banda, modo, id_zol FROM tabellaqsototali WHERE id = ?"),
        {id});
    if (!rows) {
        load.error = logs.lastError();
        return load;
    }
    // No row for the id is no error: qso and error both stay empty, which tells a missing row
    // apart from a failed query.
    if (!rows->moveFirst())
        return load;
    load.qso = MasterQso{rows->text("call_exp"), rows->text("call_hun"), rows->text("banda"), rows->text("modo"),
                         rows->text("id_zol"), rows->value("dataqso")};
    return load;
}

namespace {

MasterQsoSave failed(Database& logs)
{
    return {MasterQsoSave::Status::Failed, logs.lastError()};
}

} // namespace

MasterQsoSave AddMasterQso(Database& logs, const MasterQso& qso, const QDate& date)
{
    logs.ensureOpen();
    const QDateTime midnight(date, QTime(0, 0));
    const std::optional<bool> duplicate = logs.exists(
        QStringLiteral("SELECT 1 FROM tabellaqsototali WHERE call_hun = ? AND id_zol = ? AND call_exp = ? AND dataqso = ? "
                       "LIMIT 1"),
        {qso.call_hun, qso.id_zol, qso.call_exp, midnight});
    // No answer means the check itself failed, so nothing is inserted.
    if (!duplicate)
        return failed(logs);
    if (*duplicate)
        return {MasterQsoSave::Status::Duplicate, {}};
    if (!logs.execute(QStringLiteral("INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {qso.call_exp, qso.call_hun, midnight, qso.banda, qso.modo, qso.id_zol}))
        return failed(logs);
    return {MasterQsoSave::Status::Stored, {}};
}

MasterQsoSave UpdateMasterQso(Database& logs, qint64 id, const MasterQso& qso, const QDate& date)
{
    logs.ensureOpen();
    QTime time(0, 0);
    // The time comes from the text of qso.dataqso: a value whose text is yyyy-MM-dd 14:30:00
    // writes 14:30 on the new date, and a text of any other shape leaves midnight.
    const QDateTime stored = QDateTime::fromString(qso.dataqso.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (stored.isValid())
        time = stored.time();
    if (!logs.execute(QStringLiteral("UPDATE tabellaqsototali SET call_exp = ?, call_hun = ?, dataqso = ?, banda = ?, "
                                     "modo = ?, id_zol = ? WHERE id = ?"),
                      {qso.call_exp, qso.call_hun, QDateTime(date, time), qso.banda, qso.modo, qso.id_zol, id}))
        return failed(logs);
    return {MasterQsoSave::Status::Stored, {}};
}
