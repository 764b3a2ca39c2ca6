#include "filecommands.h"

#include "commandtexts.h"
#include "displaysignalwidget.h"
#include "localization.h"
#include "localizationnode.h"
#include "openedfilekind.h"
#include "recentfiles.h"
#include "savefilechoice.h"
#include "screenfit.h"
#include "signalpipeline.h"
#include "soundchanneldialog.h"
#include "warningtexts.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace Lore {

namespace {

const char signalFileSuffix[] = "lore";

// The one local file a drag carries, or an empty string.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return QString();
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

// The periodic copies of the graphs that show a loaded signal, built on the
// worker: the graphs then only take them in.
struct FileCommands::PreparedGraphCopies
{
    PreparedPeriodicCopies original;
    PreparedPeriodicCopies magnitude;
    PreparedPeriodicCopies phase;
};

FileCommands::FileCommands(QWidget *window, SignalPipeline *pipeline, const QAction *open,
                           Graphs graphs, const Localization &localization, QObject *parent)
    : QObject(parent)
    , window(window)
    , pipeline(pipeline)
    , open(open)
    , graphs(graphs)
    , localization(localization)
    , loader(new SignalFileLoader(window))
{
    loader->setObjectName(QStringLiteral("signalFileLoader"));
    connect(loader, &SignalFileLoader::finished, this, &FileCommands::finishBackgroundLoad);
}

FileCommands::~FileCommands() = default;

void FileCommands::openSignalFile()
{
    // The dialog is titled with the command's caption, which titles its warnings too.
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    const std::unique_ptr<LocalizationNode> fileDialogs =
        mainWindowGroup(localization, "fileDialogs");
    QFileDialog dialog(window, openWarningTitle(warnings.get()) + QStringLiteral("..."));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(openFileFilters(soundFilePatterns(), fileDialogs.get()));
    if (recent)
        dialog.setDirectory(recent->lastFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openFile(dialog.selectedFiles().constFirst());
}

void FileCommands::openFile(const QString &path)
{
    if (path.isEmpty() || !open->isEnabled() || !mayDiscard())
        return;
    if (openedFileKind(path) == OpenedFileKind::Sound) {
        openSound(path);
        return;
    }
    // A long file is read and analysed on the worker; meanwhile nothing else
    // may bring in a signal or filter the one shown.
    if (QFileInfo(path).size() >= SignalFileLoader::backgroundBytes) {
        emit momentReached(CommandStates::Moment::LoadStarted);
        const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
        loader->start(path, openingFileText(path, warnings.get()),
                      cancelOpeningText(warnings.get()), graphCopiesPreparation());
        return;
    }
    SignalFileStatus status;
    if (!load(path.toUtf8(), &status)) {
        warnOpenFailure(path, status);
        return;
    }
    becameCurrent(path);
    tellCsvLayout(status);
    warnOpenNotices(path, status);
}

void FileCommands::tellCsvLayout(const SignalFileStatus &status)
{
    if (!status.csv)
        return;
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    emit noticeGiven(csvLayoutText(*status.csv, warnings.get()));
}

// The header first, for the channels to ask about; a long sound is then read
// and analysed on the worker, a short one at once.
void FileCommands::openSound(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    SoundFileReader header(&file);
    if (!header.open()) {
        warnSoundFailure(path, header.status());
        return;
    }
    int channel = SoundFileReader::mixOfChannels;
    if (header.channelCount() > 1 && !askSoundChannel(path, header.channelCount(), &channel))
        return;
    if (std::min(header.status().fileFrames, soundLengthLimit)
        >= SignalFileLoader::backgroundSamples) {
        startSoundOnWorker(path, channel);
        return;
    }
    Signal signal;
    const SoundFileStatus status = header.read(channel, signal, soundLengthLimit);
    if (!status.ok()) {
        warnSoundFailure(path, status);
        return;
    }
    pipeline->setOriginal(signal, header.sampleRate());
    showSound(path, status);
}

// False when the user cancelled the question.
bool FileCommands::askSoundChannel(const QString &path, int channels, int *channel)
{
    const LocalizationNode *language = localization.currentLanguage();
    const std::unique_ptr<LocalizationNode> texts =
        language ? language->findWindow(QStringLiteral("SoundChannelDialog")) : nullptr;
    SoundChannelDialog dialog(window, QFileInfo(path).fileName(), channels, texts.get());
    ScreenFit::fit(&dialog, dialog.size());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *channel = dialog.channel();
    return true;
}

void FileCommands::startSoundOnWorker(const QString &path, int channel)
{
    auto sound = std::make_shared<SoundFileStatus>();
    workerSound = sound;
    const qint64 limit = soundLengthLimit;
    const SignalFileLoader::Reading read = [path, channel, limit, sound](
                                               AnalysedSignal &result,
                                               const SignalFileProgress &progress) {
        *sound = readSoundFile(path, channel, result.original, result.sampleRate, limit, progress);
        SignalFileStatus status;
        if (!sound->ok()) {
            status.error = sound->error == SoundFileError::Cancelled ? SignalFileError::Cancelled
                                                                     : SignalFileError::CannotOpen;
        }
        return status;
    };
    emit momentReached(CommandStates::Moment::LoadStarted);
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    loader->start(path, openingFileText(path, warnings.get()), cancelOpeningText(warnings.get()),
                  graphCopiesPreparation(), read);
}

// A sound just set in the pipeline is shown and named; a shortened one says so.
void FileCommands::showSound(const QString &path, const SoundFileStatus &status)
{
    emit signalLoaded();
    becameCurrent(path);
    if (status.isShortened()) {
        const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
        emit noticeGiven(soundShortenedText(path, status, warnings.get()));
    }
}

void FileCommands::warnSoundFailure(const QString &path, const SoundFileStatus &status)
{
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    showWarning(window, openWarningTitle(warnings.get()),
                soundFailureText(path, status, warnings.get()));
}

void FileCommands::becameCurrent(const QString &path)
{
    if (recent)
        recent->add(path);
    emit fileChanged(path);
}

bool FileCommands::load(const QByteArray &path, SignalFileStatus *status)
{
    if (!pipeline->load(path, status))
        return false;
    emit signalLoaded();
    return true;
}

// Writes `signal` where the user chooses, in a dialog titled `title`; the
// path written, or an empty one when the user cancelled or the write
// failed (told in a warning with `failureText`).
QString FileCommands::saveSignal(const Signal &signal, const QString &title,
                                 FailureText failureText)
{
    const std::unique_ptr<LocalizationNode> fileDialogs =
        mainWindowGroup(localization, "fileDialogs");
    const QString path =
        SaveFileChoice::ask(window, title, signalFileFilters(fileDialogs.get()),
                            QString::fromLatin1(signalFileSuffix), fileDialogs.get(), recent)
            .path;
    if (path.isEmpty() || signal.save(path.toUtf8()))
        return path;
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    showWarning(window, title, failureText(path, warnings.get()));
    return QString();
}

bool FileCommands::saveFilteredSignal()
{
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    const QString path =
        saveSignal(pipeline->filtered(), saveWarningTitle(warnings.get()), saveFailureText);
    if (path.isEmpty())
        return false;
    pipeline->markSaved();
    becameCurrent(path);
    return true;
}

// The file holds all the work only while the spectrum is the original's
// own: a spectrum changed since stays unsaved.
bool FileCommands::saveOriginalSignal()
{
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    const QString path = saveSignal(pipeline->original(), saveOriginalTitle(warnings.get()),
                                    saveOriginalFailureText);
    if (path.isEmpty())
        return false;
    if (!pipeline->spectrumIsAnalysed()) {
        if (recent)
            recent->add(path);
        return true;
    }
    pipeline->markSaved();
    becameCurrent(path);
    return true;
}

// A long signal is analysed on the worker behind the progress dialog;
// meanwhile nothing else may bring in a signal, filter or revert the one
// shown, and Cancel leaves everything as it was.
void FileCommands::revertToOriginal()
{
    if (pipeline->isModified() && !mayDiscard())
        return;
    if (pipeline->original().samples.size() < SignalFileLoader::backgroundSamples) {
        pipeline->revertToOriginal();
        return;
    }
    if (loader->isRunning())
        return;
    emit momentReached(CommandStates::Moment::AnalysisStarted);
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    loader->startAnalysis(pipeline->original(), analysingSignalText(warnings.get()),
                          cancelOpeningText(warnings.get()), graphCopiesPreparation());
}

void FileCommands::dragEnter(QDragEnterEvent *event) const
{
    if (open->isEnabled() && !droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void FileCommands::drop(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over: the drag's source is not kept waiting
    // while the window asks about unsaved changes.
    QTimer::singleShot(0, this, [this, path] { openFile(path); });
}

// A load on the worker has ended: its signal replaces the window's, or its
// failure is told as a synchronous load tells it; after Cancel nothing changes.
void FileCommands::finishBackgroundLoad()
{
    const SignalFileStatus status = loader->status();
    std::shared_ptr<PreparedGraphCopies> prepared = std::move(preparedCopies);
    if (loader->job() == SignalFileLoader::Job::Analysis) {
        finishAnalysis(std::move(prepared));
        return;
    }
    const std::shared_ptr<SoundFileStatus> sound = std::move(workerSound);
    emit momentReached(CommandStates::Moment::LoadFinished);
    if (status.error == SignalFileError::Cancelled)
        return;
    if (!status.ok()) {
        if (sound)
            warnSoundFailure(loader->path(), *sound);
        else
            warnOpenFailure(loader->path(), status);
        return;
    }
    if (pipeline->mode() == SignalPipeline::Mode::Editing)
        return;
    offerGraphCopies(prepared.get());
    pipeline->setAnalysed(loader->takeResult());
    offerGraphCopies(nullptr);
    if (sound) {
        showSound(loader->path(), *sound);
        return;
    }
    emit signalLoaded();
    becameCurrent(loader->path());
    tellCsvLayout(status);
    warnOpenNotices(loader->path(), status);
}

void FileCommands::finishAnalysis(std::shared_ptr<PreparedGraphCopies> prepared)
{
    emit momentReached(CommandStates::Moment::AnalysisFinished);
    if (!loader->status().ok())
        return;
    offerGraphCopies(prepared.get());
    pipeline->revertToOriginal(loader->takeResult());
    offerGraphCopies(nullptr);
}

// Offers the graphs what the worker prepared for the signals about to be
// shown; null withdraws what is left unused.
void FileCommands::offerGraphCopies(const PreparedGraphCopies *prepared)
{
    const PreparedGraphCopies none;
    const PreparedGraphCopies &copies = prepared ? *prepared : none;
    graphs.original->offerPeriodicCopies(copies.original);
    graphs.magnitude->offerPeriodicCopies(copies.magnitude);
    graphs.phase->offerPeriodicCopies(copies.phase);
}

SignalFileLoader::Preparation FileCommands::graphCopiesPreparation()
{
    const DisplaySignalWidget::CopiesPreparer original = graphs.original->copiesPreparer();
    const DisplaySignalWidget::CopiesPreparer magnitude = graphs.magnitude->copiesPreparer();
    const DisplaySignalWidget::CopiesPreparer phase = graphs.phase->copiesPreparer();
    auto prepared = std::make_shared<PreparedGraphCopies>();
    preparedCopies = prepared;
    SignalFileLoader::Preparation preparation;
    if (original) {
        preparation.original = [prepared, original](const Signal &signal) {
            // The original is shown afresh, without periodic copies, after a
            // load and after a revert alike.
            Signal shown = signal;
            shown.rebuildVectors();
            prepared->original = original(shown, {});
        };
    }
    preparation.spectrum = [prepared, magnitude, phase](const AnalysedSignal &result) {
        if (magnitude)
            prepared->magnitude = magnitude(result.magnitude, {});
        if (phase)
            prepared->phase = phase(result.phase, prepared->magnitude);
    };
    return preparation;
}

// A file that opened but may not read as its writer meant is shown all the
// same, with a warning that names its first doubtful lines.
void FileCommands::warnOpenNotices(const QString &path, const SignalFileStatus &status)
{
    if (!status.hasNotices())
        return;
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    showWarning(window, openWarningTitle(warnings.get()),
                openNoticesText(path, status, warnings.get()));
}

void FileCommands::warnOpenFailure(const QString &path, const SignalFileStatus &status)
{
    const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
    showWarning(window, openWarningTitle(warnings.get()),
                openFailureText(path, status, warnings.get()));
}

} // namespace Lore
