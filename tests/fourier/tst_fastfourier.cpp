#include "complexfftplan.h"
#include "fastfourier.h"
#include "largeprimefft.h"
#include "plancache.h"
#include "realfftplan.h"
#include "workbufferpool.h"

#include "referencedft.h"

#include <QThread>
#include <QtTest>

#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <vector>

#ifdef LORE_HAVE_FFTW3L
#include <fftw3.h>
#endif

using Complex = std::complex<double>;
using LoreTest::directSumAt;
using LoreTest::directTransform;
using LoreTest::LongRoots;
using LoreTest::LongSequence;

namespace {

constexpr double tolerance = 1e-12; // relative RMS error
constexpr int fullSumLimit = 512;   // longest length checked at every bin against the direct sum
constexpr int shortLimit = 4096;    // every length up to this one is checked
constexpr int sampledBins = 16;     // bins per length checked against the direct sum above that

// Long lengths checked at every bin against long-double FFTW: powers of two,
// primes (one a Fermat prime) and a repeated large prime factor. FFTW takes
// seconds to plan and run the prime 1000003 in long double, so that one is
// checked at sampled bins against the direct sum; it runs the same single
// Bluestein pass as 100003, which is checked at every bin (65537 runs Rader's).
const std::vector<int> fftwLengths = {4489, 8978, 65536, 65537, 100003, 1048576};

std::vector<double> randomSamples(int length, unsigned seed)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> samples(static_cast<std::size_t>(length));
    for (double &sample : samples)
        sample = uniform(generator);
    return samples;
}

std::vector<Complex> randomSpectrum(int length, unsigned seed)
{
    const std::vector<double> parts = randomSamples(2 * length, seed);
    std::vector<Complex> spectrum(static_cast<std::size_t>(length));
    for (int k = 0; k < length; ++k)
        spectrum[k] = Complex(parts[2 * k], parts[2 * k + 1]);
    return spectrum;
}

// Both ends, the middle and pseudo-random bins in between.
std::vector<std::size_t> sampleBins(std::size_t n)
{
    std::vector<std::size_t> bins = {0, 1 % n, n / 2, n - 1};
    std::mt19937_64 generator(n);
    std::uniform_int_distribution<std::size_t> uniform(0, n - 1);
    while (bins.size() < sampledBins)
        bins.push_back(uniform(generator));
    return bins;
}

LongSequence fromReal(const std::vector<double> &x)
{
    return {std::vector<long double>(x.begin(), x.end()), std::vector<long double>(x.size())};
}

LongSequence fromComplex(const std::vector<Complex> &x)
{
    LongSequence result;
    for (const Complex &value : x) {
        result.re.push_back(value.real());
        result.im.push_back(value.imag());
    }
    return result;
}

// sqrt(sum |actual - expected|^2 / sum |expected|^2); imaginary parts are
// taken as 0 where `actual` is real.
double relativeRmsError(const std::vector<Complex> &actual, const LongSequence &expected)
{
    long double error = 0.0L;
    long double norm = 0.0L;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const long double dre = actual[i].real() - expected.re[i];
        const long double dim = actual[i].imag() - expected.im[i];
        error += dre * dre + dim * dim;
        norm += expected.re[i] * expected.re[i] + expected.im[i] * expected.im[i];
    }
    return static_cast<double>(sqrtl(error / norm));
}

double relativeRmsError(const std::vector<double> &actual, const LongSequence &expected)
{
    return relativeRmsError(std::vector<Complex>(actual.begin(), actual.end()), expected);
}

std::vector<Complex> forward(const std::vector<double> &x)
{
    std::vector<Complex> out(x.size());
    Lore::fastForwardTransform(x.data(), static_cast<int>(x.size()), out.data());
    return out;
}

std::vector<double> inverse(const std::vector<Complex> &coefficients)
{
    std::vector<double> out(coefficients.size());
    Lore::fastInverseTransform(coefficients.data(), static_cast<int>(coefficients.size()),
                               out.data());
    return out;
}

