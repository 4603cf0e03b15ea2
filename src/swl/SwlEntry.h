#pragma once

#include "RecordSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class Database;

// One heard QSO as the entry line holds it, every field as typed.
struct SwlEntryQso {
    QString callsign; // the expeditioner heard
    QString worked;   // the hunter he was working
    QDate date;
    QString time; // "HH:MM", "." read as ":"
    QString banda;
    QString modo;
    QString rsts;
    QString rstr;
    QString manager;
    QString qsls;
    QString qslr;
    QString id_zol;
    QString nome;
    QString indirizzo;
};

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

// A logged row as the entry line shows it for editing; a column without a value is empty.
SwlEntryQso SwlQsoFromRecord(const RecordSet::Record& row);
