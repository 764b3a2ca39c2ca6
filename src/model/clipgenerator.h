#ifndef LORE_CLIPGENERATOR_H
#define LORE_CLIPGENERATOR_H

#include "framesource.h"
#include "soundclip.h"

namespace Lore {

// A clip of sound as a device plays it, frame by frame on demand: once,
// from its first frame to its last, as it was sampled (no fade in: a
// recording starts as it was made). Stopped, it fades out; a new clip given
// while it plays starts from its first frame, crossfaded with the rest of
// the old one, so the change makes no click.
class ClipGenerator : public FrameSource
{
public:
    explicit ClipGenerator(double fadeSeconds = 0.01);

    void start(const SoundClip &clip);
    // While playing: `clip` from its start.
    void restart(const SoundClip &clip);

    int sampleRate() const override { return current.sampleRate; }
    bool isPlaying() const override { return playing && !atEnd(); }
    bool isFinished() const override { return atEnd() || (!playing && fadeLeft == 0); }
    qint64 framesRendered() const override { return rendered; }
    void stop() override { playing = false; }

private:
    bool atEnd() const;
    double nextFrame() override;

    SoundClip current;
    qint64 position = 0;         // of the next frame of `current`
    SoundClip previous;          // fading out while `current` fades in
    qint64 previousPosition = 0;
    int fadeFrames = 1;     // the length of a fade
    int crossfadeLeft = 0;  // frames until only `current` sounds
    int fadeLeft = 0;       // frames of the fade out after stop()
    double fadeSeconds;
    qint64 rendered = 0;
    bool playing = false;
};

} // namespace Lore

#endif // LORE_CLIPGENERATOR_H
