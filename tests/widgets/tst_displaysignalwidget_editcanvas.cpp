/*
 * Drives the edit canvas with simulated mouse events and checks the samples, undo requests,
 * updates and view ranges that follow. A test builds a Canvas, turns plot coordinates into a whole
 * pixel, then presses, moves or releases there. The widget edits the canvas's own signal through a
 * pointer, while connected lambdas copy the samples at an undo request and count updates. A pixel
 * rarely hits a coordinate exactly, so the expected value is read back from the pixel, before the
 * release wherever that may rescale the view.
 */
#include "displaysignalwidget.h"
#include "sampledsignal.h"

#include "fuzzycompare.h"
#include "graphmouse.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using Lore::DisplaySignalWidget;
using Lore::GraphKind;
using Lore::Signal;
using namespace GraphMouse;

namespace {

// Marks the entry of an expected sample list that holds the clicked value.
const double clicked = std::numeric_limits<double>::quiet_NaN();

// The edit canvas drawing onto a signal of its own, as the main window's edit signal.
struct Canvas
{
    explicit Canvas(const Signal &start) : signal(start), widget(GraphKind::EditCanvas, false)
    {
        // The signal is handed over before the spies are connected, so savedStates and updates
        // start empty whatever setData emits.
        widget.setData(&signal, false);
        spyOnChanges();
    }
    Canvas(const QVector<double> &xs, const QVector<double> &ys) : Canvas(Signal(xs, ys)) {}

    // The lambdas run directly inside the emit, so savedStates holds the samples as they were at
    // that moment. A test comparing the first entry with the samples before the click therefore
    // proves that the undo request comes ahead of the change.
    void spyOnChanges()
    {
        QObject::connect(&widget, &DisplaySignalWidget::callForSaveEditModeState, &widget,
                         [this] { savedStates.append(signal.samples); });
        QObject::connect(&widget, &DisplaySignalWidget::editModeNeedUpdate, &widget,
                         [this] { ++updates; });
    }
    QCustomPlot *plot() const { return widget.customPlot(); }
    QPoint pixel(double key, double value) const { return pixelAt(plot(), key, value); }
    QCPGraph *graph() const { return plot()->graph(0); }

    // Must stay declared before the widget: members are built in this order and destroyed in
    // reverse, so the pointer given to setData stays valid for the widget's whole life.
    Signal signal;
    DisplaySignalWidget widget;
    QList<QMap<double, double>> savedStates;  // the samples as each undo request saw them
    int updates = 0;
};

// Press and release on the same pixel with no move between them, so whatever a click draws cannot
// depend on a move event.
void click(QWidget *plot, QPoint pixel, Qt::MouseButton button)
{
    press(plot, pixel, button);
    release(plot, pixel, button);
}

// Finds the first line item on the plot, or null if there is none. The item still belongs to the
// plot.
QCPItemLine *cursorLineOf(const QCustomPlot *plot)
{
    for (int i = 0; i < plot->itemCount(); ++i) {
        if (auto *line = qobject_cast<QCPItemLine *>(plot->item(i)))
            return line;
    }
    return nullptr;
}

// QMap iterates in ascending key order, so the expected keys must be listed ascending too. A
// failed comparison returns from this helper only; the calling test is marked as failed but runs
// on.
void compareSamples(const QMap<double, double> &actual, const QVector<double> &keys,
                    const QVector<double> &values, double clickedValue)
{
    // Comes first because the loop indexes keys and values by the position in the map.
    QCOMPARE(actual.size(), keys.size());
    int i = 0;
    for (auto sample = actual.cbegin(); sample != actual.cend(); ++sample, ++i) {
        // Keys get a tolerance since steps such as 0.1 have no exact binary form.
        LORE_COMPARE_NEAR(sample.key(), keys[i], 1e-12);
        // The placeholder is found with isnan because NaN does not equal itself. QCOMPARE on
        // doubles is relative, so an expected 0 is matched by an exact 0 only.
        QCOMPARE(sample.value(), std::isnan(values[i]) ? clickedValue : values[i]);
    }
}

} // namespace

// QtTest runs the private slots in declaration order and calls a slot once per row of the _data
// slot that shares its name. The tests build their own widgets, so none depends on another having
// run.
class TestEditCanvas : public QObject
{
    Q_OBJECT

private slots:
    void leftClickJoinsThroughZeroPoints_data();
    void leftClickJoinsThroughZeroPoints();
    void firstPointNeedsNoUndoStep();
    void oddSpacingStillJoins_data();
    void oddSpacingStillJoins();
    void farClickIsIgnored();
    void rightClickErases_data();
    void rightClickErases();
    void dragChangesOnlyTheValue();
    void releaseRescalesOnlyOutOfView_data();
    void releaseRescalesOnlyOutOfView();
    void cursorLineMarksTheGridPosition();
    void middleButtonPansUntilRelease();
    void nothingHappensWithoutASignal();
};

