#include "largeprimefft.h"

#include "bluesteinfft.h"
#include "complexfftplan.h"
#include "raderfft.h"

#include <limits>

namespace Lore {
namespace detail {

namespace {

// Rough work per point of the passes a length splits into, in units of one
// radix-2 step: the packed radices cost about their number of halvings (3 and
// 5 a little more), a generic odd prime f about f/2 paired products per point.
// Returns infinity for a length with a factor above the direct radices.
double radixWork(int factor)
{
    if (factor > ComplexFftPlan::largestDirectRadix)
        return std::numeric_limits<double>::infinity();
    return factor == 3 ? 2.0 : factor == 5 ? 3.0 : 0.5 * factor + 1.0;
}

double passWorkPerPoint(int length)
{
    double work = 0.0;
    while (length % 2 == 0) {
        length /= 2;
        work += 1.0;
    }
    for (int factor = 3; factor <= length / factor; factor += 2) {
        while (length % factor == 0) {
            length /= factor;
            work += radixWork(factor);
        }
    }
    if (length > 1)
        work += radixWork(length);
    return work;
}

// Two transforms of the convolution length plus the point-wise passes around them.
double convolutionWork(int length, double pointWork)
{
    return static_cast<double>(length) * (2.0 * passWorkPerPoint(length) + pointWork);
}

// The length of the form 2^a * 3^b * 5^c, at least `atLeast`, with the least work.
int cheapestSmoothLength(int atLeast)
{
    int best = 0;
    double bestWork = std::numeric_limits<double>::infinity();
    for (std::int64_t fives = 1; fives < 2 * static_cast<std::int64_t>(atLeast); fives *= 5) {
        for (std::int64_t odd = fives; odd < 2 * static_cast<std::int64_t>(atLeast); odd *= 3) {
            std::int64_t length = odd;
            while (length < atLeast)
                length *= 2;
            const double work = convolutionWork(static_cast<int>(length), 3.0);
            if (work < bestWork) {
                bestWork = work;
                best = static_cast<int>(length);
            }
        }
    }
    return best;
}

} // namespace

LargePrimeFft::~LargePrimeFft() = default;

bool LargePrimeFft::prefersRader(int length)
{
    // Rader's gather and scatter jump through memory: counted as 4 steps a point.
    return convolutionWork(length - 1, 4.0)
           <= convolutionWork(cheapestSmoothLength(2 * length - 1), 3.0);
}

std::shared_ptr<const LargePrimeFft> LargePrimeFft::create(int length)
{
    if (prefersRader(length))
        return std::make_shared<const RaderFft>(length);
    return std::make_shared<const BluesteinFft>(length, cheapestSmoothLength(2 * length - 1));
}

} // namespace detail
} // namespace Lore
