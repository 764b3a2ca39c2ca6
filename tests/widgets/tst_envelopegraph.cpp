// The envelope graph as the graph widgets show signals: more points than
// device pixel columns are drawn as each column's lowest-to-highest line,
// exactly where the column's points lie, at device pixel ratios 1, 1.5 and 2;
// fewer points give QCPGraph's own picture, byte for byte.

#include "displaysignalwidget.h"
#include "envelopegraph.h"
#include "sampledsignal.h"

#include "plotpicture.h"
#include "plottedpoints.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using Lore::DisplaySignalWidget;
using Lore::EnvelopeGraph;
using Lore::GraphKind;
using Lore::Signal;

class TestEnvelopeGraph : public QObject
{
    Q_OBJECT

private slots:
    void columnsShowTheirLowestToHighestPoint_data();
    void columnsShowTheirLowestToHighestPoint();
    void fewerPointsThanColumnsAreDrawnAsQCustomPlotDraws_data();
    void fewerPointsThanColumnsAreDrawnAsQCustomPlotDraws();
    void boundVectorsDrawLikeOwnPoints_data();
    void boundVectorsDrawLikeOwnPoints();
    void valuesWrittenInPlaceAreDrawn_data();
    void valuesWrittenInPlaceAreDrawn();
    void unsortedKeysDrawAsTheySort();
    void envelopeRule();
};

namespace {

const QRgb pointColour = qRgb(0, 0, 255);
const QRgb lineColour = qRgb(255, 165, 0);

// `count` samples alternating between +a(x) and -a(x), a growing from 0.2 to
// 0.9 over the period: every column's extremes lie far apart, and differ from
// the next column's.
Signal alternatingRamp(int count)
{
    QVector<double> xs(count);
    QVector<double> ys(count);
    for (int i = 0; i < count; ++i) {
        xs[i] = i;
        const double amplitude = 0.2 + 0.7 * i / count;
        ys[i] = i % 2 == 0 ? amplitude : -amplitude;
    }
    return Signal(xs, ys);
}

struct Span
{
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    int points = 0;
};

// The device pixel an antialiased graph's point at `pixel` falls in: the
// painter is shifted by half a px.
int devicePixelOf(double pixel, double ratio)
{
    return static_cast<int>(std::floor((pixel + 0.5) * ratio));
}

// Each device column's highest and lowest row the graph's points reach there;
// joined points also reach to the point before.
QMap<int, Span> expectedSpans(const QCPGraph *graph, double ratio, bool joined)
{
    QMap<int, Span> spans;
    int previousRow = 0;
    int previousColumn = std::numeric_limits<int>::min();
    const PlottedPoints points = plottedPoints(graph);
    for (int i = 0; i < points.first.size(); ++i) {
        const int column = devicePixelOf(graph->keyAxis()->coordToPixel(points.first[i]), ratio);
        const int row = devicePixelOf(graph->valueAxis()->coordToPixel(points.second[i]), ratio);
        Span &span = spans[column];
        ++span.points;
        span.top = std::min(span.top, row);
        span.bottom = std::max(span.bottom, row);
        if (joined && previousColumn == column - 1) {
            span.top = std::min(span.top, previousRow);
            span.bottom = std::max(span.bottom, previousRow);
        }
        previousRow = row;
        previousColumn = column;
    }
    return spans;
}

// A plot of 470 x 270 px with one graph in the widgets' style: an envelope
// graph, or QCustomPlot's own.
struct GraphPlot
{
    GraphPlot(bool withLines, const QCPRange &keys, const QCPRange &values, bool enveloped = true)
        : graph(enveloped ? new EnvelopeGraph(plot.xAxis, plot.yAxis) : plot.addGraph())
    {
        plot.resize(470, 270);
        plot.setViewport(plot.rect());
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(pointColour),
                                               QBrush(pointColour), 5.0));
        graph->setPen(QPen(QColor(lineColour)));
        graph->setLineStyle(withLines ? QCPGraph::lsLine : QCPGraph::lsNone);
        plot.xAxis->setRange(keys);
        plot.yAxis->setRange(values);
    }

    EnvelopeGraph *envelope() const { return qobject_cast<EnvelopeGraph *>(graph); }

    QCustomPlot plot;
    QCPGraph *graph;
};

// `count` points at 0, 1, ...; a wave whose neighbours differ.
QPair<QVector<double>, QVector<double>> wavePoints(int count)
{
    QVector<double> keys(count);
    QVector<double> values(count);
    for (int i = 0; i < count; ++i) {
        keys[i] = i;
        values[i] = std::sin(0.3 * i) + 0.3 * std::cos(2.1 * i);
    }
    return {keys, values};
}

} // namespace

