/*
 * Builds the log search's match tests and gathers the logs to search. The hunter window's log
 * comes first, then the sources added through AddLogSource. A find moves a log's record set to the
 * match and selects that row in its grid.
 */
#include "LogSearch.h"

#include "FormHunter.h"
#include "LanguageText.h"
#include "SelectCurrentRow.h"
#include "WindowRegistry.h"

#include <vector>

namespace LogSearch {

namespace {

// A function-local static exists before the first AddLogSource call, whatever the order of
// initialisation.
std::vector<std::function<Log()>>& otherSources()
{
    static std::vector<std::function<Log()>> sources;
    return sources;
}

Log hunterLog()
{
    // With no hunter window open this gives an empty Log, which OpenLogs then drops.
    FormHunter* window = WindowRegistry::existing<FormHunter>();
    if (!window)
        return {};
    return {window->RSHunter, window->DataGridQSO()};
}

} // namespace

RecordSet::Predicate Criterion(By by, const QString& text)
{
    // A call matches on any part of the callsign; a Z.O.L. must equal the whole reference. Both
    // ignore case.
    if (by == By::Call) {
        return [text](const RecordSet::Record& row) {
            return row.text(QStringLiteral("callsign")).contains(text, Qt::CaseInsensitive);
        };
    }
    return [text](const RecordSet::Record& row) {
        return row.text(QStringLiteral("id_zol")).compare(text, Qt::CaseInsensitive) == 0;
    };
}

QString NotFoundText(By by)
{
    return LanguageText(by == By::Call ? 37 : 6);
}

void AddLogSource(std::function<Log()> source)
{
    if (source)
        otherSources().push_back(std::move(source));
}

QList<Log> OpenLogs()
{
    QList<Log> logs;
    const auto keepOpen = [&logs](const Log& log) {
        if (log.records && log.records->isOpen())
            logs.append(log);
    };
    keepOpen(hunterLog());
    for (const auto& source : otherSources())
        keepOpen(source());
    return logs;
}

bool FindInLog(const Log& log, const RecordSet::Predicate& match)
{
    if (!log.records)
        return false;
    // The search restarts at the first row, so an earlier find's position never hides an earlier
    // match.
    log.records->moveFirst();
    if (!log.records->find(match))
        return false;
    SelectCurrentRow(log.grid, log.records);
    return true;
}

} // namespace LogSearch
