/*
 * Paints the spiral widget into off-screen images and judges it by its pixels. One kind of
 * expectation is built from the geometry and projection functions as a stack of coloured layers;
 * the other is the picture of a new widget put straight into the state the tested one should have
 * reached. A Selection carries that state, applySelection hands it to a widget and renderView
 * turns the widget into an image. The order of calls matters, because setting the sample count
 * resets the scale. Paint timing and axis captions are tested without images.
 */
#include "fourierspiralwidget.h"
#include "localizationnode.h"
#include "spiralgeometry.h"
#include "spiralprojection.h"

#include <QDomDocument>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using Lore::FourierSpiralWidget;
using Lore::SpiralGeometry;
using Lore::ValueLine;

class TestFourierSpiralWidget : public QObject
{
    Q_OBJECT

private slots:
    void componentIsDrawnWhereTheProjectionPutsIt_data();
    void componentIsDrawnWhereTheProjectionPutsIt();
    void withoutSelectionOnlyGridAxesAndCaptionsAreDrawn();
    void clearSelectionRemovesTheComponent();
    void sampleIndicesAreWrittenBelowTheTimeAxis();
    void longValueLabelsAreWrittenWhole_data();
    void longValueLabelsAreWrittenWhole();
    void omegaIsTruncatedTowardZero_data();
    void omegaIsTruncatedTowardZero();
    void normalizedModeIgnoresMagnitudePhaseAndScale();
    void updateComponentRaisesButNeverLowersTheScale();
    void updateComponentInNormalizedModeKeepsTheValues();
    void setSampleCountResetsTheScale();
    void repaintAfterAChangeMatchesAFreshView_data();
    void repaintAfterAChangeMatchesAFreshView();
    void repaintRules();
    void captionsFromALanguageFile();
};

