#include "spectrum.h"

#include "signal.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Lore {

namespace {

// Magnitudes and phases below this are rounding noise.
constexpr double noiseThreshold = 0.00001;

// Zeroes noise-level magnitudes and phases and makes the phase exactly
// antisymmetric (phase[N-i] = -phase[i]); magnitudes are only ever zeroed.
void cleanUpSpectrum(QVector<double> &magnitudes, QVector<double> &phases)
{
    const int count = magnitudes.size();
    for (int i = 0; i <= count / 2; ++i) {
        const int mirror = (count - i) % count;
        if (magnitudes[i] < noiseThreshold) {
            magnitudes[i] = 0.0;
            magnitudes[mirror] = 0.0;
            phases[i] = 0.0;
        } else if (-noiseThreshold < phases[i] && phases[i] < noiseThreshold) {
            phases[i] = 0.0;
        }
        phases[mirror] = -phases[i];
    }
}

// The y values of `signal` in ascending x.
const QVector<double> &sampleValues(const Signal &signal)
{
    return signal.samples.valueVector();
}

// Replaces the samples of `target` by (xs[k], ys[k]).
void assignSamples(Signal &target, const QVector<double> &xs, const QVector<double> &ys)
{
    if (target.samples.keyVector() == xs) {
        // The common case of a drag step: same keys, new values.
        target.samples.setValues(ys);
        return;
    }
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

// The keys 0, 1, ..., count - 1.
QVector<double> indexKeys(int count)
{
    QVector<double> xs(count);
    for (int k = 0; k < count; ++k)
        xs[k] = k;
    return xs;
}

// Replaces `target` by the samples (0, ys[0]), (1, ys[1]), ... with exact
// extremes and unit spacing.
void assignIndexed(Signal &target, const QVector<double> &ys)
{
    assignSamples(target, indexKeys(ys.size()), ys);
    const auto extremes = std::minmax_element(ys.cbegin(), ys.cend());
    target.minValue = *extremes.first;
    target.maxValue = *extremes.second;
    target.spacing = 1.0;
    target.rebuildVectors();
}

// The sampling step of x values as a signal file gives it: the difference
// of the two smallest, or 1 for a single value.
double spacingOf(QVector<double> xs)
{
    if (xs.size() < 2)
        return 1.0;
    std::partial_sort(xs.begin(), xs.begin() + 2, xs.end());
    return xs[1] - xs[0];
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
    const ComplexSequence coefficients = Signal::forwardTransform(sampleValues(input));

    QVector<double> magnitudes;
    QVector<double> phases;
    magnitudes.reserve(coefficients.size());
    phases.reserve(coefficients.size());
    for (const std::complex<double> &c : coefficients) {
        magnitudes.append(std::hypot(c.real(), c.imag()));
        phases.append(std::atan2(c.imag(), c.real()));
    }
    cleanUpSpectrum(magnitudes, phases);

    assignIndexed(magnitude, magnitudes);
    assignIndexed(phase, phases);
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

    ComplexSequence coefficients;
    coefficients.reserve(count);
    for (int k = 0; k < count; ++k) {
        // A missing phase counts as 0 rather than reading past the end.
        const double angle = phases.value(k, 0.0);
        coefficients.append(
            std::complex<double>(magnitudes[k] * std::cos(angle), magnitudes[k] * std::sin(angle)));
    }
    const QVector<double> ys = Signal::inverseTransform(coefficients);

    // At the given x values the output repeats with their own step, as the
    // signal they came from does; at the indices with the spectrum's.
    const bool keysFit = xKeys.size() == count;
    const QVector<double> xs = keysFit ? xKeys : magnitude.samples.keyVector();

    assignSamples(output, xs, ys);
    const auto extremes = std::minmax_element(ys.cbegin(), ys.cend());
    output.minValue = *extremes.first;
    output.maxValue = *extremes.second;
    output.spacing = keysFit ? spacingOf(xKeys) : magnitude.spacing;
    output.rebuildVectors();
}

} // namespace Lore
