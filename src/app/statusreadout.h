#ifndef LORE_STATUSREADOUT_H
#define LORE_STATUSREADOUT_H

#include <QString>

namespace Lore {

class Signal;

// The signed frequency of spectrum index `index` in a spectrum of
// `sampleCount` coefficients: the upper half stands for negative frequencies
// (16 samples: 8 -> 8, 9 -> -7; 15 samples: 7 -> 7, 8 -> -7).
int signedFrequency(int index, int sampleCount);

// y of the index-th sample in ascending x order, 0 when there is none.
double sampleValueAt(const Signal &signal, int index);

// "(ω, F(ω)) = (x, re±imi)" for the spectrum component with the given
// magnitude and phase (radians), three decimals, the imaginary part signed.
QString spectrumReadout(double x, double magnitude, double phase);

// "(x; y)" with six decimals; with `integerX` a whole x is written without
// decimals. An x that is not whole always keeps six decimals.
QString signalReadout(double x, double y, bool integerX);

// "N = count · Δx = spacing": the sample count and the sampling step, the
// step in the shortest form that reads back as the same number.
QString signalSummary(int sampleCount, double spacing);

} // namespace Lore

#endif // LORE_STATUSREADOUT_H
