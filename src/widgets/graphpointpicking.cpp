/*
 * Finds plotted points by binary search over the ascending keys: pointNeighbours narrows the
 * choice to two positions, and the nearest and grab searches choose between them. Positions count
 * plotted entries across all periods, with -1 for no point, and sampleIndexAt folds one back to
 * its sample. The tolerance functions supply the reach for a grab, and clampDraggedValue limits
 * the value a drag may give.
 */
#include "graphpointpicking.h"

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {
constexpr double pi = 3.141592653589793;
constexpr double grabFraction = 0.25;  // of the sampling step
}

PointNeighbours pointNeighbours(const QVector<double> &sortedKeys, double key)
{
    PointNeighbours neighbours;
    if (sortedKeys.isEmpty())
        return neighbours;
    // With keys 0, 1, 2 a mouse key of 1.4 gives previous 1 and candidate 2, and an exact 1 gives
    // previous 0 and candidate 1.
    const auto firstNotBelow = std::lower_bound(sortedKeys.cbegin(), sortedKeys.cend(), key);
    const int next = int(firstNotBelow - sortedKeys.cbegin());
    // Right of the last key there is no later point, so both neighbours are the last one.
    if (next == sortedKeys.size()) {
        neighbours.previous = next - 1;
        neighbours.candidate = next - 1;
    } else {
        neighbours.previous = next == 0 ? 0 : next - 1;
        neighbours.candidate = next;
    }
    return neighbours;
}

int nearestPointPosition(const QVector<double> &sortedKeys, double key)
{
    const PointNeighbours n = pointNeighbours(sortedKeys, key);
    if (n.candidate < 0)
        return -1;
    const double candidateDistance = std::abs(sortedKeys[n.candidate] - key);
    const double previousDistance = std::abs(sortedKeys[n.previous] - key);
    // Keys 1 and 2 with the mouse at 1.4 lie 0.4 and 0.6 away, so the previous point wins.
    return candidateDistance > previousDistance ? n.previous : n.candidate;
}

int grabbedPointPosition(const QVector<double> &sortedKeys, const QVector<double> &values,
                         double key, double value, double keyTolerance, double valueTolerance)
{
    const PointNeighbours n = pointNeighbours(sortedKeys, key);
    const auto withinReach = [&](int position) {
        // The position tests come first: they turn away the -1 of an empty graph and a key without
        // a value before either vector is read.
        return position >= 0 && position < values.size()
               && std::abs(sortedKeys[position] - key) < keyTolerance
               && std::abs(values[position] - value) < valueTolerance;
    };
    // Squared distance with each coordinate in units of its tolerance.
    const auto distance = [&](int position) {
        // Only evaluated for points in reach, which implies that both tolerances are above 0. With
        // tolerances 0.25 and 2, offsets (0.2, 0) give 0.64 and (0.1, 1) give 0.41, so the second
        // point wins.
        const double dk = (sortedKeys[position] - key) / keyTolerance;
        const double dv = (values[position] - value) / valueTolerance;
        return dk * dk + dv * dv;
    };
    const bool candidateInReach = withinReach(n.candidate);
    const bool previousInReach = n.previous != n.candidate && withinReach(n.previous);
    if (candidateInReach && previousInReach)
        return distance(n.previous) < distance(n.candidate) ? n.previous : n.candidate;
    if (candidateInReach)
        return n.candidate;
    if (previousInReach)
        return n.previous;
    return -1;
}

int positionOfKey(const QVector<double> &sortedKeys, double key)
{
    const auto found = std::lower_bound(sortedKeys.cbegin(), sortedKeys.cend(), key);
    // lower_bound stops at the first key not below the one sought, so equality has to be tested
    // separately.
    if (found == sortedKeys.cend() || *found != key)
        return -1;
    return int(found - sortedKeys.cbegin());
}

int sampleIndexAt(int position, int sampleCount)
{
    if (sampleCount <= 0)
        return 0;
    const int index = position % sampleCount;
    // The remainder takes the sign of the position: with 4 samples, 9 gives 1, and -1 gives -1,
    // which becomes 3.
    return index < 0 ? index + sampleCount : index;
}

double keyGrabTolerance(double spacing, double keySpanOfGrabPixels)
{
    // A negative step (samples given in falling order) still has a reach.
    const double tolerance = grabFraction * std::abs(spacing);
    // A step of 2 gives 0.5, and a pixel span of -0.8 widens that to 0.8.
    return std::max(tolerance == 0.0 ? grabFraction : tolerance, std::abs(keySpanOfGrabPixels));
}

double valueGrabTolerance(double spacing, double valueSpanOfGrabPixels)
{
    return std::max(keyGrabTolerance(spacing), std::abs(valueSpanOfGrabPixels));
}

double clampDraggedValue(GraphKind kind, double value)
{
    switch (kind) {
    case GraphKind::Magnitude:
        return std::max(value, 0.0);
    case GraphKind::Phase:
        // Limited, not wrapped: 3.5 becomes pi rather than 3.5 - 2 pi.
        return std::clamp(value, -pi, pi);
    default:
        return value;
    }
}

} // namespace Lore
