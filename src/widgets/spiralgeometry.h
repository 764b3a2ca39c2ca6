#ifndef LORE_SPIRALGEOMETRY_H
#define LORE_SPIRALGEOMETRY_H

#include <QVector>
#include <QVector3D>
#include <QtGlobal>

#include <limits>

class QMatrix4x4;
class QPolygonF;
class QRectF;
class QString;

namespace Lore {

// The box the spiral view draws in, in scene units. x is the time (sample)
// axis, y the imaginary axis (upward), z the real axis with its sign reversed:
// a real value v sits at z = -v. The walls stand half a unit outside the box.
struct SpiralBox
{
    float xMin = -1.0f;
    float xMax = 7.0f;
    float yMax = 2.0f;
    float yMin = -2.0f;
    float zMin = -2.0f;
    float zMax = 2.0f;

    float floorY() const { return yMin - 0.5f; }
    float topY() const { return yMax + 0.5f; }
    float backWallZ() const { return zMin - 0.5f; }
    float frontZ() const { return zMax + 0.5f; }
};

// start, start + step, start + 2 step, ... by repeated single-precision
// addition, while the coordinate lies within `bound` (a step toward it) give or
// take 0.01. Stops early when a step no longer moves the coordinate, or after
// `largestCount` coordinates.
QVector<float> steppedCoordinates(float start, float step, float bound,
                                  int largestCount = std::numeric_limits<int>::max());

// k: a grid whose neighbouring lines are `lineGap` pixels apart is drawn with
// only every k-th line, k the smallest that keeps drawn lines at least
// `smallestGap` pixels apart. k divides `labelPeriod` when it can, so every
// numbered line is drawn; otherwise it is a multiple of it. 1 when the grid is
// wide enough.
qint64 gridLineStride(qreal lineGap, int labelPeriod, qreal smallestGap = 4.0);

// `textRect` moved sideways as little as needed to lie within x = 0 ...
// viewWidth, so a label is never cut at the widget's edge; a text wider than
// the view starts at 0.
QRectF keptWithinWidth(const QRectF &textRect, qreal viewWidth);

// The convex hull of `points` from the leftmost, anticlockwise when y points
// up (clockwise on screen); points on the hull's edges are left out.
QPolygonF convexHull(QPolygonF points);

// m: labels `labelGap` pixels apart side by side are written only every m-th,
// m the smallest that leaves room for the widest label and a small gap.
int labelThinning(qreal labelGap, qreal widestLabel);

// A line of the value grid: its scene coordinate and how many grid steps
// (units of magnitude) it lies from the box's centre.
struct ValueLine
{
    float coordinate;
    qint64 steps;
};

// A drawn tick across the floor: its index from xMin (tick t > 0 is sample
// t - 1) and its x.
struct TimeTick
{
    int index;
    float x;
};

// Scene geometry of one frequency component for a given signal length and
// view mode: sample positions, radius, grid spacing, label periods, and the
// points of the helix and of its samples. The painting code only projects and
// walks these.
class SpiralGeometry
{
public:
    // Straight pieces the helix is drawn with in one turn.
    static constexpr int segmentsPerTurn = 15;

    // `scale` is the largest magnitude of the spectrum; in normalized mode
    // (`showActualValues` false) magnitude, phase and scale are not used.
    SpiralGeometry(unsigned sampleCount, double scale, bool showActualValues, double magnitude,
                   double phase);

    const SpiralBox &box() const { return sceneBox; }
    unsigned sampleCount() const { return samples; }

    // dx: distance between neighbouring samples along the time axis.
    float sampleSpacing() const { return dx; }
    // x of sample j (0-based); one whole period ends at xMax.
    float sampleX(unsigned j) const;
    // r and phi of the drawn helix.
    double radius() const { return r; }
    double startPhase() const { return phi; }
    // A: number of grid steps across the box (a whole number); dy: one step,
    // one unit of magnitude.
    double gridDivisions() const { return divisions; }
    float gridStep() const { return dy; }
    // Ly: every Ly-th value line is numbered.
    int valueLabelPeriod() const { return valuePeriod; }

    // x of the ticks across the floor, from xMin to xMax; tick t > 0 is sample t - 1.
    QVector<float> timeTicks() const;
    // Value line i counts grid steps away from the box's centre.
    bool isValueLineLabelled(qint64 line) const;

