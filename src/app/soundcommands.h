#ifndef LORE_SOUNDCOMMANDS_H
#define LORE_SOUNDCOMMANDS_H

#include "signalpipeline.h"
#include "toneplayer.h"

#include <QObject>

class QStatusBar;
class QWidget;

namespace Lore {

// The Sound commands: play the original or the filtered signal as a steady
// tone (its samples one period of a wave at the fundamental frequency), stop
// it, and write three seconds of it as a WAV file. While a tone plays, every
// change of the signal it comes from is heard at once. Problems with the
// audio output are told in the status bar; nothing waits for a device.
class SoundCommands : public QObject
{
    Q_OBJECT

public:
    enum class Source { Original, Filtered };

    SoundCommands(QWidget *window, SignalPipeline *pipeline, QStatusBar *statusBar,
                  double fundamental, TonePlayer::Output output = TonePlayer::Output::DefaultDevice,
                  QObject *parent = nullptr);

    void play(Source source);
    void stop();
    bool isPlaying() const;
    // Three seconds of the tone playing, or of the filtered signal's tone.
    void exportSound();

    // The tone of a signal's samples, with this fundamental frequency.
    ToneShape toneOf(const Signal &signal) const;

signals:
    void playingChanged(bool playing);

private:
    void followPipeline(PipelineChanges changes);
    const Signal &signalOf(Source source) const;

    QWidget *window;
    SignalPipeline *pipeline;
    QStatusBar *statusBar;
    TonePlayer *player;
    ToneSettings settings;
    Source playing = Source::Filtered;
};

} // namespace Lore

#endif // LORE_SOUNDCOMMANDS_H
