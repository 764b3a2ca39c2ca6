#include "ticklabels.h"

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

// Beyond these magnitudes of the largest tick the labels take a power of ten.
constexpr double smallestPlainTick = 1e-3;
constexpr double largestPlainTick = 1e5;

// A step is written exactly with this many decimals once rounding it to them
// changes it by less than this fraction of itself.
constexpr double stepTolerance = 1e-6;
constexpr int mostExtraDecimals = 3;  // a step's mantissa needs at most 2.5's one
// A largest tick of 0.99999999e-5 is taken as 1e-5.
constexpr double exponentTolerance = 1e-9;

// The fewest decimals that write `step` exactly: 1 for 0.5, 2 for 0.25, 0 for 20.
int decimalsFor(double step)
{
    const int leading = static_cast<int>(std::floor(std::log10(step)));
    int decimals = std::max(0, -leading);
    for (int extra = 0; extra < mostExtraDecimals; ++extra, ++decimals) {
        const double scale = std::pow(10.0, decimals);
        if (std::abs(std::round(step * scale) / scale - step) < stepTolerance * step)
            break;
    }
    return decimals;
}

// `value` with `decimals` decimals, without trailing zeros, never "-0".
QString plainNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString superscript(int exponent)
{
    static const QString digits = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString text;
    for (const QChar digit : QString::number(std::abs(exponent)))
        text += digits[digit.digitValue()];
    return exponent < 0 ? QStringLiteral("⁻") + text : text;
}

// The largest tick's magnitude once the rounding noise is taken off it, so
// that a tick meant as 1e-5 never counts as 9.99…e-6.
double largestTick(const QVector<double> &ticks, double step)
{
    double largest = 0.0;
    for (const double tick : ticks)
        largest = std::max(largest, std::abs(std::round(tick / step)) * step);
    return largest;
}

} // namespace

QVector<QString> tickLabels(const QVector<double> &ticks, double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        step = 1.0;  // no step to go by: whole numbers at least read as numbers
    const double largest = largestTick(ticks, step);
    const bool withPower = largest > 0.0
                           && (largest < smallestPlainTick || largest >= largestPlainTick);
    const int exponent =
        withPower ? static_cast<int>(std::floor(std::log10(largest) + exponentTolerance)) : 0;
    const double unit = std::pow(10.0, exponent);
    const int decimals = decimalsFor(step / unit);
    const QString power = QStringLiteral("×10") + superscript(exponent);

    QVector<QString> labels;
    labels.reserve(ticks.size());
    for (const double tick : ticks) {
        // A tick within rounding noise of zero is zero.
        const double value = std::abs(tick) < stepTolerance * step ? 0.0 : tick;
        QString label = plainNumber(value / unit, decimals);
        if (withPower && label != QLatin1String("0"))
            label += power;
        labels.append(label);
    }
    return labels;
}

double roundStepAtLeast(double least)
{
    if (!(least > 0.0))
        return 1.0;
    if (std::isinf(least))
        return least;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (;; power *= 10.0) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            if (mantissa * power >= least)
                return mantissa * power;
        }
    }
}

bool boxTouches(const QRectF &box, const QVector<QRectF> &others)
{
    const qreal half = smallestLabelGap / 2.0;
    const QRectF around = box.adjusted(-half, -half, half, half);
    return std::any_of(others.cbegin(), others.cend(), [&around, half](const QRectF &other) {
        return around.intersects(other.adjusted(-half, -half, half, half));
    });
}

} // namespace Lore
