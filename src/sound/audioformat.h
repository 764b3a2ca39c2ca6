#ifndef LORE_AUDIOFORMAT_H
#define LORE_AUDIOFORMAT_H

#include <QAudioFormat>

namespace Lore {

// 16-bit mono frames in the machine's byte order at `sampleRate` frames per
// second, the one format the program plays and records, told as Qt 5 and
// Qt 6 each want it.
QAudioFormat monoPcm16Format(int sampleRate);

} // namespace Lore

#endif // LORE_AUDIOFORMAT_H
