#include "statusreadout.h"

#include "sampledsignal.h"

#include <QLocale>

#include <cmath>
#include <iterator>

namespace Lore {

namespace {

bool isWhole(double x)
{
    return std::isfinite(x) && std::trunc(x) == x;
}

// x with six decimals, or, when `wholeWithoutDecimals` and x is whole, as an
// integer ("-0" written as "0").
QString xText(double x, bool wholeWithoutDecimals)
{
    return wholeWithoutDecimals && isWhole(x) ? QString::asprintf("%.0f", x + 0.0)
                                              : QString::asprintf("%.6f", x);
}

} // namespace

double sampleValueAt(const Signal &signal, int index)
{
    if (index < 0 || index >= signal.samples.size())
        return 0.0;
    return std::next(signal.samples.constBegin(), index).value();
}

QString spectrumReadout(double x, double magnitude, double phase)
{
    // An exact zero of cos or sin gives +0, so a phase of 0 or -0 never
    // reads as "-0.000i"; a part that is merely tiny keeps its sign.
    const double cosine = std::cos(phase);
    const double sine = std::sin(phase);
    const double re = cosine == 0.0 ? 0.0 : magnitude * cosine;
    const double im = sine == 0.0 ? 0.0 : magnitude * sine;
    return QStringLiteral("(\u03c9, F(\u03c9)) = (") + xText(x, true) + QStringLiteral(", ")
        + QString::asprintf("%.3f%+.3f", re, im) + QStringLiteral("i)");
}

QString signalReadout(double x, double y, bool integerX)
{
    return QStringLiteral("(") + xText(x, integerX) + QStringLiteral("; ") + QString::asprintf("%.6f", y)
        + QStringLiteral(")");
}

QString signalSummary(int sampleCount, double spacing)
{
    return QStringLiteral("N = %1 · Δx = %2")
        .arg(sampleCount)
        .arg(QString::number(spacing, 'g', QLocale::FloatingPointShortest));
}

} // namespace Lore
