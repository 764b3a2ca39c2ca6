#ifndef LORE_SPECTRUMTABLE_H
#define LORE_SPECTRUMTABLE_H

#include "frequencyscale.h"

#include <QByteArray>

namespace Lore {

class Signal;

// The spectrum as comma-separated text: the header row
// "k,frequency,magnitude,phase,real,imaginary", then one row per coefficient
// k = 0 ... N-1 (DC first): k, its signed frequency (the upper half stands for
// negative frequencies), the magnitude, the phase in radians and the real and
// imaginary part magnitude * (cos phase, sin phase). Lines end in "\n".
// Numbers are written in the C locale, each in the shortest form that reads
// back as exactly the same double. Magnitude and phase are paired by position;
// rows stop at the shorter of the two.
//
// With a physical `scale` each row ends in one more column, the physical
// frequency of its signed frequency, headed "physical frequency (Hz)" or
// "physical frequency (1/x)" (cycles per unit of x).
QByteArray spectrumCsv(const Signal &magnitude, const Signal &phase,
                       const FrequencyScale &scale = FrequencyScale());

} // namespace Lore

#endif // LORE_SPECTRUMTABLE_H
