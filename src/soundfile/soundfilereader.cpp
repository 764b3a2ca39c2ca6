/*
 * Decodes a sound held by a QIODevice into a Signal, with libsndfile reaching the device through a
 * table of callbacks. open() has to succeed before read(): it creates the handle and takes the
 * channel count, rate and frame count from the header. read() decodes block by block into local
 * arrays and touches the signal only after its last check has passed. fail() records the error and
 * drops the handle, so a later read() just returns that status. readSoundFile() runs both steps on
 * a path.
 */
#include "soundfilereader.h"

#include "sampledsignal.h"

#include <QFile>
#include <QIODevice>
#include <QVector>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Lore {

namespace {

// Samples read at a time, over all channels.
constexpr qint64 blockSamples = 65536;

// libsndfile's virtual I/O over a QIODevice: reading and seeking only.
QIODevice *deviceOf(void *user)
{
    return static_cast<QIODevice *>(user);
}

sf_count_t deviceLength(void *user)
{
    return deviceOf(user)->size();
}

sf_count_t deviceSeek(sf_count_t offset, int whence, void *user)
{
    QIODevice *device = deviceOf(user);
    qint64 target = offset;
    // SEEK_SET needs no case, as its offset already counts from the start. At position 100,
    // SEEK_CUR with -20 gives 80.
    if (whence == SEEK_CUR)
        target += device->pos();
    else if (whence == SEEK_END)
        target += device->size();
    // Past the end there is nothing to read; a buffer would complain of it.
    if (target < 0 || target > device->size() || !device->seek(target))
        return -1;
    return device->pos();
}

sf_count_t deviceRead(void *data, sf_count_t count, void *user)
{
    const qint64 got = deviceOf(user)->read(static_cast<char *>(data), count);
    // QIODevice reports a failed read as -1; libsndfile is told 0 bytes instead.
    return std::max<qint64>(got, 0);
}

sf_count_t deviceWrite(const void *, sf_count_t, void *)
{
    return 0;
}

sf_count_t deviceTell(void *user)
{
    return deviceOf(user)->pos();
}

SF_VIRTUAL_IO deviceIo()
{
    return {deviceLength, deviceSeek, deviceRead, deviceWrite, deviceTell};
}

// One sample of the signal from one frame of interleaved samples.
double frameValue(const double *frame, int channels, int channel)
{
    if (channel != SoundFileReader::mixOfChannels)
        return frame[channel];
    double sum = 0.0;
    for (int c = 0; c < channels; ++c)
        sum += frame[c];
    // Dividing by the channel count keeps the mix within the range of its channels: 0.5 and -0.1
    // give 0.2.
    return sum / channels;
}

} // namespace

// The open libsndfile stream, closed with the reader.
struct SoundFileReader::Handle
{
    ~Handle()
    {
        // Still null when sf_open_virtual failed, and then there is nothing to close.
        if (file)
            sf_close(file);
    }
    SNDFILE *file = nullptr;
    SF_VIRTUAL_IO io = deviceIo();
};

SoundFileReader::SoundFileReader(QIODevice *device)
    : m_device(device)
{
}

// Defined here because the unique_ptr can delete a Handle only where that type is complete.
SoundFileReader::~SoundFileReader() = default;

void SoundFileReader::fail(SoundFileError error, const QString &reason)
{
    // The other fields stay, so a failed read still tells the frame count from the header.
    m_status.error = error;
    m_status.reason = reason;
    m_handle.reset();
}

bool SoundFileReader::open()
{
    m_status = SoundFileStatus();
    m_handle = std::make_unique<Handle>();
    SF_INFO info{};
    m_handle->file = sf_open_virtual(&m_handle->io, SFM_READ, &info, m_device);
    if (!m_handle->file) {
        // With no stream to ask, a null argument gets the reason for the failed open.
        fail(SoundFileError::Unreadable, QString::fromUtf8(sf_strerror(nullptr)));
        return false;
    }
    m_channels = info.channels;
    m_rate = info.samplerate;
    m_status.fileFrames = info.frames;
    m_frameCountEstimated = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    if (info.frames <= 0) {
        fail(SoundFileError::NoFrames);
        return false;
    }
    // read() divides by both numbers.
    if (m_channels < 1 || !(m_rate > 0)) {
        fail(SoundFileError::BadValue);
        return false;
    }
    return true;
}

