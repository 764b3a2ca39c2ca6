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

// A part of a complex value with three decimals, optionally signed; a part
// that rounds to zero reads as zero, never as "-0.000".
QString partText(double value, bool signed_)
{
    const QString text = QString::asprintf(signed_ ? "%+.3f" : "%.3f", value);
    if (text == QLatin1String("-0.000"))
        return signed_ ? QStringLiteral("+0.000") : QStringLiteral("0.000");
    return text;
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
    const double re = magnitude * std::cos(phase);
    const double im = magnitude * std::sin(phase);
    return QStringLiteral("(\u03c9, F(\u03c9)) = (") + xText(x, true) + QStringLiteral(", ")
        + partText(re, false) + partText(im, true) + QStringLiteral("i)");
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

QString soundSummary(int sampleCount, double sampleRate)
{
    return QStringLiteral("N = %1 · %2 Hz · %3 s")
        .arg(QString::number(sampleCount),
             QString::number(sampleRate, 'g', QLocale::FloatingPointShortest),
             QString::number(sampleCount / sampleRate, 'f', 3));
}

} // namespace Lore
