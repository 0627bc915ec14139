#pragma once
// Lets a benchmark say, after its table, whether each of its targets was met: a console
// reporter that also remembers every run's time per iteration and its counters.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchtargets {

class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            Figures &figures = m_runs[run.benchmark_name()];
            figures.milliseconds = run.real_accumulated_time * 1e3 / double(run.iterations);
            for (const auto &[name, counter] : run.counters)
                figures.counters[name] = counter.value;
        }
    }

    // Time per iteration of a run by its printed name; negative when it did not run.
    double milliseconds(const std::string &run) const
    {
        const auto found = m_runs.find(run);
        return found == m_runs.end() ? -1.0 : found->second.milliseconds;
    }
    double counter(const std::string &run, const std::string &name) const
    {
        const auto found = m_runs.find(run);
        if (found == m_runs.end())
            return -1.0;
        const auto value = found->second.counters.find(name);
        return value == found->second.counters.end() ? -1.0 : value->second;
    }

private:
    struct Figures {
        double milliseconds = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figures> m_runs;
};

// Prints whether `measured` over `base` stays within `limit` times (not measured when either
// run was left out). Answers whether the target was met.
inline bool within(const char *target, double measured, double base, double limit)
{
    if (measured < 0 || base <= 0) {
        std::printf("%-58s not measured\n", target);
        return false;
    }
    const double times = measured / base;
    const bool met = times <= limit;
    std::printf("%-58s %s: %.2fx (limit %.2fx)\n", target, met ? "met" : "MISSED", times, limit);
    return met;
}

}  // namespace benchtargets
