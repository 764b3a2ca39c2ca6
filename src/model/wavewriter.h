#ifndef LORE_WAVEWRITER_H
#define LORE_WAVEWRITER_H

#include <QByteArray>
#include <QString>
#include <QVector>

namespace Lore {

// How a WAV file keeps its samples.
enum class WaveEncoding {
    Pcm16,  // 16-bit integers: what every player reads
    Float32 // 32-bit floating point: the values as they are, beyond full scale too
};

// The mono WAV file of `values` (full scale is 1) at `sampleRate` frames per
// second, made whole in memory by libsndfile, so that it can be written to
// disk whole or not at all. Empty, with libsndfile's reason in `error`
// (when given), when libsndfile refuses.
QByteArray waveFile(const QVector<double> &values, int sampleRate, WaveEncoding encoding,
                    QString *error = nullptr);

} // namespace Lore

#endif // LORE_WAVEWRITER_H
