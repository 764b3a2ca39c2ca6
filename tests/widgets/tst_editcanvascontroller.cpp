/*
 * Runs an edit canvas controller on an unshown plot through the calls a mouse stroke makes: a
 * point is drawn or erased at a key, the held point is moved, and the stroke ends. After these
 * calls the tests compare the signal's samples, the points in the plot's graph, the undo requests
 * and the update notices, which must agree with one another. A further test covers the scale given
 * to an empty, a filled or a missing signal. Each test function builds its own canvas for each
 * data row, so no state passes between rows.
 */
#include "cursorline.h"
#include "editcanvascontroller.h"
#include "editcanvasgrid.h"
#include "sampledsignal.h"

#include "fuzzycompare.h"

#include <QSignalSpy>
#include <QtTest>
#include <qcustomplot.h>

#include <algorithm>

using Lore::EditCanvasController;
using Lore::Signal;

namespace {

// A plot with one graph that the controller draws onto, as the edit canvas.
struct Canvas
{
    // Takes as many values as keys; two empty vectors give the empty canvas.
    Canvas(const QVector<double> &xs, const QVector<double> &ys)
        : cursorLine(&plot), signal(xs, ys), controller(&plot, &cursorLine)
    {
        // The plot is never shown, so no resize event arrives to set its viewport; without these
        // two lines its layout would not follow the 470 x 270 px.
        plot.setGeometry(0, 0, 470, 270);
        plot.setViewport(plot.rect());
        plot.yAxis->setRange(-1.1, 1.1);
        // Graph 0 has to exist before the samples are plotted, and plottedCount() reads it.
        plot.addGraph();
        controller.show(&signal);
        controller.plotSamples();
        // Connected after the setup calls, so nothing they emit is counted. The lambda runs inside
        // the emit and copies the samples at that moment, which lets a test prove that the undo
        // request comes before the change.
        QObject::connect(&controller, &EditCanvasController::callForSaveEditModeState,
                         [this] { savedStates.append(signal.samples); });
        QObject::connect(&controller, &EditCanvasController::editModeNeedUpdate,
                         [this] { ++updates; });
    }
    // Reads the graph's own container, so it shows what the controller handed to the plot, whether
    // or not a replot has happened.
    int plottedCount() const { return plot.graph(0)->data()->size(); }

    // The order of these members matters: the cursor line and the controller take the plot's
    // address, and the controller is given the signal's, so both must be built before it and
    // outlive it.
    QCustomPlot plot;
    Lore::CursorLine cursorLine;
    Signal signal;
    EditCanvasController controller;
    QList<QMap<double, double>> savedStates;  // the samples as each undo request saw them
    int updates = 0;
};

const QVector<double> zeroToThree{0, 1, 2, 3};
// With zeroToThree as keys each value is its key plus 1. None is 0, so a zero point added by
// joining or erasing can't be mistaken for an original one.
const QVector<double> oneToFour{1, 2, 3, 4};

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once for each
// row that one adds.
class TestEditCanvasController : public QObject
{
    Q_OBJECT

private slots:
    void drawingJoinsThroughZeroPoints_data();
    void drawingJoinsThroughZeroPoints();
    void joiningStopsAtTheLimit_data();
    void joiningStopsAtTheLimit();
    void heldPointTakesTheMovedValue();
    void erasing_data();
    void erasing();
    void endOfStrokeRescalesOnlyOutOfView_data();
    void endOfStrokeRescalesOnlyOutOfView();
    void canvasScale_data();
    void canvasScale();
};

// Keys and values are the whole canvas after 0.5 is drawn at the key. Between the old outermost
// point and the new one the grid is filled with zeros: drawing at 6 beyond 3 adds 4 and 5.
void TestEditCanvasController::drawingJoinsThroughZeroPoints_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<double>("key");
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<int>("undoRequests");

