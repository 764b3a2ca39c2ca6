#ifndef LORE_ATOMICFILEWRITE_H
#define LORE_ATOMICFILEWRITE_H

#include <QIODevice>

#include <functional>

class QByteArray;
class QString;

namespace Lore {

enum class FileWriteResult {
    Written,
    NoPath,         // the path is empty
    NotRegularFile, // something other than a regular file stands at the path
    OpenFailed,     // neither a temporary file beside it nor the file itself could be opened
    WriteFailed,    // a write, the flush or the final rename failed
};

// Writes a whole file or nothing: the content goes into a temporary file in
// the target's folder, which replaces the target only once every byte has
// been written and flushed. A failed write leaves an existing target exactly
// as it was and removes the temporary file. `writeContent` writes into the
// device it is given and returns false to abandon the write.
//
// A target that exists and is not a regular file (a folder, a device, a FIFO,
// or a symbolic link to one) is refused before anything is opened, since the
// rename would put a new file in its place.
//
// Where the folder does not let a temporary file be created but the target
// itself is writable, the target is truncated and written in place: that is
// the only way to write it at all, but a failure in the middle then leaves a
// partial file.
FileWriteResult writeFileAtomically(const QString &path,
                                    const std::function<bool(QIODevice &)> &writeContent,
                                    QIODevice::OpenMode extraMode = QIODevice::NotOpen);
FileWriteResult writeFileAtomically(const QString &path, const QByteArray &content,
                                    QIODevice::OpenMode extraMode = QIODevice::NotOpen);

} // namespace Lore

#endif // LORE_ATOMICFILEWRITE_H
