/*
 * Multiplies the tone by an envelope that moves one step per frame, towards 1 while playing and
 * towards 0 after stop().
 */
#include "tonegenerator.h"

#include <algorithm>

namespace Lore {

ToneGenerator::ToneGenerator(double fadeSeconds)
    : fadeSeconds(fadeSeconds)
{
}

void ToneGenerator::start(const ToneShape &shape)
{
    current = shape;
    previous = ToneShape();
    frame = 0;
    envelope = 0.0;
    crossfade = 1.0;
    // With 0.01 s at 44100 frames per second a fade takes 441 frames; the minimum of 1 avoids
    // dividing by zero when the fade time is 0.
    step = 1.0 / std::max(1.0, fadeSeconds * shape.sampleRate());
    playing = true;
}

void ToneGenerator::setShape(const ToneShape &shape)
{
    if (!playing)
        return;
    previous = current;
    current = shape;
    crossfade = 0.0;
}

void ToneGenerator::stop()
{
    playing = false;
}

double ToneGenerator::nextFrame()
{
    envelope = std::clamp(envelope + (playing ? step : -step), 0.0, 1.0);
    double value = current.valueAt(frame);
    if (crossfade < 1.0) {
        value = crossfade * value + (1.0 - crossfade) * previous.valueAt(frame);
        crossfade = std::min(1.0, crossfade + step);
    }
    ++frame;
    return envelope * value;
}

} // namespace Lore
