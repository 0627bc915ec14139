#pragma once
// Lets a benchmark say, after its table, whether each of its targets was met: a console
// reporter that also remembers every run's times per iteration and its counters.

#include <benchmark/benchmark.h>

#include <algorithm>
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
            figures.cpuMilliseconds = run.cpu_accumulated_time * 1e3 / double(run.iterations);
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
    double cpuMilliseconds(const std::string &run) const
    {
        const auto found = m_runs.find(run);
        return found == m_runs.end() ? -1.0 : found->second.cpuMilliseconds;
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
        double cpuMilliseconds = 0;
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

// Prints whether `measured` milliseconds stay under `limit` (not measured when negative).
inline bool under(const char *target, double measured, double limit)
{
    if (measured < 0) {
        std::printf("%-58s not measured\n", target);
        return false;
    }
    const bool met = measured < limit;
    std::printf("%-58s %s: %.0f ms (limit %.0f ms)\n", target, met ? "met" : "MISSED", measured, limit);
    return met;
}

// The same for two runs of one thread each, on elapsed and on processor time: on a loaded
// machine either can flatter one side, so the target is met only when both are within.
inline bool withinBoth(const Recorder &runs, const char *target, const std::string &measured,
                       const std::string &base, double limit)
{
    const double real = runs.milliseconds(measured), realBase = runs.milliseconds(base);
    const double cpu = runs.cpuMilliseconds(measured), cpuBase = runs.cpuMilliseconds(base);
    if (real < 0 || realBase <= 0 || cpu < 0 || cpuBase <= 0) {
        std::printf("%-58s not measured\n", target);
        return false;
    }
    const double times = std::max(real / realBase, cpu / cpuBase);
    const bool met = times <= limit;
    std::printf("%-58s %s: %.2fx elapsed, %.2fx processor (limit %.2fx)\n", target, met ? "met" : "MISSED",
                real / realBase, cpu / cpuBase, limit);
    return met;
}

}  // namespace benchtargets
