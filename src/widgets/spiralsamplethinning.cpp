#include "spiralsamplethinning.h"

#include "spiralgeometry.h"
#include "spiralprojection.h"

#include <QMatrix4x4>

#include <cmath>

namespace Lore {

namespace {

constexpr double pi = 3.14159265358979323846;
// The phase is set afresh from sin and cos this often, so rounding of the
// rotation never adds up.
constexpr unsigned reanchorPeriod = 256; // samples
// Dots whose centre lies this far outside the widget still show their edge.
constexpr qreal dotReach = 4.0; // pixels

} // namespace

PixelCells::PixelCells(const QRectF &area, qreal cellSize)
    : area(area)
    , inverseCellSize(1.0 / cellSize)
    , firstColumn(std::floor(area.left() / cellSize))
    , firstRow(std::floor(area.top() / cellSize))
    , columns(static_cast<int>(std::floor(area.right() / cellSize) - firstColumn) + 1)
    , rows(static_cast<int>(std::floor(area.bottom() / cellSize) - firstRow) + 1)
    , taken(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0)
{
}

SpiralSampleThinning::SpiralSampleThinning(const QMatrix4x4 &transform,
                                           const SpiralGeometry &geometry, const QRect &bounds)
    : geometry(geometry)
    , area(QRectF(bounds).adjusted(-dotReach, -dotReach, dotReach, dotReach))
    , origin(projectScenePoint(transform, QVector3D()))
    , alongX(projectScenePoint(transform, QVector3D(1.0f, 0.0f, 0.0f)) - origin)
    , alongY(projectScenePoint(transform, QVector3D(0.0f, 1.0f, 0.0f)) - origin)
    , alongZ(projectScenePoint(transform, QVector3D(0.0f, 0.0f, 1.0f)) - origin)
{
}

void SpiralSampleThinning::collect(int omega, QPolygonF *sideWall, QPolygonF *floor,
                                   QPolygonF *backWall, QPolygonF *curve) const
{
    // One set of cells for each family of dots.
    struct Family
    {
        PixelCells cells;
        QPolygonF *dots;

        void offer(const QPointF &point)
        {
            if (cells.take(point))
                dots->append(point);
        }
    };
    Family side{PixelCells(area, cellSize), sideWall};
    Family onFloor{PixelCells(area, cellSize), floor};
    Family onBack{PixelCells(area, cellSize), backWall};
    Family onCurve{PixelCells(area, cellSize), curve};

    const SpiralBox &box = geometry.box();
    const double r = geometry.radius();
    const unsigned count = geometry.sampleCount();
    // The projection is affine: a scene point is the origin plus its
    // coordinates along the three projected axes.
    const QPointF sideBase = origin + static_cast<qreal>(box.xMin) * alongX;
    const QPointF floorLift = static_cast<qreal>(box.floorY()) * alongY;
    const QPointF backPush = static_cast<qreal>(box.backWallZ()) * alongZ;

    const double sampleStep = 2.0 * omega * pi / count; // radians per sample
    const double stepCos = std::cos(sampleStep);
    const double stepSin = std::sin(sampleStep);
    double cosine = 1.0;
    double sine = 0.0;
    for (unsigned j = 0; j < count; ++j) {
        if (j % reanchorPeriod == 0) {
            const double theta = sampleStep * j + geometry.startPhase();
            cosine = std::cos(theta);
            sine = std::sin(theta);
        }
        const QPointF y = (r * sine) * alongY;
        const QPointF z = (-r * cosine) * alongZ;
        const QPointF atTime = origin + static_cast<qreal>(geometry.sampleX(j)) * alongX;

        side.offer(sideBase + y + z);
        onFloor.offer(atTime + floorLift + z);
        onBack.offer(atTime + y + backPush);
        onCurve.offer(atTime + y + z);

        const double nextCosine = cosine * stepCos - sine * stepSin;
        sine = sine * stepCos + cosine * stepSin;
        cosine = nextCosine;
    }
}

} // namespace Lore
