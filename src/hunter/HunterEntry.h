#pragma once

#include "RecordSet.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// One hunter QSO as the entry line holds it, every field as typed.
struct HunterQso {
    QString callsign;
    QDate date;
    QString time; // "HH:MM"; empty means midnight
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

struct SaveOutcome {
    enum class Status { Stored, InvalidDateTime, RowGone, Failed };
    Status status = Status::Failed;
    QString error; // the database's words for Failed
    bool stored() const { return status == Status::Stored; }
};

// Adds the QSO (credito "N"), or, with `editedId`, rewrites that row keeping its credito.
// `worked` is always written empty; the call is stored without outer blanks. Nothing is
// stored when the date and time give no date-time.
SaveOutcome SaveHunterQso(Database& logs, const HunterQso& qso, std::optional<qint64> editedId);

// The database's error text on failure, an empty text when done.
QString DeleteHunterQso(Database& logs, qint64 id);
// Every row of the table, the listener log's as well, since both logs share it.
QString DeleteAllHunterQsos(Database& logs);

// A logged row as the entry line shows it for editing; a column without a value is empty.
HunterQso HunterQsoFromRecord(const RecordSet::Record& row);

// The text shown to the user for a save that stored nothing; empty for a stored one.
QString SaveFailureText(const SaveOutcome& outcome);
