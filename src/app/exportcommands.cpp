/*
 * Carries out the export commands: each gathers localized texts, asks for a target through
 * SaveFileChoice, builds the whole file in memory and hands it to an atomic write. Pictures go
 * through savePicture, while the spectrum and the sound share exportFile and supply only a
 * callback that makes the bytes. Cancelling ends a command silently; empty bytes or a failed write
 * end in a warning under the dialog's title. Copying to the clipboard needs no file and skips all
 * of this.
 */
#include "exportcommands.h"

#include "atomicfilewrite.h"
#include "commandtexts.h"
#include "localizationnode.h"
#include "savefilechoice.h"
#include "signalpipeline.h"
#include "soundcommands.h"
#include "spectrumtable.h"
#include "warningtexts.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cmath>

namespace Lore {

namespace {

// A name ending in "@2x.png", as double-density pictures are usually named,
// is written at twice the size whatever the dialog's choice.
int pictureScale(const QString &path, bool doubleSizeChosen)
{
    const bool doubled = doubleSizeChosen
        || QFileInfo(path).completeBaseName().endsWith(QLatin1String("@2x"), Qt::CaseInsensitive);
    return doubled ? 2 : 1;
}

} // namespace

// The window, pipeline and localization are borrowed, so they must outlive the commands' use of
// them. The views callback is called without a check and must not be empty. The recent files and
// the tone source stay null until their setters are called.
ExportCommands::ExportCommands(QWidget *window, const SignalPipeline *pipeline,
                               std::function<PictureLayout()> views,
                               const Localization &localization, QObject *parent)
    : QObject(parent)
    , window(window)
    , pipeline(pipeline)
    , views(std::move(views))
    , localization(localization)
{
}

bool ExportCommands::writePicture(const QString &path, const PictureLayout &layout, int scale)
{
    // Encoding comes first so that an empty result, as for an unknown suffix, stops before the
    // disk is touched.
    const QByteArray bytes = encodePicture(layout, pictureFormatOf(path), scale);
    return !bytes.isEmpty() && writeFileAtomically(path, bytes) == FileWriteResult::Written;
}

void ExportCommands::exportPicture()
{
    // The layout is gathered before the dialog opens, but the picture is encoded only once a file
    // has been chosen.
    savePicture(views(), exportPictureCaption);
}

void ExportCommands::saveViewPicture(const QWidget *view)
{
    // Views are matched by pointer against the panels shown now, so one that is not among them
    // opens no dialog. The match is wrapped as a layout of one row with one panel.
    for (const QVector<PicturePanel> &row : views()) {
        for (const PicturePanel &panel : row) {
            if (panel.view == view)
                savePicture({{panel}}, savePictureCaption);
        }
    }
}

// The caption is looked up when the command runs, in the language current then.
void ExportCommands::savePicture(const PictureLayout &layout,
                                 QString (*caption)(const LocalizationNode *fileDialogs))
{
    const std::unique_ptr<LocalizationNode> fileDialogs =
        mainWindowGroup(localization, "fileDialogs");
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    const QString title = caption(fileDialogs.get());
    const QStringList filters = pictureFilters(fileDialogs.get());
    const SaveFileChoice choice =
        SaveFileChoice::ask(window, title, filters, QString(), fileDialogs.get(), recent);
    if (choice.isEmpty())
        return;
    const QString &path = choice.path;
    // Checked ahead of writing, because writePicture returns the same false for an unknown format
    // as for a failed write, and the user should learn which it was.
    if (pictureFormatOf(path) == PictureFormat::Unknown) {
        showWarning(window, title, noPictureFormatText(path, warnings.get()));
        return;
    }
    // The choice comes back as text, so it is compared with the same list the dialog was given.
    const bool doubleSizeChosen = choice.filter == filters.at(doubleSizePictureFilter);
    if (!writePicture(path, layout, pictureScale(path, doubleSizeChosen)))
        showWarning(window, title, exportFailureText(path, warnings.get()));
}

void ExportCommands::copyPicture()
{
    QGuiApplication::clipboard()->setImage(renderPicture(views(), 1));
}

// Asks for a file of one of `filters` and writes there what `contents` makes
// for the file type chosen; warns under `caption` when it cannot (nothing
// made counts as a failure).
void ExportCommands::exportFile(const QString &caption, const QStringList &filters,
                                const LocalizationNode *fileDialogs,
                                const std::function<QByteArray(const QString &filter)> &contents)
{
    const SaveFileChoice choice =
        SaveFileChoice::ask(window, caption, filters, QString(), fileDialogs, recent);
    if (choice.isEmpty())
        return;
    // The bytes are made only after a file is chosen, so cancelling costs no work.
    const QByteArray file = contents(choice.filter);
    if (file.isEmpty() || writeFileAtomically(choice.path, file) != FileWriteResult::Written)
        showWarning(window, caption,
                    exportFailureText(choice.path, warningTextsOf(localization).get()));
}

void ExportCommands::exportSpectrum()
{
    const std::unique_ptr<LocalizationNode> fileDialogs =
        mainWindowGroup(localization, "fileDialogs");
    // A single file type is offered, so the callback ignores which one was chosen.
    exportFile(exportSpectrumCaption(fileDialogs.get()), {spectrumTableFilter(fileDialogs.get())},
               fileDialogs.get(), [this](const QString &) {
                   return spectrumCsv(pipeline->magnitude(), pipeline->phase(), frequencyScale);
               });
}

void ExportCommands::exportSound()
{
    const std::unique_ptr<LocalizationNode> fileDialogs =
        mainWindowGroup(localization, "fileDialogs");
    const QStringList filters = soundFileFilters(fileDialogs.get());
    // Capturing the local list by reference works because exportFile calls the callback before it
    // returns. Any choice other than the float entry gives 16-bit samples.
    exportFile(exportSoundCaption(fileDialogs.get()), filters, fileDialogs.get(),
               [this, &filters](const QString &chosen) {
                   const WaveEncoding encoding = chosen == filters.at(floatSoundFilter)
                       ? WaveEncoding::Float32
                       : WaveEncoding::Pcm16;
                   return soundFile(encoding);
               });
}

// A recording's filtered samples as they are, or a clip of any other
// signal's tone; nothing without a tone to give one.
QByteArray ExportCommands::soundFile(WaveEncoding encoding) const
{
    // A positive rate marks a signal sampled in time. The rate is rounded to a whole number for
    // the file, so 44099.6 is written as 44100.
    if (pipeline->sampleRate() > 0) {
        const int rate = static_cast<int>(std::lround(pipeline->sampleRate()));
        return waveFile(pipeline->filtered().samples.valueVector(), rate, encoding);
    }
    // The empty array makes exportFile warn instead of writing a file.
    if (!tones)
        return {};
    return waveFile(tones->toneClip(), tones->toneSampleRate(), encoding);
}

} // namespace Lore
