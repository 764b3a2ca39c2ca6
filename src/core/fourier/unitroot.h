#ifndef LORE_UNITROOT_H
#define LORE_UNITROOT_H

#include <complex>
#include <cstdint>

namespace Lore {
namespace detail {

// exp(+2*pi*i * numerator / denominator), denominator > 0, any numerator.
//
// The angle is reduced with integer arithmetic to a quarter turn times a
// remainder in [0, pi/4], so cos and sin only ever see a small argument with
// an exact numerator: every root carries a single rounding error, whatever the
// length of the transform it belongs to.
std::complex<double> unitRoot(std::int64_t numerator, std::int64_t denominator);

} // namespace detail
} // namespace Lore

#endif // LORE_UNITROOT_H
