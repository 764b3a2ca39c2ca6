/*
 * Checks the forward and inverse transforms of real signals in three ways: against small tables
 * worked out by hand, against a direct sum in long double, and against each other. The last two
 * run for each length from 1 to 512 with random but repeatable input, and are judged by one
 * relative error over the whole sequence. The forward transform takes real samples and gives
 * complex coefficients; the inverse takes complex ones and returns only real parts, so its
 * reference has to drop the imaginary parts as well.
 */
#include "sampledsignal.h"

#include "fuzzycompare.h"
#include "referencedft.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

using Lore::ComplexSequence;
using Lore::Signal;

// Lets the sequence type be stored in test table columns and fetched again. The macro has to stand
// outside any namespace and before the first use of the type in a table.
Q_DECLARE_METATYPE(Lore::ComplexSequence)

namespace {

using LongComplex = std::complex<long double>;

constexpr double tolerance = 1e-12; // relative RMS error

// Unitary DFT of `input` by the defining sum, in long double.
QVector<LongComplex> naiveDft(const QVector<LongComplex> &input, int sign)
{
    // The reference works on separate real and imaginary arrays, so the values are split here and
    // joined again below. A sign of -1 selects the forward exponent, +1 the inverse one.
    LoreTest::LongSequence sequence;
    for (const LongComplex &value : input) {
        sequence.re.push_back(value.real());
        sequence.im.push_back(value.imag());
    }
    const LoreTest::LongSequence result = LoreTest::directTransform(sequence, sign);
    QVector<LongComplex> output(input.size());
    for (int k = 0; k < output.size(); ++k)
        output[k] = LongComplex(result.re[k], result.im[k]);
    return output;
}

// sqrt(sum |actual - expected|^2 / sum |expected|^2)
template <typename Actual, typename Expected>
double relativeRmsError(const QVector<Actual> &actual, const QVector<Expected> &expected)
{
    // An infinite error fails any tolerance check, and the loop below never reads past the shorter
    // sequence.
    if (actual.size() != expected.size())
        return std::numeric_limits<double>::infinity();
    long double error = 0;
    long double energy = 0;
    for (int i = 0; i < actual.size(); ++i) {
        // std::norm is the squared magnitude. The casts bring real and complex arguments to one
        // type, so the same function serves both directions.
        error += std::norm(static_cast<LongComplex>(actual[i]) - static_cast<LongComplex>(expected[i]));
        energy += std::norm(static_cast<LongComplex>(expected[i]));
    }
    // The lower bound keeps the division defined when the expected values are all zero: an
    // all-zero result then has error 0 instead of NaN.
    return static_cast<double>(std::sqrt(error / std::max(energy, 1e-300L)));
}

// A fixed seed gives the same values on each run, so a failing length can be repeated.
// generateDouble() returns values in [0, 1), which are stretched to [-1, 1): 0.75 becomes 0.5.
QVector<double> randomReals(int count, quint32 seed)
{
    QRandomGenerator generator(seed);
    QVector<double> values(count);
    for (double &value : values)
        value = generator.generateDouble() * 2.0 - 1.0;
    return values;
}

ComplexSequence randomComplex(int count, quint32 seed)
{
    // Two random numbers go into each value; value 1 takes the parts 2 and 3.
    const QVector<double> parts = randomReals(2 * count, seed);
    ComplexSequence values(count);
    for (int i = 0; i < count; ++i)
        values[i] = {parts[2 * i], parts[2 * i + 1]};
    return values;
}

QByteArray errorMessage(int n, double error)
{
    return QByteArray("N=") + QByteArray::number(n) + " relative RMS error "
        + QByteArray::number(error, 'g', 3);
}

} // namespace

class TestTransform : public QObject
{
    Q_OBJECT

private slots:
    void forwardKnownAnswers_data();
    void forwardKnownAnswers();
    void inverseKeepsRealParts_data();
    void inverseKeepsRealParts();
    void forwardMatchesNaiveDft_data() { everyLength(); }
    void forwardMatchesNaiveDft();
    void inverseMatchesNaiveDft_data() { everyLength(); }
    void inverseMatchesNaiveDft();
    void roundTripRestoresInput_data() { everyLength(); }
    void roundTripRestoresInput();

private:
    static void everyLength();
};

// Fills the table for the three tests that cover all lengths, one row each, so that a failure
// names its N. The range holds primes such as 509 as well as powers of two up to 512.
void TestTransform::everyLength()
{
    QTest::addColumn<int>("n");
    for (int n = 1; n <= 512; ++n)
        QTest::addRow("N=%d", n) << n;
}

