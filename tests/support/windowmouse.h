#ifndef LORE_TEST_WINDOWMOUSE_H
#define LORE_TEST_WINDOWMOUSE_H

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// Mouse actions on a shown window, given at a position inside one of its
// widgets, delivered the way the platform delivers a real mouse: Qt finds the
// widget under the pointer (so whatever lies on top takes the event), keeps
// track of the buttons held, sends a context menu event after a right press
// and hands every event to an open popup menu. Positions are in the
// coordinates of `widget`.
namespace WindowMouse {

inline QWindow *windowOf(const QWidget *widget)
{
    return widget->window()->windowHandle();
}

inline QPoint inWindow(const QWidget *widget, QPoint pos)
{
    return widget->mapTo(widget->window(), pos);
}

inline void press(const QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(windowOf(widget), button, Qt::NoModifier, inWindow(widget, pos));
}

inline void release(const QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(windowOf(widget), button, Qt::NoModifier, inWindow(widget, pos));
}

inline void click(const QWidget *widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(windowOf(widget), button, Qt::NoModifier, inWindow(widget, pos));
}

// A move with whatever buttons the earlier presses left held.
inline void move(const QWidget *widget, QPoint pos)
{
    QTest::mouseMove(windowOf(widget), inWindow(widget, pos));
}

// The popup menu that is open, if any.
inline QWidget *openPopup()
{
    return QApplication::activePopupWidget();
}

// Closes an open popup menu, as the Escape key would.
inline void closePopup()
{
    if (QWidget *popup = openPopup()) {
        popup->close();
        QCoreApplication::processEvents();
    }
}

} // namespace WindowMouse

#endif // LORE_TEST_WINDOWMOUSE_H
