/*
 * Tells sound from signal text by trying the sound reader first, then looking for zero bytes, with
 * the suffix as last resort.
 */
#include "openedfilekind.h"

#include "soundfilereader.h"

#include <QFile>
#include <QFileInfo>

namespace Lore {

namespace {

// Enough of a file's start to tell text from binary content.
constexpr qint64 headBytes = 4096;

bool isSoundSuffix(const QString &path)
{
    // "A.WAV" gives "*.wav", matching the lower-case list; a name without a suffix gives "*.",
    // which matches nothing.
    const QString pattern = QStringLiteral("*.") + QFileInfo(path).suffix().toLower();
    return soundFilePatterns().contains(pattern);
}

} // namespace

QStringList soundFilePatterns()
{
    return {QStringLiteral("*.wav"),  QStringLiteral("*.aiff"), QStringLiteral("*.aif"),
            QStringLiteral("*.flac"), QStringLiteral("*.ogg"),  QStringLiteral("*.oga"),
            QStringLiteral("*.opus"), QStringLiteral("*.mp3")};
}

OpenedFileKind openedFileKind(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return OpenedFileKind::SignalText;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return OpenedFileKind::SignalText;
    if (SoundFileReader(&file).open())
        return OpenedFileKind::Sound;
    // The sound reader may have moved the position in the file they share.
    file.seek(0);
    const QByteArray head = file.read(headBytes);
    // A failed read also leaves this empty, so the suffix decides then too.
    if (head.isEmpty())
        return isSoundSuffix(path) ? OpenedFileKind::Sound : OpenedFileKind::SignalText;
    return head.contains('\0') ? OpenedFileKind::Sound : OpenedFileKind::SignalText;
}

} // namespace Lore
