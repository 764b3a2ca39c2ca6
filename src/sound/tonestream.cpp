#include "tonestream.h"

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

qint64 ToneStream::bytesAvailable() const
{
    return (tone.isFinished() ? 0 : announcedBytes) + QIODevice::bytesAvailable();
}

bool ToneStream::atEnd() const
{
    return tone.isFinished() && QIODevice::bytesAvailable() == 0;
}

qint64 ToneStream::readData(char *data, qint64 maxSize)
{
    const int frames = static_cast<int>(std::min(framesPerRead, maxSize / bytesPerFrame));
    qint16 samples[framesPerRead];
    const int written = tone.render(samples, frames);
    std::memcpy(data, samples, static_cast<size_t>(written * bytesPerFrame));
    return written * bytesPerFrame;
}

qint64 ToneStream::writeData(const char * /*data*/, qint64 /*maxSize*/)
{
    return -1;
}

} // namespace Lore