#ifdef LORE_HAVE_FFTW3L
// Unitary transform by FFTW in long double: sign -1 forward, +1 inverse.
LongSequence fftwTransform(const LongSequence &x, int sign)
{
    const int n = static_cast<int>(x.re.size());
    auto *in = static_cast<fftwl_complex *>(fftwl_malloc(sizeof(fftwl_complex) * n));
    auto *out = static_cast<fftwl_complex *>(fftwl_malloc(sizeof(fftwl_complex) * n));
    const fftwl_plan plan =
        fftwl_plan_dft_1d(n, in, out, sign < 0 ? FFTW_FORWARD : FFTW_BACKWARD, FFTW_ESTIMATE);
    for (int j = 0; j < n; ++j) {
        in[j][0] = x.re[j];
        in[j][1] = x.im[j];
    }
    fftwl_execute(plan);
    const long double scale = 1.0L / sqrtl(static_cast<long double>(n));
    LongSequence result{std::vector<long double>(n), std::vector<long double>(n)};
    for (int k = 0; k < n; ++k) {
        result.re[k] = out[k][0] * scale;
        result.im[k] = out[k][1] * scale;
    }
    fftwl_destroy_plan(plan);
    fftwl_free(in);
    fftwl_free(out);
    return result;
}
#endif

// Real parts only: the inverse transform keeps nothing else.
LongSequence realPart(LongSequence x)
{
    std::fill(x.im.begin(), x.im.end(), 0.0L);
    return x;
}

// Relative RMS error of `actual` over the given bins against the direct sum
// (sign -1 forward, +1 inverse); only real parts count when `realOnly`.
double sampledError(const std::vector<Complex> &actual, const LongSequence &x, int sign,
                    bool realOnly)
{
    const std::size_t n = x.re.size();
    const LongRoots roots(n, sign);
    LongSequence expected{std::vector<long double>(n), std::vector<long double>(n)};
    std::vector<Complex> picked;
    LongSequence pickedExpected;
    for (std::size_t k : sampleBins(n)) {
        directSumAt(x, roots, k, expected);
        picked.push_back(actual[k]);
        pickedExpected.re.push_back(expected.re[k]);
        pickedExpected.im.push_back(realOnly ? 0.0L : expected.im[k]);
    }
    return relativeRmsError(picked, pickedExpected);
}

QByteArray describe(int length, double error)
{
    return QByteArray("n = ") + QByteArray::number(length) + ", relative RMS error "
        + QByteArray::number(error, 'g', 3);
}

enum class Reference { DirectSum, SampledDirectSum, LongDoubleFftw };

struct Errors
{
    double forward = 0.0;
    double inverse = 0.0;
    double roundTrip = 0.0;
};

// Forward transform of random samples and inverse of a random spectrum
// against the reference, and the round trip against the samples themselves.
// The spectrum is not conjugate-symmetric, so the inverse must drop a real
// imaginary part.
Errors measureLength(int n, Reference reference)
{
#ifndef LORE_HAVE_FFTW3L
    if (reference == Reference::LongDoubleFftw)
        reference = Reference::SampledDirectSum;
#endif
    const std::vector<double> x = randomSamples(n, static_cast<unsigned>(n));
    const std::vector<Complex> spectrum = randomSpectrum(n, static_cast<unsigned>(n) + 1u);
    const std::vector<Complex> transformed = forward(x);
    const std::vector<double> inverted = inverse(spectrum);
    const std::vector<Complex> invertedComplex(inverted.begin(), inverted.end());

    Errors errors;
    errors.roundTrip = relativeRmsError(inverse(transformed), fromReal(x));
    switch (reference) {
    case Reference::DirectSum:
        errors.forward = relativeRmsError(transformed, directTransform(fromReal(x), -1));
        errors.inverse =
            relativeRmsError(inverted, realPart(directTransform(fromComplex(spectrum), +1)));
        break;
    case Reference::SampledDirectSum:
        errors.forward = sampledError(transformed, fromReal(x), -1, false);
        errors.inverse = sampledError(invertedComplex, fromComplex(spectrum), +1, true);
        break;
    case Reference::LongDoubleFftw:
#ifdef LORE_HAVE_FFTW3L
        errors.forward = relativeRmsError(transformed, fftwTransform(fromReal(x), -1));
        errors.inverse =
            relativeRmsError(inverted, realPart(fftwTransform(fromComplex(spectrum), +1)));
#endif
        break;
    }
    return errors;
}

