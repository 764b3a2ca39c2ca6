/*
 * Renders a clip as doubles, one for each nextFrame() call. start() resets the counters that
 * nextFrame() steps, while restart() keeps the old clip as `previous`, to be mixed in until
 * crossfadeLeft is 0. After a stop, fadeLeft counts down and scales the output to silence.
 */
#include "clipgenerator.h"

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

constexpr double fullScale = 32767.0; // of a 16-bit sample

// Frame `position` of `clip` (full scale is 1); silence past its end.
double frameOf(const SoundClip &clip, qint64 position)
{
    return position < clip.samples.size() ? clip.samples[static_cast<int>(position)] / fullScale
                                          : 0.0;
}

} // namespace

ClipGenerator::ClipGenerator(double fadeSeconds)
    : fadeSeconds(fadeSeconds)
{
}

void ClipGenerator::start(const SoundClip &clip)
{
    current = clip;
    position = 0;
    previous = SoundClip();
    // With a fade of 0.01 s at 44100 frames per second this is 441; it is at least 1 because
    // nextFrame() divides by it.
    fadeFrames = std::max(1, static_cast<int>(std::lround(fadeSeconds * clip.sampleRate)));
    crossfadeLeft = 0;
    fadeLeft = fadeFrames;
    rendered = 0;
    playing = true;
}

void ClipGenerator::restart(const SoundClip &clip)
{
    if (!isPlaying())
        return;
    previous = current;
    previousPosition = position;
    current = clip;
    position = 0;
    crossfadeLeft = fadeFrames;
}

bool ClipGenerator::atEnd() const
{
    return position >= current.samples.size() && crossfadeLeft == 0;
}

double ClipGenerator::nextFrame()
{
    if (!playing)
        --fadeLeft;
    double value = frameOf(current, position++);
    if (crossfadeLeft > 0) {
        // With fadeFrames 4 the shares run 0.75, 0.5, 0.25, 0, so the last mixed frame is already
        // all `current`.
        const double share = static_cast<double>(--crossfadeLeft) / fadeFrames; // of `previous`
        value = (1.0 - share) * value + share * frameOf(previous, previousPosition++);
        if (crossfadeLeft == 0)
            previous = SoundClip();
    }
    ++rendered;
    return value * fadeLeft / fadeFrames;
}

} // namespace Lore
