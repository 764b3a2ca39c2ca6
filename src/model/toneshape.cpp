#include "toneshape.h"

#include "sampledsignal.h"

#include <algorithm>
#include <cmath>

namespace Lore {

namespace {

constexpr double twoPi = 6.283185307179586476925286766559;
constexpr int minimumPeakSearchPoints = 1024; // per period
constexpr int peakSearchPointsPerHarmonic = 32;
constexpr double silenceFraction = 1e-12; // of the largest sample: rounding noise

} // namespace

ToneShape::ToneShape(const QVector<double> &period, const ToneSettings &settings)
    : frequency(settings.fundamental)
    , rate(settings.sampleRate)
{
    const int count = period.size();
    if (count < 2 || frequency <= 0.0 || rate <= 0)
        return;
    // The unitary transform gives X[k] / sqrt(N); the series of a real
    // period has 2 |X[k]| / N for each harmonic below N/2 and |X[N/2]| / N
    // for the one at N/2, which has no mirrored partner.
    const ComplexSequence spectrum = Signal::forwardTransform(period);
    const double root = std::sqrt(static_cast<double>(count));
    const double nyquist = 0.5 * rate;
    double largestAmplitude = 0.0;
    for (int k = 1; 2 * k <= count && k * frequency < nyquist; ++k) {
        const double weight = 2 * k == count ? 1.0 : 2.0;
        const double amplitude = weight * std::abs(spectrum[k]) / root;
        largestAmplitude = std::max(largestAmplitude, amplitude);
        parts.append({k, amplitude, std::arg(spectrum[k])});
    }
    // Harmonics at the level of rounding noise are absent ones.
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [largestAmplitude](const Harmonic &part) {
                                   return part.amplitude <= silenceFraction * largestAmplitude;
                               }),
                parts.end());
    if (parts.isEmpty())
        return;

    // The peak over one period, on a grid fine enough for the highest harmonic
    // (counted in 64 bits: harmonic 67,108,864 and up would take an int past 2^31).
    const qint64 points = std::max<qint64>(
        minimumPeakSearchPoints, qint64(peakSearchPointsPerHarmonic) * parts.last().number);
    double peak = 0.0;
    for (qint64 i = 0; i < points; ++i)
        peak = std::max(peak, std::abs(unscaledAt(static_cast<double>(i) / points)));
    // Rounding leaves a few ulps of every cancelled harmonic: that is silence.
    double largest = 0.0;
    for (double value : period)
        largest = std::max(largest, std::abs(value));
    if (peak > silenceFraction * largest)
        scale = settings.level / peak;
    else
        parts.clear();
}

ToneShape ToneShape::withGain(double gain) const
{
    ToneShape scaled = *this;
    scaled.scale = gain;
    return scaled;
}

double sharedGain(const ToneShape &first, const ToneShape &second)
{
    if (first.isSilent())
        return second.isSilent() ? 0.0 : second.gain();
    return second.isSilent() ? first.gain() : std::min(first.gain(), second.gain());
}

// The series at `periods` periods from the start, before scaling.
double ToneShape::unscaledAt(double periods) const
{
    double sum = 0.0;
    for (const Harmonic &part : parts)
        sum += part.amplitude * std::cos(twoPi * part.number * periods + part.phase);
    return sum;
}

double ToneShape::valueAt(qint64 frame) const
{
    if (isSilent())
        return 0.0;
    // Whole seconds and whole periods dropped first, so long runs keep their
    // precision: seconds * frequency is exact for a frequency of few digits.
    const double wholeSeconds = static_cast<double>(frame / rate) * frequency;
    const double periods = (wholeSeconds - std::floor(wholeSeconds))
        + static_cast<double>(frame % rate) * frequency / rate;
    return scale * unscaledAt(periods - std::floor(periods));
}

void ToneShape::render(qint64 firstFrame, double *out, int count) const
{
    for (int i = 0; i < count; ++i)
        out[i] = valueAt(firstFrame + i);
}

QVector<double> toneClip(const ToneShape &shape, double seconds, double fadeSeconds)
{
    const int frames = std::max(0, static_cast<int>(std::lround(seconds * shape.sampleRate())));
    const int fadeFrames =
        std::min(frames / 2, static_cast<int>(std::lround(fadeSeconds * shape.sampleRate())));
    QVector<double> values(frames);
    shape.render(0, values.data(), frames);
    for (int i = 0; i < frames; ++i) {
        const int edge = std::min(i, frames - 1 - i);
        const double envelope = edge < fadeFrames ? static_cast<double>(edge) / fadeFrames : 1.0;
        values[i] = std::clamp(envelope * values[i], -1.0, 1.0);
    }
    return values;
}

qint16 toPcm16(double value)
{
    const double clipped = std::clamp(value, -1.0, 1.0);
    return static_cast<qint16>(std::lround(clipped * 32767.0));
}

} // namespace Lore
