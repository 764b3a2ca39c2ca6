// The stamped scatter graph against QCustomPlot's own QCPGraph, both drawn in
// a plot of a graph widget's size with the graph widgets' point style: the
// same pictures, byte for byte, at the sizes a lesson uses and in exports; at
// thousands of points the same picture up to the stamps' quantized positions,
// at device pixel ratios 1, 1.5 and 2.
//
// With the environment variable WAVELORE_WRITE_STAMP_PICTURES set to a folder,
// every compared pair is written there as PNG files to look at.

#include "stampedscattergraph.h"

#include "plotpicture.h"

#include <QDir>
#include <QImage>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

using Lore::StampedScatterGraph;

Q_DECLARE_METATYPE(QCPRange)

class TestStampedScatterGraph : public QObject
{
    Q_OBJECT

private slots:
    void fewPointsAreDrawnAsQCustomPlotDraws_data();
    void fewPointsAreDrawnAsQCustomPlotDraws();
    void crowdedPointsStayCloseToQCustomPlotsDrawing_data();
    void crowdedPointsStayCloseToQCustomPlotsDrawing();
    void unstampedDrawingIsQCustomPlots_data();
    void unstampedDrawingIsQCustomPlots();
    void crowdingRule();
};

namespace {

const QSize plotSize(470, 270); // px, a graph widget's plot
constexpr double pointSize = 5.0; // px, the graph widgets' circle diameter

// `periods` copies of one period of `count` samples at x = 0 ... count - 1,
// noisy like a measured signal, from period -periods/2 on.
void periodicSignal(int count, int periods, QVector<double> &keys, QVector<double> &values)
{
    std::mt19937_64 generator(static_cast<unsigned>(count));
    std::uniform_real_distribution<double> noise(-0.5, 0.5);
    QVector<double> period(count);
    for (int i = 0; i < count; ++i)
        period[i] = std::cos(6.283185307179586 * 3.0 * i / count) + noise(generator);
    keys.clear();
    values.clear();
    for (int block = -(periods / 2); block < periods - periods / 2; ++block) {
        for (int i = 0; i < count; ++i) {
            keys.append(double(block) * count + i);
            values.append(period[i]);
        }
    }
}

// A plot with one graph of the given kind, drawn as the graph widgets draw
// their signals.
struct Plot
{
    QCustomPlot plot;
    QCPGraph *graph;

    Plot(bool stamped, const QVector<double> &keys, const QVector<double> &values,
         const QCPRange &keyRange, bool withLines)
    {
        plot.resize(plotSize);
        plot.setViewport(plot.rect());
        graph = stamped ? new StampedScatterGraph(plot.xAxis, plot.yAxis) : plot.addGraph();
        graph->setData(keys, values, true);
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::blue),
                                               QBrush(Qt::blue), pointSize));
        graph->setLineStyle(withLines ? QCPGraph::lsLine : QCPGraph::lsNone);
        graph->setPen(QPen(QColor(255, 165, 0)));
        plot.xAxis->setRange(keyRange);
        plot.yAxis->setRange(-1.8, 1.8);
    }

    QImage picture()
    {
        plot.replot();
        return plot.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The plot as on a screen of `ratio` device pixels per px.
    QImage picture(double ratio)
    {
        return ratio == 1.0 ? picture() : plotPicture(plot, ratio);
    }
};

struct Difference
{
    int largest = 0;     // largest difference of one channel, 0 ... 255
    int pixels = 0;      // pixels with any difference
    double share = 0.0;  // their share of all pixels
    QPoint first{-1, -1};
};

Difference compare(const QImage &actual, const QImage &expected)
{
    Difference difference;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            if (a == e)
                continue;
            if (difference.pixels++ == 0)
                difference.first = QPoint(x, y);
            const int channels[] = {std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                                    std::abs(qBlue(a) - qBlue(e)), std::abs(qAlpha(a) - qAlpha(e))};
            difference.largest = std::max(difference.largest,
                                          *std::max_element(std::begin(channels), std::end(channels)));
        }
    }
    difference.share = double(difference.pixels) / (actual.width() * actual.height());
    return difference;
}

QString describe(const Difference &difference)
{
    return QStringLiteral("%1 pixels differ (%2 %), by up to %3, the first at (%4, %5)")
        .arg(difference.pixels)
        .arg(100.0 * difference.share, 0, 'f', 3)
        .arg(difference.largest)
        .arg(difference.first.x())
        .arg(difference.first.y());
}

