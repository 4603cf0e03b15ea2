/*
 * Forwards each batch of runs to the console reporter, then records for every run its median real
 * time, or a lone iteration's. Names ending in /ours or /raw also fill their task's slot.
 * printRatios, called after all runs, prints one line per task that has both times. It borrows raw
 * from the run named by floorRun when the task has none, then adds the notes given by comparison
 * and describeFloor.
 */
#include "RatioReporter.h"

#include <cstdio>

#include <unistd.h>

// Colour is used only when standard output is a terminal.
RatioReporter::RatioReporter()
    : benchmark::ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Without repetitions there is no median; the single run stands for it.
        if (!median && run.run_type != Run::RT_Iteration)
            continue;
        const std::string& name = run.run_name.function_name;
        auto& whole = m_runs[name];
        // A median always overwrites. A plain iteration fills only an empty entry.
        if (median || whole.first <= 0)
            whole = {run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit)};
        // For example, scan-sheet-1000000-rows/ours gives the task scan-sheet-1000000-rows and the
        // side ours.
        const auto slash = name.rfind('/');
        if (slash == std::string::npos)
            continue;
        // operator[] creates a zeroed entry even for other sides such as qt-whole-part.
        // printRatios skips it because its ours stays 0.
        Times& times = m_tasks[name.substr(0, slash)];
        const std::string side = name.substr(slash + 1);
        double* slot = side == "ours" ? &times.ours : side == "raw" ? &times.raw : nullptr;
        if (!slot || (!median && *slot > 0))
            continue;
        *slot = run.GetAdjustedRealTime();
        times.unit = benchmark::GetTimeUnitString(run.time_unit);
    }
}

void RatioReporter::describeFloor(const std::string& tasks, const std::string& does, const std::string& doesNot)
{
    m_floors[tasks] = {does, doesNot};
}

void RatioReporter::floorRun(const std::string& task, const std::string& run)
{
    m_floorRuns[task] = run;
}

void RatioReporter::comparison(const std::string& task, const std::string& code)
{
    m_comparisons[task] = code;
}

void RatioReporter::printRatios(std::ostream& out) const
{
    out << "\n" << "task" << std::string(16, ' ') << "ours        raw         ours/raw\n";
    // Times is copied, so borrowing a floor run's time never changes m_tasks.
    for (auto [task, times] : m_tasks) {
        if (const auto shared = m_floorRuns.find(task); times.raw <= 0 && shared != m_floorRuns.end()) {
            const auto run = m_runs.find(shared->second);
            // Both in one unit, or the ratio means nothing.
            if (run != m_runs.end() && run->second.second == times.unit)
                times.raw = run->second.first;
        }
        if (times.ours <= 0 || times.raw <= 0)
            continue;
        char line[160];
        // With ours 120 ms and raw 80 ms, the ratio column shows 1.50.
        std::snprintf(line, sizeof line, "%-20s%8.2f %-3s%8.2f %-3s%8.2f\n", task.c_str(), times.ours,
                      times.unit.c_str(), times.raw, times.unit.c_str(), times.ours / times.raw);
        out << line;
        if (const auto shared = m_floorRuns.find(task); shared != m_floorRuns.end())
            out << "    floor run:  " << shared->second << "\n";
        const std::pair<std::string, std::string>* floor = nullptr;
        size_t matched = 0;
        // If both scan and scan-sheet occur in the task name, the longer key, scan-sheet, supplies
        // the floor text.
        for (const auto& [start, text] : m_floors)
            if (task.find(start) != std::string::npos && (!floor || start.size() > matched)) {
                floor = &text;
                matched = start.size();
            }
        if (const auto compared = m_comparisons.find(task); compared != m_comparisons.end())
            out << "    a comparison, not a floor: its raw side runs the program's own " << compared->second << "\n";
        if (floor) {
            out << "    floor does: " << floor->first << "\n";
            if (!floor->second.empty())
                out << "    not:        " << floor->second << "\n";
        } else {
            out << "    floor: not described\n";
        }
    }
}