    QTest::newRow("right of the points")
        << zeroToThree << 6.0 << QVector<double>{0, 1, 2, 3, 4, 5, 6}
        << QVector<double>{1, 2, 3, 4, 0, 0, 0.5} << 1;
    // The samples lie in a map, so the new points come first, in ascending order: -2 drawn, -1
    // joined.
    QTest::newRow("left of the points")
        << zeroToThree << -2.0 << QVector<double>{-2, -1, 0, 1, 2, 3}
        << QVector<double>{0.5, 0, 1, 2, 3, 4} << 1;
    QTest::newRow("next to the last") << zeroToThree << 4.0 << QVector<double>{0, 1, 2, 3, 4}
                                      << QVector<double>{1, 2, 3, 4, 0.5} << 1;
    // The value is replaced and the number of points stays four, yet this still asks for an undo
    // step.
    QTest::newRow("over an existing point") << zeroToThree << 1.0 << zeroToThree
                                            << QVector<double>{1, 0.5, 3, 4} << 1;
    // The joining step is the samples' own 0.5, not 1: between 1.5 and 3 lie 2 and 2.5.
    QTest::newRow("spacing 0.5") << QVector<double>{0, 0.5, 1, 1.5} << 3.0
                                 << QVector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3}
                                 << QVector<double>{1, 2, 3, 4, 0, 0, 0.5} << 1;
    // The first point has nothing to join and nothing to undo.
    QTest::newRow("the first point") << QVector<double>{} << 2.0 << QVector<double>{2}
                                     << QVector<double>{0.5} << 0;
}

void TestEditCanvasController::drawingJoinsThroughZeroPoints()
{
    QFETCH(QVector<double>, xs);
    QFETCH(double, key);
    QFETCH(QVector<double>, keys);
    QFETCH(QVector<double>, values);
    QFETCH(int, undoRequests);

    // Cuts the values to the number of keys; the row without points gets none.
    Canvas canvas(xs, oneToFour.mid(0, xs.size()));
    const QMap<double, double> before = canvas.signal.samples;
    canvas.controller.drawPointAt(key, 0.5);

    QCOMPARE(canvas.signal.samples.keyVector(), keys);
    QCOMPARE(canvas.signal.samples.valueVector(), values);
    QCOMPARE(canvas.savedStates.size(), undoRequests);
    // The saved state must equal the samples from before the stroke. The guard keeps first() off
    // an empty list.
    if (undoRequests > 0)
        QCOMPARE(canvas.savedStates.first(), before);
    QCOMPARE(canvas.plottedCount(), keys.size());
    // The release tells of the change, once.
    QCOMPARE(canvas.updates, 0);
    // Drawing alone sent no update; a click without a move is announced here.
    canvas.controller.endStroke(Qt::LeftButton);
    QCOMPARE(canvas.updates, 1);
}

void TestEditCanvasController::joiningStopsAtTheLimit_data()
{
    QTest::addColumn<double>("key");
    QTest::addColumn<bool>("drawn");

    const double last = zeroToThree.last();
    // Were the limit 2, the key would be 3 + 2 + 1 = 6, with 4 and 5 between. One key further
    // needs a third zero point.
    QTest::newRow("the most zero points to the right") << last + Lore::maxJoiningPoints + 1 << true;
    QTest::newRow("one more to the right") << last + Lore::maxJoiningPoints + 2 << false;
    // The same count from the first key, 0: with a limit of 2 the key would be -3, joined through
    // -1 and -2.
    QTest::newRow("the most zero points to the left") << -1.0 - Lore::maxJoiningPoints << true;
    QTest::newRow("one more to the left") << -2.0 - Lore::maxJoiningPoints << false;
}

// A point so far away that more than maxJoiningPoints zero points would join
// it is refused whole: nothing changes, nothing is held.
void TestEditCanvasController::joiningStopsAtTheLimit()
{
    QFETCH(double, key);
    QFETCH(bool, drawn);

    Canvas canvas(zeroToThree, oneToFour);
    canvas.controller.drawPointAt(key, 0.5);
    // Tells whether a point is held: after a refused draw this move must find nothing to change.
    canvas.controller.moveHeldPoint(0.75);

    // The four old points, the zero points up to the limit, and the drawn point itself.
    const int count = drawn ? 4 + Lore::maxJoiningPoints + 1 : 4;
    QCOMPARE(canvas.signal.samples.size(), count);
    QCOMPARE(canvas.plottedCount(), count);
    QCOMPARE(canvas.savedStates.size(), drawn ? 1 : 0);
    QCOMPARE(canvas.signal.samples.contains(key), drawn);
    if (drawn)
        QCOMPARE(canvas.signal.samples.value(key), 0.75);
}

