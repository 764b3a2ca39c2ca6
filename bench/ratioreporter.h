#ifndef LORE_RATIOREPORTER_H
#define LORE_RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Lore {

// The usual console output, and at the end one table per group of
// benchmarks named "<group>/<library>/<length>": each CPU time and its ratio
// to FFTW's ("<group>/fftw/<length>") at the same length, from the same run
// (the median of the repetitions when --benchmark_repetitions is given).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    // Prints the tables to standard output.
    void printTable() const;

private:
    // Microseconds of CPU time per call, by group, library and length.
    std::map<std::string, std::map<std::string, std::map<long, double>>> m_times;
};

} // namespace Lore

#endif // LORE_RATIOREPORTER_H
