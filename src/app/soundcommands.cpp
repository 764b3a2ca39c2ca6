#include "soundcommands.h"

#include "commandtexts.h"
#include "localizationnode.h"
#include "soundclip.h"

#include <QStatusBar>

namespace Lore {

namespace {

constexpr int messageMilliseconds = 6000;
constexpr double clipSeconds = 3.0;

} // namespace

SoundCommands::SoundCommands(QWidget *window, SignalPipeline *pipeline, QStatusBar *statusBar,
                             const Localization &localization, double fundamental,
                             TonePlayer::Output output, QObject *parent)
    : QObject(parent)
    , window(window)
    , pipeline(pipeline)
    , statusBar(statusBar)
    , localization(localization)
    , player(new TonePlayer(output, this))
{
    settings.fundamental = fundamental;
    settings.sampleRate = TonePlayer::sampleRate();
    connect(player, &TonePlayer::playingChanged, this, &SoundCommands::playingChanged);
    connect(pipeline, &SignalPipeline::changed, this, &SoundCommands::followPipeline);
}

// The tone of a signal's samples on its own, its peak at the settings' level.
ToneShape SoundCommands::shapeOf(const Signal &signal) const
{
    const QList<double> values = signal.samples.values();
    return ToneShape(QVector<double>(values.cbegin(), values.cend()), settings);
}

const ToneShape &SoundCommands::originalTone()
{
    if (originalToneStale) {
        cachedOriginalTone = shapeOf(pipeline->original());
        originalToneStale = false;
    }
    return cachedOriginalTone;
}

// The tone of `source` as it is heard: both tones share one gain, so the
// filtered tone is as loud as what the filter left of the original.
ToneShape SoundCommands::toneOf(Source source)
{
    const ToneShape &original = originalTone();
    const ToneShape filtered = shapeOf(pipeline->filtered());
    const double gain = sharedGain(original, filtered);
    return (source == Source::Original ? original : filtered).withGain(gain);
}

// The samples of `source` as they are, at the signal's rate.
SoundClip SoundCommands::clipOf(Source source) const
{
    const Signal &signal = source == Source::Original ? pipeline->original() : pipeline->filtered();
    return soundClipOf(signal, pipeline->sampleRate());
}

QVector<double> SoundCommands::toneClip()
{
    const Source source = player->isPlaying() ? playing : Source::Filtered;
    return Lore::toneClip(toneOf(source), clipSeconds, settings.fadeSeconds);
}

bool SoundCommands::isPlaying() const
{
    return player->isPlaying();
}

void SoundCommands::play(Source source)
{
    playing = source;
    report(startPlaying());
}

TonePlayer::Result SoundCommands::startPlaying()
{
    return isSampledInTime() ? player->play(clipOf(playing)) : player->play(toneOf(playing));
}

// While a sound plays: what it plays now, without a word unless that fails.
void SoundCommands::playAgain()
{
    const TonePlayer::Result result = startPlaying();
    if (result != TonePlayer::Result::Playing)
        report(result);
}

void SoundCommands::report(TonePlayer::Result result)
{
    switch (result) {
    case TonePlayer::Result::Playing:
        statusBar->clearMessage();
        break;
    case TonePlayer::Result::NoDevice:
        statusBar->showMessage(noSoundDeviceText(mainWindowGroup(localization, "sound").get()),
                               messageMilliseconds);
        break;
    case TonePlayer::Result::DeviceFailed:
        statusBar->showMessage(soundDeviceFailedText(mainWindowGroup(localization, "sound").get()),
                               messageMilliseconds);
        break;
    }
}

void SoundCommands::stop()
{
    player->stop();
}

// A drag, a filter, an undo or a drawing is heard at once; without a signal
// the sound stops. A tone changes as it plays (either signal sets the shared
// gain, so a change of either is heard); a signal sampled in time starts
// again from its start once the signal it plays has changed. A new original
// may be of the other kind: the player then changes from tone to clip or back.
void SoundCommands::followPipeline(PipelineChanges changes)
{
    if (changes & PipelineChange::Original)
        originalToneStale = true;
    if (!player->isPlaying())
        return;
    if (pipeline->mode() == SignalPipeline::Mode::NoSignal) {
        player->stop();
        return;
    }
    const PipelineChanges playedSignal =
        playing == Source::Original ? PipelineChanges(PipelineChange::Original)
                                    : PipelineChange::Original | PipelineChange::Filtered;
    if (changes & PipelineChange::Original || (isSampledInTime() && changes & playedSignal))
        playAgain();
    else if (!isSampledInTime()
             && changes & (PipelineChange::Filtered | PipelineChange::SpectrumValues))
        player->setShape(toneOf(playing));
}

} // namespace Lore
