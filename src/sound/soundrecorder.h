#ifndef LORE_SOUNDRECORDER_H
#define LORE_SOUNDRECORDER_H

#include "audioinputs.h"

#include <QByteArray>
#include <QObject>
#include <QVector>

#include <memory>

class QIODevice;

namespace Lore {

// Records mono sound from an audio input into memory, as sample values in
// [-1, 1], up to a length it stops at by itself. Tells the peak level of
// each stretch it takes in, for a level meter. Runs on the event loop of
// the thread it lives in.
class SoundRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr double defaultLimitSeconds = 60.0;

    explicit SoundRecorder(double limitSeconds = defaultLimitSeconds, QObject *parent = nullptr);
    ~SoundRecorder() override;

    // Starts a new recording from `device` (see AudioInputs::recordingFormat);
    // false, and nothing is recorded, when the input will not start.
    bool start(const AudioInputDevice &device);
    // Takes in what the input still holds and lets go of it.
    void stop();
    bool isRecording() const { return source != nullptr; }

    // The values recorded so far, sample n at n / sampleRate() seconds.
    const QVector<double> &samples() const { return recorded; }
    int sampleRate() const { return rate; }
    double limitSeconds() const { return limit; }

signals:
    // The largest magnitude, 0 ... 1, of the samples just taken in.
    void levelChanged(double peak);
    // The recording reached its length limit and stopped.
    void limitReached();
    // The input failed while recording; what came before it is kept.
    void failed();

private:
    void takeIn();
    void followState();
    void finish(void (SoundRecorder::*announce)());
    void append(const QByteArray &frames);
    void release();
    int limitFrames() const;

    double limit;
    int rate = 0;
    std::unique_ptr<AudioSource> source;
    QIODevice *stream = nullptr; // owned by `source`
    QByteArray partialFrame;     // a byte of a sample whose other byte is still to come
    QVector<double> recorded;
};

} // namespace Lore

#endif // LORE_SOUNDRECORDER_H
