#ifndef LORE_SPECTRUM_H
#define LORE_SPECTRUM_H

#include <QVector>

namespace Lore {

class Signal;

// Magnitude and phase (radians, in [-pi, pi]) of the unitary transform of
// `input`, indexed 0 ... N-1 with DC first.
void analyse(const Signal &input, Signal &magnitude, Signal &phase);

// The real signal whose spectrum has the given magnitude and phase, placed at
// `xKeys` when it has one key per coefficient, with the spacing of those keys
// (the difference of the two smallest, 1 for a single key), else at 0 ... N-1
// with the spacing of `magnitude`.
void synthesise(const Signal &magnitude, const Signal &phase, Signal &output,
                const QVector<double> &xKeys);

// The signed frequency of spectrum index `index` in a spectrum of
// `sampleCount` coefficients: the upper half stands for negative frequencies
// (16 samples: 8 -> 8, 9 -> -7; 15 samples: 7 -> 7, 8 -> -7).
int signedFrequency(int index, int sampleCount);

} // namespace Lore

#endif // LORE_SPECTRUM_H
