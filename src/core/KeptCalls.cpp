/*
 * Keeps the table of distinct callsign and worked values, with their QSO counts, in step with the
 * hunter log. RefillKeptCalls empties it and fills it from two grouped counts, and KeptCallsAgree
 * checks it against the same counts. SetAsideKeptCallsTrigger reads a trigger's statement from
 * sqlite_master and drops it. RestoreKeptCallsTrigger refills the table and runs that statement
 * again, so the pair must wrap the bulk write.
 */
#include "KeptCalls.h"

#include "Database.h"

bool RefillKeptCalls(Database& logs)
{
    // The && chain stops at the first failed step. NULL values get no row.
    return logs.execute(QStringLiteral("DELETE FROM tabellaqsohunter_calls"))
        && logs.execute(QStringLiteral("INSERT INTO tabellaqsohunter_calls (field, call, uses) SELECT 'callsign', "
                                       "callsign, COUNT(*) FROM tabellaqsohunter WHERE callsign IS NOT NULL "
                                       "GROUP BY callsign"))
        && logs.execute(QStringLiteral("INSERT INTO tabellaqsohunter_calls (field, call, uses) SELECT 'worked', "
                                       "worked, COUNT(*) FROM tabellaqsohunter WHERE worked IS NOT NULL GROUP BY worked"));
}

std::optional<bool> KeptCallsAgree(Database& logs)
{
    // The kept table's own collation pairs the rows, as its key does.
    const auto found = logs.query(QStringLiteral(
        "WITH counted (field, call, uses) AS (SELECT 'callsign', callsign, COUNT(*) FROM tabellaqsohunter WHERE callsign "
        "IS NOT NULL GROUP BY callsign UNION ALL SELECT 'worked', worked, COUNT(*) FROM tabellaqsohunter WHERE worked IS "
        "NOT NULL GROUP BY worked) "
        "SELECT (SELECT COUNT(*) FROM counted), (SELECT COUNT(*) FROM tabellaqsohunter_calls), (SELECT COUNT(*) FROM "
        "counted JOIN tabellaqsohunter_calls AS kept ON kept.field = counted.field AND kept.call = counted.call AND "
        "kept.uses = counted.uses)"));
    // A failed query, or no result row, leaves it unknown.
    if (!found || !found->moveFirst())
        return std::nullopt;
    const qint64 counted = found->value(0).toLongLong();
    // Example: 5 counted, 5 kept and 4 matching gives false. Only equal totals with every counted
    // row matched exactly give true.
    return counted == found->value(1).toLongLong() && counted == found->value(2).toLongLong();
}

std::optional<QString> SetAsideKeptCallsTrigger(Database& logs, KeptCallsTrigger which)
{
    const QString name = which == KeptCallsTrigger::Inserts ? QStringLiteral("tabellaqsohunter_calls_insert")
                                                            : QStringLiteral("tabellaqsohunter_calls_delete");
    const auto trigger =
        logs.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"), {name});
    if (!trigger)
        return std::nullopt;
    // No such trigger gives an empty statement and nothing is dropped.
    const QString statement = trigger->moveFirst() ? trigger->text(0) : QString();
    if (!statement.isEmpty() && !logs.execute(QStringLiteral("DROP TRIGGER ") + name))
        return std::nullopt;
    return statement;
}

bool RestoreKeptCallsTrigger(Database& logs, const QString& trigger)
{
    // An empty statement means nothing was set aside, so nothing is counted again. Otherwise the
    // refill runs before the trigger is made again.
    return trigger.isEmpty() || (RefillKeptCalls(logs) && logs.execute(trigger));
}
