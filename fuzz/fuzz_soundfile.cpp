// Fuzzes the sound file reader from memory, through libsndfile's virtual
// I/O, the way File > Open reads a sound: the header first, then the frames
// of the mix and, of a sound with more, of the second channel, up to a
// length limit.
//
// A refused sound must say why (libsndfile's reason when libsndfile refused
// it) and leave the signal it was read into exactly as it was. A sound read
// must give as many samples as it says it read, no more than the limit and
// the file hold, at x = n / rate with the spacing 1 / rate, finite values
// within the signal's extremes and a finite spectrum.

#include "fuzzinput.h"
#include "sampledsignal.h"
#include "soundfilereader.h"
#include "spectrum.h"

#include <QBuffer>

#include <cmath>
#include <cstring>

using Lore::Signal;
using Lore::SoundFileError;
using Lore::SoundFileReader;
using Lore::SoundFileStatus;
using LoreFuzz::require;

namespace {

// Frames read at the most: a few bytes of a compressed sound may stand for
// millions of frames, which would only slow the search down.
constexpr qint64 fuzzLimit = 1 << 12;

Signal earlierSignal()
{
    Signal signal({0.5, 1.5, 2.5}, {3.0, -2.0, 7.0});
    signal.extendRight();
    return signal;
}

bool sameBits(const QVector<double> &a, const QVector<double> &b)
{
    return a.size() == b.size()
        && (a.isEmpty()
            || std::memcmp(a.constData(), b.constData(), sizeof(double) * a.size()) == 0);
}

bool untouched(const Signal &signal)
{
    const Signal earlier = earlierSignal();
    return sameBits(signal.keys, earlier.keys) && sameBits(signal.values, earlier.values)
        && signal.samples == earlier.samples && signal.rightPeriods == earlier.rightPeriods;
}

void checkRefusal(const SoundFileStatus &status)
{
    require(!status.ok() && status.error != SoundFileError::Cancelled, "a refusal has a reason");
    require(status.reason.isEmpty() == (status.error != SoundFileError::Unreadable),
            "libsndfile's reason exactly when libsndfile refused");
    require(!status.isShortened(), "a refused sound is not shortened");
}

void checkSignal(const Signal &signal, const SoundFileStatus &status, double rate)
{
    require(status.framesRead >= 1 && status.framesRead <= fuzzLimit
                && status.framesRead <= status.fileFrames,
            "frames read within the limit and the file");
    require(status.isShortened() == (status.framesRead < status.fileFrames),
            "shortened exactly when frames were left");
    require(signal.samples.size() == status.framesRead, "one sample a frame read");
    require(signal.keys.size() == signal.samples.size() && signal.leftPeriods == 0
                && signal.rightPeriods == 0,
            "plot vectors of the samples alone");
    require(signal.spacing == 1.0 / rate, "spacing of one frame");
    int n = 0;
    for (auto sample = signal.samples.cbegin(); sample != signal.samples.cend(); ++sample, ++n) {
        require(sample.key() == n / rate, "frame n at n / rate");
        require(std::isfinite(sample.value()), "finite samples");
        require(signal.minValue <= sample.value() && sample.value() <= signal.maxValue,
                "extremes around every sample");
    }
    Signal magnitude, phase;
    Lore::analyse(signal, magnitude, phase);
    for (double m : magnitude.samples)
        require(std::isfinite(m), "a finite spectrum magnitude");
}

// Reads one channel choice afresh, as the window does for each open; the
// sound's channel count, or 0 when it was refused at once.
int readChannel(const QByteArray &content, int channel)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    SoundFileReader reader(&buffer);
    Signal signal = earlierSignal();
    if (!reader.open()) {
        checkRefusal(reader.status());
        return 0;
    }
    require(reader.channelCount() >= 1 && reader.sampleRate() > 0, "an opened sound has a shape");
    const SoundFileStatus status = reader.read(channel, signal, fuzzLimit);
    if (!status.ok()) {
        checkRefusal(status);
        require(untouched(signal), "a refused sound leaves the signal as it was");
        return reader.channelCount();
    }
    checkSignal(signal, status, reader.sampleRate());
    return reader.channelCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), int(size));
    if (readChannel(content, SoundFileReader::mixOfChannels) > 1)
        readChannel(content, 1);
    return 0;
}
