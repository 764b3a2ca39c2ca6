#include "atomicfilewrite.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace Lore {

FileWriteResult writeFileAtomically(const QString &path,
                                    const std::function<bool(QIODevice &)> &writeContent,
                                    QIODevice::OpenMode extraMode)
{
    // An empty name is refused here, before QSaveFile would warn about it.
    if (path.isEmpty())
        return FileWriteResult::NoPath;
    // QFileInfo follows symbolic links, as the save does.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return FileWriteResult::NotRegularFile;

    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | extraMode))
        return FileWriteResult::OpenFailed;
    // The buffer is flushed and checked here: Qt 5.15's commit() reports a
    // failed write() but not a failure of its own final flush, and would
    // rename a cut-off file over the target (a full disk with small writes).
    // Without commit() the destructor removes the temporary file.
    if (!writeContent(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return FileWriteResult::WriteFailed;
    }
    return file.commit() ? FileWriteResult::Written : FileWriteResult::WriteFailed;
}

FileWriteResult writeFileAtomically(const QString &path, const QByteArray &content,
                                    QIODevice::OpenMode extraMode)
{
    return writeFileAtomically(
        path, [&content](QIODevice &device) { return device.write(content) == content.size(); },
        extraMode);
}

} // namespace Lore
