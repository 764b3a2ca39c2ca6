#ifndef LORE_RECENTFILES_H
#define LORE_RECENTFILES_H

#include <QStringList>

class QSettings;

namespace Lore {

// The signal files last opened or saved, newest first, and the folder a
// file dialog last went to, both kept in the settings so that they outlast
// the program.
class RecentFiles
{
public:
    static constexpr int maximumCount = 8;

    explicit RecentFiles(QSettings *settings);

    QStringList files() const;
    // `path` goes to the top of the list (once), and its folder becomes the
    // last one used.
    void add(const QString &path);
    void remove(const QString &path);

    // Where file dialogs start: the folder last used, or the home folder.
    QString lastFolder() const;
    void rememberFolderOf(const QString &path);

private:
    QSettings *settings;
};

} // namespace Lore

#endif // LORE_RECENTFILES_H