namespace {

// The fixed caption rectangles in the tests hold for this size only; the one for "Real", for
// example, ends at pixel (468, 268), just inside the view.
const QSize viewSize(470, 270); // pixels, the view's place in the main window
constexpr double pi = 3.14159265358979323846;

// The colours are compared for exact equality, so they have to follow any change to the widget's
// pens and brushes.
const QColor sideCircleColour(255, 128, 128);
const QColor floorDotColour(255, 204, 0);
const QColor floorCurveColour(51, 153, 0);
const QColor backCurveColour(255, 51, 0);
const QColor backDotColour(0, 51, 255);
const QColor helixColour(204, 0, 204);
const QColor helixDotColour(Qt::yellow);
// None of these is a grey or a pure axis colour, so a pixel cannot count as both component and
// frame.
const QVector<QColor> componentColours{sideCircleColour, floorDotColour, floorCurveColour,
                                       backCurveColour, backDotColour, helixColour,
                                       helixDotColour};

// A point must lie this far (pixels) beyond the reach of anything drawn later
// before its colour is checked.
constexpr qreal clearance = 1.5;

// The arguments of setSelection in their order, followed by the display mode. The tests fill it by
// position, so reordering the fields would silently change their meaning.
struct Selection
{
    double omega;
    double magnitude;
    double phase;
    // A scale of 0.0 describes the state after setSampleCount has reset the scale.
    double scale;
    unsigned sampleCount;
    bool normalized;
};

// One drawing step of the component as the projection predicts it: a polyline
// (or polygon) of half pen width `reach`, or a set of dots of radius `reach`.
struct Layer
{
    // Used in failure messages only; colour and shape do the checking.
    QString name;
    QColor colour;
    QPolygonF pixels;
    // Decides whether distances are measured to the segments between neighbouring points or to the
    // points alone.
    bool connected;
    qreal reach;
};

// The widget need not be shown, as render() paints it directly. The fill gives the image defined
// contents beforehand. Qt::gray is slightly blue (160, 160, 164), so isFrameColour would reject a
// pixel that nothing painted.
QImage renderView(FourierSpiralWidget &view)
{
    view.resize(viewSize);
    QImage image(viewSize, QImage::Format_RGB32);
    image.fill(Qt::gray);
    view.render(&image);
    return image;
}

// setSelection comes last because setSampleCount resets the scale; in the opposite order the
// requested scale would be lost.
void applySelection(FourierSpiralWidget &view, const Selection &selection)
{
    view.setNormalized(selection.normalized);
    view.setSampleCount(selection.sampleCount);
    view.setSelection(selection.omega, selection.magnitude, selection.phase, selection.scale,
                      selection.sampleCount);
}

// Uses a new widget for each picture, so the result depends on the selection alone and can serve
// as a reference for widgets with a longer history.
QImage renderSelection(const Selection &selection)
{
    FourierSpiralWidget view;
    applySelection(view, selection);
    return renderView(view);
}

// The expected positions come from these shared projection functions, so the tests check that the
// widget agrees with them, not that the projection itself is right.
QPolygonF pixelsOf(const QVector<QVector3D> &scenePoints)
{
    return Lore::projectScenePoints(Lore::spiralSceneTransform(), scenePoints);
}

// The component's drawing steps in paint order.
QVector<Layer> expectedLayers(const Selection &selection)
{
    // The third argument asks for actual values, hence the negated mode flag.
    const SpiralGeometry geometry(selection.sampleCount, selection.scale, !selection.normalized,
                                  selection.magnitude, selection.phase);
    // The cast drops the fraction toward zero, so 2.9 gives 2 and -0.9 gives 0, which takes the
    // constant branch below.
    const int omega = static_cast<int>(selection.omega);
    QVector<Layer> layers;
    QVector<QVector3D> curve;
    QVector<QVector3D> samples;
    qreal helixDotRadius = 3.0;
    if (omega == 0) {
        curve = geometry.constantLine();
        samples = geometry.constantSamples();
        helixDotRadius = 2.5;
        // For a constant component, a single point stands for the whole line on the side wall, so
        // there is no circle to predict.
        layers.append({"side-wall dot", floorDotColour,
                       pixelsOf({geometry.onSideWall(curve).constFirst()}), false, 2.0});
    } else {
        curve = geometry.helix(omega);
        samples = geometry.helixSamples(omega);
        QPolygonF circle = pixelsOf(geometry.sideWallCircle());
        // Repeating the first point closes the outline; without it the last edge would be missing
        // from both the probes and the distances.
        circle.append(circle.constFirst());
        layers.append({"side-wall circle", sideCircleColour, circle, true, 0.75});
        layers.append({"side-wall dots", floorDotColour, pixelsOf(geometry.onSideWall(samples)),
                       false, 2.0});
    }
    // The order of the append calls is the paint order, and visibleAfter depends on it: a layer
    // can be hidden only by those after it.
    layers.append({"floor curve", floorCurveColour, pixelsOf(geometry.onFloor(curve)), true, 1.0});
    layers.append({"floor dots", floorDotColour, pixelsOf(geometry.onFloor(samples)), false, 2.5});
    layers.append({"back-wall curve", backCurveColour, pixelsOf(geometry.onBackWall(curve)), true,
                   1.0});
    layers.append({"back-wall dots", backDotColour, pixelsOf(geometry.onBackWall(samples)), false,
                   2.5});
    layers.append({"helix", helixColour, pixelsOf(curve), true, 1.5});
    layers.append({"helix dots", helixDotColour, pixelsOf(samples), false, helixDotRadius});
    // Dot outlines are one pixel wide around the dot.
    for (Layer &layer : layers) {
        // A floor dot of radius 2.5 thus reaches 3.0 pixels from its centre, while curves keep
        // their half pen width.
        if (!layer.connected)
            layer.reach += 0.5;
    }
    return layers;
}

// Projects p onto the line through a and b and clamps the result to the segment. With a = (0, 0),
// b = (10, 0) and p = (13, 4), t is 130 / 100, clamped to 1, so the nearest point is b and the
// distance is 5.
qreal distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const qreal lengthSquared = QPointF::dotProduct(ab, ab);
    // The test for zero length avoids a division by zero when a equals b, which is how
    // distanceToLayer passes a dot.
    const qreal t = lengthSquared > 0.0
        ? qBound(0.0, QPointF::dotProduct(p - a, ab) / lengthSquared, 1.0)
        : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Distance from p to the drawn shape of a layer, items from `firstItem` on.
qreal distanceToLayer(QPointF p, const Layer &layer, int firstItem = 0)
{
    // Stays at the maximum when there are no items from firstItem on, so such a layer hides
    // nothing, as with the last dot of a set.
    qreal nearest = std::numeric_limits<qreal>::max();
    if (layer.connected) {
        // Segment i joins points i - 1 and i, so the first one has index 1.
        for (int i = std::max(1, firstItem); i < layer.pixels.size(); ++i)
            nearest = std::min(nearest, distanceToSegment(p, layer.pixels[i - 1], layer.pixels[i]));
    } else {
        for (int i = firstItem; i < layer.pixels.size(); ++i)
            nearest = std::min(nearest, distanceToSegment(p, layer.pixels[i], layer.pixels[i]));
    }
    // Zero or less means that p lies on the drawn shape. A point 4 pixels from the centre of a dot
    // with reach 3 gets 1, which visibleAfter still treats as too close.
    return nearest - layer.reach;
}

// Points of a layer to look at: dot centres, or curve corners and midpoints.
QVector<QPair<QPointF, int>> probePoints(const Layer &layer)
{
    // Each probe carries the index of its dot or of the segment's end point, so that visibleAfter
    // can tell which dots of the same layer come later. A curve of 3 points gives 5 probes: 3
    // corners and 2 midpoints.
    QVector<QPair<QPointF, int>> points;
    for (int i = 0; i < layer.pixels.size(); ++i) {
        points.append({layer.pixels[i], i});
        if (layer.connected && i > 0)
            points.append({(layer.pixels[i - 1] + layer.pixels[i]) / 2.0, i});
    }
    return points;
}

// Tells whether the colour at p should survive everything painted after the given item. It is
// deliberately strict: a point merely close to a later shape is skipped, so rounding at an edge
// cannot fail a test.
bool visibleAfter(QPointF p, const QVector<Layer> &layers, int layerIndex, int item)
{
    const Layer &own = layers[layerIndex];
    // Later dots of the same set can cover an earlier centre with their outlines. A curve needs no
    // such check, since crossing itself leaves the same colour.
    if (!own.connected && distanceToLayer(p, own, item + 1) <= clearance)
        return false;
    for (int later = layerIndex + 1; later < layers.size(); ++later) {
        if (distanceToLayer(p, layers[later]) <= clearance)
            return false;
    }
    return true;
}

int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    int count = 0;
    // Clipping keeps pixelColor within the image; an area wholly outside it counts as 0.
    const QRect inside = area.intersected(image.rect());
    // QRect::bottom() and right() are the last pixels inside the rectangle, hence the inclusive
    // limits.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (test(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

// The 3 x 3 pixels around p.
QRect around(QPointF p)
{
    // For p = (10.7, 20.2) this covers columns 9 to 11 and rows 19 to 21. Rounding down instead of
    // casting keeps the square centred for negative coordinates too, where -0.5 belongs to pixel
    // -1.
    return QRect(static_cast<int>(std::floor(p.x())) - 1, static_cast<int>(std::floor(p.y())) - 1,
                 3, 3);
}

bool colourNear(const QImage &image, QPointF p, const QColor &colour)
{
    // The tolerance is in position, not in colour: one exact match among the nine pixels is
    // enough.
    return countPixels(image, around(p), [&](QColor c) { return c == colour; }) > 0;
}

bool isDark(QColor colour)
{
    // Lightness is the mean of the largest and smallest channel, so pure red, at about 127, is
    // dark too. The label test needs this, because coloured lines may cross the text.
    return colour.lightness() < 160;
}

// The thin dashed grid pen leaves mid-grey pixels.
bool isGridGrey(QColor colour)
{
    return colour.red() == colour.green() && colour.green() == colour.blue() && isDark(colour);
}

// Pixels the frame may leave: white, greys of the dashed grid and the text,
// and the pure colours of the three axes.
bool isFrameColour(QColor colour)
{
    // Grey of any brightness passes, but a blended axis edge such as (255, 128, 128) does not.
    const bool grey = colour.red() == colour.green() && colour.green() == colour.blue();
    return grey || colour == QColor(Qt::red) || colour == QColor(Qt::green)
        || colour == QColor(Qt::blue);
}

// In scene coordinates x runs along time, y along imaginary values and z along real values, with
// positive real values toward negative z.
QPointF pixelOf(float x, float y, float z)
{
    return Lore::projectScenePoint(Lore::spiralSceneTransform(), QVector3D(x, y, z));
}

// Counts the paint events of the object it is installed on. It must outlive the calls being
// counted, and each test reads differences rather than the total.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // The base class does not filter the event out, so the widget still receives it and really
        // paints.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// QFETCH and addColumn need the type registered, and the macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Selection)

void TestFourierSpiralWidget::componentIsDrawnWhereTheProjectionPutsIt_data()
{
    QTest::addColumn<Selection>("selection");

    QTest::newRow("omega 3, N 8, normalized") << Selection{3, 0.7, 0.4, 2.5, 8, true};
    QTest::newRow("omega 3, N 8, actual") << Selection{3, 0.7, 0.4, 2.5, 8, false};
    QTest::newRow("omega -3, N 8, normalized") << Selection{-3, 0.7, 0.4, 2.5, 8, true};
    QTest::newRow("omega -3, N 8, actual") << Selection{-3, 1.9, -2.0, 2.5, 8, false};
    QTest::newRow("omega 1, N 16, scale 10") << Selection{1, 5, 0, 10, 16, false};
    // An omega of 0 takes the other branch of expectedLayers, with a line instead of a helix and
    // one side-wall dot instead of a circle.
    QTest::newRow("omega 0, N 8, normalized") << Selection{0, 2.5, 0, 2.5, 8, true};
    QTest::newRow("omega 0, N 8, actual, phase pi") << Selection{0, 2.5, pi, 2.5, 8, false};
}

void TestFourierSpiralWidget::componentIsDrawnWhereTheProjectionPutsIt()
{
    QFETCH(Selection, selection);

    const QImage image = renderSelection(selection);
    const QVector<Layer> layers = expectedLayers(selection);
    for (int l = 0; l < layers.size(); ++l) {
        const Layer &layer = layers[l];
        int checked = 0;
        for (const auto &[point, item] : probePoints(layer)) {
            // A covered point says nothing about its layer, so it is left out instead of failing.
            if (!visibleAfter(point, layers, l, item))
                continue;
            ++checked;
            QVERIFY2(colourNear(image, point, layer.colour),
                     qPrintable(QStringLiteral("%1: no %2 near (%3, %4)")
                                    .arg(layer.name, layer.colour.name())
                                    .arg(point.x())
                                    .arg(point.y())));
        }
        // Without this check, a layer whose probes were all skipped would pass without a single
        // pixel having been looked at.
        QVERIFY2(checked > 0, qPrintable(layer.name + QStringLiteral(" is hidden everywhere")));
    }
}

void TestFourierSpiralWidget::withoutSelectionOnlyGridAxesAndCaptionsAreDrawn()
{
    FourierSpiralWidget view;
    view.setSampleCount(8);
    const QImage image = renderView(view);

    QCOMPARE(countPixels(image, image.rect(), [](QColor c) { return !isFrameColour(c); }), 0);

    // Each axis shows at the middle of its line.
    QVERIFY(colourNear(image, (pixelOf(-1, -2.5f, 2.5f) + pixelOf(7.2f, -2.5f, 2.5f)) / 2,
                       Qt::red));
    // Line middles keep clear of the shared ends: red and green both start at (-1, -2.5, 2.5), and
    // blue starts on the red line at x = 7.
    QVERIFY(colourNear(image, (pixelOf(-1, -2.5f, 2.5f) + pixelOf(-1, 2.5f, 2.5f)) / 2,
                       Qt::green));
    QVERIFY(colourNear(image, (pixelOf(7, -2.5f, 2.5f) + pixelOf(7, -2.5f, -2.7f)) / 2,
                       Qt::blue));

    // The dashed grid: grey pixels along the floor line of real value 0.
    const QPointF floorStart = pixelOf(-1, -2.5f, 0);
    const QPointF floorEnd = pixelOf(7, -2.5f, 0);
    int gridHits = 0;
    // Probes 39 points between the ends of the line. Dashes leave gaps, so only more than 10 of
    // them have to find grey; each point counts once, however many grey pixels surround it.
    for (int step = 1; step < 40; ++step) {
        const QPointF p = floorStart + (floorEnd - floorStart) * (step / 40.0);
        gridHits += countPixels(image, around(p), isGridGrey) > 0 ? 1 : 0;
    }
    QVERIFY2(gridHits > 10, QByteArray::number(gridHits).constData());

    // The captions sit where nothing else is drawn.
    QVERIFY(countPixels(image, QRect(1, 1, 30, 13), isDark) > 0);     // "Imag"
    QVERIFY(countPixels(image, QRect(50, 238, 12, 13), isDark) > 0);  // "T"
    QVERIFY(countPixels(image, QRect(434, 256, 35, 13), isDark) > 0); // "Real"
}

void TestFourierSpiralWidget::clearSelectionRemovesTheComponent()
{
    FourierSpiralWidget fresh;
    // Mode and sample count must equal those of the view tested below, since clearing the
    // selection leaves both in place.
    fresh.setNormalized(false);
    fresh.setSampleCount(8);
    const QImage frame = renderView(fresh);

    FourierSpiralWidget view;
    applySelection(view, Selection{2, 1.5, 0.5, 1.5, 8, false});
    const QImage selected = renderView(view);
    // Makes sure the component was visible at first; otherwise the comparison after clearing would
    // prove nothing.
    QVERIFY(countPixels(selected, selected.rect(), [](QColor c) {
                return componentColours.contains(c);
            }) > 0);

    view.clearSelection();
    // The reference view was never given a selection or its scale of 1.5, so the match shows that
    // clearing leaves no trace of either.
    QCOMPARE(renderView(view), frame);
}

void TestFourierSpiralWidget::sampleIndicesAreWrittenBelowTheTimeAxis()
{
    FourierSpiralWidget view;
    view.setSampleCount(8);
    const QImage image = renderView(view);
    // Index j is written at tick j + 1, 25 pixels left of and 10 below its front end.
    for (int j = 0; j <= 8; ++j) {
        // The axis from x = -1 to 7 is divided into 9 steps of 8/9 for 8 samples. Index 0 belongs
        // at about -0.11 and index 8 at 7.
        const QPointF baseline = pixelOf(-1.0f + (j + 1) * 8.0f / 9.0f, -2.5f, 2.5f)
            + QPointF(-25, 10);
        // Text stands on its baseline, so the searched box begins 11 pixels above it.
        const QRect text(baseline.toPoint() + QPoint(0, -11), QSize(25, 12));
        QVERIFY2(countPixels(image, text, isDark) > 0, qPrintable(QString::number(j)));
    }
}

void TestFourierSpiralWidget::longValueLabelsAreWrittenWhole_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("sideWall"); // else the floor's right end

