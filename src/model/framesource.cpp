/*
 * Fills a buffer with 16-bit samples, asking isFinished() before each nextFrame() call.
 */
#include "framesource.h"

#include "toneshape.h"

namespace Lore {

int FrameSource::render(qint16 *out, int count)
{
    int written = 0;
    while (written < count && !isFinished())
        out[written++] = toPcm16(nextFrame());
    return written;
}

} // namespace Lore
