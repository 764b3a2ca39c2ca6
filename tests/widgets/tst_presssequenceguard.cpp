/*
 * Feeds scripted mouse, menu, hide, deactivate and focus events to widgets and compares the log of
 * what arrived with an expected one, to check that a press is followed by one release even when
 * the real release is lost. Scripts and logs are string lists: sendStep turns one script line into
 * an event and sends it at once, the guard may withhold it or add a release, and EventLog's
 * handlers append what gets through. Script lines part x and y with a space, log lines with a
 * comma. One test shows and hides a real window instead of sending a bare hide event.
 */
#include "presssequenceguard.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHideEvent>
#include <QMouseEvent>
#include <QtTest>

using Lore::PressSequenceGuard;

namespace {

// The inverse of buttonNamed for the three buttons the scripts use. Other buttons, and no button,
// are logged as "-".
QString buttonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return QStringLiteral("L");
    case Qt::RightButton:
        return QStringLiteral("R");
    case Qt::MiddleButton:
        return QStringLiteral("M");
    default:
        return QStringLiteral("-");
    }
}

// A letter it doesn't know gives Qt::NoButton just as "-" does, so a typo in a script sends an
// event without a button instead of failing.
Qt::MouseButton buttonNamed(const QString &name)
{
    if (name == QLatin1String("L"))
        return Qt::LeftButton;
    if (name == QLatin1String("R"))
        return Qt::RightButton;
    if (name == QLatin1String("M"))
        return Qt::MiddleButton;
    return Qt::NoButton;
}

// Joins the letters one by one: "LR" gives left and right together. "-" adds nothing, as
// Qt::NoButton is 0.
Qt::MouseButtons buttonsNamed(const QString &names)
{
    Qt::MouseButtons buttons;
    for (const QChar name : names)
        buttons |= buttonNamed(QString(name));
    return buttons;
}

// A widget that writes down the mouse and menu events that reach it, one
// line each: "press L 10,20", "release L 10,20", "move 10,20", "menu".
class EventLog : public QWidget
{
public:
    EventLog() { setMouseTracking(true); }  // as a plot: moves without a button too

    // In order of arrival. The tests compare the whole list, so an extra or a missing event fails
    // them as much as a wrong one.
    QStringList seen;

protected:
    void mousePressEvent(QMouseEvent *event) override { note("press", event); }
    // QWidget's own handler would pass a double click on to mousePressEvent and it would be logged
    // as "press"; a word of its own keeps the two apart.
    void mouseDoubleClickEvent(QMouseEvent *event) override { note("double", event); }
    void mouseReleaseEvent(QMouseEvent *event) override { note("release", event); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        seen << QStringLiteral("move %1,%2").arg(event->pos().x()).arg(event->pos().y());
    }
    void contextMenuEvent(QContextMenuEvent *) override { seen << QStringLiteral("menu"); }

private:
    void note(const char *what, const QMouseEvent *event)
    {
        seen << QStringLiteral("%1 %2 %3,%4")
                    .arg(QLatin1String(what), buttonName(event->button()))
                    .arg(event->pos().x())
                    .arg(event->pos().y());
    }
};

// `held` becomes the event's buttons(), which in Qt is the state after the event: it includes the
// button just pressed and leaves out the one just released.
void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button,
               Qt::MouseButtons held, QPoint at)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent runs the event filters and the handler before it returns and takes no ownership,
    // so an event on the stack will do and the log is up to date after each step.
    QApplication::sendEvent(widget, &event);
}