    QTest::newRow("side wall, scale 20") << 20.0 << true;
    QTest::newRow("side wall, scale 1000") << 1000.0 << true;
    QTest::newRow("side wall, scale 100000") << 100000.0 << true;
    QTest::newRow("floor, scale 100000") << 100000.0 << false;
}

// The longest numbers of a wall reach past the widget's edge where the grid
// puts them; they must still be written whole, sign included, at the edge.
void TestFourierSpiralWidget::longValueLabelsAreWrittenWhole()
{
    QFETCH(double, scale);
    QFETCH(bool, sideWall);

    FourierSpiralWidget view;
    view.setNormalized(false);
    // Has to precede updateComponent, as it would reset the scale raised there.
    view.setSampleCount(16);
    view.updateComponent(scale, 0.0); // raises the scale; nothing is selected
    const QImage image = renderView(view);

    // Repeats the state of the view, with actual values and the same scale, so that both work with
    // the same grid lines.
    const SpiralGeometry geometry(16, scale, true, scale, 0.0);
    const int stride = geometry.valueLineStride(Lore::spiralSceneTransform());
    auto outermostLabelled = [&](float bound) {
        // The lines come from the centre outward. Reversing them makes the first labelled one the
        // outermost, which has the longest number; the search relies on at least one line being
        // labelled.
        QVector<ValueLine> lines = geometry.valueLinesFromCentre(bound, stride);
        std::reverse(lines.begin(), lines.end());
        return *std::find_if(lines.cbegin(), lines.cend(), [&](const ValueLine &line) {
            return geometry.isValueLineLabelled(line.steps);
        });
    };

    // The label alone, where it belongs.
    QImage alone(viewSize, QImage::Format_RGB32);
    alone.fill(Qt::white);
    // Text sized as on the widget: the image takes on the widget's resolution.
    alone.setDotsPerMeterX(qRound(view.logicalDpiX() / 0.0254));
    // Converts dots per inch to dots per metre: 96 dpi becomes 96 / 0.0254, rounded to 3780.
    alone.setDotsPerMeterY(qRound(view.logicalDpiY() / 0.0254));
    QPainter painter(&alone);
    painter.setFont(view.font());
    QString text;
    if (sideWall) {
        // Below the centre: negative imaginary values, right-aligned in their box.
        const ValueLine line = outermostLabelled(geometry.box().yMax);
        // The lines are taken from the positive side and mirrored, so both the number and the
        // coordinate below change sign.
        text = QString::number(-line.steps);
        const QRectF box(pixelOf(-1, -line.coordinate, 2.5f) + QPointF(-22, -3), QSizeF(20, 15));
        const qreal width = painter.boundingRect(box, Qt::AlignRight, text).width();
        // Text wider than its box would start left of the widget. With the box ending at x = 10
        // and a width of 35 it would start at -25, so it is moved to 0.
        painter.drawText(QRectF(std::max(0.0, box.right() - width), box.top(), width, box.height()),
                         Qt::AlignRight, text);
    } else {
        // Behind the centre: positive real values, written from the line's end.
        const ValueLine line = outermostLabelled(geometry.box().zMin);
        text = QString::number(line.steps);
        const QPointF baseline = pixelOf(7, -2.5f, line.coordinate) + QPointF(0, 15);
        const qreal width = QFontMetricsF(view.font(), &alone).horizontalAdvance(text);
        // The counterpart at the right edge: text 40 pixels wide starts at 430 at the latest in a
        // view 470 wide.
        painter.drawText(QPointF(std::min(baseline.x(), viewSize.width() - width), baseline.y()),
                         text);
    }
    painter.end();
    // Guards the test itself: only side-wall labels are expected to carry a minus sign.
    QCOMPARE(text.startsWith(QLatin1Char('-')), sideWall);

    // Lines drawn later may cross the text, but every pixel of it is ink.
    int ink = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            if (!isDark(alone.pixelColor(x, y)))
                continue;
            ++ink;
            // Checked in one direction only. Extra dark pixels in the view are allowed, but a
            // cut-off digit or sign leaves light ones where ink is expected.
            QVERIFY2(isDark(image.pixelColor(x, y)),
                     qPrintable(QStringLiteral("\"%1\" misses (%2, %3)").arg(text).arg(x).arg(y)));
        }
    }
    // An empty reference image would otherwise pass the loop unnoticed.
    QVERIFY(ink > 10);
}

