// The spiral view's drawing is bounded by the widget's pixels: however long
// the signal and however large the magnitude, one paint issues no more dots,
// lines and curve points than the picture has room for, and the thinned dots
// still mark every place a sample lies.

#include "fourierspiralwidget.h"
#include "spiralgeometry.h"
#include "spiralprojection.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QtTest>

#include <cmath>

using Lore::FourierSpiralWidget;
using Lore::SpiralGeometry;

class TestSpiralPaintBounds : public QObject
{
    Q_OBJECT

private slots:
    void paintIsBoundedByPixels_data();
    void paintIsBoundedByPixels();
    void thinnedDotsMarkEverySample_data();
    void thinnedDotsMarkEverySample();
};

namespace {

const QSize viewSize(470, 270); // pixels, the view's place in the main window
constexpr qreal cellSize = 3.0; // pixels, one dot per cell and family at most
const QColor helixDotColour(Qt::yellow);

struct Dot
{
    QPointF centre;
    qreal size; // width of the dot or of its stamp
    QRgb fill;
};

// A paint engine that only records what it is asked to draw.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    QVector<Dot> dots;
    int lines = 0;
    int polylines = 0;
    int polylinePoints = 0;
    int texts = 0;
    int paths = 0;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyBrush)
            fill = state.brush().color().rgb();
    }
    void drawEllipse(const QRectF &rect) override
    {
        dots.append({rect.center(), rect.width(), fill});
    }
    void drawEllipse(const QRect &rect) override { drawEllipse(QRectF(rect)); }
    void drawLines(const QLineF *, int count) override { lines += count; }
    void drawLines(const QLine *, int count) override { lines += count; }
    void drawPolygon(const QPointF *, int count, PolygonDrawMode) override
    {
        ++polylines;
        polylinePoints += count;
    }
    void drawPolygon(const QPoint *, int count, PolygonDrawMode) override
    {
        ++polylines;
        polylinePoints += count;
    }
    void drawTextItem(const QPointF &, const QTextItem &) override { ++texts; }
    void drawPath(const QPainterPath &) override { ++paths; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    // A dot stamped from a picture of one: its size and its centre's colour.
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        dots.append({rect.center(), rect.width(),
                     image.pixel(image.width() / 2, image.height() / 2) | 0xff000000u});
    }
    Type type() const override { return QPaintEngine::User; }

private:
    QRgb fill = 0;
};

class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(const QSize &size)
        : size(size)
    {
    }

    RecordingEngine *engine() { return &recorder; }
    QPaintEngine *paintEngine() const override { return &recorder; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize size;
    mutable RecordingEngine recorder;
};

struct Component
{
    double omega;
    double magnitude;
    double scale;
    unsigned sampleCount;
    bool normalized;
};

void record(const Component &component, RecordingDevice *device)
{
    FourierSpiralWidget view;
    view.resize(viewSize);
    view.setNormalized(component.normalized);
    view.setSampleCount(component.sampleCount);
    view.setSelection(component.omega, component.magnitude, 0.3, component.scale,
                      component.sampleCount);
    view.render(device);
}

using Cell = QPair<int, int>;

Cell cellOf(const QPointF &point)
{
    return {static_cast<int>(std::floor(point.x() / cellSize)),
            static_cast<int>(std::floor(point.y() / cellSize))};
}

// Pixels of one scene unit along the time axis.
qreal timeAxisPixelsPerUnit()
{
    const QMatrix4x4 transform = Lore::spiralSceneTransform();
    const QPointF along = Lore::projectScenePoint(transform, QVector3D(1, 0, 0))
        - Lore::projectScenePoint(transform, QVector3D());
    return std::hypot(along.x(), along.y());
}

} // namespace

Q_DECLARE_METATYPE(Component)

void TestSpiralPaintBounds::paintIsBoundedByPixels_data()
{
    QTest::addColumn<Component>("component");

    QTest::newRow("N 32, magnitude 1e15") << Component{5, 1e15, 1e15, 32, false};
    QTest::newRow("N 32, magnitude -1e15, constant") << Component{0, -1e15, 1e15, 32, false};
    QTest::newRow("N 32, magnitude 1e15, shown normalized") << Component{5, 1e15, 1e15, 32, true};
    QTest::newRow("N 65536, omega 1") << Component{1, 1, 1, 65536, true};
    QTest::newRow("N 65536, omega 32768") << Component{32768, 1, 1, 65536, true};
    QTest::newRow("N 65536, omega -12345, actual") << Component{-12345, 3, 10, 65536, false};
    QTest::newRow("N 65536, magnitude 1e15") << Component{20000, 1e15, 1e15, 65536, false};
    QTest::newRow("N 65536, constant") << Component{0, 2, 2, 65536, false};
}

