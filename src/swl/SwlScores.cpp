#include "SwlScores.h"

#include "RecordSet.h"
#include "RegionTable.h"

SwlScores CountSwlScores(const RecordSet& rs, const QString& region)
{
    SwlScores scores;
    const bool all = region == RegionTable::allRegions().code;
    // A code of the table, exactly as it stands there.
    const Region* known = RegionTable::find(region);
    if (!all && (!known || known->code != region))
        return scores;
    const int idZol = rs.columnIndex(QStringLiteral("id_zol"));
    const int qslr = rs.columnIndex(QStringLiteral("qslr"));
    const int credito = rs.columnIndex(QStringLiteral("credito"));
    if (idZol < 0 || qslr < 0 || credito < 0)
        return scores;
    const qint64 rows = rs.recordCount();
    for (qint64 position = 0; position < rows; ++position) {
        const RecordSet::Record row = rs.recordAt(position);
        if (!all && !row.text(idZol).startsWith(region, Qt::CaseSensitive))
            continue;
        ++scores.worked;
        const QString q = row.text(qslr);
        const QString c = row.text(credito);
        scores.confirmed += q == QLatin1String("Y");
        scores.notConfirmed += q == QLatin1String("N");
        scores.accredited += c == QLatin1String("Y");
        scores.notAccredited += c == QLatin1String("N");
    }
    return scores;
}
