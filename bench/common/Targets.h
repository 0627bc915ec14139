#pragma once
// Lets a benchmark say, after its table, whether each of its targets was met, judged in the
// same run. run() repeats every case kRepetitions times, its runs interleaved at random with
// those of the program's other cases (its baseline's among them), so that a moment of load
// falls on both sides; a Recorder keeps every run and answers the median per case. Each
// verdict prints a line for the reader and a tab-separated "@verdict" line that
// scripts/bench.sh gathers into its table.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace benchtargets {

inline constexpr int kRepetitions = 5;

class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            Figures &figures = m_runs[run.benchmark_name()];
            figures.milliseconds.push_back(run.real_accumulated_time * 1e3 / double(run.iterations));
            figures.cpuMilliseconds.push_back(run.cpu_accumulated_time * 1e3 / double(run.iterations));
            for (const auto &[name, counter] : run.counters)
                figures.counters[name].push_back(counter.value);
        }
    }

    // Median time per iteration of a case by its printed name; negative when it did not run.
    double milliseconds(const std::string &run) const
    {
        const auto found = m_runs.find(run);
        return found == m_runs.end() ? -1.0 : median(found->second.milliseconds);
    }
    double cpuMilliseconds(const std::string &run) const
    {
        const auto found = m_runs.find(run);
        return found == m_runs.end() ? -1.0 : median(found->second.cpuMilliseconds);
    }
    // Median of a counter over the runs of a case; negative when the case or counter is missing.
    double counter(const std::string &run, const std::string &name) const
    {
        const auto found = m_runs.find(run);
        if (found == m_runs.end())
            return -1.0;
        const auto value = found->second.counters.find(name);
        return value == found->second.counters.end() ? -1.0 : median(value->second);
    }
    // How many runs of a case were recorded.
    int runs(const std::string &run) const
    {
        const auto found = m_runs.find(run);
        return found == m_runs.end() ? 0 : int(found->second.milliseconds.size());
    }

    static double median(std::vector<double> values)
    {
        if (values.empty())
            return -1.0;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

private:
    struct Figures {
        std::vector<double> milliseconds;
        std::vector<double> cpuMilliseconds;
        std::map<std::string, std::vector<double>> counters;
    };
    std::map<std::string, Figures> m_runs;
};

// The program's name, which the "@verdict" lines carry.
inline std::string &programName()
{
    static std::string name = "bench";
    return name;
}

// One verdict: the human line, then the machine line (figure and baseline in milliseconds,
// "-" where a column does not apply).
inline bool report(const char *target, bool measured, bool met, const std::string &figure, const std::string &baseline,
                   const std::string &ratio, const std::string &limit, const std::string &detail)
{
    const char *verdict = !measured ? "not measured" : met ? "met" : "MISSED";
    std::printf("%-58s %s%s%s\n", target, verdict, detail.empty() ? "" : ": ", detail.c_str());
    std::printf("@verdict\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", programName().c_str(), target, figure.c_str(),
                baseline.c_str(), ratio.c_str(), limit.c_str(), verdict);
    std::fflush(stdout);
    return measured && met;
}

inline std::string number(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Whether `measured` over `base` stays within `limit` times (not measured when either run was
// left out). Answers whether the target was met.
inline bool within(const char *target, double measured, double base, double limit)
{
    const std::string limite = "<= " + number("%.2fx", limit);
    if (measured < 0 || base <= 0)
        return report(target, false, false, "-", "-", "-", limite, "");
    const double times = measured / base;
    return report(target, true, times <= limit, number("%.1f ms", measured), number("%.1f ms", base),
                  number("%.2fx", times), limite, number("%.2fx", times) + " (limit " + number("%.2fx", limit) + ")");
}

// Whether `measured` milliseconds stay under `limit` (not measured when negative).
inline bool under(const char *target, double measured, double limit)
{
    const std::string limite = "< " + number("%.0f ms", limit);
    if (measured < 0)
        return report(target, false, false, "-", "-", "-", limite, "");
    return report(target, true, measured < limit, number("%.1f ms", measured), "-", "-", limite,
                  number("%.0f ms", measured) + " (limit " + number("%.0f ms", limit) + ")");
}

// Whether a size of `bytes` stays under `limit` bytes (not measured when negative); shown in
// KB or MB, whichever the limit reads in.
inline bool sizeUnder(const char *target, double bytes, double limit)
{
    const bool megabytes = limit >= 1e6;
    const double unit = megabytes ? 1e6 : 1e3;
    const char *format = megabytes ? "%.1f MB" : "%.0f KB";
    const std::string limite = "< " + number(format, limit / unit);
    if (bytes < 0)
        return report(target, false, false, "-", "-", "-", limite, "");
    return report(target, true, bytes < limit, number(format, bytes / unit), "-", "-", limite,
                  number(format, bytes / unit) + " (limit " + number(format, limit / unit) + ")");
}

// Peak resident memory in MB of this process, or of the largest child it waited for (a
// program the benchmark runs as a process), whichever is larger; from getrusage.
inline double peakMegabytes()
{
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return double(std::max(self.ru_maxrss, children.ru_maxrss)) / 1024.0;
}

// Whether the peak memory of the whole benchmark program (every case it ran, baselines
// included, so an upper bound of each) stays under `limit` MB.
inline bool peakMemoryUnder(double limit)
{
    const double peak = peakMegabytes();
    const std::string limite = "< " + number("%.0f MB", limit);
    return report("peak memory", peak > 0, peak < limit, number("%.0f MB", peak), "-", "-", limite,
                  number("%.0f MB", peak) + " (limit " + number("%.0f MB", limit) + ")");
}

// The same as within for two runs of one thread each, on elapsed and on processor time: on a
// loaded machine either can flatter one side, so the target is met only when both are within.
inline bool withinBoth(const Recorder &runs, const char *target, const std::string &measured,
                       const std::string &base, double limit)
{
    const double real = runs.milliseconds(measured), realBase = runs.milliseconds(base);
    const double cpu = runs.cpuMilliseconds(measured), cpuBase = runs.cpuMilliseconds(base);
    const std::string limite = "<= " + number("%.2fx", limit);
    if (real < 0 || realBase <= 0 || cpu < 0 || cpuBase <= 0)
        return report(target, false, false, "-", "-", "-", limite, "");
    const double times = std::max(real / realBase, cpu / cpuBase);
    return report(target, true, times <= limit, number("%.1f ms", real), number("%.1f ms", realBase),
                  number("%.2fx", times), limite,
                  number("%.2fx elapsed, ", real / realBase) + number("%.2fx processor", cpu / cpuBase) + " (limit "
                      + number("%.2fx", limit) + ")");
}

// The main of a benchmark program: runs its cases, each kRepetitions times interleaved at random
// with the others (a caller's --benchmark_repetitions or filter still applies), then `judge`,
// which prints the program's verdicts from the medians. Answers the exit code: 0 when every
// target was met, 1 otherwise.
inline int run(int argc, char **argv, const std::function<bool(const Recorder &)> &judge)
{
    const std::string path = argc > 0 ? argv[0] : "bench";
    programName() = path.substr(path.find_last_of('/') + 1);
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(kRepetitions);
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> arguments{argc > 0 ? argv[0] : nullptr, repetitions.data(), interleaving.data()};
    for (int index = 1; index < argc; ++index)
        arguments.push_back(argv[index]);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    Recorder runs;
    benchmark::RunSpecifiedBenchmarks(&runs);
    const bool met = judge(runs);
    benchmark::Shutdown();
    return met ? 0 : 1;
}

}  // namespace benchtargets
