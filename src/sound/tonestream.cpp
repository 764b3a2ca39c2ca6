/*
 * Passes the frames a FrameSource renders on to an audio output as bytes, at most 4096 frames a
 * read, and takes its end from the source's finished state.
 */
#include "tonestream.h"

#include "framesource.h"

#include <algorithm>
#include <cstring>

namespace Lore {

namespace {

constexpr qint64 bytesPerFrame = 2;
constexpr qint64 framesPerRead = 4096; // at most, so a read stays short
constexpr qint64 announcedBytes = framesPerRead * bytesPerFrame;

} // namespace

ToneStream::ToneStream(QObject *parent)
    : QIODevice(parent)
{
}

bool ToneStream::sourceFinished() const
{
    return !source || source->isFinished();
}

qint64 ToneStream::bytesAvailable() const
{
    // The 8192 bytes only tell the output that more can be read; nothing is rendered until
    // readData().
    return (sourceFinished() ? 0 : announcedBytes) + QIODevice::bytesAvailable();
}

bool ToneStream::atEnd() const
{
    return sourceFinished() && QIODevice::bytesAvailable() == 0;
}

qint64 ToneStream::readData(char *data, qint64 maxSize)
{
    // Rounds down to whole frames: room for 5 bytes gives 2 frames, 4 bytes.
    const int frames = static_cast<int>(std::min(framesPerRead, maxSize / bytesPerFrame));
    qint16 samples[framesPerRead];
    const int written = source ? source->render(samples, frames) : 0;
    std::memcpy(data, samples, static_cast<size_t>(written * bytesPerFrame));
    return written * bytesPerFrame;
}

qint64 ToneStream::writeData(const char * /*data*/, qint64 /*maxSize*/)
{
    return -1;
}

} // namespace Lore
