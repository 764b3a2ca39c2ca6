#ifndef LORE_OPENEDFILEKIND_H
#define LORE_OPENEDFILEKIND_H

#include <QString>
#include <QStringList>

namespace Lore {

// What File > Open makes of a file.
enum class OpenedFileKind {
    SignalText, // a signal text file; also whatever cannot be looked at
    Sound,      // a sound file, read through libsndfile
};

// The kind of the file at `path`, judged by its content and not by its name:
// what libsndfile reads is sound, and so is binary content, which libsndfile
// then refuses with its reason; text is a signal file. Only a file with no
// content at all is judged by its suffix. Anything but a regular file is left
// to the signal file reader, which refuses it without opening it.
OpenedFileKind openedFileKind(const QString &path);

// The name patterns of the sound files offered in the open dialog.
QStringList soundFilePatterns();

} // namespace Lore

#endif // LORE_OPENEDFILEKIND_H
