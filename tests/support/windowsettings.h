#ifndef LORE_TEST_WINDOWSETTINGS_H
#define LORE_TEST_WINDOWSETTINGS_H

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QString>

// The settings file the main window reads, beside the test program.
inline QString windowConfigPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini");
}

// Each test starts from its own settings: the language folder is
// `languageFolder` (in the test's temporary folder), so no language of the
// build tree gets in the way.
inline void writeFreshWindowSettings(const QString &languageFolder)
{
    QFile::remove(windowConfigPath());
    QSettings config(windowConfigPath(), QSettings::IniFormat);
    config.setValue(QStringLiteral("localizationFolder"), languageFolder);
    config.sync();
}

#endif // LORE_TEST_WINDOWSETTINGS_H
