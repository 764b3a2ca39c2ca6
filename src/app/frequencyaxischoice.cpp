/*
 * A positive sample rate picks the kind of signal, the kind picks the settings key, and the word
 * stored there decides which FrequencyScale is built.
 */
#include "frequencyaxischoice.h"

#include <QSettings>

namespace Lore {

namespace {

// These words are what the settings hold, so changing one makes choices stored earlier fall back
// to the kind's start.
const char physicalReading[] = "physical";
const char indexReading[] = "index";

QString settingOf(bool sampledInTime)
{
    return sampledInTime ? QStringLiteral("frequencyAxisSampledInTime")
                         : QStringLiteral("frequencyAxisOtherSignals");
}

} // namespace

FrequencyAxisChoice::FrequencyAxisChoice(QSettings *settings)
    : settings(settings)
{
}

// A setting that is missing or holds neither reading gives the kind's start.
bool FrequencyAxisChoice::physicalFor(bool sampledInTime) const
{
    const QString stored = settings->value(settingOf(sampledInTime)).toString();
    if (stored == QLatin1String(physicalReading))
        return true;
    if (stored == QLatin1String(indexReading))
        return false;
    return sampledInTime;
}

void FrequencyAxisChoice::choose(bool sampledInTime, bool physical)
{
    settings->setValue(settingOf(sampledInTime),
                       QLatin1String(physical ? physicalReading : indexReading));
}

FrequencyScale FrequencyAxisChoice::scaleFor(int sampleCount, double spacing,
                                             double sampleRate) const
{
    const bool sampledInTime = sampleRate > 0.0;
    // The default-constructed scale serves the index reading, so count, spacing and rate matter
    // only past this point; a rate of 220 then gives hertz, 0 the spacing.
    if (!physicalFor(sampledInTime))
        return FrequencyScale();
    return sampledInTime ? FrequencyScale::hertz(sampleCount, sampleRate)
                         : FrequencyScale::perUnitOfX(sampleCount, spacing);
}

} // namespace Lore
