/*
 * Drags points of a plotted spectrum with simulated mouse events and checks the samples, the drawn
 * graph and the signals sent. DraggedGraph wires a real QCustomPlot to the drag object: a mouse
 * event makes the plot emit its own signal, which runs press, move or release of the drag, which
 * changes the signal and the graph. Expected values are worked out from pixels on the same plot,
 * so the plot must be laid out before positions are asked for.
 */
#include "cursorline.h"
#include "graphpoints.h"
#include "sampledsignal.h"
#include "spectrumpointdrag.h"

#include "graphmouse.h"

#include <QSignalSpy>
#include <QtTest>

using Lore::GraphKind;
using Lore::Signal;
using Lore::SpectrumPointDrag;
using namespace GraphMouse;

// Lets a GraphKind be kept in a QVariant, which the test's data column and QFETCH need.
Q_DECLARE_METATYPE(Lore::GraphKind)

namespace {

// Symmetric as a magnitude spectrum of eight samples is: sample k equals sample 8 - k, for
// instance 0.8 at 3 and 5.
const QVector<double> spectrum{4.0, 1.0, 0.5, 0.8, 0.3, 0.8, 0.5, 1.0};
// Values that stay in range when pulled down by 30 pixels.
const QVector<double> magnitudes{4.0, 2.0, 2.5, 1.8, 1.5, 1.8, 2.5, 2.0};
// Antisymmetric: sample 8 - k is the negative of sample k, for instance -1.0 at 2 and 1.0 at 6.
const QVector<double> phases{0.0, 1.0, -1.0, 0.5, 1.5, -0.5, 1.0, -1.0};

// A plot showing eight samples at 0 ... 7, whose mouse events reach the
// drag as the graph widget passes them on.
struct DraggedGraph
{
    DraggedGraph(GraphKind kind, const QVector<double> &values)
        : cursorLine(&plot)
        , signal({0, 1, 2, 3, 4, 5, 6, 7}, values)
        , drag(kind, &plot, &cursorLine)
    {
        plot.setGeometry(0, 0, 470, 270);
        // The widget is never shown, so the viewport that QCustomPlot takes from a resize event is
        // set by hand. replot() below then lays out the axes that pixel positions depend on.
        plot.setViewport(plot.rect());
        plot.setMouseTracking(true);
        // Panning is on from the start, so a test can see a grab switch it off and the release
        // bring it back.
        plot.setInteractions(QCP::iRangeDrag);
        Lore::setGraphPoints(plot.addGraph(), signal.keys, signal.values);
        plot.xAxis->setRange(-0.7, 7.7);
        plot.yAxis->setRange(-4.0, 5.0);
        plot.replot();
        drag.show(&signal);
        QObject::connect(&plot, &QCustomPlot::mousePress, &drag, &SpectrumPointDrag::press);
        QObject::connect(&plot, &QCustomPlot::mouseMove, &drag, &SpectrumPointDrag::move);
        QObject::connect(&plot, &QCustomPlot::mouseRelease, &drag, &SpectrumPointDrag::release);
    }
    // Uses the sample's current value, so the pixel moves along with a drag; take it before the
    // press.
    QPoint pointPixel(int index) const { return pixelAt(&plot, index, signal.values[index]); }

    // The order matters: cursorLine and drag are built with a pointer to plot, and drag is also
    // shown signal. Being declared last, drag is destroyed first.
    QCustomPlot plot;
    Lore::CursorLine cursorLine;
    Signal signal;
    SpectrumPointDrag drag;
};

} // namespace

class TestSpectrumPointDrag : public QObject
{
    Q_OBJECT

private slots:
    void onlyALeftPressOnASpectrumPointGrabs_data();
    void onlyALeftPressOnASpectrumPointGrabs();
    void dragChangesTheSampleAndItsMirror_data();
    void dragChangesTheSampleAndItsMirror();
    void hoverNeedsNoGrab();
};

// The offset (3, -4) is 5 pixels long and still grabs; 40 pixels above the point doesn't. The last
// two rows hit the point exactly and fail through the button and the kind of graph.
void TestSpectrumPointDrag::onlyALeftPressOnASpectrumPointGrabs_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<bool>("rightButton");
    QTest::addColumn<QPoint>("offset");  // from point 3, in pixels
    QTest::addColumn<bool>("grabs");

    QTest::newRow("magnitude point") << GraphKind::Magnitude << false << QPoint() << true;
    QTest::newRow("phase point, 5 px off") << GraphKind::Phase << false << QPoint(3, -4)
                                           << true;
    QTest::newRow("beside the point") << GraphKind::Magnitude << false << QPoint(0, -40)
                                      << false;
    QTest::newRow("right button") << GraphKind::Magnitude << true << QPoint() << false;
    QTest::newRow("time-domain graph") << GraphKind::Original << false << QPoint()
                                       << false;
}

