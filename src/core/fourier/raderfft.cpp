/*
 * Computes prime-length transforms through a cyclic convolution of length p - 1. The tables fix
 * the order in which samples are read and coefficients written, and hold the transformed kernel; a
 * transform then gathers, transforms, multiplies, transforms back and scatters. Index 0 lies
 * outside that permutation, so x[0] and X[0] are handled apart.
 */
#include "raderfft.h"

#include "butterflies.h"
#include "realfftplan.h"
#include "unitroot.h"

#include <algorithm>
#include <cstdint>

namespace Lore {
namespace detail {

namespace {

std::int64_t multiplyModulo(std::int64_t a, std::int64_t b, std::int64_t p)
{
    return a * b % p; // a, b < p < 2^31
}

std::int64_t powerModulo(std::int64_t base, std::int64_t exponent, std::int64_t p)
{
    // Square and multiply: base runs through its powers 1, 2, 4 and so on, and each set bit of
    // exponent takes one. Exponent 5 multiplies base^1 by base^4.
    std::int64_t result = 1;
    for (; exponent > 0; exponent /= 2) {
        if (exponent % 2 == 1)
            result = multiplyModulo(result, base, p);
        base = multiplyModulo(base, base, p);
    }
    return result;
}

} // namespace

int RaderTables::primitiveRoot(int p)
{
    // g is primitive when g^((p-1)/f) != 1 for every prime factor f of p - 1.
    std::vector<std::int64_t> factors;
    std::int64_t rest = p - 1;
    for (std::int64_t f = 2; f * f <= rest; ++f) {
        if (rest % f == 0) {
            factors.push_back(f);
            while (rest % f == 0)
                rest /= f;
        }
    }
    if (rest > 1)
        factors.push_back(rest);
    // For p = 7 the factors are 2 and 3: g = 2 fails because 2^3 = 1 mod 7, while g = 3 passes
    // with 3^3 = 6 and 3^2 = 2.
    for (int g = 2;; ++g) {
        bool primitive = true;
        for (std::int64_t f : factors)
            primitive = primitive && powerModulo(g, (p - 1) / f, p) != 1;
        if (primitive)
            return g;
    }
}

RaderTables::RaderTables(int length, const ComplexFftPlan &convolution)
{
    const std::int64_t p = length;
    const std::size_t count = static_cast<std::size_t>(length - 1);
    const std::int64_t root = primitiveRoot(length);
    // By Fermat's little theorem g^(p-2) is the inverse of g. With p = 7 and g = 3 it is 5, so
    // gather becomes 1 3 2 6 4 5 and scatter 1 5 4 6 2 3.
    const std::int64_t inverseRoot = powerModulo(root, p - 2, p);
    gather.resize(count);
    scatter.resize(count);
    kernel.resize(count);
    std::int64_t power = 1;
    std::int64_t inversePower = 1;
    for (std::size_t q = 0; q < count; ++q) {
        gather[q] = static_cast<int>(power);
        scatter[q] = static_cast<int>(inversePower);
        kernel[q] = unitRoot(-inversePower, p); // b[q] = w^(g^-q)
        power = multiplyModulo(power, root, p);
        inversePower = multiplyModulo(inversePower, inverseRoot, p);
    }
    std::vector<Complex> scratch(convolution.scratchSize());
    convolution.forward(kernel.data(), scratch.data());
    // The plans are unscaled, so a forward and a backward pass together multiply by p - 1.
    // Dividing the kernel once here spares each transform that step.
    const double scale = 1.0 / static_cast<double>(count);
    for (Complex &value : kernel)
        value *= scale;
}

// m_convolution must stay declared before m_tables, whose constructor already transforms with it.
RaderFft::RaderFft(int length)
    : LargePrimeFft(length)
    , m_convolution(length - 1)
    , m_tables(length, m_convolution)
{
}

void RaderFft::forward(Complex *work) const
{
    run<true>(work);
}

// The backward transform is the conjugate of the forward transform of the
// conjugate input.
void RaderFft::backward(Complex *work) const
{
    run<false>(work);
}

template <bool Forward>
void RaderFft::run(Complex *work) const
{
    const std::vector<int> &gather = m_tables.gather;
    const std::vector<int> &scatter = m_tables.scatter;
    const std::vector<Complex> &kernel = m_tables.kernel;
    const std::size_t count = kernel.size();
    Complex *sequence = work + m_length;
    Complex *scratch = sequence + count;
    const auto oriented = [](Packed z) { return Forward ? z : conjugate(z); };

    const Packed first = oriented(load(work));
    Packed total = first;
    for (std::size_t q = 0; q < count; ++q) {
        const Packed value = oriented(load(work + gather[q]));
        total += value;
        store(sequence + q, value);
    }
    m_convolution.forward(sequence, scratch);
    for (std::size_t i = 0; i < count; ++i)
        sequence[i] = multiply(sequence[i], kernel[i]);
    m_convolution.backward(sequence, scratch);

    // Every input has been copied out by now, so work may be overwritten. total is X[0], the plain
    // sum of the samples, which the convolution does not yield.
    store(work, oriented(total));
    for (std::size_t m = 0; m < count; ++m)
        store(work + scatter[m], oriented(first + load(sequence + m)));
}

RealRaderFft::RealRaderFft(int length)
    : m_length(length)
    , m_convolution(length - 1)
    , m_real(std::make_unique<const RealFftPlan>(length - 1))
    , m_tables(length, m_convolution)
{
}

// Defined here, where RealFftPlan is a complete type, as the unique_ptr needs to delete it.
RealRaderFft::~RealRaderFft() = default;

// The real sequence a (packed two to a complex value), its transform and the
// work space of the two transforms.
std::size_t RealRaderFft::scratchSize() const
{
    const std::size_t count = m_tables.kernel.size();
    return count / 2 + count + std::max(m_real->forwardScratchSize(), m_convolution.scratchSize());
}

void RealRaderFft::forward(const double *x, Complex *out, double scale, Complex *scratch) const
{
    const std::vector<int> &gather = m_tables.gather;
    const std::vector<int> &scatter = m_tables.scatter;
    const std::vector<Complex> &kernel = m_tables.kernel;
    const std::size_t count = kernel.size();
    // count is even for an odd prime, so its doubles exactly fill the count / 2 complex values
    // ahead of product.
    double *sequence = reinterpret_cast<double *>(scratch);
    Complex *product = scratch + count / 2;
    Complex *work = product + count;

    const double first = x[0];
    double total = first;
    for (std::size_t q = 0; q < count; ++q) {
        sequence[q] = x[gather[q]];
        total += sequence[q];
    }
    // The product with the complex kernel need not be conjugate-symmetric, so all p - 1
    // coefficients are filled in. scale waits for the final loop, where it also reaches x[0].
    m_real->forward(sequence, product, 1.0, work);
    for (std::size_t i = 0; i < count; ++i)
        product[i] = multiply(product[i], kernel[i]);
    m_convolution.backward(product, work);

    out[0] = Complex(scale * total, 0.0);
    const Packed shift{first, 0.0};
    for (std::size_t m = 0; m < count; ++m)
        store(out + scatter[m], scale * (shift + load(product + m)));
}

} // namespace detail
} // namespace Lore
