#ifndef LORE_FREQUENCYSCALE_H
#define LORE_FREQUENCYSCALE_H

namespace Lore {

// How the frequencies of a spectrum are read: as the index ω itself (cycles
// over the whole signal), or as the physical frequency ω / (N·Δx) of a signal
// of N samples Δx apart, in Hz when x is in seconds and in cycles per unit of
// x otherwise. ω is signed: the upper half of a spectrum stands for negative
// frequencies (see signedFrequency), and so does its physical frequency.
class FrequencyScale
{
public:
    enum class Unit { Index, Hertz, PerUnitOfX };

    // The index ω.
    FrequencyScale() = default;
    // Hz for `sampleCount` samples taken `sampleRate` times a second.
    static FrequencyScale hertz(int sampleCount, double sampleRate);
    // Cycles per unit of x for `sampleCount` samples `spacing` apart.
    static FrequencyScale perUnitOfX(int sampleCount, double spacing);

    // The index wherever no physical frequency follows: no samples, or a
    // rate or step that is 0 or not finite.
    Unit unit() const { return shownUnit; }
    bool isIndex() const { return shownUnit == Unit::Index; }
    // The frequency of one step of the index, in the unit shown.
    double perIndex() const { return step; }
    double frequencyOf(double omega) const { return omega * step; }

    bool operator==(const FrequencyScale &other) const
    {
        return shownUnit == other.shownUnit && step == other.step;
    }
    bool operator!=(const FrequencyScale &other) const { return !(*this == other); }

private:
    FrequencyScale(Unit unit, double perIndex);
    static FrequencyScale physical(Unit unit, int sampleCount, double cyclesPerUnit);

    Unit shownUnit = Unit::Index;
    double step = 1.0;
};

} // namespace Lore

#endif // LORE_FREQUENCYSCALE_H
