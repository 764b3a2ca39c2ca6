#pragma once

// One drag step's numeric work (analyse, then synthesise) and its floor, the
// same work done by FFTW, shared by the transform and the window benchmarks
// so that both measure against one floor.

#include "sampledsignal.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace LoreBench {

// Samples in [-1, 1), the same for the same length.
std::vector<double> randomSamples(int length);

// randomSamples at the keys 0 ... length - 1.
Lore::Signal sampledSignal(int length);

double unitaryScale(int length);

// Analyse and synthesise a signal of `length` samples; its plans are cached.
void timeAnalyseSynthesise(benchmark::State &state, int length);

// FFTW's floor for the same numbers: a real-to-complex transform, magnitudes
// and phases of the N/2 + 1 distinct coefficients (mirrored into full-length
// arrays), back to Cartesian form and a complex-to-real transform, with the
// unitary scaling both ways. Plans are made with FFTW_MEASURE, untimed.
void timeAnalyseSynthesiseFftw(benchmark::State &state, int length);

} // namespace LoreBench