void TestFourierSpiralWidget::omegaIsTruncatedTowardZero_data()
{
    QTest::addColumn<double>("omega");
    QTest::addColumn<double>("truncated");

    QTest::newRow("2.9") << 2.9 << 2.0;
    // Rounding or flooring would give -3 here, so this row tells truncation from both.
    QTest::newRow("-2.7") << -2.7 << -2.0;
    QTest::newRow("0.9") << 0.9 << 0.0;
    QTest::newRow("-0.9") << -0.9 << 0.0;
}

void TestFourierSpiralWidget::omegaIsTruncatedTowardZero()
{
    QFETCH(double, omega);
    QFETCH(double, truncated);

    QCOMPARE(renderSelection(Selection{omega, 1.2, 0.3, 1.5, 8, false}),
             renderSelection(Selection{truncated, 1.2, 0.3, 1.5, 8, false}));
}

void TestFourierSpiralWidget::normalizedModeIgnoresMagnitudePhaseAndScale()
{
    const QImage normalized = renderSelection(Selection{2, 3.0, 1.0, 3.0, 8, true});
    QCOMPARE(renderSelection(Selection{2, 0.2, -2.0, 0.5, 8, true}), normalized);
    // The same values must make a difference in actual mode, or the equality above would be no
    // evidence that they are ignored.
    QVERIFY(renderSelection(Selection{2, 3.0, 1.0, 3.0, 8, false}) != normalized);
}

