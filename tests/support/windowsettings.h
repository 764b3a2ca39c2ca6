#ifndef LORE_TEST_WINDOWSETTINGS_H
#define LORE_TEST_WINDOWSETTINGS_H

#include "applocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>

// The settings file the main window reads. The test programs have no data
// beside them, so, like an installed program, they keep their settings in
// the user's configuration folder (XDG_CONFIG_HOME, set by CTest to a folder
// of the build tree).
inline QString windowConfigPath()
{
    return Lore::AppLocations::forThisProgram().settingsFile();
}

// Each test starts from its own settings: the language folder is
// `languageFolder` (in the test's temporary folder, made here empty), so no
// language of the build tree gets in the way. A config.ini that an older
// build left beside the test programs is removed, so that it cannot seed the
// user's settings.
inline void writeFreshWindowSettings(const QString &languageFolder)
{
    QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini"));
    QFile::remove(windowConfigPath());
    QDir().mkpath(languageFolder);
    QSettings config(windowConfigPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("localizationFolder"), languageFolder);
    config.sync();
}

#endif // LORE_TEST_WINDOWSETTINGS_H