// Sends one step of a script to `widget`:
//   "press B x y HELD"    a press of button B, HELD the buttons down after it
//   "double B x y HELD"   the same as a double click
//   "release B x y HELD"  a release, HELD the buttons still down
//   "move x y HELD"       a move (HELD "-" for none)
//   "menu", "deactivate", "hide", "focus out"
void sendStep(QWidget *widget, const QString &step)
{
    // "press L 5 6 LR" splits into press, L, 5, 6, LR, so the held buttons are words[4]. `what`
    // refers into this list, which has to outlive it.
    const QStringList words = step.split(QLatin1Char(' '));
    const QString &what = words.first();
    if (what == QLatin1String("menu")) {
        const QPoint at(1, 1);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
    } else if (what == QLatin1String("deactivate")) {
        QEvent event(QEvent::WindowDeactivate);
        QApplication::sendEvent(widget, &event);
    } else if (what == QLatin1String("hide")) {
        // Just the event is sent; the widget's visibility doesn't change.
        // hidingTheWidgetEndsTheSequence covers a real hide().
        QHideEvent event;
        QApplication::sendEvent(widget, &event);
    } else if (step == QLatin1String("focus out")) {
        // The branch compares the whole step, since the split leaves just "focus" in `what`.
        QFocusEvent event(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(widget, &event);
    } else if (what == QLatin1String("move")) {
        // A move names no button of its own, so its held buttons are at words[3], one place
        // earlier than in the other mouse steps.
        sendMouse(widget, QEvent::MouseMove, Qt::NoButton, buttonsNamed(words[3]),
                  QPoint(words[1].toInt(), words[2].toInt()));
    } else {
        // A first word that matched nothing so far is taken for a release, so a step that gets
        // here needs all five words.
        const QEvent::Type type = what == QLatin1String("press")    ? QEvent::MouseButtonPress
                                  : what == QLatin1String("double") ? QEvent::MouseButtonDblClick
                                                                    : QEvent::MouseButtonRelease;
        sendMouse(widget, type, buttonNamed(words[1]), buttonsNamed(words[4]),
                  QPoint(words[2].toInt(), words[3].toInt()));
    }
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows of a test from the slot of the same
// name with _data at its end.
class TestPressSequenceGuard : public QObject
{
    Q_OBJECT

private slots:
    void eachPressEndsInOneRelease_data();
    void eachPressEndsInOneRelease();
    void hidingTheWidgetEndsTheSequence();
    void otherWidgetsAreLeftAlone();
};

void TestPressSequenceGuard::eachPressEndsInOneRelease_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("seen");

    QTest::newRow("press, move, release pass")
        << QStringList{"press L 5 5 L", "move 9 9 L", "release L 9 9 -"}
        << QStringList{"press L 5,5", "move 9,9", "release L 9,9"};
    // The right button's press, menu and release all vanish, while the left drag goes on to its
    // own release.
    QTest::newRow("a right press during a left drag is kept away, with its release and menu")
        << QStringList{"press L 5 5 L", "press R 6 6 LR", "menu", "release R 6 6 L",
                       "move 8 8 L", "release L 8 8 -"}
        << QStringList{"press L 5,5", "move 8,8", "release L 8,8"};
    // The left release ends the sequence with M still down, so the withheld M has to be remembered
    // past that point for its release to be dropped too. The right press after it then starts a
    // new sequence.
    QTest::newRow("the kept button released after the left one")
        << QStringList{"press L 5 5 L", "press M 6 6 LM", "release L 7 7 M",
                       "release M 7 7 -", "press R 3 3 R"}
        << QStringList{"press L 5,5", "release L 7,7", "press R 3,3"};
    QTest::newRow("a double click of another button during a left drag is kept away")
        << QStringList{"press L 5 5 L", "double R 6 6 LR", "release R 6 6 L",
                       "release L 6 6 -"}
        << QStringList{"press L 5,5", "release L 6,6"};
    QTest::newRow("a menu during a left drag is kept away")
        << QStringList{"press L 5 5 L", "menu", "release L 5 5 -"}
        << QStringList{"press L 5,5", "release L 5,5"};
    QTest::newRow("the menu of a right press passes")
        << QStringList{"press R 5 5 R", "menu"} << QStringList{"press R 5,5", "menu"};
    // A move with no button held while R counts as pressed shows that its release was lost. The
    // release is put in ahead of the move, at the move's own position 12,14.
    QTest::newRow("a release lost to a menu is made up for at the next move")
        << QStringList{"press R 5 5 R", "menu", "move 12 14 -"}
        << QStringList{"press R 5,5", "menu", "release R 12,14", "move 12,14"};
    // Deactivation carries no position, so the release takes that of the last mouse event, 8,9.
    QTest::newRow("a release lost to another window is made up for at the last position")
        << QStringList{"press L 5 5 L", "move 8 9 L", "deactivate"}
        << QStringList{"press L 5,5", "move 8,9", "release L 8,9"};
    QTest::newRow("a release lost to a hidden widget")
        << QStringList{"press M 5 5 M", "move 7 5 M", "hide"}
        << QStringList{"press M 5,5", "move 7,5", "release M 7,5"};
    QTest::newRow("a release lost to a loss of focus")
        << QStringList{"press L 5 5 L", "focus out"}
        << QStringList{"press L 5,5", "release L 5,5"};
    // The first sign of loss closes the sequence. The hide, the loss of focus and the move without
    // a button then find no open press.
    QTest::newRow("one release made up, however often the loss is told")
        << QStringList{"press L 5 5 L", "deactivate", "hide", "focus out", "move 6 6 -"}
        << QStringList{"press L 5,5", "release L 5,5", "move 6,6"};
    QTest::newRow("no release made up without a press")
        << QStringList{"move 3 3 -", "deactivate", "hide", "move 4 4 -"}
        << QStringList{"move 3,3", "move 4,4"};
    QTest::newRow("a double click starts a sequence as a press does")
        << QStringList{"double L 5 5 L", "deactivate"}
        << QStringList{"double L 5,5", "release L 5,5"};
    QTest::newRow("a second press of the same button passes, one release ends both")
        << QStringList{"press L 5 5 L", "press L 6 6 L", "release L 6 6 -", "move 7 7 -"}
        << QStringList{"press L 5,5", "press L 6,6", "release L 6,6", "move 7,7"};
    // The release lands at 6,6, not 5,5: the withheld right press still updates the last position.
    // After the made-up release nothing is remembered of R, so its late release passes.
    QTest::newRow("a kept button's release is forgotten with a lost left release")
        << QStringList{"press L 5 5 L", "press R 6 6 LR", "deactivate", "release R 6 6 -"}
        << QStringList{"press L 5,5", "release L 6,6", "release R 6,6"};
}

// Each case is a script of events sent to a widget the guard watches, and the
// events that reach the widget.
void TestPressSequenceGuard::eachPressEndsInOneRelease()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, seen);

    EventLog widget;
    // Nothing else here links the guard to the widget, so its constructor has to arrange to see
    // the widget's events.
    new PressSequenceGuard(&widget);
    for (const QString &step : steps)
        sendStep(&widget, step);
    QCOMPARE(widget.seen, seen);
}

