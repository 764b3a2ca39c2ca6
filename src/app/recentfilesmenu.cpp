/*
 * Rebuilds a menu from the recent files whenever it is about to show, and hands a chosen path to
 * the callback. Call enable() again after the list changes, since fill() leaves the enabled state
 * alone.
 */
#include "recentfilesmenu.h"

#include "recentfiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace Lore {

RecentFilesMenu::RecentFilesMenu(QMenu *menu, const RecentFiles *recent,
                                 std::function<void(const QString &)> open, QObject *parent)
    : QObject(parent)
    , menu(menu)
    , recent(recent)
    , open(std::move(open))
{
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, &RecentFilesMenu::fill);
}

void RecentFilesMenu::enable(bool commandsOn)
{
    menu->menuAction()->setEnabled(commandsOn && !recent->files().isEmpty());
}

void RecentFilesMenu::fill()
{
    menu->clear();
    int number = 0;
    for (const QString &path : recent->files()) {
        const QString shown = QDir::toNativeSeparators(path);
        QString caption = shown;
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The caption goes in last, so a "%1" within a path is not taken for a placeholder.
        QAction *entry = menu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(caption));
        entry->setToolTip(shown);
        connect(entry, &QAction::triggered, this, [this, path] { open(path); });
    }
}

} // namespace Lore
