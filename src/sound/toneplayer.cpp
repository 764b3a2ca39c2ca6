#include "toneplayer.h"

#include "tonestream.h"

#include <QAudioFormat>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#else
#include <QAudioDeviceInfo>
#include <QAudioOutput>
#endif

namespace Lore {

namespace {

constexpr int outputRate = 44100;    // frames per second
constexpr int bufferFrames = 4096;   // about 0.1 s: edits are heard that soon

QAudioFormat toneFormat()
{
    QAudioFormat format;
    format.setSampleRate(outputRate);
    format.setChannelCount(1);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    format.setSampleFormat(QAudioFormat::Int16);
#else
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QAudioFormat::LittleEndian
                                                                      : QAudioFormat::BigEndian);
#endif
    return format;
}

} // namespace

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
using AudioOutputDevice = QAudioDevice;
using AudioOutput = QAudioSink;
AudioOutputDevice defaultOutputDevice() { return QMediaDevices::defaultAudioOutput(); }
#else
using AudioOutputDevice = QAudioDeviceInfo;
using AudioOutput = QAudioOutput;
AudioOutputDevice defaultOutputDevice() { return QAudioDeviceInfo::defaultOutputDevice(); }
#endif

struct TonePlayer::Device
{
    std::unique_ptr<AudioOutput> output;
};

TonePlayer::TonePlayer(Output output, QObject *parent)
    : QObject(parent)
    , output(output)
    , stream(new ToneStream(this))
{
}

TonePlayer::~TonePlayer()
{
    release();
}

int TonePlayer::sampleRate()
{
    return outputRate;
}

bool TonePlayer::isPlaying() const
{
    return device && stream->generator().isPlaying();
}

TonePlayer::Result TonePlayer::play(const ToneShape &shape)
{
    if (isPlaying()) {
        setShape(shape);
        return Result::Playing;
    }
    release();
    const AudioOutputDevice chosen = output == Output::None ? AudioOutputDevice() : defaultOutputDevice();
    if (chosen.isNull())
        return Result::NoDevice;
    const QAudioFormat format = toneFormat();
    if (!chosen.isFormatSupported(format))
        return Result::DeviceFailed;

    auto opened = std::make_unique<Device>();
    opened->output = std::make_unique<AudioOutput>(chosen, format);
    opened->output->setBufferSize(bufferFrames * 2);
    stream->generator().start(shape);
    stream->open(QIODevice::ReadOnly);
    opened->output->start(stream);
    if (opened->output->error() != QAudio::NoError || opened->output->state() == QAudio::StoppedState) {
        opened->output->stop();
        stream->close();
        return Result::DeviceFailed;
    }
    // The stream ends once a stopped tone has faded out: then let go of the device.
    connect(opened->output.get(), &AudioOutput::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState && stream->atEnd())
            release();
        else if (state == QAudio::StoppedState && device && device->output->error() != QAudio::NoError)
            release();
    });
    device = std::move(opened);
    emit playingChanged(true);
    return Result::Playing;
}

void TonePlayer::setShape(const ToneShape &shape)
{
    stream->generator().setShape(shape);
}

void TonePlayer::stop()
{
    if (!isPlaying())
        return;
    stream->generator().stop();
    emit playingChanged(false);
}

void TonePlayer::release()
{
    if (!device)
        return;
    std::unique_ptr<Device> closing = std::move(device);
    closing->output->disconnect(this);
    closing->output->stop();
    stream->close();
    if (stream->generator().isPlaying()) {
        stream->generator().stop();
        emit playingChanged(false);
    }
}

} // namespace Lore
