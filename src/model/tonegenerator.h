#ifndef LORE_TONEGENERATOR_H
#define LORE_TONEGENERATOR_H

#include "toneshape.h"

namespace Lore {

// The running tone a sound device plays, frame by frame on demand: faded in
// when it starts, faded out after stop(), and crossfaded when its shape
// changes while it plays, so an edit is heard at once and without a click.
// Every shape shares one clock, so the old and the new tone stay in phase.
class ToneGenerator
{
public:
    explicit ToneGenerator(double fadeSeconds = 0.01);

    // Starts `shape` from silence.
    void start(const ToneShape &shape);
    // While playing: crossfades to `shape` over the fade time.
    void setShape(const ToneShape &shape);
    // Fades out; finished once the fade is over.
    void stop();
    bool isPlaying() const { return playing; }
    bool isFinished() const { return !playing && envelope <= 0.0; }
    // The frames rendered since start(), fade-out included.
    qint64 framesRendered() const { return frame; }

    // Up to `count` frames into `out`; returns how many, fewer only when
    // the fade-out ends (0 once finished).
    int render(qint16 *out, int count);

private:
    double nextFrame();

    ToneShape current;
    ToneShape previous;  // fading out while `current` fades in
    qint64 frame = 0;
    double envelope = 0.0; // 0 ... 1, the fade in and out
    double crossfade = 1.0; // 0 ... 1, share of `current`
    double step = 1.0;      // envelope change per frame
    double fadeSeconds;
    bool playing = false;
};

} // namespace Lore

#endif // LORE_TONEGENERATOR_H
