/*
 * Counts the listener's award scores for a region or for all of them with one aggregate query over
 * tabellaqsohunter.
 */
#include "SwlScores.h"

#include "Database.h"
#include "RecordSet.h"
#include "RegionTable.h"

std::optional<SwlScores> CountSwlScores(Database& logs, const QString& region)
{
    // A code RegionTable does not know, or knows only under another case, gives all-zero scores
    // rather than no value.
    const bool all = region == RegionTable::allRegions().code;
    const Region* known = RegionTable::find(region);
    if (!all && (!known || known->code != region))
        return SwlScores{};
    // The text columns compare without case; the counters must not.
    const auto counts = logs.query(
        QStringLiteral("SELECT count(*), total(qslr = 'Y' COLLATE BINARY), total(qslr = 'N' COLLATE BINARY), "
                       "total(credito = 'Y' COLLATE BINARY), total(credito = 'N' COLLATE BINARY) "
                       "FROM tabellaqsohunter WHERE ? OR substr(id_zol, 1, 2) = ? COLLATE BINARY"),
        {all ? 1 : 0, region});
    // No value only when the query fails or returns no row.
    if (!counts || !counts->moveFirst())
        return std::nullopt;
    SwlScores scores;
    scores.worked = counts->value(0).toLongLong();
    scores.confirmed = counts->value(1).toLongLong();
    scores.notConfirmed = counts->value(2).toLongLong();
    scores.accredited = counts->value(3).toLongLong();
    scores.notAccredited = counts->value(4).toLongLong();
    return scores;
}
