#ifndef LORE_SPIRALSAMPLETHINNING_H
#define LORE_SPIRALSAMPLETHINNING_H

#include <QPointF>
#include <QPolygonF>
#include <QRect>

#include <vector>

class QMatrix4x4;

namespace Lore {

class SpiralGeometry;

// A widget area cut into square cells, counted from the widget's origin: a
// point is taken only when no point was taken in its cell before, and never
// outside the area.
class PixelCells
{
public:
    PixelCells(const QRectF &area, qreal cellSize);

    bool take(const QPointF &point)
    {
        if (!(point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top()
              && point.y() < area.bottom()))
            return false; // also NaN
        // Counted from the area's first cell, so the values are never negative.
        const auto column = static_cast<int>(point.x() * inverseCellSize - firstColumn);
        const auto row = static_cast<int>(point.y() * inverseCellSize - firstRow);
        unsigned char &cell =
            taken[static_cast<size_t>(row) * static_cast<size_t>(columns) + column];
        if (cell != 0)
            return false;
        cell = 1;
        return true;
    }

private:
    QRectF area;
    qreal inverseCellSize;
    qreal firstColumn;
    qreal firstRow;
    int columns;
    int rows;
    std::vector<unsigned char> taken;
};

// The dots of a long signal's samples, thinned to at most one per cell of a
// few pixels in each of the four families (side wall, floor, back wall, helix)
// and to those within reach of `bounds`. Only as many samples are visited as
// the dots' pixels need, however many there are; along a walk the phase is
// advanced by rotation, without building the scene points first.
class SpiralSampleThinning
{
public:
    // Cells of this size hold one dot; smaller than any dot's radius, so the
    // band of dots has no holes.
    static constexpr qreal cellSize = 3.0; // pixels

    SpiralSampleThinning(const QMatrix4x4 &transform, const SpiralGeometry &geometry,
                         const QRect &bounds);

    // The dots of the samples of signed frequency `omega` (0: the constant
    // component at real value r) and of their three shadows, in sample order.
    void collect(int omega, QPolygonF *sideWall, QPolygonF *floor, QPolygonF *backWall,
                 QPolygonF *curve) const;

private:
    // How the samples are walked: lines of samples lineStep apart in time
    // (the phase index moving by linePhaseStep from one to the next), one for
    // each residue modulo lineStep, every stride-th sample of a line visited.
    // Lines are taken in order across, every lineSkip-th; the line next to the
    // one starting at sample c starts at (c + nextLine) mod lineStep.
    struct Walk
    {
        qint64 lineStep;
        qint64 linePhaseStep;
        qint64 stride;
        qint64 lineSkip;
        qint64 nextLine;
    };
    // `alongTime`: pixels a dot moves at most from one sample to the next in
    // time; `alongPhase`: pixels it moves at most for one phase index.
    Walk plan(int omega, double alongTime, double alongPhase) const;

    const SpiralGeometry &geometry;
    QRectF area;
    QPointF origin;
    QPointF alongX;
    QPointF alongY;
    QPointF alongZ;
};

} // namespace Lore

#endif // LORE_SPIRALSAMPLETHINNING_H
