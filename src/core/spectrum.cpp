#include "spectrum.h"

#include "fastfourier.h"
#include "hugepagehint.h"
#include "sampledsignal.h"
#include "workbufferpool.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace Lore {

namespace {

// Magnitudes and phases below this are rounding noise.
constexpr double noiseThreshold = 0.00001;

// Working space for the coefficients, from the pool the transforms share: the
// half spectrum of a million samples takes 8 MB, which a fresh allocation
// would fault in page by page on every drag step.
WorkBufferPool::Lease coefficientBuffer(int count)
{
    return WorkBufferPool::shared().borrow(static_cast<std::size_t>(count));
}

// The y values of `signal` in ascending x.
const QVector<double> &sampleValues(const Signal &signal)
{
    return signal.samples.valueVector();
}

// Replaces the samples of `target` by (xs[k], ys[k]).
void assignSamples(Signal &target, const QVector<double> &xs, const QVector<double> &ys)
{
    const bool ascending =
        std::adjacent_find(xs.cbegin(), xs.cend(), std::greater_equal<double>()) == xs.cend();
    if (ascending) {
        target.samples.assignSorted(xs, ys);
        return;
    }
    target.samples.clear();
    for (int k = 0; k < xs.size(); ++k)
        target.samples.insert(xs[k], ys[k]);
}

// True when `keys` are exactly 0, 1, ..., count - 1.
bool areIndexKeys(const QVector<double> &keys, int count)
{
    if (keys.size() != count)
        return false;
    for (int k = 0; k < count; ++k) {
        if (keys[k] != k)
            return false;
    }
    return true;
}

// The keys 0, 1, ..., count - 1.
QVector<double> indexKeys(int count)
{
    QVector<double> xs = hugePageBuffer<QVector<double>>(count);
    for (int k = 0; k < count; ++k)
        xs[k] = k;
    return xs;
}

// Storage for the values of `target`, whose samples become (0, y0), (1, y1),
// ... (count of them): its own value vector when its keys are those already
// and nothing else holds the values, so a repeated analysis writes over
// memory in use instead of faulting in fresh pages. New keys are `keys`
// when they are those, shared rather than built again.
double *indexedValueStorage(Signal &target, int count, const QVector<double> &keys = {})
{
    if (!areIndexKeys(target.samples.keyVector(), count))
        target.samples.assignSorted(areIndexKeys(keys, count) ? keys : indexKeys(count),
                                    hugePageBuffer<QVector<double>>(count));
    // The plot-ready copy lets go of the samples' values; rebuilt after.
    target.values = QVector<double>();
    return target.samples.valueData();
}

// Exact extremes and the plot-ready vectors of a signal whose values were
// written in place.
void finishValues(Signal &target)
{
    const QVector<double> &ys = target.samples.valueVector();
    const auto extremes = std::minmax_element(ys.cbegin(), ys.cend());
    target.minValue = *extremes.first;
    target.maxValue = *extremes.second;
    target.rebuildVectors();
}

// The sampling step of x values as a signal file gives it: the difference
// of the two smallest, or 1 for a single value.
double spacingOf(const QVector<double> &xs)
{
    if (xs.size() < 2)
        return 1.0;
    double lowest = std::numeric_limits<double>::infinity();
    double second = lowest;
    for (double x : xs) {
        if (x < lowest) {
            second = lowest;
            lowest = x;
        } else if (x < second) {
            second = x;
        }
    }
    return second - lowest;
}

// True when magnitude N - k equals magnitude k and phase N - k is minus
// phase k for every k in the upper half: the spectrum of a real signal, whose
// upper half follows from the lower one.
bool isConjugateSymmetric(const QVector<double> &magnitudes, const QVector<double> &phases)
{
    const int count = magnitudes.size();
    if (phases.size() < count)
        return false;
    for (int k = 1; k <= (count - 1) / 2; ++k) {
        if (magnitudes[k] != magnitudes[count - k] || phases[k] != -phases[count - k])
            return false;
    }
    return true;
}

} // namespace

