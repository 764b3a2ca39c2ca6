#include "soundrecorder.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

constexpr int bytesPerFrame = 2;         // 16-bit mono
constexpr double fullScale = 32768.0;    // of a 16-bit sample
constexpr double bufferSeconds = 0.05;   // how often the level meter moves, at most

} // namespace

SoundRecorder::SoundRecorder(double limitSeconds, QObject *parent)
    : QObject(parent)
    , limit(limitSeconds)
{
}

SoundRecorder::~SoundRecorder()
{
    release();
}

bool SoundRecorder::start(const AudioInputDevice &device)
{
    release();
    recorded.clear();
    partialFrame.clear();
    if (device.isNull())
        return false;
    const QAudioFormat format = AudioInputs::recordingFormat(device);
    rate = format.sampleRate();
    recorded.reserve(limitFrames());
    source = std::make_unique<AudioSource>(device, format);
    source->setBufferSize(int(rate * bufferSeconds) * bytesPerFrame);
    stream = source->start();
    if (!stream || source->error() != QAudio::NoError) {
        release();
        return false;
    }
    connect(stream, &QIODevice::readyRead, this, &SoundRecorder::takeIn);
    connect(source.get(), &AudioSource::stateChanged, this, &SoundRecorder::followState);
    return true;
}

void SoundRecorder::stop()
{
    if (!isRecording())
        return;
    takeIn();
    release();
}

void SoundRecorder::takeIn()
{
    if (!stream)
        return;
    append(stream->readAll());
    if (recorded.size() < limitFrames())
        return;
    recorded.resize(limitFrames());
    finish(&SoundRecorder::limitReached);
}

// The input stopped of its own accord: it failed, or its device went away.
void SoundRecorder::followState()
{
    if (source && source->state() == QAudio::StoppedState && source->error() != QAudio::NoError) {
        takeIn();
        finish(&SoundRecorder::failed);
    }
}

// Called from within the input's own signals: it takes in nothing more now,
// and is let go of (and the end announced) once those signals are done.
void SoundRecorder::finish(void (SoundRecorder::*announce)())
{
    stream->disconnect(this);
    stream = nullptr;
    source->disconnect(this);
    QMetaObject::invokeMethod(
        this,
        [this, announce] {
            if (!source) // stopped meanwhile
                return;
            release();
            emit(this->*announce)();
        },
        Qt::QueuedConnection);
}

void SoundRecorder::append(const QByteArray &frames)
{
    const QByteArray bytes = partialFrame + frames;
    const int whole = int(bytes.size()) / bytesPerFrame;
    partialFrame = bytes.mid(whole * bytesPerFrame);
    if (whole == 0)
        return;
    double peak = 0.0;
    for (int i = 0; i < whole; ++i) {
        const double value =
            qFromUnaligned<qint16>(bytes.constData() + i * bytesPerFrame) / fullScale;
        peak = std::max(peak, std::abs(value));
        recorded.append(value);
    }
    emit levelChanged(peak);
}

int SoundRecorder::limitFrames() const
{
    return static_cast<int>(std::lround(limit * rate));
}

void SoundRecorder::release()
{
    if (!source)
        return;
    std::unique_ptr<AudioSource> closing = std::move(source);
    if (stream)
        stream->disconnect(this);
    stream = nullptr;
    closing->disconnect(this);
    closing->stop();
}

} // namespace Lore