void TestEditCanvasController::heldPointTakesTheMovedValue()
{
    Canvas canvas(zeroToThree, oneToFour);
    // Nothing has been drawn yet, so no point is held: the move is ignored and sends no update.
    canvas.controller.moveHeldPoint(3.0);
    QCOMPARE(canvas.signal.samples.valueVector(), oneToFour);
    QCOMPARE(canvas.updates, 0);

    canvas.controller.drawPointAt(2.0, 0.5);
    canvas.controller.moveHeldPoint(-0.25);
    canvas.controller.moveHeldPoint(0.75);
    QCOMPARE(canvas.signal.samples.valueVector(), QVector<double>({1, 2, 0.75, 4}));
    // The third point of the graph is the one at key 2. The test never plots again itself, so the
    // moves must have written to the graph as well as to the samples.
    QCOMPARE((canvas.plot.graph(0)->data()->constBegin() + 2)->value, 0.75);
    // One for each of the two moves; drawing the point added none.
    QCOMPARE(canvas.updates, 2);
    // One undo step for the whole stroke.
    QCOMPARE(canvas.savedStates.size(), 1);

    // Ending the stroke lets go of the point, so the later move to 1.5 must leave 0.75 in place.
    canvas.controller.endStroke(Qt::LeftButton);
    canvas.controller.moveHeldPoint(1.5);
    QCOMPARE(canvas.signal.samples.value(2.0), 0.75);
}

void TestEditCanvasController::erasing_data()
{
    QTest::addColumn<double>("key");
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<QVector<double>>("values");

    // An outermost point can be removed without leaving a gap in the grid. An inner one stays as a
    // zero, so the keys keep their spacing.
    QTest::newRow("the last point goes") << 3.0 << QVector<double>{0, 1, 2}
                                         << QVector<double>{1, 2, 3};
    QTest::newRow("the first point goes") << 0.0 << QVector<double>{1, 2, 3}
                                          << QVector<double>{2, 3, 4};
    QTest::newRow("an inner point becomes 0") << 2.0 << zeroToThree
                                              << QVector<double>{1, 2, 0, 4};
    // Unlike drawing, erasing at 6 leaves 4 and 5 absent.
    QTest::newRow("beyond the last: one zero point, no joining")
        << 6.0 << QVector<double>{0, 1, 2, 3, 6} << QVector<double>{1, 2, 3, 4, 0};
}

void TestEditCanvasController::erasing()
{
    QFETCH(double, key);
    QFETCH(QVector<double>, keys);
    QFETCH(QVector<double>, values);

    Canvas canvas(zeroToThree, oneToFour);
    canvas.controller.erasePointAt(key);
    QCOMPARE(canvas.signal.samples.keyVector(), keys);
    QCOMPARE(canvas.signal.samples.valueVector(), values);
    // Built anew from the same vectors, since the canvas's samples have changed by now.
    const QMap<double, double> before = Signal(zeroToThree, oneToFour).samples;
    QCOMPARE(canvas.savedStates.size(), 1);
    QCOMPARE(canvas.savedStates.first(), before);
    QCOMPARE(canvas.plottedCount(), keys.size());

    // Erasing holds no point, and an empty canvas has nothing to erase.
    canvas.controller.moveHeldPoint(9.0);
    // A 9 among the values would mean that erasing had left a point held.
    QCOMPARE(canvas.signal.samples.valueVector(), values);
    Canvas empty({}, {});
    empty.controller.erasePointAt(key);
    QVERIFY(empty.signal.samples.isEmpty());
    QCOMPARE(empty.savedStates.size(), 0);
}

void TestEditCanvasController::endOfStrokeRescalesOnlyOutOfView_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<double>("drawn");  // the value the point at key 2 takes
    QTest::addColumn<bool>("rescales");

    // The point at key 2 starts as 0.5, so the other points keep the extremes at 0 and 1, and the
    // drawn value alone decides whether the view of -2 to 2 is left.
    const QVector<double> values{0, 1, 0.5, 0};
    QTest::newRow("inside the view") << zeroToThree << values << 1.8 << false;
    // Lowest 0 and highest 2.5 give a margin of 0.25, so the view becomes -0.25 to 2.75.
    QTest::newRow("above the view") << zeroToThree << values << 2.5 << true;
    QTest::newRow("far above the view") << zeroToThree << values << 12.0 << true;
    // Here the extremes are -3 and 1, the margin is 0.4 and the view becomes -3.4 to 1.4.
    QTest::newRow("below the view") << zeroToThree << values << -3.0 << true;
    // A single point: the extremes are equal and get a fixed margin.
    QTest::newRow("the only point") << QVector<double>{2} << QVector<double>{0.5} << 5.0 << true;
}

