/*
 * Divides each index by the rate instead of adding up intervals, so rounding errors don't
 * accumulate.
 */
#include "timesignal.h"

namespace Lore {

Signal signalSampledInTime(const QVector<double> &values, double sampleRate)
{
    QVector<double> seconds(values.size());
    for (int n = 0; n < seconds.size(); ++n)
        seconds[n] = n / sampleRate;
    return Signal(seconds, values);
}

} // namespace Lore
