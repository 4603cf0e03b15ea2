#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class Database;

// One row of the master QSO table as its editor shows it.
struct MasterQso {
    QString call_exp, call_hun, banda, modo, id_zol;
    QVariant dataqso; // as stored: a date at midnight, or with the time of day an import kept
};

struct MasterQsoLoad {
    std::optional<MasterQso> qso; // none: no such row
    QString error;                // the row could not be read
};
MasterQsoLoad LoadMasterQso(Database& logs, qint64 id);

struct MasterQsoSave {
    enum class Status { Stored, Duplicate, Failed };
    Status status = Status::Failed;
    QString error; // Failed: the database's words
};

// Inserts the QSO on `date` at midnight unless a row with the same hunter, date, expeditioner
// and reference is there already (band and mode do not count).
MasterQsoSave AddMasterQso(Database& logs, const MasterQso& qso, const QDate& date);
// Writes the row `id` with the QSO on `date`, keeping the time of day of its stored date.
MasterQsoSave UpdateMasterQso(Database& logs, qint64 id, const MasterQso& qso, const QDate& date);
