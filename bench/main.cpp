// Forward transform of real input beside FFTW and KissFFT, and one drag
// step's numeric work (analyse, then synthesise).
//
// FFTW: a double-precision real-to-complex plan made with FFTW_ESTIMATE before
// the timed loop. KissFFT as packaged by Debian is single precision only; its
// real-input transform kiss_fftr needs an even length, so odd lengths use its
// complex transform on the samples with zero imaginary parts. KissFFT has no
// method for large prime factors: it evaluates such a factor as one butterfly
// of O(p^2), so the prime 1000003 would take about a quarter of an hour and is
// skipped; so is 100003 (18 s here), to keep one run of every benchmark short. Our transform returns all
// N coefficients; FFTW and kiss_fftr return N/2 + 1.

#include "fastfourier.h"
#include "plancache.h"
#include "ratioreporter.h"
#include "signal.h"
#include "spectrum.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <kiss_fft.h>
#include <kiss_fftr.h>

#include <complex>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<int> forwardLengths = {16, 32, 1024, 4096, 65536, 65537, 100003, 1048576, 1000003};
const std::vector<int> dragLengths = {32, 4096, 1048576, 1000003};

std::vector<double> randomSamples(int length)
{
    std::mt19937_64 generator(static_cast<unsigned>(length));
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> samples(static_cast<std::size_t>(length));
    for (double &sample : samples)
        sample = uniform(generator);
    return samples;
}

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

void forwardFftw(benchmark::State &state, int length)
{
    double *in = fftw_alloc_real(static_cast<std::size_t>(length));
    fftw_complex *out = fftw_alloc_complex(static_cast<std::size_t>(length / 2 + 1));
    const fftw_plan plan = fftw_plan_dft_r2c_1d(length, in, out, FFTW_ESTIMATE);
    const std::vector<double> x = randomSamples(length);
    std::copy(x.begin(), x.end(), in);
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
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

Lore::Signal sampledSignal(int length)
{
    const std::vector<double> samples = randomSamples(length);
    QVector<double> xs(length);
    for (int j = 0; j < length; ++j)
        xs[j] = j;
    return Lore::Signal(xs, QVector<double>(samples.begin(), samples.end()));
}

// One drag step with a known length: the plan is already cached.
void analyseSynthesise(benchmark::State &state, int length)
{
    const Lore::Signal input = sampledSignal(length);
    Lore::Signal magnitude;
    Lore::Signal phase;
    Lore::Signal output;
    Lore::analyse(input, magnitude, phase);
    for (auto _ : state) {
        Lore::analyse(input, magnitude, phase);
        Lore::synthesise(magnitude, phase, output, input.keys);
        benchmark::DoNotOptimize(output.samples);
    }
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
        benchmark::RegisterBenchmark(("analyse+synthesise/" + std::to_string(length)).c_str(),
                                     analyseSynthesise, length)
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
