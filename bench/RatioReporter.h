#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

// The console report, plus a summary of ours against raw for every benchmark pair named
// "<task>/ours" and "<task>/raw": median real time of each and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    void printRatios(std::ostream& out) const;

private:
    struct Times {
        double ours = 0;
        double raw = 0;
        std::string unit;
    };
    std::map<std::string, Times> m_tasks;
};