void TestEditCanvas::leftClickJoinsThroughZeroPoints_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<double>("clickKey");
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<QVector<double>>("values");

    const QVector<double> zeroToThree{0, 1, 2, 3};
    // 6.4 goes to the nearest grid position, 6. Between the last sample at 3 and the new one,
    // positions 4 and 5 are filled with 0.
    QTest::newRow("right of the points, 6.4")
        << zeroToThree << 6.4 << QVector<double>{0, 1, 2, 3, 4, 5, 6}
        << QVector<double>{1, 2, 3, 4, 0, 0, clicked};
    QTest::newRow("left of the points, -2.6")
        << zeroToThree << -2.6 << QVector<double>{-3, -2, -1, 0, 1, 2, 3}
        << QVector<double>{clicked, 0, 0, 1, 2, 3, 4};
    QTest::newRow("next to the last") << zeroToThree << 3.6 << QVector<double>{0, 1, 2, 3, 4}
                                      << QVector<double>{1, 2, 3, 4, clicked};
    QTest::newRow("on an existing point") << zeroToThree << 1.3 << zeroToThree
                                          << QVector<double>{1, clicked, 3, 4};
    // The grid runs through the samples, not through whole numbers: 4.1 lands on 4.25, one step
    // after 3.25, so no zero point is needed.
    QTest::newRow("samples at 0.25, 1.25, 2.25, click near 3")
        << QVector<double>{0.25, 1.25, 2.25, 3.25} << 4.1
        << QVector<double>{0.25, 1.25, 2.25, 3.25, 4.25} << QVector<double>{1, 2, 3, 4, clicked};
    QTest::newRow("samples at 0.25, ..., gap to 5.25")
        << QVector<double>{0.25, 1.25, 2.25, 3.25} << 5.1
        << QVector<double>{0.25, 1.25, 2.25, 3.25, 4.25, 5.25}
        << QVector<double>{1, 2, 3, 4, 0, clicked};
    QTest::newRow("spacing 0.1, gap to 0.6")
        << QVector<double>{0, 0.1, 0.2, 0.3} << 0.61 << QVector<double>{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}
        << QVector<double>{1, 2, 3, 4, 0, 0, clicked};
}

void TestEditCanvas::leftClickJoinsThroughZeroPoints()
{
    QFETCH(QVector<double>, xs);
    QFETCH(double, clickKey);
    QFETCH(QVector<double>, keys);
    QFETCH(QVector<double>, values);

    Canvas canvas(xs, {1, 2, 3, 4});
    const QMap<double, double> before = canvas.signal.samples;
    const QPoint at = canvas.pixel(clickKey, 1.5);
    // Taken from the pixel before the click, since the pixel only approximates 1.5 and the release
    // may change the axis range.
    const double value = valueAt(canvas.plot(), at);

    click(canvas.plot(), at, Qt::LeftButton);

    compareSamples(canvas.signal.samples, keys, values, value);
    QCOMPARE(canvas.savedStates.size(), 1);
    QCOMPARE(canvas.savedStates.first(), before);
    // Press and release together give one update. The drag test counts one after a press and a
    // first move, so it is the moves and the release that report, not the press.
    QCOMPARE(canvas.updates, 1);
    QCOMPARE(canvas.graph()->data()->size(), keys.size());
    // The release brings the extremes up to date for the spectrum.
    QCOMPARE(canvas.signal.maxValue, std::max(4.0, value));
    QCOMPARE(canvas.signal.minValue, values.contains(0.0) ? 0.0 : std::min(1.0, value));
}

void TestEditCanvas::firstPointNeedsNoUndoStep()
{
    Canvas canvas(Signal(QVector<double>{}, QVector<double>{}));
    compareSamples(canvas.signal.samples, {}, {}, 0.0);
    QCOMPARE(canvas.plot()->xAxis->range(), QCPRange(-4.0, 4.0));

    // With no samples to take a spacing from, the grid has unit steps, so 1.4 becomes key 1.
    const QPoint at = canvas.pixel(1.4, 0.8);
    click(canvas.plot(), at, Qt::LeftButton);
    compareSamples(canvas.signal.samples, {1.0}, {clicked}, valueAt(canvas.plot(), at));
    QCOMPARE(canvas.savedStates.size(), 0);
    QCOMPARE(canvas.updates, 1);

    // The second point joins the first one and is an undo step.
    click(canvas.plot(), canvas.pixel(-1.0, 0.5), Qt::LeftButton);
    // The click at -1 leaves one free position before the sample at 1, so the keys are now -1, 0
    // and 1, with 0 as the joining zero point.
    QCOMPARE(canvas.signal.samples.size(), 3);
    QCOMPARE(canvas.signal.samples.value(0.0), 0.0);
    QCOMPARE(canvas.savedStates.size(), 1);
}

