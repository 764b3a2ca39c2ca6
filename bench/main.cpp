// Forward transform of real input beside FFTW and KissFFT, and one drag
// step's numeric work (analyse, then synthesise).
//
// The comparison is made fair in every respect the program's own transform
// has to meet: FFTW's double-precision real-to-complex plan is made with
// FFTW_MEASURE before the timed loop (planning is not timed), and its timed
// loop also produces what ours returns, all N unitary coefficients (the
// N/2 + 1 it computes, scaled by 1/sqrt(N), and their mirrored conjugates).
// Both outputs are checked against each other before timing. The reporter
// compares CPU times, taken in the same run. KissFFT as packaged by Debian is single precision only; its
// real-input transform kiss_fftr needs an even length, so odd lengths use its
// complex transform on the samples with zero imaginary parts. KissFFT has no
// method for large prime factors: it evaluates such a factor as one butterfly
// of O(p^2), so the prime 1000003 would take about a quarter of an hour and is
// skipped; so is 100003 (18 s here), to keep one run of every benchmark short.
// kiss_fftr's output is left at its N/2 + 1 coefficients.
//
// "analyse+synthesise" is one drag step's numeric work; its floor is what FFTW
// needs for the same work: a real-to-complex transform, magnitudes and phases
// of the N/2 + 1 distinct coefficients (mirrored into full-length arrays),
// back to Cartesian form and a complex-to-real transform.

#include "fastfourier.h"
#include "plancache.h"
#include "dragstepwork.h"
#include "ratioreporter.h"
#include "sampledsignal.h"
#include "spectrum.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <kiss_fft.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace LoreBench;

const std::vector<int> forwardLengths = {16, 32, 1024, 4096, 65536, 65537, 100003, 1048576, 1000003};
const std::vector<int> dragLengths = {32, 4096, 1048576, 1000003};

void setThroughput(benchmark::State &state, int length)
{
    state.SetItemsProcessed(state.iterations() * length);
}

