#include "audioinputs.h"

#include "audioformat.h"

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QMediaDevices>
#endif

namespace Lore::AudioInputs {

namespace {

constexpr int compactDiscRate = 44100; // frames per second
constexpr int studioRate = 48000;      // frames per second

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
AudioInputDevice defaultInput()
{
    return QMediaDevices::defaultAudioInput();
}

QList<AudioInputDevice> allInputs()
{
    return QMediaDevices::audioInputs();
}
#else
AudioInputDevice defaultInput()
{
    return QAudioDeviceInfo::defaultInputDevice();
}

// Qt 5 lists the inputs of every audio system it has a plugin for, such as
// ALSA's resamplers beside the sound server's sources: only those of the
// system that gives the default count, as they do in Qt 6.
QList<AudioInputDevice> allInputs()
{
    const QString system = defaultInput().realm();
    QList<AudioInputDevice> inputs;
    for (const AudioInputDevice &device : QAudioDeviceInfo::availableDevices(QAudio::AudioInput)) {
        if (device.realm() == system && !device.deviceName().isEmpty())
            inputs.append(device);
    }
    return inputs;
}
#endif

} // namespace

QList<AudioInputDevice> available()
{
    const AudioInputDevice preferred = defaultInput();
    if (preferred.isNull())
        return {};
    QList<AudioInputDevice> inputs{preferred};
    for (const AudioInputDevice &device : allInputs()) {
        if (device != preferred)
            inputs.append(device);
    }
    return inputs;
}

QString nameOf(const AudioInputDevice &device)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return device.description();
#else
    return device.deviceName();
#endif
}

QAudioFormat recordingFormat(const AudioInputDevice &device)
{
    const bool prefersStudioRate = device.preferredFormat().sampleRate() == studioRate;
    return monoPcm16Format(prefersStudioRate ? studioRate : compactDiscRate);
}

} // namespace Lore::AudioInputs