void TestEditCanvas::oddSpacingStillJoins_data()
{
    QTest::addColumn<QVector<double>>("xs");

    // A repeated x gives spacing 0, x in falling order a negative one; both
    // draw on a grid of unit steps or of the spacing's size.
    QTest::newRow("spacing 0") << QVector<double>{0, 0, 1};
    QTest::newRow("spacing -1") << QVector<double>{1, 0};
}

void TestEditCanvas::oddSpacingStillJoins()
{
    QFETCH(QVector<double>, xs);

    // All values are 1, so the expected list does not depend on which of two samples at x = 0 is
    // kept, or on how falling x are reordered.
    Canvas canvas(xs, QVector<double>(xs.size(), 1.0));
    QCOMPARE(canvas.signal.samples.keys(), QList<double>({0, 1}));
    const QPoint at = canvas.pixel(3.8, 0.5);
    click(canvas.plot(), at, Qt::LeftButton);
    compareSamples(canvas.signal.samples, {0, 1, 2, 3, 4}, {1, 1, 0, 0, clicked},
                   valueAt(canvas.plot(), at));
}

void TestEditCanvas::farClickIsIgnored()
{
    Canvas canvas({0, 1, 2, 3}, {1, 2, 3, 4});
    QCustomPlot *plot = canvas.plot();
    plot->xAxis->setRange(-100.0, 10000.0);  // zoomed far out
    plot->replot();

    // About 5000 zero points would be needed: the click is ignored.
    QPoint far = canvas.pixel(5000.0, 1.0);
    // Checks the key the pixel really stands for, because at this zoom a single pixel spans
    // several grid steps.
    QVERIFY(keyAt(plot, far) - 3.0 > 4097.0);
    press(plot, far, Qt::LeftButton);
    // Moving on with the button held shows that a refused press grabs no point either.
    move(plot, far - QPoint(0, 20), Qt::LeftButton);
    release(plot, far - QPoint(0, 20), Qt::LeftButton);
    QCOMPARE(canvas.signal.samples.size(), 4);
    QCOMPARE(canvas.savedStates.size(), 0);
    QCOMPARE(canvas.graph()->data()->size(), 4);

    // A click that needs fewer than 4096 works as usual.
    const QPoint near = canvas.pixel(4000.0, 1.0);
    const double key = std::round(keyAt(plot, near));
    QVERIFY(key - 3.0 - 1.0 <= 4096.0);
    click(plot, near, Qt::LeftButton);
    // A click landing on 4000 would need 4000 - 3 - 1 = 3996 zero points, and keys 0 to 4000 then
    // make 4001 samples.
    QCOMPARE(canvas.signal.samples.size(), int(key) + 1);
    QCOMPARE(canvas.signal.samples.lastKey(), key);
    QCOMPARE(canvas.savedStates.size(), 1);
}

void TestEditCanvas::rightClickErases_data()
{
    QTest::addColumn<double>("clickKey");
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<QVector<double>>("values");

    QTest::newRow("last point goes") << 3.2 << QVector<double>{0, 1, 2} << QVector<double>{1, 2, 3};
    QTest::newRow("first point goes") << -0.3 << QVector<double>{1, 2, 3} << QVector<double>{2, 3, 4};
    QTest::newRow("inner point becomes 0") << 1.9 << QVector<double>{0, 1, 2, 3}
                                           << QVector<double>{1, 2, 0, 4};
    // Unlike a left click, this does not fill the gap: 5.8 sets a zero at 6, while 4 and 5 stay
    // without samples.
    QTest::newRow("beyond the last: one zero point") << 5.8 << QVector<double>{0, 1, 2, 3, 6}
                                                     << QVector<double>{1, 2, 3, 4, 0};
}