// Checks every length in [first, last] and prints the worst errors.
void verifyLengths(int first, int last, Reference reference, const char *description)
{
    Errors worst;
    for (int n = first; n <= last; ++n) {
        const Errors errors = measureLength(n, reference);
        QVERIFY2(errors.forward <= tolerance, ("forward, " + describe(n, errors.forward)).constData());
        QVERIFY2(errors.inverse <= tolerance, ("inverse, " + describe(n, errors.inverse)).constData());
        QVERIFY2(errors.roundTrip <= tolerance,
                 ("round trip, " + describe(n, errors.roundTrip)).constData());
        worst.forward = std::max(worst.forward, errors.forward);
        worst.inverse = std::max(worst.inverse, errors.inverse);
        worst.roundTrip = std::max(worst.roundTrip, errors.roundTrip);
    }
    qInfo("n = %d ... %d, %s: worst relative RMS error forward %.2e, inverse %.2e, round trip %.2e",
          first, last, description, worst.forward, worst.inverse, worst.roundTrip);
}

// A random half spectrum, coefficients 0 ... n/2, with imaginary parts at 0
// and n/2 too, which the inverse must pass over.
std::vector<Complex> randomHalfSpectrum(int length, unsigned seed)
{
    return randomSpectrum(Lore::halfSpectrumSize(length), seed);
}

// The whole conjugate-symmetric spectrum a half spectrum stands for.
LongSequence hermitianSpectrum(const std::vector<Complex> &half, int length)
{
    LongSequence full{std::vector<long double>(length), std::vector<long double>(length)};
    for (int k = 0; k < static_cast<int>(half.size()); ++k) {
        const bool ownMirror = k == 0 || 2 * k == length;
        full.re[k] = half[k].real();
        full.im[k] = ownMirror ? 0.0L : half[k].imag();
        full.re[(length - k) % length] = full.re[k];
        full.im[(length - k) % length] = -full.im[k];
    }
    return full;
}

// `half` extended by its mirrored conjugates to all n coefficients.
std::vector<Complex> mirrored(const std::vector<Complex> &half, int length)
{
    std::vector<Complex> full(half.begin(), half.end());
    for (int k = static_cast<int>(half.size()); k < length; ++k)
        full.push_back(std::conj(half[length - k]));
    return full;
}

// Relative RMS error of `actual` (n values, sign -1 forward, +1 inverse)
// against the transform of `x`: every bin for short lengths, sampled bins
// above.
double errorAgainstDirectSum(const std::vector<Complex> &actual, const LongSequence &x, int sign,
                             bool realOnly)
{
    if (x.re.size() > static_cast<std::size_t>(fullSumLimit))
        return sampledError(actual, x, sign, realOnly);
    const LongSequence expected = directTransform(x, sign);
    return relativeRmsError(actual, realOnly ? realPart(expected) : expected);
}

} // namespace

Q_DECLARE_METATYPE(Reference)

class TestFastFourier : public QObject
{
    Q_OBJECT

private slots:
    void splitsBySmallestFactorFirst_data();
    void splitsBySmallestFactorFirst();
    void largePrimesTakeTheCheaperConvolution_data();
    void largePrimesTakeTheCheaperConvolution();
    void shortLengthsMatchDirectSum();
    void shortLengthsMatchDirectSumAtSampledBins();
    void longLengthsMatchReference_data();
    void longLengthsMatchReference();
    void halfSpectrumMatchesDirectSum_data();
    void halfSpectrumMatchesDirectSum();
    void cacheReusesPlanOfRepeatedLength();
    void cacheSharesPlansBetweenThreads();
    void workBufferPassesFromThreadToThread();
    void workBuffersLentAtOnceAreDistinct();
    void workBufferGrowsInPlaceOfTheLargest();
    void transformsOnTwoThreadsShareTheirBuffers();
};

