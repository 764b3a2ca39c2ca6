#ifndef LORE_SOUNDCOMMANDS_H
#define LORE_SOUNDCOMMANDS_H

#include "signalpipeline.h"
#include "toneplayer.h"
#include "toneshape.h"

#include <QObject>

class QStatusBar;
class QWidget;

namespace Lore {

class Localization;
struct SoundClip;

// The Sound commands: play the original or the filtered signal, stop it, and
// give a clip of the tone for a sound file.
// A signal sampled in time (a sound file or a recording) is heard as itself:
// its samples at their rate, once from the start. Any other signal is heard
// as a steady tone, its samples one period of a wave at the fundamental
// frequency; the two tones share one gain, the louder of them peaking at half
// of full scale, so a filter that removes harmonics is heard as quieter.
// While a sound plays, every change of the signal it comes from is heard at
// once: a tone changes as it plays, a sampled signal starts again from its
// start. Problems with the audio output are told in the status bar, in the
// language current at the time; nothing waits for a device.
class SoundCommands : public QObject
{
    Q_OBJECT

public:
    enum class Source { Original, Filtered };

    SoundCommands(QWidget *window, SignalPipeline *pipeline, QStatusBar *statusBar,
                  const Localization &localization, double fundamental,
                  TonePlayer::Output output = TonePlayer::Output::DefaultDevice,
                  QObject *parent = nullptr);

    void play(Source source);
    void stop();
    bool isPlaying() const;
    // Three seconds of the tone playing, or of the filtered signal's tone
    // when none plays, faded in and out, at toneSampleRate() frames per
    // second: what a sound file holds of a signal not sampled in time.
    QVector<double> toneClip();
    int toneSampleRate() const { return settings.sampleRate; }

signals:
    void playingChanged(bool playing);

private:
    void followPipeline(PipelineChanges changes);
    TonePlayer::Result startPlaying();
    void playAgain();
    void report(TonePlayer::Result result);
    bool isSampledInTime() const { return pipeline->sampleRate() > 0; }
    SoundClip clipOf(Source source) const;
    ToneShape toneOf(Source source);
    ToneShape shapeOf(const Signal &signal) const;
    const ToneShape &originalTone();

    QWidget *window;
    SignalPipeline *pipeline;
    QStatusBar *statusBar;
    const Localization &localization;
    TonePlayer *player;
    ToneSettings settings;
    Source playing = Source::Filtered;
    ToneShape cachedOriginalTone; // at its own level, until the original changes
    bool originalToneStale = true;
};

} // namespace Lore

#endif // LORE_SOUNDCOMMANDS_H
