#include "spiralsamplethinning.h"

#include "spiralgeometry.h"
#include "spiralprojection.h"

#include <QMatrix4x4>

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

constexpr double pi = 3.14159265358979323846;
// The phase is set afresh from sin and cos this often, so rounding of the
// rotation never adds up.
constexpr unsigned reanchorPeriod = 64; // visited samples
// A visited sample moves no dot more than this from the last visited one on
// its line, and visited lines lie no farther apart: every sample lies within
// a cell (3 pixels) of a visited one, under dots 4 to 6 pixels wide.
constexpr double visitReach = 2.5; // pixels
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

// The samples as a lattice: sample j has the phase index k = omega * j mod N
// (its phase is 2 pi k / N past the start phase), so the pairs (j, k) are the
// lattice spanned by (1, omega) and (0, N). Moving by a lattice vector
// (dj, dk) moves every dot by at most alongTime * |dj| + alongPhase * |dk|
// pixels. A reduced basis of the lattice under that measure gives short
// steps: samples lie on lines along the shortest vector, one line for each
// residue of j modulo its time step, and neighbouring lines lie one second
// vector apart. Walking the lines in strides that move a dot no more than
// `visitReach`, and only every few lines when they lie closer than that, finds
// a sample near every place a sample lies, whatever N and omega: the number of
// samples visited is bounded by the pixels the dots cover.
SpiralSampleThinning::Walk SpiralSampleThinning::plan(int omega, double alongTime,
                                                      double alongPhase) const
{
    const auto count = static_cast<qint64>(geometry.sampleCount());
    const qint64 turnIndex = ((static_cast<qint64>(omega) % count) + count) % count;
    struct Step
    {
        qint64 time;
        qint64 phase;
    };
    const auto reach = [&](const Step &step) {
        return alongTime * std::abs(static_cast<double>(step.time))
            + alongPhase * std::abs(static_cast<double>(step.phase));
    };
    const auto dot = [&](const Step &u, const Step &w) {
        return alongTime * alongTime * static_cast<double>(u.time) * static_cast<double>(w.time)
            + alongPhase * alongPhase * static_cast<double>(u.phase)
            * static_cast<double>(w.phase);
    };
    // Lagrange-Gauss reduction under the weighted Euclidean measure.
    Step first{1, turnIndex > count / 2 ? turnIndex - count : turnIndex};
    Step second{0, count};
    for (int round = 0; round < 200; ++round) {
        if (dot(first, first) > dot(second, second))
            std::swap(first, second);
        const double firstNorm = dot(first, first);
        if (!(firstNorm > 0.0))
            break;
        const double ratio = std::round(dot(first, second) / firstNorm);
        if (ratio == 0.0 || !(std::abs(ratio) < static_cast<double>(count)))
            break;
        const auto multiple = static_cast<qint64>(ratio);
        second = {second.time - multiple * first.time, second.phase - multiple * first.phase};
    }
    // Lines run along a vector that moves in time; (0, N) returns to the same
    // sample and only ever pairs with a time step of 1.
    if (first.time == 0)
        std::swap(first, second);
    if (first.time < 0)
        first = {-first.time, -first.phase};

    Walk walk;
    walk.lineStep = first.time;
    walk.linePhaseStep = first.phase;
    walk.stride = std::max<qint64>(1, static_cast<qint64>(visitReach / reach(first)));
    walk.lineSkip = 1;
    walk.nextLine = 0;
    if (first.time > 1) {
        walk.nextLine = ((second.time % first.time) + first.time) % first.time;
        walk.lineSkip = std::max<qint64>(1, static_cast<qint64>(visitReach / reach(second)));
    }
    return walk;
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

    const unsigned count = geometry.sampleCount();
    if (count == 0)
        return;
    const SpiralBox &box = geometry.box();
    const double r = geometry.radius();
    // The constant component lies at real value r whatever the phase.
    const double startPhase = omega == 0 ? 0.0 : geometry.startPhase();
    // The projection is affine: a scene point is the origin plus its
    // coordinates along the three projected axes.
    const QPointF sideBase = origin + static_cast<qreal>(box.xMin) * alongX;
    const QPointF floorLift = static_cast<qreal>(box.floorY()) * alongY;
    const QPointF backPush = static_cast<qreal>(box.backWallZ()) * alongZ;

    // Pixels a dot moves at most for one sample along the time axis and for
    // one phase index (2 pi / N) round the circle.
    const double alongTime = std::hypot(alongX.x(), alongX.y())
        * static_cast<double>(geometry.sampleSpacing());
    const double circleSpeed = std::abs(r)
        * std::sqrt(alongY.x() * alongY.x() + alongY.y() * alongY.y() + alongZ.x() * alongZ.x()
                    + alongZ.y() * alongZ.y());
    const double alongPhase = circleSpeed * 2.0 * pi / count;
    const Walk walk = plan(omega, alongTime, alongPhase);

    const auto n = static_cast<quint64>(count);
    const quint64 turnIndex =
        static_cast<quint64>(((static_cast<qint64>(omega) % static_cast<qint64>(count))
                              + static_cast<qint64>(count))
                             % static_cast<qint64>(count));
    const double phasePerIndex = 2.0 * pi / count;
    const qint64 visitStep = walk.stride * walk.lineStep;
    const double visitTurn = phasePerIndex * static_cast<double>(walk.stride)
        * static_cast<double>(walk.linePhaseStep);
    const double turnCos = std::cos(visitTurn);
    const double turnSin = std::sin(visitTurn);

    qint64 lineStart = 0;
    for (qint64 line = 0; line < walk.lineStep; line += walk.lineSkip) {
        double cosine = 1.0;
        double sine = 0.0;
        unsigned visits = 0;
        for (auto j = static_cast<quint64>(lineStart); j < n;
             j += static_cast<quint64>(visitStep), ++visits) {
            if (visits % reanchorPeriod == 0) {
                // Exact phase index: both factors are below 2^32.
                const double theta =
                    phasePerIndex * static_cast<double>((turnIndex * j) % n) + startPhase;
                cosine = std::cos(theta);
                sine = std::sin(theta);
            }
            const QPointF y = (r * sine) * alongY;
            const QPointF z = (-r * cosine) * alongZ;
            const QPointF atTime =
                origin + static_cast<qreal>(geometry.sampleX(static_cast<unsigned>(j))) * alongX;

            side.offer(sideBase + y + z);
            onFloor.offer(atTime + floorLift + z);
            onBack.offer(atTime + y + backPush);
            onCurve.offer(atTime + y + z);

            const double nextCosine = cosine * turnCos - sine * turnSin;
            sine = sine * turnCos + cosine * turnSin;
            cosine = nextCosine;
        }
        // The next line visited lies lineSkip lines further across.
        lineStart = static_cast<qint64>(
            (static_cast<quint64>(lineStart)
             + static_cast<quint64>(walk.nextLine) * static_cast<quint64>(walk.lineSkip))
            % static_cast<quint64>(walk.lineStep));
    }
}

} // namespace Lore
