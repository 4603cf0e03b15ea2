#pragma once

#include <QString>

#include <optional>

class Database;

// The hunter log's distinct calls, a row for each value of its callsign and worked columns
// with the count of QSOs that hold it, kept in tabellaqsohunter_calls by three triggers.

// Makes the rows again from the log's QSOs.
bool RefillKeptCalls(Database& logs);

// A bulk insert sets the insert trigger aside, and at its end fills the rows again from the
// log, read once, rather than updating them at every QSO. What is set aside is the trigger's
// own statement: empty when the file has none; nullopt when it could not be dropped.
std::optional<QString> SetAsideKeptCallsInserts(Database& logs);
bool RestoreKeptCallsInserts(Database& logs, const QString& trigger);