void TestFastFourier::splitsBySmallestFactorFirst_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<std::vector<int>>("radices");
    QTest::newRow("1") << 1 << std::vector<int>{};
    QTest::newRow("7") << 7 << std::vector<int>{7};
    QTest::newRow("2") << 2 << std::vector<int>{2};
    QTest::newRow("8") << 8 << std::vector<int>{8};
    QTest::newRow("32") << 32 << std::vector<int>{4, 8};
    QTest::newRow("48") << 48 << std::vector<int>{4, 4, 3};
    QTest::newRow("4096") << 4096 << std::vector<int>{8, 8, 8, 8};
    QTest::newRow("12") << 12 << std::vector<int>{4, 3};
    QTest::newRow("45") << 45 << std::vector<int>{3, 3, 5};
    QTest::newRow("25") << 25 << std::vector<int>{25};
    QTest::newRow("375") << 375 << std::vector<int>{3, 25, 5};
    QTest::newRow("10000000") << 10000000 << std::vector<int>{4, 4, 8, 25, 25, 25, 5};
    QTest::newRow("4489 = 67^2") << 4489 << std::vector<int>{67, 67};
}

void TestFastFourier::splitsBySmallestFactorFirst()
{
    QFETCH(int, length);
    QFETCH(std::vector<int>, radices);
    QCOMPARE(Lore::detail::ComplexFftPlan(length).radices(), radices);
}

Q_DECLARE_METATYPE(Lore::detail::LargePrimeFft::Method)

void TestFastFourier::largePrimesTakeTheCheaperConvolution_data()
{
    using Method = Lore::detail::LargePrimeFft::Method;
    QTest::addColumn<int>("prime");
    QTest::addColumn<Method>("method");
    QTest::newRow("67: p - 1 = 2 * 3 * 11") << 67 << Method::Rader;
    QTest::newRow("65537: p - 1 = 2^16") << 65537 << Method::Rader;
    QTest::newRow("167: p - 1 = 2 * 83") << 167 << Method::Bluestein;
    QTest::newRow("100003: p - 1 = 2 * 3 * 7 * 2381") << 100003 << Method::Bluestein;
    QTest::newRow("1000003: p - 1 = 2 * 3 * 166667") << 1000003 << Method::Bluestein;
}

// Rader's convolution has length p - 1; Bluestein's is a length of at least
// 2p - 1 made of the factors 2, 3 and 5 only, so it never needs a large prime
// itself.
void TestFastFourier::largePrimesTakeTheCheaperConvolution()
{
    QFETCH(int, prime);
    QFETCH(Lore::detail::LargePrimeFft::Method, method);
    const auto transform = Lore::detail::LargePrimeFft::create(prime);
    QCOMPARE(transform->size(), prime);
    QCOMPARE(transform->method(), method);
    int length = transform->convolutionLength();
    if (method == Lore::detail::LargePrimeFft::Method::Rader) {
        QCOMPARE(length, prime - 1);
        return;
    }
    QVERIFY(length >= 2 * prime - 1);
    QVERIFY(length < 4 * prime); // never longer than the next power of two
    for (int factor : {2, 3, 5}) {
        while (length % factor == 0)
            length /= factor;
    }
    QCOMPARE(length, 1);
}

// Every bin of every length up to fullSumLimit: all radices, the generic
// butterfly, Rader's (primes from 67 on whose p - 1 has small factors) and
// Bluestein's passes (167 and others) appear among them.
void TestFastFourier::shortLengthsMatchDirectSum()
{
    verifyLengths(1, fullSumLimit, Reference::DirectSum, "every bin against the direct sum");
}

// The full sum for every bin of every length up to 4096 would take minutes;
// each length is checked at sampledBins bins here, and at every bin by the
// round trip.
void TestFastFourier::shortLengthsMatchDirectSumAtSampledBins()
{
    verifyLengths(fullSumLimit + 1, shortLimit, Reference::SampledDirectSum,
                  "sampled bins against the direct sum");
}

void TestFastFourier::longLengthsMatchReference_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<Reference>("reference");
    for (int length : fftwLengths)
        QTest::addRow("%d, long-double FFTW", length) << length << Reference::LongDoubleFftw;
    QTest::addRow("1000003, sampled bins") << 1000003 << Reference::SampledDirectSum;
}

