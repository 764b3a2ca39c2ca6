#ifndef LORE_TONEOUTPUT_H
#define LORE_TONEOUTPUT_H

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

class ToneShape;
class ToneStream;

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
using AudioOutputDevice = QAudioDevice;
#else
using AudioOutputDevice = QAudioDeviceInfo;
#endif

// An audio output and the tone stream it pulls from, run by the event loop
// of the thread this object lives in (TonePlayer gives it one of its own).
// play() opens the output, setShape() crossfades, stop() fades out; once the
// output has played the fade, it is let go.
class ToneOutput : public QObject
{
    Q_OBJECT

public:
    explicit ToneOutput(QObject *parent = nullptr);
    ~ToneOutput() override;

    // The 16-bit mono frame rate the output takes.
    static int sampleRate();
    // The desktop's default output, or none for TonePlayer::Output::None.
    static AudioOutputDevice chooseDevice(TonePlayer::Output output);

    TonePlayer::Result play(const ToneShape &shape, const AudioOutputDevice &chosen);
    void setShape(const ToneShape &shape);
    void stop();
    bool isPlaying() const;

signals:
    // The output failed while the tone played; it is let go.
    void interrupted();

private:
    struct Device;
    void watchForRelease();
    void releaseIfDone();
    void release();

    ToneStream *stream = nullptr;
    std::unique_ptr<Device> device;
    QTimer *releasePoll = nullptr;
    QElapsedTimer releaseWatch; // since the output ended or failed
};

} // namespace Lore

#endif // LORE_TONEOUTPUT_H
