#include "toneplayer.h"

#include "soundclip.h"
#include "toneoutput.h"
#include "toneshape.h"

#include <QThread>

namespace Lore {

// The output lives on `thread`; every call reaches it through the thread's
// event loop, in the order made.
TonePlayer::TonePlayer(Output choice, QObject *parent)
    : QObject(parent)
    , outputChoice(choice)
    , thread(new QThread(this))
    , output(new ToneOutput)
{
    thread->setObjectName(QStringLiteral("tone output"));
    output->moveToThread(thread);
    connect(thread, &QThread::finished, output, &QObject::deleteLater);
    connect(output, &ToneOutput::released, this, &TonePlayer::followRelease);
}

// The output goes with its thread, silencing the tone at once.
TonePlayer::~TonePlayer()
{
    if (thread->isRunning()) {
        thread->quit();
        thread->wait();
    } else {
        delete output;
    }
}

int TonePlayer::sampleRate()
{
    return ToneOutput::sampleRate();
}

TonePlayer::Result TonePlayer::play(const ToneShape &shape)
{
    return start(shape);
}

TonePlayer::Result TonePlayer::play(const SoundClip &clip)
{
    return start(clip);
}

// The device is chosen here, so the audio system's own objects belong to
// this thread; the output is opened on its own, or changes what it plays.
template <typename Sound>
TonePlayer::Result TonePlayer::start(const Sound &sound)
{
    const AudioOutputDevice chosen = ToneOutput::chooseDevice(outputChoice);
    if (chosen.isNull() && !playing)
        return Result::NoDevice;
    if (!thread->isRunning())
        thread->start();
    Result result = Result::DeviceFailed;
    QMetaObject::invokeMethod(
        output, [this, &result, &sound, &chosen] { result = output->play(sound, chosen); },
        Qt::BlockingQueuedConnection);
    const bool nowPlaying = result == Result::Playing;
    if (nowPlaying != playing) {
        playing = nowPlaying;
        emit playingChanged(playing);
    }
    return result;
}

void TonePlayer::setShape(const ToneShape &shape)
{
    if (playing)
        QMetaObject::invokeMethod(output, [this, shape] { output->setShape(shape); });
}

void TonePlayer::stop()
{
    if (!playing)
        return;
    QMetaObject::invokeMethod(output, [this] { output->stop(); });
    playing = false;
    emit playingChanged(false);
}

// The output let go of its device: a clip came to its end, or the output
// failed (or was stopped). A later play() may have started it again before
// this was heard of, so ask it.
void TonePlayer::followRelease()
{
    if (!playing)
        return;
    bool stillPlaying = false;
    QMetaObject::invokeMethod(
        output, [this, &stillPlaying] { stillPlaying = output->isPlaying(); },
        Qt::BlockingQueuedConnection);
    if (!stillPlaying) {
        playing = false;
        emit playingChanged(false);
    }
}

} // namespace Lore