void TestFastFourier::longLengthsMatchReference()
{
    QFETCH(int, length);
    QFETCH(Reference, reference);
    verifyLengths(length, length, reference,
                  reference == Reference::LongDoubleFftw ? "every bin against long-double FFTW"
                                                         : "sampled bins against the direct sum");
}

void TestFastFourier::halfSpectrumMatchesDirectSum_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
    QTest::newRow("4") << 4;
    QTest::newRow("10") << 10;
    QTest::newRow("45 = 3 * 3 * 5") << 45;
    QTest::newRow("61, direct odd prime") << 61;
    QTest::newRow("67, Rader on real samples") << 67;
    QTest::newRow("167, Bluestein") << 167;
    QTest::newRow("334 = 2 * 167, large factor in the half") << 334;
    QTest::newRow("1024") << 1024;
    QTest::newRow("4098 = 2 * 3 * 683") << 4098;
    QTest::newRow("65537, Fermat prime") << 65537;
    QTest::newRow("1048576") << 1048576;
    QTest::newRow("1000003, prime") << 1000003;
    QTest::newRow("2000006 = 2 * 1000003") << 2000006;
}

// The forward half spectrum of random samples, and the inverse of a random
// half spectrum standing for a conjugate-symmetric one; each writes exactly
// its n/2 + 1 or n values and leaves the value after them alone.
void TestFastFourier::halfSpectrumMatchesDirectSum()
{
    QFETCH(int, length);
    const int halfSize = Lore::halfSpectrumSize(length);
    const Complex guard(-7.0, 7.0);
    const std::vector<double> x = randomSamples(length, static_cast<unsigned>(length) + 2u);
    std::vector<Complex> half(static_cast<std::size_t>(halfSize) + 1, guard);
    Lore::fastForwardHalfSpectrum(x.data(), length, half.data());
    QCOMPARE(half.back(), guard);
    half.pop_back();
    const double forwardError =
        errorAgainstDirectSum(mirrored(half, length), fromReal(x), -1, false);
    QVERIFY2(forwardError <= tolerance, ("forward, " + describe(length, forwardError)).constData());

    const std::vector<Complex> spectrum = randomHalfSpectrum(length, static_cast<unsigned>(length));
    std::vector<Complex> work = spectrum;
    std::vector<double> out(static_cast<std::size_t>(length) + 1, guard.real());
    Lore::fastInverseHalfSpectrum(work.data(), length, out.data());
    QCOMPARE(out.back(), guard.real());
    out.pop_back();
    const double inverseError =
        errorAgainstDirectSum(std::vector<Complex>(out.begin(), out.end()),
                              hermitianSpectrum(spectrum, length), +1, false);
    QVERIFY2(inverseError <= tolerance, ("inverse, " + describe(length, inverseError)).constData());
}

void TestFastFourier::cacheReusesPlanOfRepeatedLength()
{
    Lore::detail::PlanCache cache;
    const auto first = cache.plan(16);
    cache.plan(32);
    QCOMPARE(cache.plan(16).get(), first.get());

    // Evicted plans are rebuilt for their own length; one still held stays valid.
    for (int length : {3, 5, 7, 9, 11})
        QCOMPARE(cache.plan(length)->size(), length);
    QVERIFY(cache.plan(16).get() != first.get());
    QCOMPARE(first->size(), 16);
    QCOMPARE(cache.plan(32)->size(), 32);
}

// A plan built on one thread is the one another thread gets, and threads
// asking at once for lengths that push each other out each get their own.
void TestFastFourier::cacheSharesPlansBetweenThreads()
{
    Lore::detail::PlanCache cache;
    const Lore::detail::RealFftPlan *built = nullptr;
    std::unique_ptr<QThread> builder(QThread::create([&] { built = cache.plan(4096).get(); }));
    builder->start();
    QVERIFY(builder->wait(60000));
    QCOMPARE(cache.plan(4096).get(), built);

    const QVector<int> lengths{12, 13, 16, 17, 30, 31};
    QAtomicInt wrongSizes = 0;
    std::vector<std::unique_ptr<QThread>> askers;
    for (int t = 0; t < 4; ++t) {
        askers.emplace_back(QThread::create([&, t] {
            for (int round = 0; round < 500; ++round) {
                const int length = lengths[(round + t) % lengths.size()];
                if (cache.plan(length)->size() != length)
                    wrongSizes.fetchAndAddRelaxed(1);
            }
        }));
        askers.back()->start();
    }
    for (const auto &asker : askers)
        QVERIFY(asker->wait(60000));
    QCOMPARE(wrongSizes.loadRelaxed(), 0);
}