SoundFileStatus SoundFileReader::read(int channel, Signal &signal, qint64 limit,
                                      const SignalFileProgress &progress)
{
    if (!m_handle)
        return m_status;
    if (channel < 0 || channel >= m_channels)
        channel = mixOfChannels;
    // A limit of 0 or less still reads one frame.
    const qint64 wanted = std::min(m_status.fileFrames, std::max<qint64>(limit, 1));
    // A short sound needs no more room than its frames.
    const qint64 blockFrames = std::min(std::max<qint64>(1, blockSamples / m_channels), wanted);
    // Blocks are counted in frames but hold a value per channel: 100000 stereo frames wanted give
    // blocks of 32768 frames, 65536 values.
    QVector<double> block(static_cast<int>(blockFrames * m_channels));
    QVector<double> keys;
    QVector<double> values;
    keys.reserve(static_cast<int>(wanted));
    values.reserve(static_cast<int>(wanted));
    double magnitudeSum = 0.0;
    while (values.size() < wanted) {
        if (progress && !progress(values.size(), wanted)) {
            fail(SoundFileError::Cancelled);
            return m_status;
        }
        // The last block asks only for what is left: of 100000 stereo frames, three full blocks
        // give 98304 and the fourth asks for 1696.
        const sf_count_t got = sf_readf_double(m_handle->file, block.data(),
                                               std::min(blockFrames, wanted - values.size()));
        if (got <= 0)
            break;
        for (sf_count_t frame = 0; frame < got; ++frame) {
            const double *samples = block.constData() + frame * m_channels;
            const double y = frameValue(samples, m_channels, channel);
            magnitudeSum += std::abs(y);
            // Until the value is appended, values.size() is this frame's index, so the key has to
            // come first. At 44100 Hz frame 22050 gets 0.5 s.
            keys.append(values.size() / m_rate);
            values.append(y);
        }
        // A NaN makes the sum NaN, and the sum stays finite and small enough
        // for the transform only while every sample is.
        if (!(magnitudeSum < maxSignalFileMagnitudeSum)) {
            fail(SoundFileError::BadValue);
            return m_status;
        }
    }
    // The loop ends alike at the end of the sound and on a decoding error; checking for the error
    // first keeps it from being reported as EndsEarly.
    if (sf_error(m_handle->file) != SF_ERR_NO_ERROR) {
        // The message is copied into a QString before fail() closes the stream it is asked from.
        fail(SoundFileError::Unreadable, QString::fromUtf8(sf_strerror(m_handle->file)));
        return m_status;
    }
    // If 1000 frames were announced and 990 decoded, an MPEG stream succeeds with fileFrames
    // lowered to 990, so isShortened() stays false; other formats fail with EndsEarly.
    if (values.size() < wanted) {
        if (values.isEmpty() || !m_frameCountEstimated) {
            fail(values.isEmpty() ? SoundFileError::NoFrames : SoundFileError::EndsEarly);
            m_status.framesRead = values.size();
            return m_status;
        }
        // An estimate was too high: what the frames decoded to is the sound.
        m_status.fileFrames = values.size();
    }
    // Reports completion, which the loop never does, and is the last chance to cancel before the
    // signal changes.
    if (progress && !progress(values.size(), values.size())) {
        fail(SoundFileError::Cancelled);
        return m_status;
    }
    signal.samples.assignSorted(keys, values);
    signal.spacing = 1.0 / m_rate;
    signal.updateExtrema();
    signal.rebuildVectors();
    m_status.framesRead = values.size();
    return m_status;
}

SoundFileStatus readSoundFile(const QString &path, int channel, Signal &signal, double &rate,
                              qint64 limit, const SignalFileProgress &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SoundFileStatus status;
        status.error = SoundFileError::Unreadable;
        status.reason = file.errorString();
        return status;
    }
    // Declared after the file, so it is destroyed first and closes its stream while the device
    // still exists.
    SoundFileReader reader(&file);
    if (!reader.open())
        return reader.status();
    const SoundFileStatus status = reader.read(channel, signal, limit, progress);
    // On failure the caller's rate keeps its value.
    if (status.ok())
        rate = reader.sampleRate();
    return status;
}

} // namespace Lore
