#ifndef LORE_LARGEPRIMEFFT_H
#define LORE_LARGEPRIMEFFT_H

#include <complex>
#include <cstddef>
#include <memory>

namespace Lore {
namespace detail {

// A transform of prime length too large for a direct butterfly, written as a
// cyclic convolution that transforms of smoother lengths evaluate: Rader's
// method (convolution length p - 1) where p - 1 splits into small factors,
// Bluestein's chirp-z method (any length of at least 2p - 1) otherwise, or
// wherever the estimated work is smaller.
// Same conventions as ComplexFftPlan: unscaled, natural order, minus sign forward.
class LargePrimeFft
{
public:
    enum class Method { Rader, Bluestein };

    virtual ~LargePrimeFft();

    // The cheaper of the two methods for the prime `length`.
    static std::shared_ptr<const LargePrimeFft> create(int length);
    // True when Rader's method is the cheaper one for the prime `length`.
    static bool prefersRader(int length);

    int size() const { return m_length; }
    virtual Method method() const = 0;
    // Length of the cyclic convolution.
    virtual int convolutionLength() const = 0;
    // Number of complex values the work space passed to forward/backward holds.
    virtual std::size_t workSize() const = 0;

    // Transform work[0 .. size()) in place; the rest of `work` is scratch.
    virtual void forward(std::complex<double> *work) const = 0;
    virtual void backward(std::complex<double> *work) const = 0;

protected:
    explicit LargePrimeFft(int length)
        : m_length(length)
    {
    }

    int m_length;
};

} // namespace detail
} // namespace Lore

#endif // LORE_LARGEPRIMEFFT_H