void TestPressSequenceGuard::hidingTheWidgetEndsTheSequence()
{
    EventLog widget;
    new PressSequenceGuard(&widget);
    widget.resize(100, 80);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    sendStep(&widget, QStringLiteral("press L 10 20 L"));
    sendStep(&widget, QStringLiteral("move 30 40 L"));

    // hide() delivers the hide event before it returns, so the made-up release is already logged,
    // at the last move's 30,40.
    widget.hide();
    QCOMPARE(widget.seen, QStringList({"press L 10,20", "move 30,40", "release L 30,40"}));
}

// The guard is installed on a second widget by hand, so it sees events of a widget it wasn't made
// for and has to tell the two apart. On its own widget the right press would be withheld and the
// deactivation would add a left release.
void TestPressSequenceGuard::otherWidgetsAreLeftAlone()
{
    EventLog watched;
    EventLog other;
    auto *guard = new PressSequenceGuard(&watched);
    other.installEventFilter(guard);
    sendStep(&other, QStringLiteral("press L 5 5 L"));
    sendStep(&other, QStringLiteral("press R 6 6 LR"));
    sendStep(&other, QStringLiteral("deactivate"));
    QCOMPARE(other.seen, QStringList({"press L 5,5", "press R 6,6"}));
    QVERIFY(watched.seen.isEmpty());
}

// QTEST_MAIN creates the QApplication that widgets need. The .moc include below is required
// because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPressSequenceGuard)
#include "tst_presssequenceguard.moc"