void TestEditCanvasController::endOfStrokeRescalesOnlyOutOfView()
{
    QFETCH(QVector<double>, xs);
    QFETCH(QVector<double>, ys);
    QFETCH(double, drawn);
    QFETCH(bool, rescales);

    Canvas canvas(xs, ys);
    // Widens the starting view of -1.1 to 1.1, so the rows start from a known range.
    canvas.controller.applyScale();
    QCOMPARE(canvas.plot.yAxis->range(), QCPRange(-2.0, 2.0));
    canvas.controller.drawPointAt(2.0, 0.5);
    // The value that counts is the one at the release, not the 0.5 first drawn.
    canvas.controller.moveHeldPoint(drawn);
    canvas.controller.endStroke(Qt::LeftButton);

    // The extremes are brought up to date either way.
    const QVector<double> now = canvas.signal.samples.valueVector();
    // Dereferencing needs at least one sample, which each row has.
    const double lowest = *std::min_element(now.cbegin(), now.cend());
    const double highest = *std::max_element(now.cbegin(), now.cend());
    QCOMPARE(canvas.signal.minValue, lowest);
    QCOMPARE(canvas.signal.maxValue, highest);
    if (!rescales) {
        QCOMPARE(canvas.plot.yAxis->range(), QCPRange(-2.0, 2.0));
        return;
    }
    // Every point in view with 10 % room, or a fixed 0.5 when all are equal.
    const double margin = now.size() > 1 ? 0.1 * (highest - lowest) : 0.5;
    // Compared with a tolerance, as the margin may be rounded differently here than in the
    // controller.
    LORE_COMPARE_NEAR(canvas.plot.yAxis->range().lower, lowest - margin, 1e-12);
    LORE_COMPARE_NEAR(canvas.plot.yAxis->range().upper, highest + margin, 1e-12);
}

// The x view reaches 4 beyond the outermost keys: -1.5 and 2.5 give -5.5 to 6.5. An empty canvas
// gets -4 to 4. The y view grows to -2 to 2 unless one end already lies beyond that.
void TestEditCanvasController::canvasScale_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QPointF>("yBefore");  // (lower, upper)
    QTest::addColumn<QPointF>("x");
    QTest::addColumn<QPointF>("y");

    QTest::newRow("empty canvas, a low view") << QVector<double>{} << QPointF(-1.1, 1.1)
                                              << QPointF(-4, 4) << QPointF(-2, 2);
    QTest::newRow("points 0 to 3") << zeroToThree << QPointF(-0.5, 1.5) << QPointF(-4, 7)
                                   << QPointF(-2, 2);
    // The top, 3.3, is above 2, so the whole range stays, even though its bottom of -0.3 is above
    // -2.
    QTest::newRow("a view taller at the top stays") << QVector<double>{-1.5, 2.5}
                                                    << QPointF(-0.3, 3.3) << QPointF(-5.5, 6.5)
                                                    << QPointF(-0.3, 3.3);
    QTest::newRow("a view deeper at the bottom stays") << zeroToThree << QPointF(-2.5, 1.0)
                                                       << QPointF(-4, 7) << QPointF(-2.5, 1.0);
}

void TestEditCanvasController::canvasScale()
{
    QFETCH(QVector<double>, xs);
    QFETCH(QPointF, yBefore);
    QFETCH(QPointF, x);
    QFETCH(QPointF, y);

    Canvas canvas(xs, QVector<double>(xs.size(), 1.0));
    // Set after the canvas is built, whose constructor sets a y range too, and before the scaling,
    // whose result depends on it.
    canvas.plot.yAxis->setRange(yBefore.x(), yBefore.y());
    canvas.controller.applyScale();
    QCOMPARE(canvas.plot.xAxis->range(), QCPRange(x.x(), x.y()));
    QCOMPARE(canvas.plot.yAxis->range(), QCPRange(y.x(), y.y()));

    // Without a signal: the empty canvas's view.
    canvas.controller.show(nullptr);
    // The x range still holds the row's result, so a call that did nothing without a signal would
    // fail the rows with points.
    canvas.controller.applyScale();
    QCOMPARE(canvas.plot.xAxis->range(), QCPRange(-4.0, 4.0));
}

// Creates the application object that a plot widget needs.
QTEST_MAIN(TestEditCanvasController)
#include "tst_editcanvascontroller.moc"
