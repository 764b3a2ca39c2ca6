#ifndef LORE_RECENTFILESMENU_H
#define LORE_RECENTFILESMENU_H

#include <QObject>

#include <functional>

class QMenu;

namespace Lore {

class RecentFiles;

// File > Open recent: one entry per recent file, numbered for the keyboard,
// with its whole path as caption and tip, filled each time the menu opens.
class RecentFilesMenu : public QObject
{
    Q_OBJECT

public:
    // `open` opens the file of the entry chosen.
    RecentFilesMenu(QMenu *menu, const RecentFiles *recent,
                    std::function<void(const QString &)> open, QObject *parent = nullptr);

    // The menu can be opened when `commandsOn` and there is a file to list.
    void enable(bool commandsOn);

private:
    void fill();

    QMenu *menu;
    const RecentFiles *recent;
    std::function<void(const QString &)> open;
};

} // namespace Lore

#endif // LORE_RECENTFILESMENU_H
