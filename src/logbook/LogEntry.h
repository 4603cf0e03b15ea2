#pragma once

#include "RecordSet.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// One QSO as a log window's entry line holds it, every field as typed. The hunter and the
// listener keep theirs in one table; an activation QSO leaves manager, worked and id_zol
// empty.
struct LogEntryQso {
    QString callsign;
    QString worked; // the listener's: the hunter the heard station was working
    QDate date;
    QString time; // "HH:MM"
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

// A logged row as the entry line shows it for editing; a column the row lacks, or one without
// a value, is empty, and so is the time of a row without a date.
LogEntryQso LogEntryQsoFromRecord(const RecordSet::Record& row);

// Writes the QSO into the hunter and listener table at `dataqso` ("yyyy-MM-dd HH:mm:00"), the
// calls without outer blanks: a new row not credited, or, with `editedId`, that row rewritten
// with its credito kept.
struct LogRowWrite {
    enum class Status { Inserted, Updated, RowGone, Failed };
    Status status = Status::Failed;
    QString error; // the database's words for Failed
};
LogRowWrite WriteLogEntry(Database& logs, const LogEntryQso& qso, const QString& dataqso,
                          std::optional<qint64> editedId);

// One row of the hunter and listener table; the database's error text on failure, an empty
// text when done.
QString DeleteLogQso(Database& logs, qint64 id);
// Every row of that table: the hunter's and the listener's alike, since both logs share it.
QString DeleteAllLogQsos(Database& logs);

// The texts of a save that stored nothing, the same in every log.
QString InvalidDateTimeText();
QString EditedRowGoneText();
