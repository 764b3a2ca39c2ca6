/*
 * Times the round trip from samples to magnitudes and phases and back, once through Lore::analyse
 * and Lore::synthesise and once through FFTW with the polar conversion written out. Both timers
 * take their input from randomSamples, so equal lengths are compared on equal numbers. The FFTW
 * plans and buffers are made before the timed loop and released after it.
 */
#include "dragstepwork.h"

#include "spectrum.h"

#include <fftw3.h>

#include <QVector>

#include <algorithm>
#include <cmath>
#include <random>

namespace LoreBench {

std::vector<double> randomSamples(int length)
{
    std::mt19937_64 generator(static_cast<unsigned>(length));
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> samples(static_cast<std::size_t>(length));
    for (double &sample : samples)
        sample = uniform(generator);
    return samples;
}

double unitaryScale(int length)
{
    // FFTW's forward and backward transforms together multiply the samples by N; this factor,
    // applied once each way, cancels that. For N = 4096 it is 1/64.
    return 1.0 / std::sqrt(static_cast<double>(length));
}

Lore::Signal sampledSignal(int length)
{
    const std::vector<double> samples = randomSamples(length);
    QVector<double> xs(length);
    for (int j = 0; j < length; ++j)
        xs[j] = j;
    return Lore::Signal(xs, QVector<double>(samples.begin(), samples.end()));
}

void timeAnalyseSynthesise(benchmark::State &state, int length)
{
    const Lore::Signal input = sampledSignal(length);
    Lore::Signal magnitude;
    Lore::Signal phase;
    Lore::Signal output;
    // An untimed first analysis keeps the cost of planning for a new length out of the loop.
    Lore::analyse(input, magnitude, phase);
    for (auto _ : state) {
        Lore::analyse(input, magnitude, phase);
        Lore::synthesise(magnitude, phase, output, input.keys);
        benchmark::DoNotOptimize(output.samples);
    }
}

void timeAnalyseSynthesiseFftw(benchmark::State &state, int length)
{
    const std::size_t n = static_cast<std::size_t>(length);
    const std::size_t bins = n / 2 + 1;
    double *samples = fftw_alloc_real(n);
    fftw_complex *spectrum = fftw_alloc_complex(bins);
    const fftw_plan forward = fftw_plan_dft_r2c_1d(length, samples, spectrum, FFTW_MEASURE);
    const fftw_plan backward = fftw_plan_dft_c2r_1d(length, spectrum, samples, FFTW_MEASURE);
    const std::vector<double> x = randomSamples(length);
    const double scale = unitaryScale(length);
    std::vector<double> magnitudes(n);
    std::vector<double> phases(n);
    std::vector<double> output(n);
    for (auto _ : state) {
        // The copy is needed in every iteration, because planning with FFTW_MEASURE overwrites the
        // arrays and the backward transform leaves its result in `samples`.
        std::copy(x.begin(), x.end(), samples);
        fftw_execute(forward);
        for (std::size_t k = 0; k < bins; ++k) {
            magnitudes[k] = scale * std::hypot(spectrum[k][0], spectrum[k][1]);
            phases[k] = std::atan2(spectrum[k][1], spectrum[k][0]);
        }
        // Real input has a conjugate-symmetric spectrum, so the upper entries repeat the magnitude
        // and negate the phase. For n = 8, bins is 5 and entries 5, 6, 7 come from 3, 2, 1.
        for (std::size_t k = bins; k < n; ++k) {
            magnitudes[k] = magnitudes[n - k];
            phases[k] = -phases[n - k];
        }
        for (std::size_t k = 0; k < bins; ++k) {
            spectrum[k][0] = magnitudes[k] * std::cos(phases[k]);
            spectrum[k][1] = magnitudes[k] * std::sin(phases[k]);
        }
        fftw_execute(backward);
        for (std::size_t j = 0; j < n; ++j)
            output[j] = scale * samples[j];
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(forward);
    fftw_destroy_plan(backward);
    fftw_free(samples);
    fftw_free(spectrum);
}

} // namespace LoreBench
