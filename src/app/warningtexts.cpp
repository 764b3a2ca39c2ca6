#include "warningtexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Lore {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Lore::MainWindow", text);
}

// Why nothing could be written to `path`, as far as the file system tells.
QString writeFailureReason(const QString &path)
{
    const QFileInfo file(path);
    if (file.isDir())
        return tr("It is a folder.");
    if (file.exists() && !file.isFile())
        return tr("It is not a regular file but a device or a pipe.");
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return tr("The folder does not exist.");
    if (file.exists() ? !file.isWritable() : !folder.isWritable())
        return tr("Permission denied.");
    return tr("The file could not be written.");
}

} // namespace

QString openFailureText(const QString &path, int failedLine)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    if (failedLine <= 0)
        return tr("\"%1\" could not be opened.").arg(shownPath);
    return tr("\"%1\" is not a signal file: line %2 could not be read.")
        .arg(shownPath)
        .arg(failedLine);
}

QString saveFailureText(const QString &path)
{
    return tr("The filtered signal could not be saved to \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), writeFailureReason(path));
}

} // namespace Lore
