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

#include <algorithm>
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
    int lines = 0;        // drawn with thin pens: grid and axes
    int curveSegments = 0; // drawn with the curves' wide pens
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
        if (state.state() & QPaintEngine::DirtyPen)
            penWidth = state.pen().widthF();
    }
    void drawEllipse(const QRectF &rect) override
    {
        dots.append({rect.center(), rect.width(), fill});
    }
    void drawEllipse(const QRect &rect) override { drawEllipse(QRectF(rect)); }
    void drawLines(const QLineF *, int count) override { countLines(count); }
    void drawLines(const QLine *, int count) override { countLines(count); }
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
    void countLines(int count) { (penWidth >= 2.0 ? curveSegments : lines) += count; }

    QRgb fill = 0;
    qreal penWidth = 1.0;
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
    QTest::newRow("N 4096, omega 83: turns 2.5 pixels apart") << Component{83, 1, 1, 4096, true};
    QTest::newRow("N 1048576, omega 524288") << Component{524288, 1, 1, 1048576, true};
    QTest::newRow("N 1048576, omega 333333, actual") << Component{333333, 1.9, 2, 1048576, false};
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
    // least 1.5 pixels apart along the 8 units of time axis, drawn as one
    // polyline each or, when crowded, as separate segments; turns that merge
    // are drawn as bands of at most 128 corners. The side-wall circle and the
    // arrow heads add a few corners more.
    const qreal mostTurns = 8.0 * timeAxisPixelsPerUnit() / 1.5;
    QVERIFY2(drawn.curveSegments <= 3.0 * 15.0 * mostTurns,
             qPrintable(QString::number(drawn.curveSegments)));
    const qreal mostCorners = 3.0 * std::max(15.0 * mostTurns + 1.0, 128.0) + 20.0 + 3.0 * 3.0;
    QVERIFY2(drawn.polylinePoints <= mostCorners,
             qPrintable(QString::number(drawn.polylinePoints)));
    QVERIFY2(drawn.polylines <= 3 + 1 + 3, qPrintable(QString::number(drawn.polylines)));

    QVERIFY2(drawn.texts <= 200, qPrintable(QString::number(drawn.texts)));
    QVERIFY2(drawn.paths <= 10, qPrintable(QString::number(drawn.paths)));
}

void TestSpiralPaintBounds::thinnedDotsMarkEverySample_data()
{
    QTest::addColumn<Component>("component");

    QTest::newRow("N 100, omega 50") << Component{50, 1, 1, 100, true};
    QTest::newRow("N 4096, omega 3") << Component{3, 1, 1, 4096, true};
    QTest::newRow("N 4096, omega 2047") << Component{2047, 1, 1, 4096, true};
    QTest::newRow("N 65536, omega -777, actual") << Component{-777, 4, 10, 65536, false};
    QTest::newRow("N 65536, omega 12345, actual") << Component{12345, 9.5, 10, 65536, false};
    QTest::newRow("N 65536, constant, actual") << Component{0, 3, 10, 65536, false};
    QTest::newRow("N 1048576, omega 3") << Component{3, 1, 1, 1048576, true};
    QTest::newRow("N 1048576, omega -524288") << Component{-524288, 1, 1, 1048576, true};
    QTest::newRow("N 1048576, omega 100, actual") << Component{100, 1.9, 2, 1048576, false};
    QTest::newRow("N 1048576, omega 333333") << Component{333333, 1, 1, 1048576, true};
    QTest::newRow("N 1000003, omega 99991") << Component{99991, 1, 1, 1000003, true};
}

