/*
 * Builds the whole table in one byte string, row by row. The header and the rows test the same
 * flag, so the physical column appears in both or in neither.
 */
#include "spectrumtable.h"

#include "sampledsignal.h"
#include "spectrum.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

// QByteArray::number never uses the desktop's locale.
QByteArray exactNumber(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// The heading brings its own leading comma, so it can follow the fixed header directly.
QByteArray physicalColumnHeading(FrequencyScale::Unit unit)
{
    return unit == FrequencyScale::Unit::Hertz ? ",physical frequency (Hz)"
                                               : ",physical frequency (1/x)";
}

} // namespace

QByteArray spectrumCsv(const Signal &magnitude, const Signal &phase, const FrequencyScale &scale)
{
    const QList<double> magnitudes = magnitude.samples.values();
    const QList<double> phases = phase.samples.values();
    const int count = std::min(magnitudes.size(), phases.size());

    const bool physical = !scale.isIndex();
    QByteArray text = "k,frequency,magnitude,phase,real,imaginary";
    text += (physical ? physicalColumnHeading(scale.unit()) : QByteArray()) + '\n';
    for (int k = 0; k < count; ++k) {
        const int frequency = signedFrequency(k, count);
        const double m = magnitudes[k];
        const double p = phases[k];
        // The parts are not rounded: magnitude 1 at a phase of pi/2 gives a real part near 6e-17,
        // not 0.
        text += QByteArray::number(k) + ',' + QByteArray::number(frequency) + ','
            + exactNumber(m) + ',' + exactNumber(p) + ',' + exactNumber(m * std::cos(p)) + ','
            + exactNumber(m * std::sin(p));
        // Adding 0.0 turns a negative zero into plain zero, so the column never reads "-0".
        if (physical)
            text += ',' + exactNumber(scale.frequencyOf(frequency) + 0.0);
        text += '\n';
    }
    return text;
}

} // namespace Lore
