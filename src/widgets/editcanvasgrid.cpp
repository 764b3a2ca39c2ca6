/*
 * Does the arithmetic that places clicks on the sampling grid and fills the gap out to a distant
 * one. Snapping and counting share one relative slack, so that rounding yields neither a
 * near-duplicate key nor an extra zero point.
 */
#include "editcanvasgrid.h"

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {
// Relative slack, in grid steps, that absorbs rounding of first + k * step.
constexpr double gridSlack = 1e-9;

// Zero points strictly between `from` and `to` (to > from) at from + k * step.
int gapPointCount(double from, double to, double step)
{
    // From 2 to 5 with step 1 this gives 3 - 1 = 2 points. Without the slack, a quotient a hair
    // above 3 would round up to 4 and put a third zero on the new key.
    const double steps = std::ceil((to - from) / step - gridSlack) - 1.0;
    if (!(steps > 0.0))
        return 0;
    // Capped while still a double, as a huge count would not fit an int.
    return int(std::min(steps, double(maxJoiningPoints + 1)));
}
}

double snapToSpacing(double x, double s)
{
    // s must not be 0; gridStep sees to that.
    const double lo = std::floor(x / s) * s;
    const double hi = std::ceil(x / s) * s;
    return std::abs(x - hi) <= std::abs(x - lo) ? hi : lo;
}

double gridStep(double spacing)
{
    const double step = std::abs(spacing);
    return (step > 0.0 && std::isfinite(step)) ? step : 1.0;
}

double snapToSampleGrid(double x, const SampleMap &samples, double spacing)
{
    const double step = gridStep(spacing);
    const double origin = samples.isEmpty() ? 0.0 : samples.firstKey();
    const double snapped = origin + snapToSpacing(x - origin, step);
    const double slack = gridSlack * step;
    // The search starts just below the grid point, or a stored key rounded slightly down would be
    // missed.
    const auto nearby = samples.lowerBound(snapped - slack);
    if (nearby != samples.cend() && std::abs(nearby.key() - snapped) <= slack)
        return nearby.key();
    return snapped;
}

int joiningPointCount(double first, double last, double key, double step)
{
    if (key > last)
        return gapPointCount(last, key, step);
    if (key < first)
        return gapPointCount(key, first, step);
    return 0;
}

QVector<double> joiningKeys(double first, double last, double key, double step)
{
    const int count = joiningPointCount(first, last, key, step);
    QVector<double> keys;
    // Empty here too, so only joiningPointCount tells a refusal from no gap.
    if (count > maxJoiningPoints)
        return keys;
    keys.reserve(count);
    const double from = key > last ? last : first;
    const double direction = key > last ? 1.0 : -1.0;
    for (int k = 1; k <= count; ++k)
        keys.append(from + direction * k * step);
    return keys;
}

} // namespace Lore
