#pragma once

#include "ClassAB.h"
#include "DateTimeText.h"
#include "LogEntry.h"
#include "RecordSet.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

class Database;

// An activation QSO: manager, worked and id_zol stay empty (the activation gives the
// reference).
using ActivationQso = LogEntryQso;

struct ActivationSaveOutcome {
    enum class Status { Stored, Duplicate, InvalidDateTime, RowGone, Failed };
    Status status = Status::Failed;
    QString error;          // the database's words for Failed
    QDateTime duplicateAt;  // the logged QSO's date-time for Duplicate
    bool stored() const { return status == Status::Stored; }
    // Nothing stored for a reason the user must be told, and the entry stays as typed.
    bool failed() const { return status != Status::Stored && status != Status::Duplicate; }
};

// Adds the QSO under the activation unless the reference already holds the call on that band
// and mode, in any expeditioner's log and on any day; or, with `editedId`, rewrites that row
// without the duplicate test, keeping its reference and expeditioner. The call is stored and
// compared without outer blanks. Nothing is stored when the date and time give no date-time.
ActivationSaveOutcome SaveActivationQso(Database& logs, const ClassAB& activation, const ActivationQso& qso,
                                        std::optional<qint64> editedId);

// The save's duplicate test for this file: along the call's index where the file has it.
QString ActivationSaveDuplicateStatement(Database& logs);

// The database's error text on failure, an empty text when done.
QString DeleteActivationQso(Database& logs, qint64 id);

// The warning for a refused duplicate: the call, " già collegato il " and when it was logged.
QString DuplicateText(const QString& call, const QDateTime& loggedAt, const QLocale& locale);

// The text shown to the user for a save that stored nothing because of a failure.
QString ActivationSaveFailureText(const ActivationSaveOutcome& outcome);
