#pragma once

#include "LogEntry.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class Database;

// A heard QSO: `callsign` is the expeditioner heard, `worked` the hunter he was working;
// a "." in the time is read as ":".
using SwlEntryQso = LogEntryQso;

struct SwlSaveOutcome {
    enum class Status { Inserted, Updated, AlreadyLogged, InvalidDateTime, RowGone, Failed };
    Status status = Status::Failed;
    QDateTime loggedAt; // AlreadyLogged: the first QSO of the reference
    QString error;      // Failed: the database's words
    bool stored() const { return status == Status::Inserted || status == Status::Updated; }
};

// The listener keeps one QSO per reference: a new QSO of a reference already logged is
// refused; with `editedId` that row is rewritten whatever its reference, credito kept.
// Calls are stored without outer blanks; nothing is stored when the date and time give no
// date-time.
SwlSaveOutcome SaveSwlQso(Database& logs, const SwlEntryQso& qso, std::optional<qint64> editedId);

// The message for a save that stored nothing; empty for a stored one.
QString SwlSaveFailureText(const SwlSaveOutcome& outcome);