// Every sample, on the helix and on each wall, lies within a cell's reach of
// a drawn dot of its family: thinning leaves out only dots that would have
// covered drawn ones, however few of the samples it looks at.
void TestSpiralPaintBounds::thinnedDotsMarkEverySample()
{
    QFETCH(Component, component);

    RecordingDevice device(viewSize);
    record(component, &device);

    // The families by fill and size: side-wall dots share the floor's fill
    // and are the smaller ones.
    const QRgb sharedFill = QColor(255, 204, 0).rgb();
    const QRgb backWallFill = QColor(0, 51, 255).rgb();
    qreal smallestShared = 1e9;
    for (const Dot &dot : device.engine()->dots) {
        if (dot.fill == sharedFill)
            smallestShared = std::min(smallestShared, dot.size);
    }
    enum Family { SideWall, Floor, BackWall, Helix, Families };
    const int columns = viewSize.width() / int(cellSize) + 1;
    const int rows = viewSize.height() / int(cellSize) + 1;
    QVector<QVector<bool>> withDot(Families, QVector<bool>(columns * rows, false));
    QVector<int> dotCount(Families, 0);
    for (const Dot &dot : device.engine()->dots) {
        Family family;
        if (dot.fill == helixDotColour.rgb())
            family = Helix;
        else if (dot.fill == backWallFill)
            family = BackWall;
        else if (dot.fill == sharedFill)
            family = dot.size == smallestShared ? SideWall : Floor;
        else
            continue;
        ++dotCount[family];
        const Cell cell = cellOf(dot.centre);
        if (cell.first >= 0 && cell.first < columns && cell.second >= 0 && cell.second < rows)
            withDot[family][cell.second * columns + cell.first] = true;
    }
    for (int family = 0; family < Families; ++family) {
        QVERIFY(dotCount[family] > 0);
        QVERIFY(dotCount[family] <= int(component.sampleCount));
    }
    QVERIFY(dotCount[SideWall] + dotCount[Floor] + dotCount[BackWall] + dotCount[Helix]
            < 4 * int(component.sampleCount));

    const SpiralGeometry geometry(component.sampleCount, component.scale, !component.normalized,
                                  component.magnitude, 0.3);
    // Sample j lies at phase 2 pi (omega j mod N) / N past the start phase,
    // worked out exactly: single-precision phases of a million samples are
    // off by up to a radian. The projection is affine.
    const QMatrix4x4 transform = Lore::spiralSceneTransform();
    const QPointF origin = Lore::projectScenePoint(transform, QVector3D());
    const QPointF alongX = Lore::projectScenePoint(transform, QVector3D(1, 0, 0)) - origin;
    const QPointF alongY = Lore::projectScenePoint(transform, QVector3D(0, 1, 0)) - origin;
    const QPointF alongZ = Lore::projectScenePoint(transform, QVector3D(0, 0, 1)) - origin;
    const Lore::SpiralBox &box = geometry.box();
    const double r = geometry.radius();
    const auto count = qint64(component.sampleCount);
    const qint64 turnIndex = ((qint64(component.omega) % count) + count) % count;
    const double startPhase = component.omega == 0 ? 0.0 : geometry.startPhase();
    const QRectF view(QPointF(0, 0), viewSize);
    for (qint64 j = 0; j < count; ++j) {
        const double theta =
            2.0 * M_PI * double((turnIndex * j) % count) / double(count) + startPhase;
        const QPointF y = r * std::sin(theta) * alongY;
        const QPointF z = -r * std::cos(theta) * alongZ;
        const QPointF atTime = origin + qreal(geometry.sampleX(unsigned(j))) * alongX;
        const QPointF places[Families] = {origin + qreal(box.xMin) * alongX + y + z,
                                          atTime + qreal(box.floorY()) * alongY + z,
                                          atTime + y + qreal(box.backWallZ()) * alongZ,
                                          atTime + y + z};
        for (int family = 0; family < Families; ++family) {
            const QPointF pixel = places[family];
            if (!view.contains(pixel))
                continue;
            const Cell cell = cellOf(pixel);
            bool marked = false;
            // The drawn dot of the sample's cell may sit in a neighbouring one:
            // the dot of a cell is the first sample found in it, and the
            // thinned pass has arithmetic of its own.
            for (int dx = -1; dx <= 1 && !marked; ++dx) {
                for (int dy = -1; dy <= 1 && !marked; ++dy) {
                    const int column = cell.first + dx;
                    const int row = cell.second + dy;
                    marked = column >= 0 && column < columns && row >= 0 && row < rows
                        && withDot[family][row * columns + column];
                }
            }
            if (!marked)
                QFAIL(qPrintable(QStringLiteral("family %1: no dot near (%2, %3)")
                                     .arg(family)
                                     .arg(pixel.x())
                                     .arg(pixel.y())));
        }
    }
}

QTEST_MAIN(TestSpiralPaintBounds)
#include "tst_spiralpaintbounds.moc"