void keepForViewing(const QString &name, const QImage &stamped, const QImage &reference)
{
    const QString folder = qEnvironmentVariable("WAVELORE_WRITE_STAMP_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    stamped.save(QDir(folder).filePath(name + QStringLiteral("-stamped.png")));
    reference.save(QDir(folder).filePath(name + QStringLiteral("-reference.png")));
}

// The current data row's signal drawn by both graphs, on screen.
Difference compareRowPictures()
{
    QFETCH(int, count);
    QFETCH(int, periods);
    QFETCH(QCPRange, keyRange);
    QFETCH(bool, withLines);
    QFETCH(double, ratio);
    QVector<double> keys;
    QVector<double> values;
    periodicSignal(count, periods, keys, values);

    Plot stamped(true, keys, values, keyRange, withLines);
    Plot reference(false, keys, values, keyRange, withLines);
    const QImage stampedPicture = stamped.picture(ratio);
    const QImage referencePicture = reference.picture(ratio);
    keepForViewing(QString::fromLatin1(QTest::currentDataTag()), stampedPicture, referencePicture);

    const Difference difference = compare(stampedPicture, referencePicture);
    return difference;
}

void addRows(int count, int periods, double from, double to, double ratio = 1.0)
{
    for (const bool withLines : {false, true}) {
        QByteArray name = QByteArray::number(count) + "x" + QByteArray::number(periods) + "-"
                          + QByteArray::number(to - from) + (withLines ? "-lines" : "");
        if (ratio != 1.0)
            name += "-ratio" + QByteArray::number(ratio);
        QTest::newRow(name.constData())
            << count << periods << QCPRange(from, to) << withLines << ratio;
    }
}

void addColumns()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("periods");
    QTest::addColumn<QCPRange>("keyRange");
    QTest::addColumn<bool>("withLines");
    QTest::addColumn<double>("ratio"); // device pixels per px
}

} // namespace

void TestStampedScatterGraph::fewPointsAreDrawnAsQCustomPlotDraws_data()
{
    addColumns();
    addRows(8, 1, -0.7, 7.7);
    addRows(32, 1, -3.1, 34.1);
    addRows(32, 3, -16.0, 47.5);
    // 64 samples zoomed out as far as the graphs allow: 448 points.
    addRows(64, 7, -192.0, 255.0);
}

void TestStampedScatterGraph::fewPointsAreDrawnAsQCustomPlotDraws()
{
    const Difference difference = compareRowPictures();
    QVERIFY2(difference.pixels == 0, qPrintable(describe(difference)));
}

void TestStampedScatterGraph::crowdedPointsStayCloseToQCustomPlotsDrawing_data()
{
    addColumns();
    addRows(4096, 1, -409.5, 4504.5);
    addRows(4096, 7, -12288.0, 16383.0);
    addRows(4096, 1, -10.0, 900.0); // zoomed in
    addRows(65536, 1, -6553.5, 72088.5);
    for (const double ratio : {1.5, 2.0}) {
        addRows(4096, 1, -409.5, 4504.5, ratio);
        addRows(4096, 7, -12288.0, 16383.0, ratio);
        addRows(65536, 1, -6553.5, 72088.5, ratio);
    }
}

void TestStampedScatterGraph::crowdedPointsStayCloseToQCustomPlotsDrawing()
{
    const Difference difference = compareRowPictures();
    qInfo("%s", qPrintable(describe(difference)));
    // Without any difference the stamps were never used, and nothing is tested.
    QVERIFY2(difference.pixels > 0, "the crowded graph was drawn shape by shape");
    // Stamps at 1/32 px and the layer's rounding change edge pixels by up to
    // 11 and about 8 % of the picture at 28,672 points. Stamps an eighth of a
    // pixel off, a shape of another size or colour, a lost point or a broken
    // blend change edges by far more.
    QVERIFY2(difference.largest <= 24, qPrintable(describe(difference)));
    QVERIFY2(difference.share <= 0.12, qPrintable(describe(difference)));
}

void TestStampedScatterGraph::unstampedDrawingIsQCustomPlots_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::newRow("pixmap export") << QStringLiteral("toPixmap");
    QTest::newRow("painter export") << QStringLiteral("toPainter");
}

// Exports (QCustomPlot::toPixmap, and toPainter as the picture composer
// uses it) draw every shape, whatever the number of points: the same picture
// as QCPGraph's, byte for byte.
void TestStampedScatterGraph::unstampedDrawingIsQCustomPlots()
{
    QFETCH(QString, drawing);
    QVector<double> keys;
    QVector<double> values;
    periodicSignal(4096, 1, keys, values);
    const QCPRange keyRange(-409.5, 4504.5);
    const auto draw = [&](bool stamped) {
        Plot plot(stamped, keys, values, keyRange, false);
        if (drawing == QLatin1String("toPixmap"))
            return plot.plot.toPixmap().toImage();
        QImage image(plotSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QCPPainter painter(&image);
        plot.plot.toPainter(&painter, plotSize.width(), plotSize.height());
        return image;
    };
    const QImage stampedPicture = draw(true);
    const QImage referencePicture = draw(false);

    const Difference difference = compare(stampedPicture, referencePicture);
    QVERIFY2(difference.pixels == 0, qPrintable(describe(difference)));
}

void TestStampedScatterGraph::crowdingRule()
{
    QVERIFY(!StampedScatterGraph::isCrowded(800, 400));
    QVERIFY(StampedScatterGraph::isCrowded(801, 400));
    QVERIFY(!StampedScatterGraph::isCrowded(10, 0));
    QVERIFY(!StampedScatterGraph::isCrowded(0, 400));
}

QTEST_MAIN(TestStampedScatterGraph)
#include "tst_stampedscattergraph.moc"
