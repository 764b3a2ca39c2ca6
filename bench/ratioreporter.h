#ifndef LORE_RATIOREPORTER_H
#define LORE_RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Lore {

// The usual console output, and at the end a table of the forward transforms
// side by side: each time and its ratio to FFTW's at the same length (the
// median of the repetitions when --benchmark_repetitions is given).
// Benchmarks named "forward/<library>/<length>" take part in the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    // Prints the table to standard output.
    void printTable() const;

private:
    // Microseconds per transform, by library and length.
    std::map<std::string, std::map<long, double>> m_times;
};

} // namespace Lore

#endif // LORE_RATIOREPORTER_H
