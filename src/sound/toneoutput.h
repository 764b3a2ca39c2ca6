#ifndef LORE_TONEOUTPUT_H
#define LORE_TONEOUTPUT_H

#include "clipgenerator.h"
#include "tonegenerator.h"
#include "toneplayer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QAudioDevice>
#else
#include <QAudioDeviceInfo>
#endif

#include <memory>

class QTimer;

namespace Lore {

class ToneStream;

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
using AudioOutputDevice = QAudioDevice;
#else
using AudioOutputDevice = QAudioDeviceInfo;
#endif

// An audio output and the stream it pulls from, run by the event loop of the
// thread this object lives in (TonePlayer gives it one of its own). It plays
// a tone or a clip: play() opens the output at the sound's own rate,
// setShape() crossfades a tone, play() of a clip while one plays at the same
// rate starts the new one from its start, stop() fades out. Once the output
// has played the fade, or the whole clip, it is let go.
class ToneOutput : public QObject
{
    Q_OBJECT

public:
    explicit ToneOutput(QObject *parent = nullptr);
    ~ToneOutput() override;

    // The 16-bit mono frame rate the output takes for a tone.
    static int sampleRate();
    // The desktop's default output, or none for TonePlayer::Output::None.
    static AudioOutputDevice chooseDevice(TonePlayer::Output output);

    TonePlayer::Result play(const ToneShape &shape, const AudioOutputDevice &chosen);
    TonePlayer::Result play(const SoundClip &clip, const AudioOutputDevice &chosen);
    void setShape(const ToneShape &shape);
    void stop();
    bool isPlaying() const;

signals:
    // The output was let go: the sound ended, was stopped or failed.
    void released();

private:
    struct Device;
    TonePlayer::Result open(FrameSource *source, const AudioOutputDevice &chosen);
    void watchForRelease();
    void releaseIfDone();
    void release();

    ToneGenerator tone;
    ClipGenerator clip;
    FrameSource *playing = nullptr; // the one of them the stream reads
    ToneStream *stream = nullptr;
    std::unique_ptr<Device> device;
    QTimer *releasePoll = nullptr;
    QElapsedTimer releaseWatch; // since the output ended or failed
};

} // namespace Lore

#endif // LORE_TONEOUTPUT_H