void TestEditCanvas::rightClickErases()
{
    QFETCH(double, clickKey);
    QFETCH(QVector<double>, keys);
    QFETCH(QVector<double>, values);

    Canvas canvas({0, 1, 2, 3}, {1, 2, 3, 4});
    const QMap<double, double> before = canvas.signal.samples;
    const QPoint at = canvas.pixel(clickKey, 3.0);
    press(canvas.plot(), at, Qt::RightButton);
    move(canvas.plot(), at - QPoint(0, 30), Qt::RightButton);  // nothing is grabbed
    release(canvas.plot(), at - QPoint(0, 30), Qt::RightButton);

    compareSamples(canvas.signal.samples, keys, values, 0.0);
    QCOMPARE(canvas.savedStates.size(), 1);
    QCOMPARE(canvas.savedStates.first(), before);
    QCOMPARE(canvas.updates, 1);
    QCOMPARE(canvas.graph()->data()->size(), keys.size());
}

void TestEditCanvas::dragChangesOnlyTheValue()
{
    Canvas canvas({0, 1, 2, 3}, {1, 2, 3, 4});
    QCustomPlot *plot = canvas.plot();
    const QCPRange view = plot->xAxis->range();
    const QPoint from = canvas.pixel(2.0, 0.5);

    press(plot, from, Qt::LeftButton);
    // The sideways part of the moves must have no effect: the point grabbed at key 2 keeps its key
    // and only the height sets its value. Pixel y grows downwards, so the second move ends lower
    // than the press.
    move(plot, from + QPoint(70, -15), Qt::LeftButton);
    QCOMPARE(canvas.updates, 1);
    const QPoint to = from + QPoint(-90, 25);
    move(plot, to, Qt::LeftButton);
    QCOMPARE(canvas.updates, 2);
    // Read before the release, which may rescale the view.
    const double drawn = valueAt(plot, to);
    release(plot, to, Qt::LeftButton);

    compareSamples(canvas.signal.samples, {0, 1, 2, 3}, {1, 2, clicked, 4}, drawn);
    QCOMPARE(canvas.updates, 3);
    // The whole drag is a single undo step, however many moves it has.
    QCOMPARE(canvas.savedStates.size(), 1);
    QCOMPARE(plot->xAxis->range(), view);
}

void TestEditCanvas::releaseRescalesOnlyOutOfView_data()
{
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("target"); // where the point at key 2 is dragged to
    QTest::addColumn<bool>("rescales");

    const QVector<double> four{0, 1, 2, 3};
    const QVector<double> values{0, 1, 0.5, 0};
    QTest::newRow("released inside the view") << four << values << 1.8 << false;
    QTest::newRow("released above the view") << four << values << 2.5 << true;
    QTest::newRow("released far above the view") << four << values << 12.0 << true;
    QTest::newRow("released below the view") << four << values << -3.0 << true;
    // A single point: the extremes are equal and get a fixed margin.
    QTest::newRow("the only point, above the view") << QVector<double>{2} << QVector<double>{0.5}
                                                     << 5.0 << true;
}

void TestEditCanvas::releaseRescalesOnlyOutOfView()
{
    QFETCH(QVector<double>, keys);
    QFETCH(QVector<double>, values);
    QFETCH(double, target);
    QFETCH(bool, rescales);

    Canvas canvas(keys, values);
    QCustomPlot *plot = canvas.plot();
    QCOMPARE(plot->yAxis->range(), QCPRange(-2.0, 2.0));

    const QPoint from = canvas.pixel(2.0, 0.5);
    const QPoint to = canvas.pixel(2.0, target);
    const double drawn = valueAt(plot, to);
    // Guards the row itself: after rounding to a pixel, the target must still lie on the intended
    // side of the view's edge.
    QCOMPARE(drawn < -2.0 || drawn > 2.0, rescales);
    press(plot, from, Qt::LeftButton);
    move(plot, to, Qt::LeftButton);
    // Released back inside the view: the point stays where the last move put it.
    release(plot, from, Qt::LeftButton);
    QCOMPARE(canvas.signal.samples.value(2.0), drawn);

    if (!rescales) {
        QCOMPARE(plot->yAxis->range(), QCPRange(-2.0, 2.0));
        return;
    }
    // Every point in view, the one just drawn included, with 10 % room (a
    // fixed 0.5 when all values are equal).
    QVector<double> now = canvas.signal.samples.values().toVector();
    const double lowest = *std::min_element(now.cbegin(), now.cend());
    const double highest = *std::max_element(now.cbegin(), now.cend());
    QCOMPARE(canvas.signal.minValue, lowest);
    QCOMPARE(canvas.signal.maxValue, highest);
    // Dragging to 2.5 gives values from 0 to 2.5, a margin of 0.25 and a view of -0.25 to 2.75.
    // The lone point at 5 gets 4.5 to 5.5. The size can stand for "all equal" because the
    // four-point rows keep both a 0 and a 1.
    const double margin = now.size() > 1 ? 0.1 * (highest - lowest) : 0.5;
    LORE_COMPARE_NEAR(plot->yAxis->range().lower, lowest - margin, 1e-12);
    LORE_COMPARE_NEAR(plot->yAxis->range().upper, highest + margin, 1e-12);
}

