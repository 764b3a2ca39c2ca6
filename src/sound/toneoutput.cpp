#include "toneoutput.h"

#include "audioformat.h"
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

constexpr int toneRate = 44100;      // frames per second
constexpr qint64 bufferMicroseconds = 93000; // edits are heard that soon
constexpr int releasePollMilliseconds = 10;
constexpr int releaseLimitMilliseconds = 1000; // an output that never reports the end is let go then

QAudioFormat formatAt(int sampleRate)
{
    return monoPcm16Format(sampleRate);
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
    return toneRate;
}

AudioOutputDevice ToneOutput::chooseDevice(TonePlayer::Output output)
{
    return output == TonePlayer::Output::None ? AudioOutputDevice() : defaultOutputDevice();
}

bool ToneOutput::isPlaying() const
{
    return device && playing->isPlaying();
}

TonePlayer::Result ToneOutput::play(const ToneShape &shape, const AudioOutputDevice &chosen)
{
    if (isPlaying() && playing == &tone) {
        tone.setShape(shape);
        return TonePlayer::Result::Playing;
    }
    release();
    tone.start(shape);
    return open(&tone, chosen);
}

// A clip at another rate, or after a tone, needs the output opened anew.
TonePlayer::Result ToneOutput::play(const SoundClip &sound, const AudioOutputDevice &chosen)
{
    if (isPlaying() && playing == &clip && clip.sampleRate() == sound.sampleRate) {
        clip.restart(sound);
        return TonePlayer::Result::Playing;
    }
    release();
    clip.start(sound);
    return open(&clip, chosen);
}

// Opens the output at the rate of `source`, already started, and lets it pull.
TonePlayer::Result ToneOutput::open(FrameSource *source, const AudioOutputDevice &chosen)
{
    using Result = TonePlayer::Result;
    const QAudioFormat format = formatAt(source->sampleRate());
    if (chosen.isNull() || !chosen.isFormatSupported(format)) {
        source->stop();
        return chosen.isNull() ? Result::NoDevice : Result::DeviceFailed;
    }

    auto opened = std::make_unique<Device>();
    opened->output = std::make_unique<AudioOutput>(chosen, format);
    opened->output->setBufferSize(format.bytesForDuration(bufferMicroseconds));
    playing = source;
    stream->setSource(source);
    stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    opened->output->start(stream);
    if (opened->output->error() != QAudio::NoError || opened->output->state() == QAudio::StoppedState) {
        opened->output->stop();
        stream->close();
        source->stop();
        return Result::DeviceFailed;
    }
    // The stream ends once a stopped sound has faded out or a clip has come
    // to its end: then, or when the output fails, let go of it, from the
    // event loop rather than inside its own signal.
    connect(opened->output.get(), &AudioOutput::stateChanged, this, [this](QAudio::State state) {
        if ((state == QAudio::IdleState && stream->atEnd()) || state == QAudio::StoppedState)
            watchForRelease();
    });
    device = std::move(opened);
    return Result::Playing;
}

void ToneOutput::setShape(const ToneShape &shape)
{
    if (playing == &tone)
        tone.setShape(shape);
}

void ToneOutput::stop()
{
    if (isPlaying())
        playing->stop();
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
    const qint64 handedOver = playing->framesRendered() * 1000000 / playing->sampleRate(); // us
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
    playing->stop();
    emit released();
}

} // namespace Lore