void TestEnvelopeGraph::columnsShowTheirLowestToHighestPoint_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("withLines");
    for (const double ratio : {1.0, 1.5, 2.0}) {
        for (const bool withLines : {false, true}) {
            const QByteArray name = "ratio " + QByteArray::number(ratio)
                                    + (withLines ? ", lines" : ", points");
            QTest::newRow(name.constData()) << ratio << withLines;
        }
    }
}

void TestEnvelopeGraph::columnsShowTheirLowestToHighestPoint()
{
    QFETCH(double, ratio);
    QFETCH(bool, withLines);
    Signal signal = alternatingRamp(20000);
    DisplaySignalWidget widget(GraphKind::Original, false);
    widget.setData(&signal, false);
    widget.displayWithLines(withLines);
    QCustomPlot *plot = widget.customPlot();
    const QImage picture = plotPicture(*plot, ratio);
    const QCPGraph *graph = plot->graph(plot->graphCount() - 1);
    const QRgb colour = withLines ? lineColour : pointColour;

    // The columns of the base period, clear of the axis rect's edges.
    const int first = devicePixelOf(graph->keyAxis()->coordToPixel(0.0), ratio) + 2;
    const int last = devicePixelOf(graph->keyAxis()->coordToPixel(19999.0), ratio) - 2;
    const QMap<int, Span> spans = expectedSpans(graph, ratio, withLines);
    QVERIFY(last - first > 300 * ratio);
    for (int x = first; x <= last; ++x) {
        const Span span = spans.value(x);
        QVERIFY2(span.points > 2, qPrintable(QStringLiteral("column %1").arg(x)));
        for (int y = span.top; y <= span.bottom; ++y) {
            QVERIFY2(picture.pixel(x, y) == colour,
                     qPrintable(QStringLiteral("(%1, %2) within rows %3 ... %4 is #%5")
                                    .arg(x).arg(y).arg(span.top).arg(span.bottom)
                                    .arg(picture.pixel(x, y), 8, 16, QLatin1Char('0'))));
        }
        for (const int y : {span.top - 1, span.bottom + 1}) {
            QVERIFY2(picture.pixel(x, y) != colour,
                     qPrintable(QStringLiteral("(%1, %2) beyond rows %3 ... %4")
                                    .arg(x).arg(y).arg(span.top).arg(span.bottom)));
        }
    }
}

void TestEnvelopeGraph::fewerPointsThanColumnsAreDrawnAsQCustomPlotDraws_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("withLines");
    // 32 samples at a lesson's zoom; 448 and 700 points, more than the axis
    // has px, but fewer than device pixels at ratio 2.
    const QVector<QPair<int, double>> rows{{32, 1.0}, {32, 1.5}, {32, 2.0}, {448, 2.0},
                                           {700, 2.0}};
    for (const auto &row : rows) {
        for (const bool withLines : {false, true}) {
            const QByteArray name = QByteArray::number(row.first) + " points, ratio "
                                    + QByteArray::number(row.second) + (withLines ? ", lines" : "");
            QTest::newRow(name.constData()) << row.first << row.second << withLines;
        }
    }
}

void TestEnvelopeGraph::fewerPointsThanColumnsAreDrawnAsQCustomPlotDraws()
{
    QFETCH(int, count);
    QFETCH(double, ratio);
    QFETCH(bool, withLines);
    const QPair<QVector<double>, QVector<double>> points = wavePoints(count);
    const auto draw = [&](bool enveloped) {
        GraphPlot plotted(withLines, QCPRange(-0.5, count - 0.5), QCPRange(-1.5, 1.5),
                          enveloped);
        plotted.graph->setData(points.first, points.second, true);
        return plotPicture(plotted.plot, ratio);
    };
    const QImage enveloped = draw(true);
    const QImage reference = draw(false);
    QCOMPARE(enveloped.size(), reference.size());
    QVERIFY(enveloped == reference);
}

void TestEnvelopeGraph::boundVectorsDrawLikeOwnPoints_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("withLines");
    QTest::addColumn<int>("notANumberAt");
    const QVector<double> ratios{1.0, 2.0};
    for (const double ratio : ratios) {
        for (const bool withLines : {false, true}) {
            const QByteArray style =
                ", ratio " + QByteArray::number(ratio) + (withLines ? ", lines" : ", points");
            QTest::newRow(("sparse, all in view" + style).constData())
                << 32 << -0.5 << 31.5 << ratio << withLines << -1;
            // The points beyond either edge are joined to, and the graph
            // must find them in the vectors as in its container.
            QTest::newRow(("sparse, view inside" + style).constData())
                << 4000 << 1234.3 << 1301.7 << ratio << withLines << -1;
            QTest::newRow(("dense" + style).constData())
                << 20000 << -100.0 << 20100.0 << ratio << withLines << -1;
            QTest::newRow(("dense, view inside" + style).constData())
                << 200000 << 50000.5 << 61000.5 << ratio << withLines << -1;
            QTest::newRow(("sparse, a gap" + style).constData())
                << 32 << -0.5 << 31.5 << ratio << withLines << 12;
            QTest::newRow(("dense, a gap" + style).constData())
                << 20000 << -100.0 << 20100.0 << ratio << withLines << 9000;
        }
    }
}

