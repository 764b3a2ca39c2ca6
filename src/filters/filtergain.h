#ifndef LORE_FILTERGAIN_H
#define LORE_FILTERGAIN_H

namespace Lore {

class Signal;

// The seven frequency filters, numbered as the Filters menu and the filter
// dialog know them.
enum class FilterKind : int {
    IdealLowPass = 0,
    IdealHighPass = 1,
    GaussianLowPass = 2,
    GaussianHighPass = 3,
    ButterworthLowPass = 4,
    ButterworthHighPass = 5,
    BandPass = 6
};

constexpr int filterKindCount = 7;

// True for the numbers 0 ... 6 of FilterKind.
constexpr bool isFilterKind(int number)
{
    return number >= 0 && number < filterKindCount;
}

// A filter's parameters; each kind reads only its own. Frequencies are
// spectrum indices 0 ... N/2.
struct FilterParameters
{
    int cutOff = 0;    // omega0: every kind but the band-pass
    int lowerEdge = 0; // omega1: band-pass, lowerEdge <= upperEdge
    int upperEdge = 0; // omega2: band-pass
    int order = 0;     // n: Butterworth filters, 0 ... 99
};

// Gains g(i) on the lower half of a spectrum, i = 0 ... N/2. Every function
// is defined for every cut-off and order (0 included) and never yields NaN.
namespace FilterGain {

double idealLowPass(int index, int cutOff);
double idealHighPass(int index, int cutOff);
double bandPass(int index, int lowerEdge, int upperEdge);
double gaussianLowPass(int index, int cutOff);
double gaussianHighPass(int index, int cutOff);
double butterworthLowPass(int index, int cutOff, int order);
double butterworthHighPass(int index, int cutOff, int order);

// The gain of `kind` at `index`, with the parameters that kind reads.
double gain(FilterKind kind, int index, const FilterParameters &parameters);

// The gain curve of a spectrum with `sampleCount` coefficients: samples at
// x = 0 ... N-1 with y = g(min(k, N - k)), so the upper half mirrors the
// lower one and the filtered spectrum stays that of a real signal. Empty
// (a default Signal) when sampleCount <= 0.
Signal mirroredCurve(FilterKind kind, int sampleCount, const FilterParameters &parameters);

// Multiplies `magnitude` in place by the mirrored gain curve of its own
// sample count. The phase is not involved. An empty magnitude becomes an
// empty signal with extremes 0 and 0 that keeps its spacing.
void apply(Signal &magnitude, FilterKind kind, const FilterParameters &parameters);

} // namespace FilterGain

} // namespace Lore

#endif // LORE_FILTERGAIN_H