void TestSpiralPaintBounds::paintIsBoundedByPixels()
{
    QFETCH(Component, component);

    RecordingDevice device(viewSize);
    record(component, &device);
    const RecordingEngine &drawn = *device.engine();

    // Dots: never two of one family (fill and size) in one cell, so at most
    // one per cell and family, four families.
    QSet<QString> taken;
    for (const Dot &dot : drawn.dots) {
        const Cell cell = cellOf(dot.centre);
        const QString key = QStringLiteral("%1 %2 %3 %4")
                                .arg(dot.fill)
                                .arg(dot.size)
                                .arg(cell.first)
                                .arg(cell.second);
        QVERIFY2(!taken.contains(key), qPrintable(QStringLiteral("two dots in cell ") + key));
        taken.insert(key);
    }
    QVERIFY(!drawn.dots.isEmpty());

    // Grid lines: each family of parallel lines keeps 1.5 pixels or more
    // between its lines, so all of them together stay below a few per pixel
    // of the widget's width and height.
    const int pixelsAcross = viewSize.width() + viewSize.height();
    QVERIFY2(drawn.lines <= 4 * pixelsAcross / 1.5, qPrintable(QString::number(drawn.lines)));

    // Curves: the helix and its shadows have 15 corners a turn and turns at
    // least 1.5 pixels apart along the 8 units of time axis; crowded turns are
    // drawn one polyline each, which repeats one corner a turn. The side-wall
    // circle and the arrow heads add a few corners more.
    const qreal mostTurns = 8.0 * timeAxisPixelsPerUnit() / 1.5;
    const qreal mostCorners = 3.0 * (16.0 * mostTurns + 1.0) + 21.0 + 3.0 * 4.0;
    QVERIFY2(drawn.polylinePoints <= mostCorners,
             qPrintable(QString::number(drawn.polylinePoints)));
    QVERIFY2(drawn.polylines <= 3.0 * std::ceil(mostTurns) + 1 + 3,
             qPrintable(QString::number(drawn.polylines)));

    QVERIFY2(drawn.texts <= 200, qPrintable(QString::number(drawn.texts)));
    QVERIFY2(drawn.paths <= 10, qPrintable(QString::number(drawn.paths)));
}

void TestSpiralPaintBounds::thinnedDotsMarkEverySample_data()
{
    QTest::addColumn<Component>("component");

    QTest::newRow("N 4096, omega 3") << Component{3, 1, 1, 4096, true};
    QTest::newRow("N 4096, omega 2047") << Component{2047, 1, 1, 4096, true};
    QTest::newRow("N 65536, omega -777, actual") << Component{-777, 4, 10, 65536, false};
}

// Every sample on the helix lies within a cell's reach of a drawn helix dot:
// thinning leaves out only dots that would have covered drawn ones.
void TestSpiralPaintBounds::thinnedDotsMarkEverySample()
{
    QFETCH(Component, component);

    RecordingDevice device(viewSize);
    record(component, &device);
    QSet<Cell> cellsWithDot;
    int helixDots = 0;
    for (const Dot &dot : device.engine()->dots) {
        if (dot.fill == helixDotColour.rgb()) {
            cellsWithDot.insert(cellOf(dot.centre));
            ++helixDots;
        }
    }
    QVERIFY(helixDots > 0);
    QVERIFY(helixDots < int(component.sampleCount));

    const SpiralGeometry geometry(component.sampleCount, component.scale, !component.normalized,
                                  component.magnitude, 0.3);
    const QMatrix4x4 transform = Lore::spiralSceneTransform();
    const QRectF view(QPointF(0, 0), viewSize);
    for (const QVector3D &sample : geometry.helixSamples(int(component.omega))) {
        const QPointF pixel = Lore::projectScenePoint(transform, sample);
        if (!view.contains(pixel))
            continue;
        const Cell cell = cellOf(pixel);
        bool marked = false;
        // The drawn dot of the sample's cell may sit in a neighbouring one
        // after rounding of the thinned pass's own arithmetic.
        for (int dx = -1; dx <= 1 && !marked; ++dx) {
            for (int dy = -1; dy <= 1 && !marked; ++dy)
                marked = cellsWithDot.contains({cell.first + dx, cell.second + dy});
        }
        QVERIFY2(marked, qPrintable(QStringLiteral("no dot near (%1, %2)")
                                        .arg(pixel.x())
                                        .arg(pixel.y())));
    }
}

QTEST_MAIN(TestSpiralPaintBounds)
#include "tst_spiralpaintbounds.moc"
