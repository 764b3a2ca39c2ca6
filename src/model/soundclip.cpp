/*
 * Converts a signal's sample values one by one through toPcm16, which waveFile also uses for
 * 16-bit files, so both round and clip alike.
 */
#include "soundclip.h"

#include "sampledsignal.h"
#include "toneshape.h"

#include <cmath>

namespace Lore {

SoundClip soundClipOf(const Signal &signal, double sampleRate)
{
    const QVector<double> &values = signal.samples.valueVector();
    SoundClip clip;
    clip.sampleRate = static_cast<int>(std::lround(sampleRate));
    clip.samples.resize(values.size());
    for (int i = 0; i < values.size(); ++i)
        clip.samples[i] = toPcm16(values[i]);
    return clip;
}

} // namespace Lore
