#pragma once

#include <QString>

#include <optional>

class Database;

// The hunter log's distinct calls, a row for each value of its callsign and worked columns
// with the count of QSOs that hold it, kept in tabellaqsohunter_calls by three triggers.

// Makes the rows again from the log's QSOs.
bool RefillKeptCalls(Database& logs);
// Whether the rows are those the log's QSOs make (a file from outside may bring others); nullopt
// when it cannot be told.
std::optional<bool> KeptCallsAgree(Database& logs);

// A write over many QSOs (a bulk insert, emptying the log) sets one of the triggers aside
// and at its end counts the calls again from the log, read once, rather than at every QSO;
// without a delete trigger the engine also empties a table in one step. What is set aside
// is the trigger's own statement: empty when the file has none; nullopt when it could not be
// dropped. Both within the writer's transaction, so a failure takes back the drop too.
enum class KeptCallsTrigger { Inserts, Deletes };
std::optional<QString> SetAsideKeptCallsTrigger(Database& logs, KeptCallsTrigger trigger);
bool RestoreKeptCallsTrigger(Database& logs, const QString& trigger);
