#include "ratioreporter.h"

#include <cstdio>

namespace Lore {

namespace {

const std::string prefix = "forward/";
const std::string reference = "fftw";

double toMicroseconds(double time, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return time / 1e3;
    case benchmark::kMicrosecond:
        return time;
    case benchmark::kMillisecond:
        return time * 1e3;
    case benchmark::kSecond:
        return time * 1e6;
    }
    return time;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        const std::string name = run.benchmark_name();
        // With repetitions, the median stands for the length (it is reported
        // after the single runs and replaces them).
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred
            || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::size_t slash = name.find('/', prefix.size());
        if (slash == std::string::npos)
            continue;
        const std::string library = name.substr(prefix.size(), slash - prefix.size());
        const long length = std::stol(name.substr(slash + 1));
        m_times[library][length] = toMicroseconds(run.GetAdjustedRealTime(), run.time_unit);
    }
}

void RatioReporter::printTable() const
{
    const auto fftw = m_times.find(reference);
    if (fftw == m_times.end())
        return;
    std::printf("\nForward transform of real input, microseconds per call (ratio to FFTW)\n");
    std::printf("%10s", "N");
    for (const auto &library : m_times)
        std::printf(" %24s", library.first.c_str());
    std::printf("\n");
    for (const auto &entry : fftw->second) {
        std::printf("%10ld", entry.first);
        for (const auto &library : m_times) {
            const auto time = library.second.find(entry.first);
            if (time == library.second.end()) {
                std::printf(" %24s", "-");
                continue;
            }
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.2f (%.2fx)", time->second,
                          time->second / entry.second);
            std::printf(" %24s", cell);
        }
        std::printf("\n");
    }
}

} // namespace Lore
