#include "toneplayer.h"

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
    connect(output, &ToneOutput::interrupted, this, &TonePlayer::followInterruption);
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

// The device is chosen here, so the audio system's own objects belong to
// this thread; the output is opened on its own.
TonePlayer::Result TonePlayer::play(const ToneShape &shape)
{
    if (playing) {
        setShape(shape);
        return Result::Playing;
    }
    const AudioOutputDevice chosen = ToneOutput::chooseDevice(outputChoice);
    if (chosen.isNull())
        return Result::NoDevice;
    if (!thread->isRunning())
        thread->start();
    Result result = Result::DeviceFailed;
    QMetaObject::invokeMethod(
        output, [this, &result, &shape, &chosen] { result = output->play(shape, chosen); },
        Qt::BlockingQueuedConnection);
    if (result == Result::Playing) {
        playing = true;
        emit playingChanged(true);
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

// The output failed while playing; a later play() may have started it again
// before this was heard of, so ask it.
void TonePlayer::followInterruption()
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
