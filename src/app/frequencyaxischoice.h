#ifndef LORE_FREQUENCYAXISCHOICE_H
#define LORE_FREQUENCYAXISCHOICE_H

#include "frequencyscale.h"

class QSettings;

namespace Lore {

// How the spectrum views read frequencies, the index ω or the physical
// frequency, chosen once for each kind of signal and remembered in the
// settings: signals sampled in time (a sound file or a recording, x in
// seconds) start in Hz, every other signal starts with the index.
class FrequencyAxisChoice
{
public:
    explicit FrequencyAxisChoice(QSettings *settings);

    bool physicalFor(bool sampledInTime) const;
    void choose(bool sampledInTime, bool physical);

    // The scale of a spectrum of `sampleCount` coefficients, taken from a
    // signal `spacing` apart and sampled `sampleRate` times a second (0 when
    // its x has no unit), as chosen for its kind.
    FrequencyScale scaleFor(int sampleCount, double spacing, double sampleRate) const;

private:
    QSettings *settings;
};

} // namespace Lore

#endif // LORE_FREQUENCYAXISCHOICE_H