void forwardOurs(benchmark::State &state, int length)
{
    const std::vector<double> x = randomSamples(length);
    std::vector<std::complex<double>> out(static_cast<std::size_t>(length));
    Lore::fastForwardTransform(x.data(), length, out.data()); // builds the plan
    for (auto _ : state) {
        Lore::fastForwardTransform(x.data(), length, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    setThroughput(state, length);
}

// The inverse as synthesis runs it: any spectrum in, real parts out.
void inverseOurs(benchmark::State &state, int length)
{
    const std::vector<double> x = randomSamples(length);
    std::vector<std::complex<double>> coefficients(static_cast<std::size_t>(length));
    Lore::fastForwardTransform(x.data(), length, coefficients.data());
    std::vector<double> out(static_cast<std::size_t>(length));
    for (auto _ : state) {
        Lore::fastInverseTransform(coefficients.data(), length, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    setThroughput(state, length);
}

// What the program calls: the transform behind a fresh QVector.
void forwardSignal(benchmark::State &state, int length)
{
    const std::vector<double> samples = randomSamples(length);
    const QVector<double> x(samples.begin(), samples.end());
    benchmark::DoNotOptimize(Lore::Signal::forwardTransform(x));
    for (auto _ : state)
        benchmark::DoNotOptimize(Lore::Signal::forwardTransform(x));
    setThroughput(state, length);
}

// FFTW's N/2 + 1 coefficients as the full unitary spectrum of N.
void fullSpectrum(const fftw_complex *half, int length, double scale, std::complex<double> *out)
{
    out[0] = scale * std::complex<double>(half[0][0], half[0][1]);
    for (int k = 1; k <= length / 2; ++k) {
        const std::complex<double> value(scale * half[k][0], scale * half[k][1]);
        out[k] = value;
        out[length - k] = std::conj(value);
    }
}

// The largest difference between two spectra, relative to the largest value.
double relativeDifference(const std::vector<std::complex<double>> &a,
                          const std::vector<std::complex<double>> &b)
{
    double difference = 0.0;
    double largest = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        difference = std::max(difference, std::abs(a[k] - b[k]));
        largest = std::max(largest, std::abs(b[k]));
    }
    return difference / std::max(largest, 1e-300);
}

void forwardFftw(benchmark::State &state, int length)
{
    const std::size_t n = static_cast<std::size_t>(length);
    double *in = fftw_alloc_real(n);
    fftw_complex *half = fftw_alloc_complex(n / 2 + 1);
    // FFTW_MEASURE overwrites the input while planning; the samples come after.
    const fftw_plan plan = fftw_plan_dft_r2c_1d(length, in, half, FFTW_MEASURE);
    const std::vector<double> x = randomSamples(length);
    std::copy(x.begin(), x.end(), in);
    const double scale = unitaryScale(length);
    std::vector<std::complex<double>> out(n);

    std::vector<std::complex<double>> ours(n);
    Lore::fastForwardTransform(x.data(), length, ours.data());
    fftw_execute(plan);
    fullSpectrum(half, length, scale, out.data());
    if (relativeDifference(ours, out) > 1e-12)
        state.SkipWithError("FFTW and our transform disagree");

    for (auto _ : state) {
        fftw_execute(plan);
        fullSpectrum(half, length, scale, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(half);
    setThroughput(state, length);
}

// Longest odd length KissFFT is run at (see above).
constexpr int longestKissOddLength = 65537;

void forwardKiss(benchmark::State &state, int length)
{
    if (length % 2 == 1 && length > longestKissOddLength) {
        state.SkipWithError("KissFFT: a large prime factor costs O(N^2), not run");
        return;
    }
    const std::vector<double> samples = randomSamples(length);
    if (length % 2 == 0) {
        const std::vector<float> x(samples.begin(), samples.end());
        std::vector<kiss_fft_cpx> out(static_cast<std::size_t>(length / 2 + 1));
        const kiss_fftr_cfg config = kiss_fftr_alloc(length, 0, nullptr, nullptr);
        for (auto _ : state) {
            kiss_fftr(config, x.data(), out.data());
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        kiss_fftr_free(config);
    } else {
        std::vector<kiss_fft_cpx> x(static_cast<std::size_t>(length));
        for (int j = 0; j < length; ++j)
            x[j] = kiss_fft_cpx{static_cast<float>(samples[j]), 0.0f};
        std::vector<kiss_fft_cpx> out(static_cast<std::size_t>(length));
        const kiss_fft_cfg config = kiss_fft_alloc(length, 0, nullptr, nullptr);
        for (auto _ : state) {
            kiss_fft(config, x.data(), out.data());
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        kiss_fft_free(config);
    }
    setThroughput(state, length);
}

// One drag step with a known length: the plan is already cached.
void analyseSynthesise(benchmark::State &state, int length)
{
    timeAnalyseSynthesise(state, length);
    setThroughput(state, length);
}

// The floor of one drag step (see the top of this file).
void analyseSynthesiseFftw(benchmark::State &state, int length)
{
    timeAnalyseSynthesiseFftw(state, length);
    setThroughput(state, length);
}

bool isPrime(int n)
{
    for (int d = 2; d <= n / d; ++d) {
        if (n % d == 0)
            return false;
    }
    return n > 1;
}

// Opening a signal of a length never seen before: every call builds its plans,
// because the lengths cycle through more primes than the plan cache holds.
void analyseSynthesiseNewLength(benchmark::State &state)
{
    std::vector<Lore::Signal> inputs;
    for (int n = 1000003; inputs.size() < Lore::detail::PlanCache::capacity + 1; n += 2) {
        if (isPrime(n))
            inputs.push_back(sampledSignal(n));
    }
    Lore::Signal magnitude;
    Lore::Signal phase;
    Lore::Signal output;
    std::size_t next = 0;
    for (auto _ : state) {
        const Lore::Signal &input = inputs[next];
        next = (next + 1) % inputs.size();
        Lore::analyse(input, magnitude, phase);
        Lore::synthesise(magnitude, phase, output, input.keys);
        benchmark::DoNotOptimize(output.samples);
    }
}

void registerBenchmarks()
{
    for (int length : forwardLengths) {
        const std::string suffix = "/" + std::to_string(length);
        benchmark::RegisterBenchmark(("forward/wavelore" + suffix).c_str(), forwardOurs, length)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("forward/fftw" + suffix).c_str(), forwardFftw, length)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("forward/kissfft" + suffix).c_str(), forwardKiss, length)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("forward/Signal::forwardTransform" + suffix).c_str(),
                                     forwardSignal, length)
            ->Unit(benchmark::kMicrosecond);
    }
    for (int length : dragLengths) {
        benchmark::RegisterBenchmark(("inverse/wavelore/" + std::to_string(length)).c_str(),
                                     inverseOurs, length)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("analyse+synthesise/wavelore/" + std::to_string(length)).c_str(),
                                     analyseSynthesise, length)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("analyse+synthesise/fftw/" + std::to_string(length)).c_str(),
                                     analyseSynthesiseFftw, length)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("analyse+synthesise/new prime length near 1000003",
                                 analyseSynthesiseNewLength)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    registerBenchmarks();
    Lore::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