void TestFourierSpiralWidget::updateComponentRaisesButNeverLowersTheScale()
{
    FourierSpiralWidget view;
    applySelection(view, Selection{1, 1.0, 0.0, 1.0, 8, false});

    // The sign is dropped for the scale: a magnitude of -5 raises it from 1 to 5.
    view.updateComponent(-5.0, 0.3);
    QCOMPARE(renderView(view), renderSelection(Selection{1, -5.0, 0.3, 5.0, 8, false}));

    view.updateComponent(2.0, 0.3);
    const QImage lowered = renderView(view);
    // The magnitude falls to 2 while the scale stays at 5, which the next check tells apart from a
    // scale lowered to 2.
    QCOMPARE(lowered, renderSelection(Selection{1, 2.0, 0.3, 5.0, 8, false}));
    QVERIFY(lowered != renderSelection(Selection{1, 2.0, 0.3, 2.0, 8, false}));
}

// In normalized mode the view does not repaint, but the new values are kept.
void TestFourierSpiralWidget::updateComponentInNormalizedModeKeepsTheValues()
{
    FourierSpiralWidget view;
    applySelection(view, Selection{1, 1.0, 0.0, 1.0, 8, true});
    view.updateComponent(4.0, 1.0);
    view.setNormalized(false);
    // The scale is expected at 4 as well, so an update raises it even while normalized values are
    // shown.
    QCOMPARE(renderView(view), renderSelection(Selection{1, 4.0, 1.0, 4.0, 8, false}));
}

