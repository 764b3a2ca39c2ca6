#include "toneoutput.h"

#include "audioformat.h"
#include "toneshape.h"
#include "tonestream.h"

#include <QAudioFormat>
#include <QTimer>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QAudioSink>
#include <QMediaDevices>
#else
#include <QAudioOutput>
#endif

namespace Lore {

namespace {

constexpr int outputRate = 44100;    // frames per second
constexpr int bufferFrames = 4096;   // about 0.1 s: edits are heard that soon
constexpr int releasePollMilliseconds = 10;
constexpr int releaseLimitMilliseconds = 1000; // an output that never reports the end is let go then

QAudioFormat toneFormat()
{
    return monoPcm16Format(outputRate);
}

} // namespace

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
using AudioOutput = QAudioSink;
AudioOutputDevice defaultOutputDevice() { return QMediaDevices::defaultAudioOutput(); }
#else
using AudioOutput = QAudioOutput;
AudioOutputDevice defaultOutputDevice() { return QAudioDeviceInfo::defaultOutputDevice(); }
#endif

struct ToneOutput::Device
{
    std::unique_ptr<AudioOutput> output;
};

ToneOutput::ToneOutput(QObject *parent)
    : QObject(parent)
    , stream(new ToneStream(this))
    , releasePoll(new QTimer(this))
{
    connect(releasePoll, &QTimer::timeout, this, &ToneOutput::releaseIfDone);
}

ToneOutput::~ToneOutput()
{
    release();
}

int ToneOutput::sampleRate()
{
    return outputRate;
}

AudioOutputDevice ToneOutput::chooseDevice(TonePlayer::Output output)
{
    return output == TonePlayer::Output::None ? AudioOutputDevice() : defaultOutputDevice();
}

bool ToneOutput::isPlaying() const
{
    return device && stream->generator().isPlaying();
}

TonePlayer::Result ToneOutput::play(const ToneShape &shape, const AudioOutputDevice &chosen)
{
    using Result = TonePlayer::Result;
    if (isPlaying()) {
        setShape(shape);
        return Result::Playing;
    }
    release();
    if (chosen.isNull())
        return Result::NoDevice;
    const QAudioFormat format = toneFormat();
    if (!chosen.isFormatSupported(format))
        return Result::DeviceFailed;

    auto opened = std::make_unique<Device>();
    opened->output = std::make_unique<AudioOutput>(chosen, format);
    opened->output->setBufferSize(bufferFrames * 2);
    stream->generator().start(shape);
    stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    opened->output->start(stream);
    if (opened->output->error() != QAudio::NoError || opened->output->state() == QAudio::StoppedState) {
        opened->output->stop();
        stream->close();
        return Result::DeviceFailed;
    }
    // The stream ends once a stopped tone has faded out: then, or when the
    // output fails, let go of it, from the event loop rather than inside its
    // own signal.
    connect(opened->output.get(), &AudioOutput::stateChanged, this, [this](QAudio::State state) {
        if ((state == QAudio::IdleState && stream->atEnd()) || state == QAudio::StoppedState)
            watchForRelease();
    });
    device = std::move(opened);
    return Result::Playing;
}

void ToneOutput::setShape(const ToneShape &shape)
{
    stream->generator().setShape(shape);
}

void ToneOutput::stop()
{
    if (isPlaying())
        stream->generator().stop();
}

// The output goes idle as soon as it has taken the last frame, while the
// fade is still in its buffer; stopping it then (as Qt 6 does at once) would
// cut the fade off with a click. Without blocking, wait until it has played
// everything.
void ToneOutput::watchForRelease()
{
    if (releasePoll->isActive())
        return;
    releaseWatch.start();
    releasePoll->start(releasePollMilliseconds);
}

void ToneOutput::releaseIfDone()
{
    if (!device) {
        releasePoll->stop();
        return;
    }
    const AudioOutput &output = *device->output;
    const qint64 handedOver = stream->generator().framesRendered() * 1000000 / outputRate; // us
    if (output.state() == QAudio::StoppedState || output.processedUSecs() >= handedOver
        || releaseWatch.elapsed() > releaseLimitMilliseconds)
        release();
}

void ToneOutput::release()
{
    releasePoll->stop();
    if (!device)
        return;
    std::unique_ptr<Device> closing = std::move(device);
    closing->output->disconnect(this);
    closing->output->stop();
    stream->close();
    if (stream->generator().isPlaying()) {
        stream->generator().stop();
        emit interrupted();
    }
}

} // namespace Lore