    // k of gridLineStride for the time ticks on the floor and the back wall,
    // kept 1.5 pixels apart; the ticks of every `labelStep`-th sample, which
    // are numbered, stay.
    qint64 timeTickStride(const QMatrix4x4 &transform, qint64 labelStep) const;
    // With stride 1 every tick of timeTicks(); otherwise tick 0, the tick of
    // every sample whose index is a multiple of the stride, and the last tick
    // at xMax.
    QVector<TimeTick> drawnTimeTicks(qint64 stride) const;

    // Distance in pixels between neighbouring samples along the time axis.
    qreal sampleGap(const QMatrix4x4 &transform) const;
    // Samples closer than 2.5 pixels along the time axis: their dots run
    // together and are drawn only where they show.
    bool samplesCrowd(const QMatrix4x4 &transform) const;
    // Turns the helix of `omega` is drawn with: omega, or fewer (same sign)
    // when turns would lie closer than 1.5 pixels along the time axis and
    // merge into one band anyway.
    int drawnTurns(int omega, const QMatrix4x4 &transform) const;

    // Neighbouring turns of `omega` would lie closer than 2.5 pixels along the
    // time axis: under the 2 and 3 pixel pens they merge into one band.
    bool turnsMerge(int omega, const QMatrix4x4 &transform) const;
    // The band merged turns cover on the floor and on the back wall: a
    // parallelogram from the first sample to xMax across the real (imaginary)
    // parts the turns' corners reach, as four corners.
    QVector<QVector3D> floorBand() const;
    QVector<QVector3D> backWallBand() const;
    // The band merged turns of the helix cover: one turn's corners swept
    // along the time axis, in pixels the convex hull of that turn projected at
    // both ends. Empty when the helix's circles at both ends overlap on
    // screen: the helix then never crosses their common part, and a band
    // would fill it.
    QPolygonF helixBand(const QMatrix4x4 &transform) const;

    // k of gridLineStride for the value lines of all three walls under
    // `transform`; they share one step, so the narrowest family decides.
    qint64 valueLineStride(const QMatrix4x4 &transform) const;
    // Every stride-th value line from the box's centre toward `bound`. The
    // centre line itself belongs to the half toward a positive bound.
    QVector<ValueLine> valueLinesFromCentre(float bound, qint64 stride) const;
    // The coordinates of the same lines from `from` up to `to`, the wall's edges.
    QVector<float> valueLinesAcross(float from, float to, qint64 stride) const;
    // The numbered line farthest from the centre, in grid steps.
    qint64 outermostLabelledLine() const;
    // The floor's numbers stand side by side: with long numbers only every
    // labelThinning-th of the numbered lines keeps its number there.
    qint64 floorLabelPeriod(const QMatrix4x4 &transform, qreal widestLabel) const;
    // Sample index as written below the time axis.
    static QString sampleIndexText(int index);

    // Helix of signed frequency omega != 0 over one period: 15 |omega| segments
    // from the first sample to xMax, |omega| turns, anticlockwise for omega > 0.
    QVector<QVector3D> helix(int omega) const;
    // The N samples on the helix.
    QVector<QVector3D> helixSamples(int omega) const;
    // The circle of radius r on the side wall, as a closed polygon of 20 corners.
    QVector<QVector3D> sideWallCircle() const;

    // The constant component (omega = 0) at real value r, imaginary 0, phase
    // ignored: its line from the first to the last sample, and its samples.
    QVector<QVector3D> constantLine() const;
    QVector<QVector3D> constantSamples() const;

    // Shadows of scene points on the floor (imaginary part dropped), on the
    // back wall (real part dropped) and on the side wall (time dropped).
    QVector<QVector3D> onFloor(const QVector<QVector3D> &points) const;
    QVector<QVector3D> onBackWall(const QVector<QVector3D> &points) const;
    QVector<QVector3D> onSideWall(const QVector<QVector3D> &points) const;

private:
    QVector3D pointAtPhase(float x, float theta) const;
    // Pixels from the first sample to the end of the time axis.
    qreal helixLength(const QMatrix4x4 &transform) const;
    // The corners of the helix's first turn: every turn has its corners at
    // the same phases.
    QVector<QVector3D> turnCorners() const;
    // The band the turns' corners span on the wall where coordinate `dropped`
    // (1: y, 2: z) is `wall`, across coordinate `across`.
    QVector<QVector3D> bandOnWall(int across, int dropped, float wall) const;

    SpiralBox sceneBox;
    unsigned samples;
    float dx;
    double r;
    double phi; // radians
    double divisions;
    float dy;
    int valuePeriod;
};

} // namespace Lore

#endif // LORE_SPIRALGEOMETRY_H
