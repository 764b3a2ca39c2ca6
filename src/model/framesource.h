#ifndef LORE_FRAMESOURCE_H
#define LORE_FRAMESOURCE_H

#include <QtGlobal>

namespace Lore {

// What a sound device plays: 16-bit mono frames at a rate of its own,
// rendered on demand until the sound is over, clipped to full scale.
class FrameSource
{
public:
    virtual ~FrameSource() = default;

    // Frames per second.
    virtual int sampleRate() const = 0;
    // Sounding, and not stopped.
    virtual bool isPlaying() const = 0;
    // Nothing more to render.
    virtual bool isFinished() const = 0;
    // The frames rendered since the sound started.
    virtual qint64 framesRendered() const = 0;
    // Fades out; finished once the fade is over.
    virtual void stop() = 0;
    // Up to `count` frames into `out`; returns how many, fewer only when the
    // sound ends (0 once finished).
    int render(qint16 *out, int count);

protected:
    // The next frame (full scale is 1); asked for only until finished.
    virtual double nextFrame() = 0;
};

} // namespace Lore

#endif // LORE_FRAMESOURCE_H
