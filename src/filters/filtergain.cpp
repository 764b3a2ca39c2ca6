/*
 * Computes a filter's gain per spectrum index and multiplies a magnitude spectrum by it. The seven
 * formulas cover only the lower half; gain() picks one by kind, mirroredCurve() samples it over
 * the full length by folding the upper indices down, and apply() multiplies the result into the
 * caller's signal. Nothing is kept between calls.
 */
#include "filtergain.h"

#include "sampledsignal.h"

#include <QVector>

#include <algorithm>
#include <cmath>

namespace Lore {
namespace FilterGain {

double idealLowPass(int index, int cutOff)
{
    return index <= cutOff ? 1.0 : 0.0;
}

// The cut-off index itself passes here and in idealLowPass, so the two gains add up to 2 there,
// not 1.
double idealHighPass(int index, int cutOff)
{
    return index >= cutOff ? 1.0 : 0.0;
}

double bandPass(int index, int lowerEdge, int upperEdge)
{
    return lowerEdge <= index && index <= upperEdge ? 1.0 : 0.0;
}

// A zero-width Gaussian keeps nothing; the formula would give 0/0 at DC.
// Squared in floating point: the index squared as an int overflows from
// 46,341 on, a spectrum of 92,682 samples.
double gaussianLowPass(int index, int cutOff)
{
    if (cutOff == 0)
        return 0.0;
    const double i = index;
    const double omega0 = cutOff;
    // At index == cutOff this is exp(-0.5), about 0.607.
    return std::exp(-(i * i) / ((omega0 + omega0) * omega0));
}

double gaussianHighPass(int index, int cutOff)
{
    // With cut-off 0 the low-pass is 0 everywhere, so this passes everything, DC included.
    return 1.0 - gaussianLowPass(index, cutOff);
}

// A zero cut-off passes nothing, whatever the order; the ratio i/0 is never formed.
double butterworthLowPass(int index, int cutOff, int order)
{
    if (cutOff == 0)
        return 0.0;
    const double ratio = double(index) / double(cutOff);
    // At index == cutOff the gain is 1/2 for every order. Order 0 gives 1/2 at every index, since
    // pow(x, 0) is 1 even for x = 0. A power that overflows to infinity gives gain 0, not NaN.
    return 1.0 / (1.0 + std::pow(ratio, 2.0 * order));
}

// DC is always blocked; the ratio cutOff/0 is never formed.
double butterworthHighPass(int index, int cutOff, int order)
{
    if (index == 0)
        return 0.0;
    const double ratio = double(cutOff) / double(index);
    return 1.0 / (1.0 + std::pow(ratio, 2.0 * order));
}

double gain(FilterKind kind, int index, const FilterParameters &parameters)
{
    switch (kind) {
    case FilterKind::IdealLowPass:
        return idealLowPass(index, parameters.cutOff);
    case FilterKind::IdealHighPass:
        return idealHighPass(index, parameters.cutOff);
    case FilterKind::GaussianLowPass:
        return gaussianLowPass(index, parameters.cutOff);
    case FilterKind::GaussianHighPass:
        return gaussianHighPass(index, parameters.cutOff);
    case FilterKind::ButterworthLowPass:
        return butterworthLowPass(index, parameters.cutOff, parameters.order);
    case FilterKind::ButterworthHighPass:
        return butterworthHighPass(index, parameters.cutOff, parameters.order);
    case FilterKind::BandPass:
        return bandPass(index, parameters.lowerEdge, parameters.upperEdge);
    }
    // Reached only when kind holds a number outside the seven enumerators; such a kind blocks
    // everything.
    return 0.0;
}

Signal mirroredCurve(FilterKind kind, int sampleCount, const FilterParameters &parameters)
{
    if (sampleCount <= 0)
        return Signal();
    QVector<double> keys;
    QVector<double> gains;
    keys.reserve(sampleCount);
    gains.reserve(sampleCount);
    for (int k = 0; k < sampleCount; ++k) {
        keys.append(double(k));
        // With 8 samples, k = 5 takes the gain of index 3, and k = 0 stays at DC because min(0, 8)
        // is 0.
        gains.append(gain(kind, std::min(k, sampleCount - k), parameters));
    }
    return Signal(keys, gains);
}

void apply(Signal &magnitude, FilterKind kind, const FilterParameters &parameters)
{
    const int sampleCount = magnitude.samples.size();
    if (sampleCount == 0) {
        // Assigning a fresh signal resets everything but the spacing, which has to be copied
        // first.
        Signal emptied;
        emptied.spacing = magnitude.spacing;
        magnitude = emptied;
        return;
    }
    magnitude = magnitude.multiply(mirroredCurve(kind, sampleCount, parameters));
}

} // namespace FilterGain
} // namespace Lore
