/*
 * Passes results on to the console reporter and collects the CPU times of rows named
 * group/library/length, then prints a table per group with each library's ratio to FFTW.
 * ReportRuns fills m_times batch by batch; printTable reads it and so belongs after the last
 * batch. Rows that failed or have another form of name are passed over.
 */
#include "ratioreporter.h"

#include <cstdio>

namespace Lore {

namespace {

// Must equal the library part of the FFTW rows' names, or no table is printed.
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
        const std::string name = run.run_name.str(); // without the aggregate's suffix
        // With repetitions, the median stands for the length (it is reported
        // after the single runs and replaces them).
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred)
            continue;
        // "forward/fftw/1024" splits into group "forward", library "fftw" and length 1024. A name
        // with a single slash is skipped.
        const std::size_t first = name.find('/');
        const std::size_t second = first == std::string::npos ? first : name.find('/', first + 1);
        if (second == std::string::npos)
            continue;
        // Cuts off any suffix after a third slash. Without one, find gives npos and the resulting
        // large count is clipped by substr at the end of the name.
        const std::string lengthText = name.substr(second + 1, name.find('/', second + 1) - second - 1);
        if (lengthText.empty()
            || lengthText.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string group = name.substr(0, first);
        const std::string library = name.substr(first + 1, second - first - 1);
        m_times[group][library][std::stol(lengthText)] =
            toMicroseconds(run.GetAdjustedCPUTime(), run.time_unit);
    }
}

void RatioReporter::printTable() const
{
    for (const auto &group : m_times) {
        // A group without FFTW times has nothing to divide by and gets no table.
        const auto fftw = group.second.find(reference);
        if (fftw == group.second.end())
            continue;
        std::printf("\n%s: CPU microseconds per call (ratio to FFTW)\n", group.first.c_str());
        std::printf("%10s", "N");
        for (const auto &library : group.second)
            std::printf(" %28s", library.first.c_str());
        std::printf("\n");
        // The lengths are those FFTW has times for; a library without a time at one of them shows
        // "-".
        for (const auto &entry : fftw->second) {
            std::printf("%10ld", entry.first);
            for (const auto &library : group.second) {
                const auto time = library.second.find(entry.first);
                if (time == library.second.end()) {
                    std::printf(" %28s", "-");
                    continue;
                }
                char cell[64];
                // With 30 here and 20 for FFTW the cell reads "30 (1.50x)", so a ratio above 1
                // means slower than FFTW.
                std::snprintf(cell, sizeof cell, "%.4g (%.2fx)", time->second,
                              time->second / entry.second);
                std::printf(" %28s", cell);
            }
            std::printf("\n");
        }
    }
}

} // namespace Lore
