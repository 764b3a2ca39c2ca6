#ifndef LORE_APPLOCATIONS_H
#define LORE_APPLOCATIONS_H

#include <QString>

namespace Lore {

// Where the program finds its data and keeps its settings.
//
// Data (language files, predefined signals, icon, README): beside the
// executable when it is there (a build tree or a portable copy), otherwise in
// the installed data folder found from the executable's folder
// (<bin>/../share/wavelore for an install under one prefix).
//
// Settings: config.ini beside the executable when the program runs as a
// portable copy (its data beside it) and may write there; otherwise
// config.ini in the user's configuration folder, seeded once from a readable
// config.ini beside the program. An installed program never writes into its
// own folder, not even when run by a user who could.
//
// Paths of the program's own files are stored relative to the program's
// folder, so a copy moved elsewhere keeps finding them.
class AppLocations
{
public:
    // `programFolder` holds the executable; `userConfigFolder` takes the
    // settings when they cannot live beside it; `installedDataFromProgram` is
    // the installed data folder relative to `programFolder`.
    AppLocations(const QString &programFolder, const QString &userConfigFolder,
                 const QString &installedDataFromProgram = defaultInstalledDataFromProgram());

    // The running program's locations: its executable's folder and its
    // application configuration location (honouring XDG_CONFIG_HOME).
    static AppLocations forThisProgram();
    static QString defaultInstalledDataFromProgram();

    QString programFolder() const { return m_programFolder; }
    QString dataFolder() const { return m_dataFolder; }
    // The data lies beside the executable.
    bool isPortable() const { return m_portable; }
    // config.ini beside the executable is the settings file.
    bool keepsSettingsBesideProgram() const { return m_settingsBesideProgram; }
    QString settingsFile() const;

    // Copies a readable config.ini beside the program to the user's settings
    // file when the settings live in the user's folder and that file does not
    // exist yet. True when it copied.
    bool seedUserSettings() const;

    // `relative` within the data folder, with forward slashes.
    QString dataPath(const QString &relative) const;
    // The form `path` is stored in: relative to the program's folder when it
    // lies in the program's folder or in its data folder, else unchanged.
    QString storedForm(const QString &path) const;
    // The path a stored value names: a relative one is taken from the
    // program's folder; an empty one stays empty.
    QString resolve(const QString &stored) const;

    // A stored location whose default is `defaultRelative` in the data folder.
    struct Location {
        QString path;            // the place to use
        bool fellBack = false;   // the stored place does not exist; the default is used
        bool replaceStored = false; // the stored value named the program's own data at a
                                    // place it has left; store the default instead
    };
    // What a stored value comes to. An empty value stays empty (the user
    // left it blank); a value naming a place that does not exist gives way
    // to the default.
    Location locate(const QString &stored, const QString &defaultRelative) const;

private:
    static bool holdsData(const QString &folder);
    bool contains(const QString &folder, const QString &path) const;

    QString m_programFolder;
    QString m_userConfigFolder;
    QString m_dataFolder;
    bool m_portable = false;
    bool m_settingsBesideProgram = false;
};

} // namespace Lore

#endif // LORE_APPLOCATIONS_H
