#ifndef LORE_PRESSSEQUENCEGUARD_H
#define LORE_PRESSSEQUENCEGUARD_H

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

namespace Lore {

// Makes every press a widget handles be followed by exactly one release of
// that button, whatever happens in between, so a drag, a pan or a drawing
// stroke always ends:
// - a press of another button while the left one is held (and the context
//   menu it would open) never reaches the widget, nor does its release;
// - a release lost to a menu, another window, a hidden widget or a loss of
//   focus is made up for, at the last position the widget saw, before
//   anything else happens.
class PressSequenceGuard : public QObject
{
    Q_OBJECT

public:
    // Watches `widget`'s events from now on; the widget owns the guard.
    explicit PressSequenceGuard(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True for an event the widget must not see.
    bool filterMouseEvent(QMouseEvent *event);
    // Sends the release of the button whose press the widget is handling.
    void endPressSequence();

    QWidget *widget;
    // The button whose press the widget is handling until its release, and
    // the buttons pressed meanwhile that the widget never sees.
    Qt::MouseButton sequenceButton = Qt::NoButton;
    Qt::MouseButtons ignoredButtons;
    QPoint lastMousePosition;
};

} // namespace Lore

#endif // LORE_PRESSSEQUENCEGUARD_H
