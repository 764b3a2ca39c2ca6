#ifndef LORE_TEST_FUZZYCOMPARE_H
#define LORE_TEST_FUZZYCOMPARE_H

#include <QByteArray>
#include <QtTest>

#include <cmath>

namespace LoreTest {

// True when |actual - expected| <= tolerance * max(1, |expected|).
inline bool nearlyEqual(double actual, double expected, double tolerance = 1e-12)
{
    return std::abs(actual - expected) <= tolerance * std::max(1.0, std::abs(expected));
}

inline QByteArray describe(double actual, double expected)
{
    return QByteArray("actual ") + QByteArray::number(actual, 'g', 17) + " expected "
        + QByteArray::number(expected, 'g', 17);
}

} // namespace LoreTest

// QCOMPARE for doubles with a relative tolerance, printing 17 digits on failure.
#define LORE_COMPARE_NEAR(actual, expected, tolerance)                                        \
    QVERIFY2(LoreTest::nearlyEqual((actual), (expected), (tolerance)),                        \
             LoreTest::describe((actual), (expected)).constData())

#endif // LORE_TEST_FUZZYCOMPARE_H
