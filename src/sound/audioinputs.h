#ifndef LORE_AUDIOINPUTS_H
#define LORE_AUDIOINPUTS_H

#include <QAudioFormat>
#include <QList>
#include <QString>
#include <QtGlobal>

// The one place where Qt 5 and Qt 6 differ for sound input: Qt 6 names an
// input QAudioDevice and records with QAudioSource, Qt 5 has QAudioDeviceInfo
// and QAudioInput. Both record the same way (start() hands out the stream).
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QAudioDevice>
#include <QAudioSource>
#else
#include <QAudioDeviceInfo>
#include <QAudioInput>
#endif

namespace Lore {

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
using AudioInputDevice = QAudioDevice;
using AudioSource = QAudioSource;
#else
using AudioInputDevice = QAudioDeviceInfo;
using AudioSource = QAudioInput;
#endif

// The desktop's audio inputs.
namespace AudioInputs {

// The inputs a recording may come from, the desktop's default first; none
// when the desktop has no default input (no sound server, or one without a
// source).
QList<AudioInputDevice> available();
// The name a user knows the input by.
QString nameOf(const AudioInputDevice &device);
// The format recordings take: 16-bit mono at the input's preferred rate,
// 48 kHz where it prefers that and 44.1 kHz otherwise.
QAudioFormat recordingFormat(const AudioInputDevice &device);

} // namespace AudioInputs

} // namespace Lore

#endif // LORE_AUDIOINPUTS_H
