/*
 * Keeps one program-wide list of log sources for the finder, builds the row test for a call or
 * reference search, and makes the first matching row of a log current and selected in its grid.
 * OpenLogs calls every source again at each search. A window closed since it was added therefore
 * just gives an empty Log, which is skipped.
 */
#include "LogSearch.h"

#include "LanguageText.h"
#include "SelectCurrentRow.h"

#include <vector>

namespace LogSearch {

namespace {

// A function-local static, built on first use, whichever file adds a source first.
std::vector<std::function<Log()>>& sources()
{
    static std::vector<std::function<Log()>> added;
    return added;
}

} // namespace

RecordSet::Predicate Criterion(By by, const QString& text)
{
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

void AddLogSource(std::function<Log()> source, Rank rank)
{
    if (!source)
        return;
    auto& all = sources();
    // A First source goes to the front, so of two First sources the later one is searched before
    // the earlier.
    all.insert(rank == Rank::First ? all.begin() : all.end(), std::move(source));
}

QList<Log> OpenLogs()
{
    QList<Log> logs;
    for (const auto& source : sources()) {
        if (const Log log = source(); log.records && log.records->isOpen())
            logs.append(log);
    }
    return logs;
}

bool FindInLog(const Log& log, const RecordSet::Predicate& match)
{
    if (!log.records)
        return false;
    // Rewinding first makes every search cover the whole log, whatever row a previous hit left
    // current.
    log.records->moveFirst();
    if (!log.records->find(match))
        return false;
    SelectCurrentRow(log.grid, log.records);
    return true;
}

} // namespace LogSearch