void TestFourierSpiralWidget::setSampleCountResetsTheScale()
{
    FourierSpiralWidget view;
    applySelection(view, Selection{2, 1.0, 0.0, 10.0, 8, false});
    const QImage wideScale = renderView(view);

    view.setSampleCount(16);
    const QImage reset = renderView(view);
    QVERIFY(reset != wideScale);
    // The selection itself survives the new sample count; only its scale is gone.
    QCOMPARE(reset, renderSelection(Selection{2, 1.0, 0.0, 0.0, 16, false}));

    // From the reset state the next update sets the scale to its own magnitude, 3, and not to the
    // earlier 10.
    view.updateComponent(3.0, 0.0);
    QCOMPARE(renderView(view), renderSelection(Selection{2, 3.0, 0.0, 3.0, 16, false}));
}

// Names what is altered between two paints; the switch in the test needs a case for each value.
enum class Change { Omega, Phase, Component, Mode, SampleCount, Size, Reselect };
Q_DECLARE_METATYPE(Change)

void TestFourierSpiralWidget::repaintAfterAChangeMatchesAFreshView_data()
{
    QTest::addColumn<unsigned>("sampleCount");
    QTest::addColumn<Change>("change");

    // Covers a sample count well below the view's 470 pixel columns and one far above it.
    for (const unsigned sampleCount : {32u, 65536u}) {
        const QByteArray size = QByteArray::number(sampleCount);
        QTest::newRow(size + ", omega") << sampleCount << Change::Omega;
        QTest::newRow(size + ", phase") << sampleCount << Change::Phase;
        QTest::newRow(size + ", component") << sampleCount << Change::Component;
        QTest::newRow(size + ", mode") << sampleCount << Change::Mode;
        QTest::newRow(size + ", sample count") << sampleCount << Change::SampleCount;
        QTest::newRow(size + ", size") << sampleCount << Change::Size;
        QTest::newRow(size + ", cleared and selected again") << sampleCount << Change::Reselect;
    }
}

