#include "statusreadout.h"

#include "sampledsignal.h"

#include <QLocale>

#include <cmath>
#include <iterator>
#include <utility>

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

// A physical frequency with up to six significant digits ("15.625",
// "43.0664"), its unit after it; zero reads "0", never "-0".
QString physicalFrequencyText(double frequency, FrequencyScale::Unit unit)
{
    const QString number = QString::number(frequency + 0.0, 'g', 6);
    return unit == FrequencyScale::Unit::Hertz ? number + QStringLiteral(" Hz") : number;
}

// The symbol of the frequency and its value, as the read-outs write them.
std::pair<QString, QString> frequencyParts(double omega, const FrequencyScale &scale)
{
    if (scale.isIndex())
        return {QStringLiteral("\u03c9"), xText(omega, true)};
    return {QStringLiteral("f"), physicalFrequencyText(scale.frequencyOf(omega), scale.unit())};
}

} // namespace

double sampleValueAt(const Signal &signal, int index)
{
    if (index < 0 || index >= signal.samples.size())
        return 0.0;
    return std::next(signal.samples.constBegin(), index).value();
}

QString spectrumReadout(double x, double magnitude, double phase, const FrequencyScale &scale)
{
    const double re = magnitude * std::cos(phase);
    const double im = magnitude * std::sin(phase);
    const auto [symbol, frequency] = frequencyParts(x, scale);
    return QStringLiteral("(%1, F(%1)) = (").arg(symbol) + frequency + QStringLiteral(", ")
        + partText(re, false) + partText(im, true) + QStringLiteral("i)");
}

QString frequencyText(double omega, const FrequencyScale &scale)
{
    const auto [symbol, frequency] = frequencyParts(omega, scale);
    return symbol + QStringLiteral(" = ") + frequency;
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
