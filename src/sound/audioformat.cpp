/*
 * Describes one sample layout through the Qt 6 or the Qt 5 interface, chosen at compile time.
 */
#include "audioformat.h"

#include <QtGlobal>

namespace Lore {

QAudioFormat monoPcm16Format(int sampleRate)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // This one value covers the size, sign and byte order that Qt 5 takes separately.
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

} // namespace Lore
