#ifndef LORE_WARNINGTEXTS_H
#define LORE_WARNINGTEXTS_H

#include <QString>

namespace Lore {

// The warning for a file that did not load as a signal: it names the file and
// the first line that could not be read, or says the file could not be opened
// when `failedLine` is 0.
QString openFailureText(const QString &path, int failedLine);

// The warning for a signal that could not be written to `path`, with the
// reason the file system gives for it.
QString saveFailureText(const QString &path);

} // namespace Lore

#endif // LORE_WARNINGTEXTS_H
