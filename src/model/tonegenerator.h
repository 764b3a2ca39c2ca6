#ifndef LORE_TONEGENERATOR_H
#define LORE_TONEGENERATOR_H

#include "framesource.h"
#include "toneshape.h"

namespace Lore {

// The running tone a sound device plays, frame by frame on demand: faded in
// when it starts, faded out after stop(), and crossfaded when its shape
// changes while it plays, so an edit is heard at once and without a click.
// Every shape shares one clock, so the old and the new tone stay in phase.
class ToneGenerator : public FrameSource
{
public:
    explicit ToneGenerator(double fadeSeconds = 0.01);

    // Starts `shape` from silence.
    void start(const ToneShape &shape);
    // While playing: crossfades to `shape` over the fade time.
    void setShape(const ToneShape &shape);
    void stop() override;
    int sampleRate() const override { return current.sampleRate(); }
    bool isPlaying() const override { return playing; }
    bool isFinished() const override { return !playing && envelope <= 0.0; }
    // The frames rendered since start(), fade-out included; the frames end
    // only when the fade-out after stop() does.
    qint64 framesRendered() const override { return frame; }

private:
    double nextFrame() override;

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
