#include "frequencyscale.h"

#include <cmath>

namespace Lore {

FrequencyScale::FrequencyScale(Unit unit, double perIndex)
    : shownUnit(unit)
    , step(perIndex)
{
}

FrequencyScale FrequencyScale::hertz(int sampleCount, double sampleRate)
{
    return physical(Unit::Hertz, sampleCount, sampleRate);
}

// A step given in the other order (a file whose x falls) still spans the
// same period.
FrequencyScale FrequencyScale::perUnitOfX(int sampleCount, double spacing)
{
    return physical(Unit::PerUnitOfX, sampleCount, 1.0 / std::abs(spacing));
}

// One step of the index is one cycle over the signal's period, N samples long:
// `samplesPerUnit` / N.
FrequencyScale FrequencyScale::physical(Unit unit, int sampleCount, double samplesPerUnit)
{
    const double perIndex = samplesPerUnit / sampleCount;
    if (sampleCount <= 0 || !std::isfinite(perIndex) || !(perIndex > 0.0))
        return FrequencyScale();
    return FrequencyScale(unit, perIndex);
}

} // namespace Lore
