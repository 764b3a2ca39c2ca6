#include "spectrum.h"

#include "signal.h"

#include <algorithm>
#include <cmath>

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

// Replaces `target` by the samples (0, ys[0]), (1, ys[1]), ... with exact
// extremes and unit spacing.
void assignIndexed(Signal &target, const QVector<double> &ys)
{
    target.samples.clear();
    for (int k = 0; k < ys.size(); ++k)
        target.samples.insert(static_cast<double>(k), ys[k]);
    const auto extremes = std::minmax_element(ys.cbegin(), ys.cend());
    target.minValue = *extremes.first;
    target.maxValue = *extremes.second;
    target.spacing = 1.0;
    target.rebuildVectors();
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
    const QVector<double> values = input.samples.values().toVector();
    const ComplexSequence coefficients = Signal::forwardTransform(values);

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
    output.samples.clear();
    output.rebuildVectors();
    if (magnitude.samples.isEmpty()) {
        output = magnitude;
        return;
    }

    const QVector<double> magnitudes = magnitude.samples.values().toVector();
    const QVector<double> phases = phase.samples.values().toVector();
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

    const QVector<double> xs =
        xKeys.size() == count ? xKeys : magnitude.samples.keys().toVector();

    output.samples.clear();
    for (int k = 0; k < count; ++k)
        output.samples.insert(xs[k], ys[k]);
    const auto extremes = std::minmax_element(ys.cbegin(), ys.cend());
    output.minValue = *extremes.first;
    output.maxValue = *extremes.second;
    output.spacing = magnitude.spacing;
    output.rebuildVectors();
}

} // namespace Lore
