#pragma once

#include "LogEntry.h"
#include "RecordSet.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// A hunter QSO: `worked` stays empty.
using HunterQso = LogEntryQso;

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

// The text shown to the user for a save that stored nothing; empty for a stored one.
QString SaveFailureText(const SaveOutcome& outcome);
