#ifndef LORE_TEST_SOUNDFILEWRITER_H
#define LORE_TEST_SOUNDFILEWRITER_H

#include <QFile>
#include <QString>
#include <QVector>

#include <sndfile.h>

#include <algorithm>
#include <cmath>

// Sound files written by libsndfile itself, and the tone they hold: channel c
// is a sine of amplitude 0.8 / (c + 1) at 110 * (c + 2) Hz, so every channel
// differs from the others and from their mean.
namespace LoreTest {

inline double toneSample(int channel, qint64 frame, int rate)
{
    const double pi = 3.14159265358979323846;
    return 0.8 / (channel + 1) * std::sin(2 * pi * 110.0 * (channel + 2) * frame / rate);
}

// The value the reader should give for `frame`: one channel, or the mean of
// all (channel < 0).
inline double expectedSample(int channel, int channels, qint64 frame, int rate)
{
    if (channel >= 0)
        return toneSample(channel, frame, rate);
    double sum = 0.0;
    for (int c = 0; c < channels; ++c)
        sum += toneSample(c, frame, rate);
    return sum / channels;
}

// Writes `frames` frames of the tone as `format` (SF_FORMAT_WAV |
// SF_FORMAT_PCM_16 and the like); false when libsndfile refuses.
inline bool writeTone(const QString &path, int format, int rate, int channels, qint64 frames)
{
    SF_INFO info{};
    info.format = format;
    info.samplerate = rate;
    info.channels = channels;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    QVector<double> block(channels * 4096);
    bool written = true;
    for (qint64 start = 0; start < frames && written; start += 4096) {
        const qint64 count = std::min<qint64>(4096, frames - start);
        for (qint64 i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c)
                block[int(i * channels + c)] = toneSample(c, start + i, rate);
        }
        written = sf_writef_double(file, block.data(), count) == count;
    }
    return sf_close(file) == 0 && written;
}

// Writes the samples as they are, one channel, 32-bit float WAV.
inline bool writeFloatSamples(const QString &path, int rate, const QVector<float> &samples)
{
    SF_INFO info{};
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    info.samplerate = rate;
    info.channels = 1;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const bool written = sf_writef_float(file, samples.constData(), samples.size()) == samples.size();
    return sf_close(file) == 0 && written;
}

} // namespace LoreTest

#endif // LORE_TEST_SOUNDFILEWRITER_H
