#pragma once

// The first open of a long signal file as every user meets it: in a fresh
// process, where no transform plan, working buffer or page of memory is
// ready yet. Each iteration runs the benchmark program again as a child
// (ChildProcessRun) that starts the main window offscreen, opens the file
// through File > Open and drags the first harmonic of the magnitude graph.
//
// Rows "fresh open/<length>": the wall time from the open dialog's accept to
// the painted window (the row's time), and as counters the process CPU time
// of that open, the GUI thread's CPU time of the first drag step and of the
// steps after it, and the child's peak resident memory (ru_maxrss).

#include <QString>

#include <functional>

namespace LoreBench {

// Whether this process is such a child; then runFreshOpenChild does its work.
bool isFreshOpenChild(int argc, char **argv);
int runFreshOpenChild(int argc, char **argv);

// Registers the rows for 1,048,576 samples and, with `longOpen`, for
// 10,000,000; `signalFile` gives the path of a signal file of that length.
void registerFreshOpenBenchmarks(bool longOpen, const std::function<QString(int)> &signalFile);

// The goals of the rows that ran, beside the figures of an earlier run's
// JSON output when `baselinePath` names one.
void printFreshOpenGoals(const QString &baselinePath);

} // namespace LoreBench