// What one paint works out is kept for the next; whatever changes in between,
// the view then looks exactly like a new one shown in the new state.
void TestFourierSpiralWidget::repaintAfterAChangeMatchesAFreshView()
{
    QFETCH(unsigned, sampleCount);
    QFETCH(Change, change);

    // Takes the size as a parameter, unlike renderView, because one of the changes is a resize.
    const auto render = [](FourierSpiralWidget &view, const QSize &size) {
        view.resize(size);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::gray);
        view.render(&image);
        return image;
    };
    const Selection before{5, 3.0, 0.5, 4.0, sampleCount, false};
    Selection after = before;
    // A view grown larger shows dots a smaller one had no room for.
    QSize size = change == Change::Size ? QSize(300, 200) : viewSize;
    FourierSpiralWidget view;
    applySelection(view, before);
    const QImage first = render(view, size);
    QCOMPARE(render(view, size), first); // unchanged: the same picture again

    switch (change) {
    case Change::Omega:
        after.omega = 7;
        view.setSelection(after.omega, after.magnitude, after.phase, after.scale, sampleCount);
        break;
    case Change::Phase:
        after.phase = 0.75;
        view.setSelection(after.omega, after.magnitude, after.phase, after.scale, sampleCount);
        break;
    case Change::Component:
        // Below the scale of 4, so the expected scale stays as it was.
        after.magnitude = 2.0;
        after.phase = -1.0;
        view.updateComponent(after.magnitude, after.phase);
        break;
    case Change::Mode:
        after.normalized = true;
        view.setNormalized(true);
        break;
    case Change::SampleCount:
        after.sampleCount = sampleCount / 2;
        // Mirrors the reset done by setSampleCount, so that the fresh view is given the same
        // scale.
        after.scale = 0.0;
        view.setSampleCount(after.sampleCount);
        break;
    case Change::Size:
        size = viewSize;
        break;
    case Change::Reselect:
        view.clearSelection();
        // Painting while nothing is selected matters: it gives the view a chance to drop or
        // replace what it kept before the same selection returns.
        QVERIFY(render(view, size) != first);
        view.setSelection(after.omega, after.magnitude, after.phase, after.scale, sampleCount);
        break;
    }
    const QImage changed = render(view, size);
    // Selecting the same component again restores the first picture, so only the other changes
    // must be visible.
    if (change != Change::Reselect)
        QVERIFY(changed != first);

    FourierSpiralWidget fresh;
    applySelection(fresh, after);
    QCOMPARE(changed, render(fresh, size));
}