// A graph bound to vectors gives the picture its own points of them give,
// byte for byte, whether it draws an envelope or QCPGraph's picture.
void TestEnvelopeGraph::boundVectorsDrawLikeOwnPoints()
{
    QFETCH(int, count);
    QFETCH(double, lower);
    QFETCH(double, upper);
    const QCPRange view(lower, upper);
    QFETCH(double, ratio);
    QFETCH(bool, withLines);
    QFETCH(int, notANumberAt);
    auto [keys, values] = wavePoints(count);
    if (notANumberAt >= 0)
        values[notANumberAt] = qQNaN();

    GraphPlot own(withLines, view, QCPRange(-1.5, 1.5));
    own.graph->setData(keys, values, true);
    GraphPlot bound(withLines, view, QCPRange(-1.5, 1.5));
    bound.envelope()->plotVectors(&keys, &values);
    QVERIFY(bound.envelope()->plotsVectors());
    const QImage picture = plotPicture(bound.plot, ratio);
    QVERIFY(picture == plotPicture(own.plot, ratio));
    // It copies no more than the points it draws as QCPGraph does.
    QVERIFY(bound.envelope()->data()->size() <= 470 * ratio + 2);
    QCOMPARE(plottedPoints(bound.graph), qMakePair(keys, values));
}

void TestEnvelopeGraph::valuesWrittenInPlaceAreDrawn_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("sparse") << 32;
    QTest::newRow("dense") << 20000;
}

// Values written into the bound vectors show at the next replot, as new
// own points of the same values would.
void TestEnvelopeGraph::valuesWrittenInPlaceAreDrawn()
{
    QFETCH(int, count);
    auto [keys, values] = wavePoints(count);
    const QCPRange view(-0.5, count - 0.5);
    GraphPlot bound(true, view, QCPRange(-1.5, 1.5));
    bound.envelope()->plotVectors(&keys, &values);
    const QImage before = plotPicture(bound.plot, 1.0);

    const double *storage = values.constData();
    for (int i = count / 4; i < count / 2; ++i)
        values[i] = -values[i];
    QCOMPARE(values.constData(), storage);
    bound.envelope()->valuesChanged();
    const QImage after = plotPicture(bound.plot, 1.0);

    GraphPlot own(true, view, QCPRange(-1.5, 1.5));
    own.graph->setData(keys, values, true);
    QVERIFY(after != before);
    QVERIFY(after == plotPicture(own.plot, 1.0));
}

// Periods that overlap (a spacing below the samples' own) give keys that do
// not ascend: the graph draws them sorted, as its own points would be.
void TestEnvelopeGraph::unsortedKeysDrawAsTheySort()
{
    const QVector<double> keys{0.0, 1.0, 2.0, 3.0, 1.5, 2.5, 3.5, 4.5, 3.0, 4.0, 5.0, 6.0};
    const QVector<double> values{1.0, -1.0, 0.5, 0.2, 1.0, -1.0, 0.5, 0.2, 1.0, -1.0, 0.5, 0.2};
    GraphPlot bound(true, QCPRange(-0.5, 6.5), QCPRange(-1.5, 1.5));
    bound.envelope()->plotVectors(&keys, &values);
    GraphPlot own(true, QCPRange(-0.5, 6.5), QCPRange(-1.5, 1.5));
    own.graph->setData(keys, values);

    QVERIFY(!bound.envelope()->plotsVectors());
    QVERIFY(plotPicture(bound.plot, 1.0) == plotPicture(own.plot, 1.0));
}

void TestEnvelopeGraph::envelopeRule()
{
    QVERIFY(!EnvelopeGraph::needsEnvelope(400, 400.0));
    QVERIFY(EnvelopeGraph::needsEnvelope(401, 400.0));
    QVERIFY(!EnvelopeGraph::needsEnvelope(601, 600.0 * 1.5));
    QVERIFY(!EnvelopeGraph::needsEnvelope(10, 0.0));
}

QTEST_MAIN(TestEnvelopeGraph)
#include "tst_envelopegraph.moc"
