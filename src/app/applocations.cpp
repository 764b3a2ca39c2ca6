#include "applocations.h"

#include "atomicfilewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// The installed data folder as seen from the installed executable's folder.
#ifndef LORE_DATA_FROM_BIN
#define LORE_DATA_FROM_BIN "../share/wavelore"
#endif

namespace Lore {

namespace {

const char settingsFileName[] = "config.ini";

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QDir(QDir::fromNativeSeparators(path)).absolutePath());
}

QString fileIn(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

AppLocations::AppLocations(const QString &programFolder, const QString &userConfigFolder,
                           const QString &installedDataFromProgram)
    : m_programFolder(cleanAbsolute(programFolder))
    , m_userConfigFolder(cleanAbsolute(userConfigFolder))
    , m_dataFolder(m_programFolder)
    , m_portable(holdsData(m_programFolder))
{
    if (!m_portable) {
        const QString installed = QDir::cleanPath(fileIn(m_programFolder, installedDataFromProgram));
        if (QFileInfo(installed).isDir())
            m_dataFolder = installed;
    }
    // access(2) decides, so a read-only mount counts as read-only for root too.
    const QFileInfo besideProgram(fileIn(m_programFolder, QLatin1String(settingsFileName)));
    m_settingsBesideProgram = m_portable && QFileInfo(m_programFolder).isWritable()
                              && (!besideProgram.exists() || besideProgram.isWritable());
}

AppLocations AppLocations::forThisProgram()
{
    return AppLocations(QCoreApplication::applicationDirPath(),
                        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString AppLocations::defaultInstalledDataFromProgram()
{
    return QStringLiteral(LORE_DATA_FROM_BIN);
}

QString AppLocations::settingsFile() const
{
    return fileIn(m_settingsBesideProgram ? m_programFolder : m_userConfigFolder,
                  QLatin1String(settingsFileName));
}

bool AppLocations::seedUserSettings() const
{
    if (m_settingsBesideProgram || QFileInfo::exists(settingsFile()))
        return false;
    QFile source(fileIn(m_programFolder, QLatin1String(settingsFileName)));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = source.readAll();
    // A fresh file of the user's own, never a copy of the source's
    // permissions (a read-only original would give read-only settings).
    if (!QDir().mkpath(m_userConfigFolder))
        return false;
    return writeFileAtomically(settingsFile(), content) == FileWriteResult::Written;
}

QString AppLocations::dataPath(const QString &relative) const
{
    return fileIn(m_dataFolder, relative);
}

QString AppLocations::storedForm(const QString &path) const
{
    if (path.isEmpty() || QDir::isRelativePath(path))
        return path;
    const QString absolute = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (!contains(m_programFolder, absolute) && !contains(m_dataFolder, absolute))
        return path;
    const QString relative = QDir(m_programFolder).relativeFilePath(absolute);
    return relative.isEmpty() ? QStringLiteral(".") : relative;
}

QString AppLocations::resolve(const QString &stored) const
{
    if (stored.isEmpty())
        return stored;
    const QString path = QDir::fromNativeSeparators(stored);
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : fileIn(m_programFolder, path));
}

AppLocations::Location AppLocations::locate(const QString &stored,
                                            const QString &defaultRelative) const
{
    Location location;
    location.path = resolve(stored);
    const QString fallback = dataPath(defaultRelative);
    if (stored.isEmpty() || location.path == fallback || QFileInfo::exists(location.path))
        return location;
    // A place of the same shape as the program's own (…/translation and so
    // on) is where the program's data was before it moved; a folder of the
    // user's own is kept in the settings, in case it comes back.
    location.replaceStored = location.path.endsWith(QLatin1Char('/') + defaultRelative);
    location.path = fallback;
    location.fellBack = true;
    return location;
}

bool AppLocations::holdsData(const QString &folder)
{
    return QFileInfo(fileIn(folder, QStringLiteral("translation"))).isDir()
           || QFileInfo(fileIn(folder, QStringLiteral("resources"))).isDir();
}

bool AppLocations::contains(const QString &folder, const QString &path) const
{
    return path == folder || path.startsWith(fileIn(folder, QString()));
}

} // namespace Lore
