#include "LogEntry.h"

#include "Database.h"
#include "OwnText.h"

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

QString DeleteLogQso(Database& logs, qint64 id)
{
    return logs.execute("DELETE FROM tabellaqsohunter WHERE id = ?", {id}) ? QString() : logs.lastError();
}

QString DeleteAllLogQsos(Database& logs)
{
    return logs.execute("DELETE FROM tabellaqsohunter") ? QString() : logs.lastError();
}

QString InvalidDateTimeText()
{
    return OwnText("The QSO was not saved: the date or the UTC time is not a valid time.");
}

QString EditedRowGoneText()
{
    return OwnText("The QSO being edited is no longer in the log: nothing was saved.");
}
