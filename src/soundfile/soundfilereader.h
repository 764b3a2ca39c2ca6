#ifndef LORE_SOUNDFILEREADER_H
#define LORE_SOUNDFILEREADER_H

#include "signalfile.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class QIODevice;

namespace Lore {

class Signal;

// The most samples a signal may have: longer sounds are read up to here.
constexpr qint64 maxSignalSamples = 10000000;

// Why a sound was not read.
enum class SoundFileError {
    None,
    Unreadable, // libsndfile cannot read it: not sound, damaged, an unsupported encoding
    NoFrames,   // a sound of no length
    EndsEarly,  // fewer frames than its header announces: cut short or damaged
    BadValue,   // a sample that is not a finite number, or too large to analyse
    Cancelled,  // stopped through a SignalFileProgress
};

struct SoundFileStatus
{
    SoundFileError error = SoundFileError::None;
    QString reason;          // libsndfile's own words for Unreadable, in English
    qint64 fileFrames = 0;   // frames (samples per channel) the sound holds
    qint64 framesRead = 0;   // frames that became the signal: fewer past the limit

    bool ok() const { return error == SoundFileError::None; }
    // Only the first part of a longer sound was read.
    bool isShortened() const { return ok() && framesRead < fileFrames; }
};

// Reads a sound through libsndfile's virtual I/O from any seekable device: a
// file, or bytes in memory. open() reads the header; read() turns the frames
// into a signal whose x is in seconds (frame n at n / rate) and whose values
// are libsndfile's normalised ones, integer formats scaled to [-1, 1]. A sound
// of several channels gives one of them or their mean.
//
// The reader keeps the device open but does not own it. No GUI and no shared
// state, so it may run on a worker thread.
class SoundFileReader
{
public:
    // Every channel averaged, frame by frame.
    static constexpr int mixOfChannels = -1;

    // `device` is open for reading and outlives the reader.
    explicit SoundFileReader(QIODevice *device);
    ~SoundFileReader();
    SoundFileReader(const SoundFileReader &) = delete;
    SoundFileReader &operator=(const SoundFileReader &) = delete;

    // Reads the header: false, with the reason in status(), when libsndfile
    // cannot read the device as sound or the sound has no frames.
    bool open();
    SoundFileStatus status() const { return m_status; }
    int channelCount() const { return m_channels; }
    double sampleRate() const { return m_rate; }

    // Reads the frames of `channel` (0-based; any other number means
    // mixOfChannels) into `signal`,
    // at most `limit` of them; the rest of a longer sound is never read.
    // `progress` is told how many frames are read of how many and may stop
    // the reading (Cancelled). On failure `signal` is left as it was.
    SoundFileStatus read(int channel, Signal &signal, qint64 limit = maxSignalSamples,
                         const SignalFileProgress &progress = {});

private:
    struct Handle;

    void fail(SoundFileError error, const QString &reason = QString());

    QIODevice *m_device;
    std::unique_ptr<Handle> m_handle;
    SoundFileStatus m_status;
    int m_channels = 0;
    double m_rate = 0;
    // MPEG streams announce a frame count estimated from their header, which
    // may exceed what the frames decode to.
    bool m_frameCountEstimated = false;
};

// Opens the sound file at `path` (UTF-8 or not: a QString) and reads it as
// SoundFileReader::read does; `rate` receives its sample rate.
SoundFileStatus readSoundFile(const QString &path, int channel, Signal &signal, double &rate,
                              qint64 limit = maxSignalSamples,
                              const SignalFileProgress &progress = {});

} // namespace Lore

#endif // LORE_SOUNDFILEREADER_H
