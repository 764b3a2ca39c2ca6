#ifndef LORE_TONESHAPE_H
#define LORE_TONESHAPE_H

#include <QVector>

namespace Lore {

// How a signal is heard: its N samples are one period of a steady tone.
struct ToneSettings
{
    double fundamental = 220.0; // Hz: periods of the signal per second
    int sampleRate = 44100;     // output frames per second
    double level = 0.5;         // peak of the tone, a fraction of full scale
    double fadeSeconds = 0.01;  // s, the fade in at the start and out at the end
};

// One cosine of a tone: `number` cycles per period of the signal, amplitude
// and phase (radians) as the Fourier series of the samples gives them.
struct Harmonic
{
    int number = 0;
    double amplitude = 0.0;
    double phase = 0.0;
};

// The band-limited tone of one period of samples: the Fourier series of the
// N samples (the trigonometric polynomial through them), cut to the harmonics
// whose frequency lies below the output's Nyquist frequency, so no harmonic
// folds back as an alias, and scaled so its peak is the settings' level.
// The constant part (frequency 0) is left out: a loudspeaker cannot play it
// and it would only take headroom and click at the start and end.
//
// A period whose samples are all equal is silence. With all harmonics kept,
// the tone passes through gain() * (sample - mean) at the sample instants.
class ToneShape
{
public:
    ToneShape() = default; // silence
    ToneShape(const QVector<double> &period, const ToneSettings &settings);

    const QVector<Harmonic> &harmonics() const { return parts; }
    // The factor from the samples to the tone.
    double gain() const { return scale; }
    double fundamental() const { return frequency; }
    int sampleRate() const { return rate; }
    bool isSilent() const { return parts.isEmpty() || scale == 0.0; }
    // The same harmonics with `gain` as the factor from the samples.
    ToneShape withGain(double gain) const;

    // The tone at output frame `frame` (time frame / sampleRate seconds).
    double valueAt(qint64 frame) const;
    // Frames firstFrame ... firstFrame + count - 1 into `out`.
    void render(qint64 firstFrame, double *out, int count) const;

private:
    double unscaledAt(double periods) const;

    QVector<Harmonic> parts;
    double scale = 0.0;
    double frequency = 220.0;
    int rate = 44100;
};

// The one gain for two tones heard side by side, a signal's and its filtered
// form's: the smaller of their own gains, which brings the louder of them to
// its level and leaves the other below it in proportion, so what a filter
// removes is heard as missing. A silent tone has no say (0 when both are).
double sharedGain(const ToneShape &first, const ToneShape &second);

// `seconds` of the tone (values in [-1, 1]), faded in and out over
// `fadeSeconds`: what a sound file holds of it.
QVector<double> toneClip(const ToneShape &shape, double seconds, double fadeSeconds);

// A sample of sound (full scale is 1) as a 16-bit value, clipped.
qint16 toPcm16(double value);

} // namespace Lore

#endif // LORE_TONESHAPE_H
