#include "soundcommands.h"

#include "atomicfilewrite.h"
#include "commandtexts.h"
#include "localizationnode.h"
#include "savefilechoice.h"
#include "warningtexts.h"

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

bool SoundCommands::isPlaying() const
{
    return player->isPlaying();
}

void SoundCommands::play(Source source)
{
    playing = source;
    switch (player->play(toneOf(source))) {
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

// A drag, a filter, an undo or a drawing changes the tone at once; without a
// signal the tone stops. Either signal sets the shared gain, so a change of
// either is heard.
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
    if (changes & (PipelineChange::Original | PipelineChange::Filtered | PipelineChange::SpectrumValues))
        player->setShape(toneOf(playing));
}

void SoundCommands::exportSound()
{
    const std::unique_ptr<LocalizationNode> fileDialogs =
        mainWindowGroup(localization, "fileDialogs");
    const QString caption = exportSoundCaption(fileDialogs.get());
    const QString path = SaveFileChoice::ask(window, caption, {soundFileFilter(fileDialogs.get())},
                                             QString(), fileDialogs.get(), recent)
                             .path;
    if (path.isEmpty())
        return;
    const Source source = player->isPlaying() ? playing : Source::Filtered;
    const QByteArray file =
        waveFile(toneClip(toneOf(source), clipSeconds, settings.fadeSeconds),
                 settings.sampleRate);
    if (writeFileAtomically(path, file) != FileWriteResult::Written)
        showWarning(window, caption, exportFailureText(path, warningTextsOf(localization).get()));
}

} // namespace Lore
