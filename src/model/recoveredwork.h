#ifndef LORE_RECOVEREDWORK_H
#define LORE_RECOVEREDWORK_H

#include "signalpipeline.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class QIODevice;

namespace Lore {

// Unsaved work kept aside while the program runs, so that it survives a
// crash: the original signal and the spectrum as they are, exactly, the
// file the signal came from (empty for a drawn signal) and when it was kept.
struct RecoveredWork
{
    AnalysedSignal document;
    QString sourcePath;
    QDateTime keptAt;
};

// The bytes of a recovery file: every double as its 64 bits, and a
// checksum over the whole, so that a file cut short or changed is told
// apart from one that is whole.
QByteArray recoveryFileContent(const RecoveredWork &work);
// The same bytes written into `device` as they are made, the checksum last;
// false when the device refused some of them. It reads the work and nothing
// else, so it may run on any thread that holds a copy of the work of its own.
bool writeRecoveryFile(QIODevice &device, const RecoveredWork &work);

// The work a recovery file holds; none when the bytes are not a whole,
// unchanged recovery file of this program (a damaged one is never
// half-read).
std::optional<RecoveredWork> readRecoveryFileContent(const QByteArray &content);

} // namespace Lore

#endif // LORE_RECOVEREDWORK_H
