#ifndef LORE_FOURIERSPIRALWIDGET_H
#define LORE_FOURIERSPIRALWIDGET_H

#include "spiraltimelabels.h"

#include <QMatrix4x4>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include <optional>

class QColor;
class QFontMetricsF;
class QImage;
class QLineF;
class QPainter;
class QPen;
class QRectF;

namespace Lore {

class LocalizationNode;
class SpiralGeometry;

// One Fourier component of the signal drawn as a helix along the time axis,
// with its real part on the floor, its imaginary part on the back wall and the
// circle of the complex plane on the side wall of a box. The projection from
// scene to widget pixels is fixed; the widget has no mouse handling.
class FourierSpiralWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FourierSpiralWidget(QWidget *parent = nullptr);

    // The captions of the real, imaginary and time axes: "Real", "Imag" and
    // "T", or a language file's "realAxis", "imagAxis" and "timeAxis" texts
    // (of the window's "spiralView" group) where it has them.
    void applyDefaultTexts();
    void applyLocalization(const LocalizationNode *node);
    QString realAxisCaption() const { return realCaption; }
    QString imaginaryAxisCaption() const { return imaginaryCaption; }
    QString timeAxisCaption() const { return timeCaption; }
    // Draws the view `scale` times its design size, lines and texts alike;
    // the widget is resized by its owner.
    void setDrawingScale(double scale);

    // The texts of the grid as the next paint writes them, each with its
    // boxes in pixels: sample indices below the time axis every `timeStep`
    // samples, real values on the floor, imaginary values on the side wall,
    // and the three axis captions.
    struct GridLabels
    {
        QVector<GridLabel> time;
        qint64 timeStep = 1;
        QVector<GridLabel> floor;
        QVector<GridLabel> sideWall;
        QVector<GridLabel> captions;
    };
    GridLabels gridLabels() const;

public slots:
    // Selects the component of signed frequency `omega` (truncated toward zero);
    // `scale` is the largest magnitude of the spectrum. Schedules a repaint.
    void setSelection(double omega, double magnitude, double phase, double scale,
                      unsigned sampleCount);
    // New value of the selected component while the user edits it; raises the
    // scale when needed and repaints at once only when actual values are shown.
    void updateComponent(double magnitude, double phase);
    // A new signal arrived: resets the scale and repaints at once.
    void setSampleCount(unsigned sampleCount);
    void clearSelection();
    void setNormalized(bool normalized);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The widget's area in the pixels of the design, which paints draw in.
    QRect drawingArea() const;
    SpiralGeometry currentGeometry() const;
    QPointF project(const QVector3D &scenePoint) const;
    QPolygonF projectAll(const QVector<QVector3D> &scenePoints) const;

    GridLabels gridLabels(const SpiralGeometry &geometry, const QFontMetricsF &metrics) const;
    QVector<GridLabel> floorLabels(const SpiralGeometry &geometry, const QFontMetricsF &metrics,
                                   qint64 stride) const;
    QVector<GridLabel> sideWallLabels(const SpiralGeometry &geometry,
                                      const QFontMetricsF &metrics, qint64 stride) const;
    GridLabel labelAt(const QFontMetricsF &metrics, const QPointF &baseline,
                      const QString &text) const;
    GridLabel rightAlignedLabel(const QFontMetricsF &metrics, const QRectF &box,
                                const QString &text) const;
    QVector<GridLabel> captions(const QFontMetricsF &metrics) const;
    void drawGrid(QPainter &painter, const SpiralGeometry &geometry) const;
    void drawLabels(QPainter &painter, const QVector<GridLabel> &labels,
                    Qt::Alignment alignment) const;
    void drawAxes(QPainter &painter, const SpiralGeometry &geometry) const;
    void drawAxis(QPainter &painter, const QColor &colour, const QLineF &line,
                  const QVector<QVector3D> &arrowHead) const;
    void drawAxisLabels(QPainter &painter) const;
    void drawConstantComponent(QPainter &painter, const SpiralGeometry &geometry) const;
    void drawRotatingComponent(QPainter &painter, const SpiralGeometry &geometry) const;
    // The dots of the samples and of their shadows, in pixels.
    struct SampleDots
    {
        QPolygonF sideWall;
        QPolygonF floor;
        QPolygonF backWall;
        QPolygonF curve;
        bool thinned = false;
    };
    void sampleDots(const SpiralGeometry &geometry, int omega, SampleDots *dots) const;
    // A curve in pixels: one polyline; separate segments (a crowded helix,
    // whose many joins cost more than they show); or the region its merged
    // turns cover, filled and outlined with the curve's pen.
    struct Trace
    {
        enum Shape { Polyline, Segments, Region };
        QPolygonF corners;
        Shape shape;
    };
    struct Traces
    {
        Trace floor;
        Trace backWall;
        Trace curve;
    };
    Traces curveTraces(const QVector<QVector3D> &curve, Trace::Shape shape,
                       const SpiralGeometry &geometry) const;
    Traces helixTraces(const SpiralGeometry &geometry, bool crowded) const;
    // What a paint of the component draws, in pixels: worked out once and
    // kept while the component, the signal's length, the view mode and the
    // widget's size stay the same, so a repaint of an unchanged view only draws.
    struct ComponentPicture
    {
        struct Key
        {
            int omega;
            double magnitude;
            double phase;
            double scale;
            unsigned sampleCount;
            bool showActualValues;
            QSize size;

            bool operator==(const Key &other) const;
        };
        Key key;
        SampleDots dots;
        Traces traces;
    };
    const ComponentPicture &componentPicture(const SpiralGeometry &geometry) const;
    void drawShadowsAndCurve(QPainter &painter, const Traces &traces, const SampleDots &dots,
                             qreal curveDotDiameter) const;
    static void drawTrace(QPainter &painter, const Trace &trace, const QColor &colour,
                          qreal penWidth);
    void drawDots(QPainter &painter, const QPolygonF &centres, qreal diameter,
                  const QColor &fill, bool stamped = false) const;
    static QImage dotStamp(qreal diameter, const QColor &fill, qreal ratio);

    QMatrix4x4 transform;
    int omega = 0;
    double magnitude = 0.0;
    double phase = 0.0; // radians
    unsigned int sampleCount = 0;
    double scale = 0.0;
    bool hasSelection = false;
    bool showActualValues = false;
    mutable std::optional<ComponentPicture> picture;
    double drawingScale = 1.0;
    QString realCaption;
    QString imaginaryCaption;
    QString timeCaption;
};

} // namespace Lore

#endif // LORE_FOURIERSPIRALWIDGET_H