// What a worker thread gave back is what the window's thread borrows next:
// the same storage, already written once, for a request no larger.
void TestFastFourier::workBufferPassesFromThreadToThread()
{
    Lore::WorkBufferPool pool;
    const std::complex<double> *workerBuffer = nullptr;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        Lore::WorkBufferPool::Lease lease = pool.borrow(1000);
        lease.data()[999] = 7.0;
        workerBuffer = lease.data();
    }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QCOMPARE(pool.idleCount(), 1);

    Lore::WorkBufferPool::Lease lease = pool.borrow(600);
    QCOMPARE(lease.data(), workerBuffer);
    QCOMPARE(lease.size(), std::size_t(1000));
    QCOMPARE(lease.data()[999], std::complex<double>(7.0));
    QCOMPARE(pool.idleCount(), 0);
}

void TestFastFourier::workBuffersLentAtOnceAreDistinct()
{
    Lore::WorkBufferPool pool;
    {
        Lore::WorkBufferPool::Lease first = pool.borrow(64);
        Lore::WorkBufferPool::Lease second = pool.borrow(64);
        QVERIFY(first.data() != second.data());
        Lore::WorkBufferPool::Lease moved = std::move(second);
        QCOMPARE(pool.idleCount(), 0);
    }
    QCOMPARE(pool.idleCount(), 2);
    // Both come back, and the smaller of two that fit is lent first.
    Lore::WorkBufferPool::Lease large = pool.borrow(100);
    QCOMPARE(large.size(), std::size_t(100));
    QCOMPARE(pool.idleCount(), 1);
}

// A request larger than every idle buffer replaces the largest of them, so
// a longer signal leaves no stale buffer of the shorter one behind.
void TestFastFourier::workBufferGrowsInPlaceOfTheLargest()
{
    Lore::WorkBufferPool pool;
    {
        Lore::WorkBufferPool::Lease small = pool.borrow(8);
        Lore::WorkBufferPool::Lease medium = pool.borrow(16);
    }
    {
        Lore::WorkBufferPool::Lease grown = pool.borrow(32);
        QCOMPARE(grown.size(), std::size_t(32));
        QCOMPARE(pool.idleCount(), 1);
    }
    QCOMPARE(pool.idleCount(), 2);
    QCOMPARE(pool.borrow(9).size(), std::size_t(32));
}

// The transforms borrow their scratch space from the shared pool: a length
// transformed on a worker leaves its buffer for the next transform of any
// thread, and transforms running on two threads at once stay exact.
void TestFastFourier::transformsOnTwoThreadsShareTheirBuffers()
{
    const int length = 4096;
    const std::vector<double> samples = randomSamples(length, 11);
    std::vector<Complex> expected(length);
    Lore::fastForwardTransform(samples.data(), length, expected.data());
    const int idleBefore = Lore::WorkBufferPool::shared().idleCount();
    QVERIFY(idleBefore >= 1);

    QAtomicInt wrong = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back(QThread::create([&] {
            std::vector<Complex> out(length);
            for (int round = 0; round < 50; ++round) {
                Lore::fastForwardTransform(samples.data(), length, out.data());
                if (out != expected)
                    wrong.fetchAndAddRelaxed(1);
            }
        }));
        threads.back()->start();
    }
    for (const auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(wrong.loadRelaxed(), 0);
    // At most one more buffer than before: one per transform running at once.
    QVERIFY2(Lore::WorkBufferPool::shared().idleCount() <= idleBefore + 1,
             qPrintable(QString::number(Lore::WorkBufferPool::shared().idleCount())));
}

QTEST_GUILESS_MAIN(TestFastFourier)
#include "tst_fastfourier.moc"
