/*
 * Evaluates a root of unity by splitting its angle into whole quarter turns and a remainder,
 * taking cos and sin of the remainder, and applying the quarter turns by swaps and sign changes.
 */
#include "unitroot.h"

#include <cmath>

namespace Lore {
namespace detail {

std::complex<double> unitRoot(std::int64_t numerator, std::int64_t denominator)
{
    constexpr double quarterTurn = 1.5707963267948966; // radians
    // The % operator keeps the sign of the numerator, hence the correction. For -1/12, reduced is
    // 11, quarter 3 and remainder 8; the complementary angle is 30 degrees, giving (0.866, -0.5).
    std::int64_t reduced = numerator % denominator;
    if (reduced < 0)
        reduced += denominator;
    // angle = quarterTurn * (quarter + remainder / denominator)
    const std::int64_t quarter = 4 * reduced / denominator;
    const std::int64_t remainder = 4 * reduced % denominator;

    double c;
    double s;
    if (2 * remainder <= denominator) {
        const double angle = quarterTurn * static_cast<double>(remainder)
                             / static_cast<double>(denominator);
        c = std::cos(angle);
        s = std::sin(angle);
    } else {
        // Use the complementary angle, which is below an eighth of a turn.
        const double angle = quarterTurn * static_cast<double>(denominator - remainder)
                             / static_cast<double>(denominator);
        c = std::sin(angle);
        s = std::cos(angle);
    }
    switch (quarter) {
    case 0:
        return {c, s};
    case 1:
        return {-s, c};
    case 2:
        return {-c, -s};
    default:
        return {s, -c};
    }
}

} // namespace detail
} // namespace Lore
