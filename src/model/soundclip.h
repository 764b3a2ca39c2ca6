#ifndef LORE_SOUNDCLIP_H
#define LORE_SOUNDCLIP_H

#include <QVector>

namespace Lore {

class Signal;

// A stretch of sound heard as it was sampled: 16-bit mono frames at their
// own rate, played once from the first.
struct SoundClip
{
    QVector<qint16> samples;
    int sampleRate = 0; // frames per second
};

// The samples of a signal sampled in time (values in [-1, 1], x in seconds)
// at `sampleRate` frames per second, rounded to whole frames per second;
// values beyond [-1, 1] are clipped.
SoundClip soundClipOf(const Signal &signal, double sampleRate);

} // namespace Lore

#endif // LORE_SOUNDCLIP_H