// While a point is held the plot does not pan (and the graph widget relays
// no move to its partner); the release ends the grab.
void TestSpectrumPointDrag::onlyALeftPressOnASpectrumPointGrabs()
{
    QFETCH(GraphKind, kind);
    QFETCH(bool, rightButton);
    const Qt::MouseButton button = rightButton ? Qt::RightButton : Qt::LeftButton;
    QFETCH(QPoint, offset);
    QFETCH(bool, grabs);

    DraggedGraph graph(kind, spectrum);
    const QPoint at = graph.pointPixel(3) + offset;
    press(&graph.plot, at, button);
    QCOMPARE(graph.drag.isDragging(), grabs);
    QCOMPARE(graph.plot.interactions().testFlag(QCP::iRangeDrag), !grabs);
    release(&graph.plot, at, button);
    // Also reached when nothing was grabbed: such a release must leave panning on.
    QVERIFY(!graph.drag.isDragging());
    QVERIFY(graph.plot.interactions().testFlag(QCP::iRangeDrag));
}

// The mirror of sample k among N = 8 is 8 - k: 2 pairs with 6, 4 with itself, and 0 would need 8,
// past the last sample. A phase changes sign in its mirror. mirrorSign is unused where mirror is
// -1.
void TestSpectrumPointDrag::dragChangesTheSampleAndItsMirror_data()
{
    QTest::addColumn<GraphKind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("mirror");     // -1: none
    QTest::addColumn<double>("mirrorSign");

    QTest::newRow("magnitude 2, mirror 6") << GraphKind::Magnitude << 2 << 6 << 1.0;
    QTest::newRow("phase 2, mirror 6 negated") << GraphKind::Phase << 2 << 6 << -1.0;
    QTest::newRow("magnitude 4, its own mirror") << GraphKind::Magnitude << 4 << -1 << 1.0;
    QTest::newRow("phase 4, its own mirror") << GraphKind::Phase << 4 << -1 << 1.0;
    QTest::newRow("phase 0, no mirror") << GraphKind::Phase << 0 << -1 << 1.0;
}

// Two moves of one grab: one undo request, before the first change, and a
// change told of after each move.
void TestSpectrumPointDrag::dragChangesTheSampleAndItsMirror()
{
    QFETCH(GraphKind, kind);
    QFETCH(int, index);
    QFETCH(int, mirror);
    QFETCH(double, mirrorSign);

    const QVector<double> &values = kind == GraphKind::Phase ? phases : magnitudes;
    DraggedGraph graph(kind, values);
    // Stores the samples as they are at each request. Comparing it with a single copy of the start
    // values checks both that there was one request and that it came before the first change.
    QList<QVector<double>> atUndoRequest;
    QObject::connect(&graph.drag, &SpectrumPointDrag::callForSaveState,
                     [&] { atUndoRequest.append(graph.signal.samples.valueVector()); });
    QSignalSpy changes(&graph.drag, &SpectrumPointDrag::needUpdateFiltered);
    QSignalSpy readOut(&graph.drag, &SpectrumPointDrag::displayValueStatusBar);

    const QPoint from = graph.pointPixel(index);
    // The 15 pixels sideways must not matter: the drag keeps to the sample it grabbed and takes
    // just the height.
    const QPoint to = from + QPoint(15, 30);
    press(&graph.plot, from);
    move(&graph.plot, from + QPoint(0, 10), Qt::LeftButton);
    move(&graph.plot, to, Qt::LeftButton);
    release(&graph.plot, to);

    QCOMPARE(atUndoRequest, QList<QVector<double>>{values});
    QCOMPARE(changes.count(), 2);
    QCOMPARE(readOut.count(), 2);
    QCOMPARE(readOut.last().at(1).toInt(), index);
    const double dragged = valueAt(&graph.plot, to);
    QVector<double> expected = values;
    expected[index] = dragged;
    if (mirror >= 0)
        expected[mirror] = mirrorSign * dragged;
    QCOMPARE(graph.signal.samples.valueVector(), expected);
    // The plot holds its own copy of the points, so the graph has to follow the signal.
    QCOMPARE(Lore::graphValues(graph.plot.graph(0)), expected);
}

void TestSpectrumPointDrag::hoverNeedsNoGrab()
{
    DraggedGraph graph(GraphKind::Filtered, spectrum);
    QSignalSpy frequency(&graph.drag, &SpectrumPointDrag::needFrequencyUpdate);
    QSignalSpy readOut(&graph.drag, &SpectrumPointDrag::displayValueStatusBar);
    // 5.3 is nearest to sample 5, and -3.0 is far below its value of 0.8: hovering goes by x alone
    // and reports the sample's value, not the mouse's height.
    move(&graph.plot, pixelAt(&graph.plot, 5.3, -3.0));

    QCOMPARE(frequency.count(), 1);
    QCOMPARE(frequency.first().at(0).toInt(), 5);
    QCOMPARE(frequency.first().at(1).toDouble(), spectrum[5]);
    QCOMPARE(readOut.count(), 1);
    QCOMPARE(readOut.first().at(0).toDouble(), 5.0);
    QVERIFY(!graph.drag.isDragging());

    // Without a signal the mouse is ignored.
    graph.drag.show(nullptr);
    move(&graph.plot, pixelAt(&graph.plot, 2.0, 0.0));
    press(&graph.plot, graph.pointPixel(2));
    // Still the one from the first move.
    QCOMPARE(frequency.count(), 1);
    QVERIFY(!graph.drag.isDragging());
}

QTEST_MAIN(TestSpectrumPointDrag)
#include "tst_spectrumpointdrag.moc"
