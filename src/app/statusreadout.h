#ifndef LORE_STATUSREADOUT_H
#define LORE_STATUSREADOUT_H

#include "frequencyscale.h"

#include <QString>

namespace Lore {

class Signal;

// y of the index-th sample in ascending x order, 0 when there is none.
double sampleValueAt(const Signal &signal, int index);

// "(ω, F(ω)) = (x, re±imi)" for the spectrum component at index x with the
// given magnitude and phase (radians), three decimals, the imaginary part
// signed. With a physical `scale` x is read as its frequency:
// "(f, F(f)) = (125 Hz, re±imi)", in cycles per unit of x without a unit.
QString spectrumReadout(double x, double magnitude, double phase,
                        const FrequencyScale &scale = FrequencyScale());

// The frequency of the component at index ω as `scale` reads it: "ω = 8",
// "f = 125 Hz", or in cycles per unit of x "f = 0.125".
QString frequencyText(double omega, const FrequencyScale &scale);

// "(x; y)" with six decimals; with `integerX` a whole x is written without
// decimals. An x that is not whole always keeps six decimals.
QString signalReadout(double x, double y, bool integerX);

// "N = count · Δx = spacing": the sample count and the sampling step, the
// step in the shortest form that reads back as the same number.
QString signalSummary(int sampleCount, double spacing);

// "N = count · rate Hz · duration s": a signal sampled in time, its duration
// in seconds with three decimals.
QString soundSummary(int sampleCount, double sampleRate);

} // namespace Lore

#endif // LORE_STATUSREADOUT_H