void TestEditCanvas::cursorLineMarksTheGridPosition()
{
    Canvas canvas({0, 0.5, 1, 1.5}, {1, 2, 3, 4});
    QSignalSpy readOut(&canvas.widget, &DisplaySignalWidget::displayValueStatusBar);
    QSignalSpy frequency(&canvas.widget, &DisplaySignalWidget::needFrequencyUpdate);

    // The spacing is 0.5, so 2.8 is 5.6 steps from 0 and rounds to 6 steps, which is 3.0. The line
    // may thus stand beyond the last sample at 1.5.
    move(canvas.plot(), canvas.pixel(2.8, 0.0));
    QCPItemLine *line = cursorLineOf(canvas.plot());
    QVERIFY(line->visible());
    QCOMPARE(line->start->coords().x(), 3.0);
    QCOMPARE(line->end->coords().x(), 3.0);
    QCOMPARE(readOut.count(), 0);
    QCOMPARE(frequency.count(), 0);
    QCOMPARE(canvas.updates, 0);

    QSignalSpy left(&canvas.widget, &DisplaySignalWidget::mouseLeave);
    QEvent leave(QEvent::Leave);
    // sendEvent delivers before it returns, so the count can be checked at once, and it leaves the
    // event on the stack to the caller.
    QApplication::sendEvent(&canvas.widget, &leave);
    QCOMPARE(left.count(), 1);
    // The same item is asked again, so leaving must hide the line and not delete it.
    QVERIFY(!line->visible());
}

void TestEditCanvas::middleButtonPansUntilRelease()
{
    Canvas canvas({0, 1, 2, 3}, {1, 2, 3, 4});
    QCustomPlot *plot = canvas.plot();
    const QMap<double, double> before = canvas.signal.samples;
    const QCPRange view = plot->xAxis->range();
    const QPoint from = plotCentre(plot);

    press(plot, from, Qt::MiddleButton);
    move(plot, from + QPoint(-30, 0), Qt::MiddleButton);
    move(plot, from + QPoint(-60, 0), Qt::MiddleButton);
    const double panned = plot->xAxis->range().lower - view.lower;
    // The shift is measured from the press: the moves to -30 and -60 make 60 pixels, not 90.
    // Dragging left raises the lower bound.
    LORE_COMPARE_NEAR(panned, 60.0 * view.size() / plot->axisRect()->width(), 1e-9);
    release(plot, from + QPoint(-60, 0), Qt::MiddleButton);

    QCOMPARE(canvas.signal.samples, before);
    QCOMPARE(canvas.savedStates.size(), 0);
    QCOMPARE(canvas.updates, 0);
    // Range dragging has to be off again after the release, or the left drag below would pan the
    // view as well as draw.
    QVERIFY(!plot->interactions().testFlag(QCP::iRangeDrag));

    // The left button draws again; it does not pan.
    const QCPRange afterPan = plot->xAxis->range();
    const QPoint drawAt = canvas.pixel(1.0, 2.5);
    press(plot, drawAt, Qt::LeftButton);
    move(plot, drawAt + QPoint(80, 0), Qt::LeftButton);
    release(plot, drawAt + QPoint(80, 0), Qt::LeftButton);
    QCOMPARE(plot->xAxis->range(), afterPan);
    QCOMPARE(canvas.signal.samples.size(), 4);
}

void TestEditCanvas::nothingHappensWithoutASignal()
{
    DisplaySignalWidget canvas(GraphKind::EditCanvas, false);
    QSignalSpy save(&canvas, &DisplaySignalWidget::callForSaveEditModeState);
    QSignalSpy update(&canvas, &DisplaySignalWidget::editModeNeedUpdate);
    QCustomPlot *plot = canvas.customPlot();
    const QPoint centre = plotCentre(plot);
    click(plot, centre, Qt::LeftButton);
    click(plot, centre, Qt::RightButton);
    move(plot, centre + QPoint(5, 5));
    QCOMPARE(save.count(), 0);
    QCOMPARE(update.count(), 0);
    // Without a signal the clicks must not even create a graph.
    QCOMPARE(plot->graphCount(), 0);

    // An empty signal: a right click has nothing to erase.
    Signal empty;
    canvas.setData(&empty, false);
    click(plot, centre, Qt::RightButton);
    QCOMPARE(save.count(), 0);
    QVERIFY(empty.samples.isEmpty());
}

QTEST_MAIN(TestEditCanvas)
#include "tst_displaysignalwidget_editcanvas.moc"