void TestTransform::forwardKnownAnswers_data()
{
    QTest::addColumn<QVector<double>>("input");
    QTest::addColumn<ComplexSequence>("expected");

    const double r = 1.0 / std::sqrt(2.0);
    QTest::newRow("single sample") << QVector<double>{3} << ComplexSequence{{3, 0}};
    QTest::newRow("impulse N=2") << QVector<double>{1, 0} << ComplexSequence{{r, 0}, {r, 0}};
    // The sum is (3 + 1) / sqrt(2) = 4r and the difference (3 - 1) / sqrt(2) = 2r.
    QTest::newRow("sum and difference") << QVector<double>{3, 1}
                                        << ComplexSequence{{4 * r, 0}, {2 * r, 0}};
    QTest::newRow("impulse N=4") << QVector<double>{1, 0, 0, 0}
                                 << ComplexSequence{{0.5, 0}, {0.5, 0}, {0.5, 0}, {0.5, 0}};
    // Negative exponent in the forward direction: a sine at frequency 1 lands on -i.
    QTest::newRow("sine N=4") << QVector<double>{0, 1, 0, -1}
                              << ComplexSequence{{0, 0}, {0, -1}, {0, 0}, {0, 1}};
    // Six equal samples add up to 15, and 15 / sqrt(6) = 2.5 * sqrt(6). The empty braces are zero
    // coefficients.
    QTest::newRow("constant N=6") << QVector<double>(6, 2.5)
                                  << ComplexSequence{{2.5 * std::sqrt(6.0), 0}, {}, {}, {}, {}, {}};
    QTest::newRow("constant N=7") << QVector<double>(7, -1.0)
                                  << ComplexSequence{{-std::sqrt(7.0), 0}, {}, {}, {}, {}, {}, {}};
}

void TestTransform::forwardKnownAnswers()
{
    QFETCH(QVector<double>, input);
    QFETCH(ComplexSequence, expected);

    const ComplexSequence actual = Signal::forwardTransform(input);
    QCOMPARE(actual.size(), expected.size());
    for (int k = 0; k < actual.size(); ++k) {
        LORE_COMPARE_NEAR(actual[k].real(), expected[k].real(), tolerance);
        LORE_COMPARE_NEAR(actual[k].imag(), expected[k].imag(), tolerance);
    }
}

void TestTransform::inverseKeepsRealParts_data()
{
    QTest::addColumn<ComplexSequence>("input");
    QTest::addColumn<QVector<double>>("expected");

    // Unlike in the forward table, r is sqrt(2) itself here: (1 + 3) / sqrt(2) = 2r and (1 - 3) /
    // sqrt(2) = -r.
    const double r = std::sqrt(2.0);
    QTest::newRow("single coefficient") << ComplexSequence{{3, 4}} << QVector<double>{3};
    // The imaginary parts of the result, (2 + 4)/sqrt(2) and (2 - 4)/sqrt(2), are dropped.
    QTest::newRow("N=2") << ComplexSequence{{1, 2}, {3, 4}} << QVector<double>{2 * r, -r};
    // Positive exponent in the inverse direction: -i at frequency 1 is a sine.
    QTest::newRow("sine N=4") << ComplexSequence{{0, 0}, {0, -1}, {0, 0}, {0, 1}}
                              << QVector<double>{0, 1, 0, -1};
}

void TestTransform::inverseKeepsRealParts()
{
    QFETCH(ComplexSequence, input);
    QFETCH(QVector<double>, expected);

    const QVector<double> actual = Signal::inverseTransform(input);
    QCOMPARE(actual.size(), expected.size());
    for (int n = 0; n < actual.size(); ++n)
        LORE_COMPARE_NEAR(actual[n], expected[n], tolerance);
}

void TestTransform::forwardMatchesNaiveDft()
{
    QFETCH(int, n);
    // The length doubles as the seed, so each row has its own input.
    const QVector<double> input = randomReals(n, n);

    QVector<LongComplex> reference(n);
    for (int i = 0; i < n; ++i)
        reference[i] = input[i];
    reference = naiveDft(reference, -1);

    const double error = relativeRmsError(Signal::forwardTransform(input), reference);
    QVERIFY2(error <= tolerance, errorMessage(n, error).constData());
}

// The random coefficients are not conjugate symmetric, so the full inverse has imaginary parts
// too. Only the real parts of the reference are compared, since those are what the transform
// returns.
void TestTransform::inverseMatchesNaiveDft()
{
    QFETCH(int, n);
    const ComplexSequence input = randomComplex(n, n);

    QVector<LongComplex> reference(n);
    for (int i = 0; i < n; ++i)
        reference[i] = input[i];
    reference = naiveDft(reference, +1);
    QVector<long double> realParts(n);
    for (int i = 0; i < n; ++i)
        realParts[i] = reference[i].real();

    const double error = relativeRmsError(Signal::inverseTransform(input), realParts);
    QVERIFY2(error <= tolerance, errorMessage(n, error).constData());
}

// Neither direction needs an extra factor, as both scale by 1/sqrt(N). The seeds start at 1001 and
// so differ from those of the two tests above.
void TestTransform::roundTripRestoresInput()
{
    QFETCH(int, n);
    const QVector<double> input = randomReals(n, 1000 + n);

    const QVector<double> restored = Signal::inverseTransform(Signal::forwardTransform(input));
    const double error = relativeRmsError(restored, input);
    QVERIFY2(error <= tolerance, errorMessage(n, error).constData());
}

QTEST_GUILESS_MAIN(TestTransform)
#include "tst_transform.moc"