// setSelection schedules a paint; the other operations paint at once,
// updateComponent only when actual values are shown.
void TestFourierSpiralWidget::repaintRules()
{
    FourierSpiralWidget view;
    PaintCounter counter;
    view.installEventFilter(&counter);
    // Paint events reach visible widgets only. This attribute lets show() make the view visible to
    // Qt without a window appearing on the screen.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(viewSize);
    view.show();
    // Lets the paints caused by showing the view happen now, so they are not counted against the
    // first call below.
    QCoreApplication::processEvents();

    // A paint counted here happened before the call returned; one that was merely scheduled turns
    // up in paintsAfterEvents instead.
    auto paintsDuring = [&](const std::function<void()> &call) {
        const int before = counter.paints;
        call();
        return counter.paints - before;
    };
    auto paintsAfterEvents = [&] {
        const int before = counter.paints;
        QCoreApplication::processEvents();
        return counter.paints - before;
    };

    QCOMPARE(paintsDuring([&] { view.setSampleCount(8); }), 1);
    QCOMPARE(paintsDuring([&] { view.setSelection(1, 1.0, 0.0, 1.0, 8); }), 0);
    QCOMPARE(paintsAfterEvents(), 1);

    // The view is still in its initial normalized mode, where these values do not show. The zero
    // after the events proves that no paint was scheduled either.
    QCOMPARE(paintsDuring([&] { view.updateComponent(2.0, 0.5); }), 0);
    QCOMPARE(paintsAfterEvents(), 0);

    QCOMPARE(paintsDuring([&] { view.setNormalized(false); }), 1);
    QCOMPARE(paintsDuring([&] { view.updateComponent(2.5, 0.5); }), 1);
    QCOMPARE(paintsDuring([&] { view.clearSelection(); }), 1);
    QCOMPARE(paintsDuring([&] { view.setNormalized(true); }), 1);
    // Painting at once must not leave another paint waiting in the event queue.
    QCOMPARE(paintsAfterEvents(), 0);
}

// A language file's texts where it has them, the built-in ones elsewhere.
void TestFourierSpiralWidget::captionsFromALanguageFile()
{
    FourierSpiralWidget view;
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral(
        "<group><UIElement name=\"realAxis\"><text>Reálná</text></UIElement>"
        "<UIElement name=\"imagAxis\"><text></text></UIElement></group>")));
    // Declared before the view uses it and alive until the test ends, as the view receives only a
    // pointer.
    const Lore::LocalizationNode node(QStringLiteral("Čeština"), QStringLiteral("CZ"), document,
                                      document.documentElement());
    view.applyLocalization(&node);
    QCOMPARE(view.realAxisCaption(), QStringLiteral("Reálná"));
    QCOMPARE(view.imaginaryAxisCaption(), QStringLiteral("Imag"));
    // The document has no element for the time axis, so its built-in text stays.
    QCOMPARE(view.timeAxisCaption(), QStringLiteral("T"));

    view.applyDefaultTexts();
    QCOMPARE(view.realAxisCaption(), QStringLiteral("Real"));
    // A null node is a permitted argument, and the built-in text still stands afterwards.
    view.applyLocalization(nullptr);
    QCOMPARE(view.realAxisCaption(), QStringLiteral("Real"));
}

// Supplies main() with the application object that widgets need. The generated moc file is
// included below because the Q_OBJECT class is defined in this source file rather than in a
// header.
QTEST_MAIN(TestFourierSpiralWidget)
#include "tst_fourierspiralwidget.moc"
