#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

// The console report, plus a summary of ours against raw for every benchmark pair named
// "<task>/ours" and "<task>/raw": median real time of each and their ratio, each with what its
// floor does and does not do, so a ratio is never read against a floor it does not have.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    // What the floor of every task whose name holds `tasks` does, and leaves out; of several
    // that a name holds, the longest describes it.
    void describeFloor(const std::string& tasks, const std::string& does, const std::string& doesNot);
    // A task without a "<task>/raw" of its own whose floor is another benchmark, named in full
    // (a floor several tasks share, or the program's own code standing for one).
    void floorRun(const std::string& task, const std::string& run);
    // A task (its whole name) whose "raw" side runs the program's own code where a floor would
    // stand: its ratio is a comparison, not a distance from the least work; `code` names it.
    void comparison(const std::string& task, const std::string& code);
    void printRatios(std::ostream& out) const;

private:
    struct Times {
        double ours = 0;
        double raw = 0;
        std::string unit;
    };
    std::map<std::string, Times> m_tasks;
    std::map<std::string, std::pair<double, std::string>> m_runs;
    std::map<std::string, std::string> m_floorRuns;
    std::map<std::string, std::pair<std::string, std::string>> m_floors;
    std::map<std::string, std::string> m_comparisons;
};
