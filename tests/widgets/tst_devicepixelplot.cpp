// The device pixel plot shows the same picture as QCustomPlot's own drawing
// at every device pixel ratio: its paint buffers copied pixel for pixel, in
// place, not resampled.

#include "devicepixelplot.h"

#include "plotpicture.h"

#include <QtTest>

#include <cmath>

using Lore::DevicePixelPlot;

class TestDevicePixelPlot : public QObject
{
    Q_OBJECT

private slots:
    void showsQCustomPlotsPicture_data();
    void showsQCustomPlotsPicture();
};

namespace {

// A plot with a graph, a translucent rectangle and a line over it.
void fill(QCustomPlot &plot)
{
    plot.resize(470, 270);
    plot.setViewport(plot.rect());
    QVector<double> keys;
    QVector<double> values;
    for (int i = 0; i < 40; ++i) {
        keys.append(i);
        values.append(std::sin(0.4 * i));
    }
    QCPGraph *graph = plot.addGraph();
    graph->setData(keys, values, true);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::blue),
                                           QBrush(Qt::blue), 5.0));
    auto *band = new QCPItemRect(&plot);
    band->topLeft->setCoords(5.3, 0.8);
    band->bottomRight->setCoords(20.7, -0.6);
    band->setBrush(QColor(0, 200, 0, 100));
    band->setPen(Qt::NoPen);
    auto *line = new QCPItemLine(&plot);
    line->start->setCoords(12.0, -1.2);
    line->end->setCoords(12.0, 1.2);
    line->setPen(QPen(Qt::red));
    plot.xAxis->setRange(-1.5, 40.5);
    plot.yAxis->setRange(-1.3, 1.3);
}

} // namespace

void TestDevicePixelPlot::showsQCustomPlotsPicture_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void TestDevicePixelPlot::showsQCustomPlotsPicture()
{
    QFETCH(double, ratio);
    DevicePixelPlot plot;
    fill(plot);
    QCustomPlot reference;
    fill(reference);
    const QImage picture = plotPicture(plot, ratio);
    const QImage expected = plotPicture(reference, ratio);
    QCOMPARE(picture.size(), (QSizeF(470, 270) * ratio).toSize());
    QVERIFY(picture == expected);
}

QTEST_MAIN(TestDevicePixelPlot)
#include "tst_devicepixelplot.moc"
