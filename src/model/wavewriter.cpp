/*
 * Lets libsndfile write a WAV file into a byte array instead of onto disk. waveFile opens a
 * virtual file whose callbacks all work on one MemoryFile, sends the samples through writeFrames,
 * then closes the handle and returns the bytes. The bytes are complete only after that close.
 */
#include "wavewriter.h"

#include "toneshape.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Lore {

namespace {

// The file libsndfile writes, in memory: it seeks back to finish the header.
struct MemoryFile
{
    QByteArray bytes;
    sf_count_t position = 0;
};

// libsndfile passes back the pointer given to sf_open_virtual, which is the address of waveFile's
// local MemoryFile.
MemoryFile &fileOf(void *data)
{
    return *static_cast<MemoryFile *>(data);
}

sf_count_t memoryLength(void *data)
{
    return fileOf(data).bytes.size();
}

sf_count_t memorySeek(sf_count_t offset, int whence, void *data)
{
    MemoryFile &file = fileOf(data);
    const sf_count_t origin = whence == SEEK_SET ? 0
        : whence == SEEK_CUR                     ? file.position
                                                 : sf_count_t(file.bytes.size());
    // A target before the start is refused and leaves the position as it was.
    if (origin + offset < 0)
        return -1;
    file.position = origin + offset;
    return file.position;
}

sf_count_t memoryRead(void *destination, sf_count_t count, void *data)
{
    MemoryFile &file = fileOf(data);
    // Near the end a read is cut short: with 44 bytes and position 40, a request for 10 returns 4.
    const sf_count_t available = std::max<sf_count_t>(0, file.bytes.size() - file.position);
    const sf_count_t read = std::min(count, available);
    std::memcpy(destination, file.bytes.constData() + file.position, size_t(read));
    file.position += read;
    return read;
}

sf_count_t memoryWrite(const void *source, sf_count_t count, void *data)
{
    MemoryFile &file = fileOf(data);
    const sf_count_t end = file.position + count;
    // The array grows but never shrinks here, so going back to rewrite the header keeps the
    // samples behind it: 4 bytes written at position 4 of 44 leave the size at 44.
    if (end > file.bytes.size())
        file.bytes.resize(static_cast<int>(end));
    std::memcpy(file.bytes.data() + file.position, source, size_t(count));
    file.position = end;
    return count;
}

sf_count_t memoryTell(void *data)
{
    return fileOf(data).position;
}

struct SoundFileCloser
{
    void operator()(SNDFILE *file) const { sf_close(file); }
};
using SoundFileHandle = std::unique_ptr<SNDFILE, SoundFileCloser>;

// The samples as the file keeps them; 16-bit PCM has no room beyond full
// scale, so values beyond [-1, 1] are clipped there (as they are played).
sf_count_t writeFrames(SNDFILE *file, const QVector<double> &values, WaveEncoding encoding)
{
    if (encoding == WaveEncoding::Float32) {
        const QVector<float> frames(values.cbegin(), values.cend());
        return sf_writef_float(file, frames.constData(), frames.size());
    }
    QVector<short> frames(values.size());
    std::transform(values.cbegin(), values.cend(), frames.begin(), toPcm16);
    return sf_writef_short(file, frames.constData(), frames.size());
}

} // namespace

QByteArray waveFile(const QVector<double> &values, int sampleRate, WaveEncoding encoding,
                    QString *error)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV
        | (encoding == WaveEncoding::Float32 ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_16);
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    // Must be declared before the handle: locals are destroyed in reverse order, and closing the
    // file on the failure path may still call back into this object.
    MemoryFile memory;
    SoundFileHandle file(sf_open_virtual(&io, SFM_WRITE, &info, &memory));
    // A short write counts as failure too, so no partial file is returned.
    const bool written = file && writeFrames(file.get(), values, encoding) == values.size();
    if (!written) {
        // The reason is read while the handle is still open; if opening failed the handle is null,
        // and sf_strerror then reports the failed open.
        if (error)
            *error = QString::fromLocal8Bit(sf_strerror(file.get()));
        return {};
    }
    file.reset(); // finishes the header
    return memory.bytes;
}

} // namespace Lore
