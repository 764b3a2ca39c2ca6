/*
 * Reads and writes the recent paths and the last folder straight through QSettings on each call,
 * with no copy held in memory. Adding a path also records its folder.
 */
#include "recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Lore {

namespace {

const char filesKey[] = "recentFiles";
const char folderKey[] = "lastFolder";

} // namespace

RecentFiles::RecentFiles(QSettings *settings)
    : settings(settings)
{
}

QStringList RecentFiles::files() const
{
    QStringList stored = settings->value(QLatin1String(filesKey)).toStringList();
    stored.removeAll(QString());
    return stored.mid(0, maximumCount);
}

void RecentFiles::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    // Taking the path out first moves a reopened file to the top instead of listing it twice. With
    // eight others stored, the oldest drops off below.
    list.removeAll(absolute);
    list.prepend(absolute);
    settings->setValue(QLatin1String(filesKey), QStringList(list.mid(0, maximumCount)));
    rememberFolderOf(absolute);
}

void RecentFiles::remove(const QString &path)
{
    // Matches the exact text, so pass a path as files() returns it.
    QStringList list = files();
    list.removeAll(path);
    settings->setValue(QLatin1String(filesKey), list);
}

QString RecentFiles::lastFolder() const
{
    const QString folder = settings->value(QLatin1String(folderKey)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void RecentFiles::rememberFolderOf(const QString &path)
{
    settings->setValue(QLatin1String(folderKey), QFileInfo(path).absolutePath());
}

} // namespace Lore