void analyse(const Signal &input, Signal &magnitude, Signal &phase)
{
    if (input.samples.isEmpty()) {
        magnitude = input;
        phase = input;
        return;
    }

    // The x values play no part: the samples are taken as equally spaced.
    const QVector<double> &samples = sampleValues(input);
    const int count = samples.size();
    WorkBufferPool::Lease buffer = coefficientBuffer(halfSpectrumSize(count));
    std::complex<double> *coefficients = buffer.data();
    fastForwardHalfSpectrum(samples.constData(), count, coefficients);

    // A real signal's coefficient N - k is the conjugate of coefficient k:
    // the polar form of the lower half gives the upper half, with the
    // magnitude mirrored and the phase negated. Noise-level magnitudes and
    // phases become 0.
    double *magnitudes = indexedValueStorage(magnitude, count);
    // Magnitude and phase have the same keys, and the graphs that show them
    // share what they build from them while the two share the keys.
    double *phases = indexedValueStorage(phase, count, magnitude.samples.keyVector());
    for (int k = 0; k <= count / 2; ++k) {
        const std::complex<double> c = coefficients[k];
        double m = std::hypot(c.real(), c.imag());
        double p = std::atan2(c.imag(), c.real());
        if (m < noiseThreshold) {
            m = 0.0;
            p = 0.0;
        } else if (-noiseThreshold < p && p < noiseThreshold) {
            p = 0.0;
        }
        magnitudes[k] = m;
        phases[k] = p;
    }
    for (int k = count / 2 + 1; k < count; ++k) {
        magnitudes[k] = magnitudes[count - k];
        phases[k] = -phases[count - k];
    }
    // At k = N/2 (and 0) the bin is its own mirror: a real coefficient
    // whose phase is 0 or pi; the antisymmetry asks -phase there, as before.
    if (count % 2 == 0 && count > 1)
        phases[count / 2] = -phases[count / 2];
    phases[0] = -phases[0];

    magnitude.spacing = 1.0;
    phase.spacing = 1.0;
    finishValues(magnitude);
    finishValues(phase);
}

void synthesise(const Signal &magnitude, const Signal &phase, Signal &output,
                const QVector<double> &xKeys)
{
    if (magnitude.samples.isEmpty()) {
        output = magnitude;
        return;
    }

    const QVector<double> &magnitudes = sampleValues(magnitude);
    const QVector<double> &phases = sampleValues(phase);
    const int count = magnitudes.size();

    // The real part of the inverse, all synthesis keeps, is the inverse of
    // the conjugate-symmetric part of the spectrum, (Z[k] + conj(Z[N-k])) / 2:
    // the half spectrum is all the transform needs. For the spectrum of a
    // real signal that part is the spectrum itself.
    const bool symmetric = isConjugateSymmetric(magnitudes, phases);
    const auto coefficient = [&](int k) {
        // A missing phase counts as 0 rather than reading past the end.
        const double angle = k < phases.size() ? phases[k] : 0.0;
        return std::complex<double>(magnitudes[k] * std::cos(angle),
                                    magnitudes[k] * std::sin(angle));
    };
    WorkBufferPool::Lease buffer = coefficientBuffer(halfSpectrumSize(count));
    std::complex<double> *half = buffer.data();
    for (int k = 0; k < halfSpectrumSize(count); ++k) {
        half[k] = symmetric ? coefficient(k)
                            : 0.5 * (coefficient(k) + std::conj(coefficient((count - k) % count)));
    }
    // At the given x values the output repeats with their own step, as the
    // signal they came from does; at the indices with the spectrum's.
    const bool keysFit = xKeys.size() == count;
    const QVector<double> &xs = keysFit ? xKeys : magnitude.samples.keyVector();

    if (output.samples.keyVector() == xs) {
        // The common case of a drag step: same keys, new values, written
        // over the output's own.
        output.values = QVector<double>();
        fastInverseHalfSpectrum(half, count, output.samples.valueData());
    } else {
        QVector<double> ys = hugePageBuffer<QVector<double>>(count);
        fastInverseHalfSpectrum(half, count, ys.data());
        assignSamples(output, xs, ys);
    }
    output.spacing = keysFit ? spacingOf(xKeys) : magnitude.spacing;
    finishValues(output);
}

int signedFrequency(int index, int sampleCount)
{
    return sampleCount - index < index ? index - sampleCount : index;
}

} // namespace Lore
