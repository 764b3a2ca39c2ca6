/*
 * Ties a checkable action and the window's full-screen state together both ways: toggling the
 * action changes the window, and a window state change sets the action.
 */
#include "fullscreencommand.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace Lore {

FullScreenCommand::FullScreenCommand(QWidget *window, QAction *action)
    : QObject(window)
    , window(window)
    , action(action)
{
    connect(action, &QAction::toggled, this, &FullScreenCommand::setFullScreen);
    window->installEventFilter(this);
}

void FullScreenCommand::setFullScreen(bool on)
{
    // The event filter's setChecked comes back here through toggled; the window already has that
    // state, so the round trip ends.
    if (on == window->isFullScreen())
        return;
    if (on) {
        maximizedBefore = window->isMaximized();
        window->showFullScreen();
    } else if (maximizedBefore) {
        window->showMaximized();
    } else {
        window->showNormal();
    }
}

bool FullScreenCommand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::WindowStateChange)
        action->setChecked(window->isFullScreen());
    return QObject::eventFilter(watched, event);
}

} // namespace Lore
