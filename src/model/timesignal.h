#ifndef LORE_TIMESIGNAL_H
#define LORE_TIMESIGNAL_H

#include "sampledsignal.h"

#include <QVector>

namespace Lore {

// A signal sampled in time, such as a recording or a sound file: sample n
// of `values` at x = n / `sampleRate` seconds (sampleRate > 0).
Signal signalSampledInTime(const QVector<double> &values, double sampleRate);

} // namespace Lore

#endif // LORE_TIMESIGNAL_H
