/*
 * Filters one widget's mouse events by two records: the button whose press the widget is handling,
 * and the buttons held back from it meanwhile. Matching releases clear them, and losing focus,
 * window activation or visibility clears both. Where a release was lost, endPressSequence() sends
 * a substitute, which runs through this same filter.
 */
#include "presssequenceguard.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace Lore {

PressSequenceGuard::PressSequenceGuard(QWidget *widget)
    : QObject(widget)
    , widget(widget)
{
    widget->installEventFilter(this);
}

bool PressSequenceGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return filterMouseEvent(static_cast<QMouseEvent *>(event));
    case QEvent::ContextMenu:
        // The menu of a press during a left drag would take the left release.
        if (sequenceButton == Qt::LeftButton || ignoredButtons) {
            // Accepted as well as filtered, since Qt would offer an ignored context menu event to
            // the parent widget.
            event->accept();
            return true;
        }
        return false;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::FocusOut:
        // The substitute release reaches the widget first, then the event itself, which is passed
        // on.
        endPressSequence();
        return false;
    default:
        return false;
    }
}

bool PressSequenceGuard::filterMouseEvent(QMouseEvent *event)
{
    lastMousePosition = event->pos();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Only a held left button shuts others out: a left press during a right drag passes, and
        // sequenceButton stays right.
        if (event->button() != Qt::LeftButton && event->buttons().testFlag(Qt::LeftButton)) {
            ignoredButtons |= event->button();
            return true;
        }
        if (sequenceButton == Qt::NoButton)
            sequenceButton = event->button();
        return false;
    case QEvent::MouseButtonRelease:
        if (ignoredButtons.testFlag(event->button())) {
            ignoredButtons &= ~Qt::MouseButtons(event->button());
            return true;
        }
        if (event->button() == sequenceButton)
            sequenceButton = Qt::NoButton;
        return false;
    default:
        // A move without the button held: its release went elsewhere.
        if (sequenceButton != Qt::NoButton && !event->buttons().testFlag(sequenceButton))
            endPressSequence();
        return false;
    }
}

void PressSequenceGuard::endPressSequence()
{
    ignoredButtons = Qt::NoButton;
    if (sequenceButton == Qt::NoButton)
        return;
    const Qt::MouseButton button = sequenceButton;
    // Cleared before sending, because sendEvent() delivers at once: should the widget hide or lose
    // focus while handling the release, the nested call finds no button and sends no second one.
    sequenceButton = Qt::NoButton;
    QMouseEvent release(QEvent::MouseButtonRelease, lastMousePosition,
                        widget->mapToGlobal(lastMousePosition), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace Lore
