#include "mainwindow.h"

#include "aboutdialog.h"
#include "displaysignalwidget.h"
#include "exportcommands.h"
#include "filecommands.h"
#include "filterdialog.h"
#include "fullscreencommand.h"
#include "fourierspiralwidget.h"
#include "frequencyaxischoice.h"
#include "helpdialog.h"
#include "predefinedsignalsdialog.h"
#include "recorddialog.h"
#include "recentfiles.h"
#include "recentfilesmenu.h"
#include "screenfit.h"
#include "soundcommands.h"
#include "spectrum.h"
#include "statusreadout.h"
#include "unsavedworkquestions.h"
#include "warningtexts.h"
#include "windowtitle.h"
#include "workrecovery.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>

#include <array>

namespace Lore {

namespace {

const double defaultToneFrequency = 220.0;  // Hz
const double minimumToneFrequency = 20.0;   // Hz
const double maximumToneFrequency = 5000.0; // Hz
const int noticeMilliseconds = 15000;

// The settings that name a place of the program's own data, with that place
// within the data folder, in the order their defaults are written.
const std::pair<const char *, const char *> dataLocations[] = {
    {"localizationFolder", "translation"},
    {"predefinedSignalsFolder", "resources/signals"},
    {"appIcon", "resources/Wavelore.ico"},
};

const char *defaultLocationOf(const QString &key)
{
    for (const auto &[name, relative] : dataLocations) {
        if (key == QLatin1String(name))
            return relative;
    }
    return "";
}

// A group of a language file, or an empty node whose lookups all fail, so
// every item of a missing group takes its fallback.
std::unique_ptr<LocalizationNode> groupOrEmpty(const LocalizationNode &node, const QString &name)
{
    std::unique_ptr<LocalizationNode> group = node.findUIElement(name);
    return group ? std::move(group) : std::make_unique<LocalizationNode>();
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , pipeline(new SignalPipeline(this))
    , locations(AppLocations::forThisProgram())
{
    locations.seedUserSettings();
    settings = new QSettings(locations.settingsFile(), QSettings::IniFormat, this);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 reads INI files as UTF-8; do the same, so a language name such as
    // "Čeština" written into the file by hand is read as written.
    settings->setIniCodec("UTF-8");
#endif
    recentFiles = std::make_unique<RecentFiles>(settings);
    frequencyChoice = std::make_unique<FrequencyAxisChoice>(settings);
    title = std::make_unique<WindowTitle>(this, pipeline, localization);
    writeMissingDefaults();
    checkStoredLocations();
    setWindowIcon(QIcon(storedLocation(QStringLiteral("appIcon"))));
    setAcceptDrops(true);
    parts.build(this);
    connectEditModeControls();
    loadLanguages();
    buildLanguageMenu();
    connectCommands();
    connectGraphSignals();
    connectViewCommands();
    connectDialogCommands();
    connectExportCommands();
    connectSoundCommands();
    connectFrequencyAxis();
    connectPipeline();
    connectFileCommands();
    connectKeepVisiblePart();
    connectRecovery();
    applyStartLanguage();
    enter(CommandStates::Moment::Started);
    reportMissingStoredFolder();
}

// The window goes when the program ends normally: its recovery copy goes
// with it, only a crash leaves one behind.
MainWindow::~MainWindow()
{
    workRecovery->discard();
    settings->sync();
}

// ---------------------------------------------------------------------------
// Start-up and composition

// The data places default to the program's own, stored relative to its
// folder so that a moved copy still finds them.
void MainWindow::writeMissingDefaults()
{
    for (const auto &[key, relative] : dataLocations) {
        if (!settings->contains(QLatin1String(key))) {
            settings->setValue(QLatin1String(key),
                               locations.storedForm(locations.dataPath(QLatin1String(relative))));
        }
    }
    if (!settings->contains(QStringLiteral("toneFrequency")))
        settings->setValue(QStringLiteral("toneFrequency"), QString::number(defaultToneFrequency));
}

// A stored place that no longer exists gives way to the program's own; one
// that named the program's data where the program used to be is replaced
// in the settings, a folder of the user's own is kept there.
void MainWindow::checkStoredLocations()
{
    for (const auto &[key, relative] : dataLocations) {
        const AppLocations::Location location =
            locations.locate(settings->value(QLatin1String(key)).toString(), QLatin1String(relative));
        storedFolderMissing = storedFolderMissing || location.fellBack;
        if (location.replaceStored)
            settings->setValue(QLatin1String(key), locations.storedForm(location.path));
    }
}

// The place a data setting names, or the program's own when that is gone.
QString MainWindow::storedLocation(const QString &key) const
{
    return locations.locate(settings->value(key).toString(), QLatin1String(defaultLocationOf(key)))
        .path;
}

void MainWindow::connectEditModeControls()
{
    connect(parts.magPhaseTabWidget, &QTabWidget::currentChanged, this,
            [this] { enter(CommandStates::Moment::PageShown); });
    connect(parts.editModeFinishButton, &QPushButton::clicked, this, &MainWindow::finishEditMode);
    connect(parts.editModeCancelButton, &QPushButton::clicked, this, &MainWindow::cancelEditMode);
    connect(parts.originalGraph, &DisplaySignalWidget::openEditMode, this,
            [this] { startEditMode(pipeline->original()); });
}

void MainWindow::connectCommands()
{
    connect(parts.actionAbout, &QAction::triggered, this, &MainWindow::showAboutDialog);
    connect(parts.actionExit, &QAction::triggered, this, &QWidget::close);
    connect(parts.actionViewHelp, &QAction::triggered, this, &MainWindow::showHelpDialog);
    connect(parts.actionNew, &QAction::triggered, this, &MainWindow::startNewSignal);
    connect(parts.actionOpenPredefined, &QAction::triggered, this,
            &MainWindow::openPredefinedSignalsDialog);
    connect(parts.centeringCheckBox, &QCheckBox::toggled, parts.magnitudeGraph,
            &DisplaySignalWidget::enableCentering);
    connect(parts.centeringCheckBox, &QCheckBox::toggled, parts.phaseGraph,
            &DisplaySignalWidget::enableCentering);
    connect(parts.normalizedCheckBox, &QCheckBox::toggled, parts.spiralWidget,
            &FourierSpiralWidget::setNormalized);
}

void MainWindow::connectGraphSignals()
{
    connect(parts.magnitudeGraph, &DisplaySignalWidget::needFrequencyUpdate, this,
            &MainWindow::selectFromMagnitude);
    connect(parts.phaseGraph, &DisplaySignalWidget::needFrequencyUpdate, this,
            &MainWindow::selectFromPhase);
    connect(parts.magnitudeGraph, &DisplaySignalWidget::needUpdateFiltered, pipeline,
            &SignalPipeline::spectrumEdited);
    connect(parts.phaseGraph, &DisplaySignalWidget::needUpdateFiltered, pipeline,
            &SignalPipeline::spectrumEdited);
    connect(parts.editModeGraph, &DisplaySignalWidget::editModeNeedUpdate, pipeline,
            &SignalPipeline::editSignalDrawn);
    connect(parts.magnitudeGraph, &DisplaySignalWidget::callForSaveState, this,
            &MainWindow::recordCurrentState);
    connect(parts.phaseGraph, &DisplaySignalWidget::callForSaveState, this,
            &MainWindow::recordCurrentState);
    connect(parts.editModeGraph, &DisplaySignalWidget::callForSaveEditModeState, pipeline,
            &SignalPipeline::recordEditModeState);

    connect(parts.editModeGraph, &DisplaySignalWidget::displayValueStatusBar, this,
            [this](double x, int index) {
                showSignalValue(pipeline->editSignal(), x, index, false);
            });
    connect(parts.originalGraph, &DisplaySignalWidget::displayValueStatusBar, this,
            [this](double x, int index) {
                showSignalValue(pipeline->original(), x, index, false);
            });
    connect(parts.magnitudeGraph, &DisplaySignalWidget::displayValueStatusBar, this,
            &MainWindow::showSpectrumValue);
    connect(parts.phaseGraph, &DisplaySignalWidget::displayValueStatusBar, this,
            &MainWindow::showSpectrumValue);
    connect(parts.filteredGraph, &DisplaySignalWidget::displayValueStatusBar, this,
            [this](double x, int index) { showSignalValue(pipeline->filtered(), x, index, true); });

    connect(parts.editModeGraph, &DisplaySignalWidget::mouseLeave, this,
            &MainWindow::clearStatusValue);
    connect(parts.originalGraph, &DisplaySignalWidget::mouseLeave, this,
            &MainWindow::clearStatusValue);
    connect(parts.magnitudeGraph, &DisplaySignalWidget::mouseLeave, this,
            &MainWindow::clearSpectrumSelection);
    connect(parts.phaseGraph, &DisplaySignalWidget::mouseLeave, this,
            &MainWindow::clearSpectrumSelection);
    connect(parts.filteredGraph, &DisplaySignalWidget::mouseLeave, this,
            &MainWindow::clearStatusValue);
}

void MainWindow::connectViewCommands()
{
    new FullScreenCommand(this, parts.actionFullScreen);
    // The View menu acts on the four signal graphs, never on the edit canvas.
    const std::array<DisplaySignalWidget *, 4> graphs = {parts.originalGraph, parts.magnitudeGraph,
                                                         parts.phaseGraph, parts.filteredGraph};
    connect(parts.actionDefaultScale, &QAction::triggered, this, [graphs] {
        for (DisplaySignalWidget *graph : graphs)
            graph->plotDefaultScale();
    });
    connect(parts.actionDisplayLinesAll, &QAction::triggered, this, [graphs](bool checked) {
        for (DisplaySignalWidget *graph : graphs)
            graph->displayWithLines(checked);
    });
    connect(parts.actionAutoScalingAll, &QAction::triggered, this, [this](bool checked) {
        for (DisplaySignalWidget *graph : parts.signalGraphs())
            graph->autoScalingAction()->setChecked(checked);
    });
}

void MainWindow::connectDialogCommands()
{
    // Kind numbers of the filter dialog.
    connectFilterAction(parts.actionFilterIdealLowPass, 0);
    connectFilterAction(parts.actionFilterIdealHighPass, 1);
    connectFilterAction(parts.actionFilterBandPass, 6);
    connectFilterAction(parts.actionFilterGaussianLowPass, 2);
    connectFilterAction(parts.actionFilterGaussianHighPass, 3);
    connectFilterAction(parts.actionFilterButterworthLowPass, 4);
    connectFilterAction(parts.actionFilterButterworthHighPass, 5);
    connect(parts.actionUndo, &QAction::triggered, this, &MainWindow::undo);
    connect(parts.actionRedo, &QAction::triggered, this, &MainWindow::redo);
    connect(parts.actionRecord, &QAction::triggered, this, &MainWindow::recordSound);
}

void MainWindow::connectFilterAction(QAction *action, int kind)
{
    connect(action, &QAction::triggered, this, [this, kind] { openFilterDialog(kind); });
}

// The picture shows the views as the window arranges them, each under its
// caption: the spectrum pages and the spiral above, the signals below.
void MainWindow::connectExportCommands()
{
    const auto views = [this]() -> PictureLayout {
        return {{{parts.magPhaseTabWidget->tabText(0), parts.magnitudeGraph},
                 {parts.magPhaseTabWidget->tabText(1), parts.phaseGraph},
                 {parts.selectedFrequencyLabel->text(), spiralForPicture()}},
                {{parts.originalSignalLabel->text(), parts.originalGraph},
                 {parts.filteredSignalLabel->text(), parts.filteredGraph}}};
    };
    pictureSpiral = new FourierSpiralWidget(parts.centralArea);
    pictureSpiral->setObjectName(QStringLiteral("pictureSpiral"));
    pictureSpiral->setGeometry(parts.spiralWidget->geometry());
    pictureSpiral->hide();
    exportCommands = new ExportCommands(this, pipeline, views, localization, this);
    exportCommands->useRecentFiles(recentFiles.get());
    connect(parts.actionExportPicture, &QAction::triggered, exportCommands,
            &ExportCommands::exportPicture);
    connect(parts.actionExportSpectrum, &QAction::triggered, exportCommands,
            &ExportCommands::exportSpectrum);
    connect(parts.actionCopyPicture, &QAction::triggered, exportCommands,
            &ExportCommands::copyPicture);
    connect(parts.actionExportSound, &QAction::triggered, exportCommands,
            &ExportCommands::exportSound);
    for (DisplaySignalWidget *graph : parts.signalGraphs()) {
        connect(graph, &DisplaySignalWidget::savePictureRequested, exportCommands,
                [this, graph] { exportCommands->saveViewPicture(graph); });
    }
}

// The tone's fundamental frequency comes from the settings (Hz).
void MainWindow::connectSoundCommands()
{
    bool valid = false;
    double fundamental = settings->value(QStringLiteral("toneFrequency")).toDouble(&valid);
    if (!valid || !(fundamental >= minimumToneFrequency && fundamental <= maximumToneFrequency))
        fundamental = defaultToneFrequency;
    soundCommands = new SoundCommands(this, pipeline, parts.mainStatusBar, localization,
                                      fundamental, TonePlayer::Output::DefaultDevice, this);
    connect(parts.actionPlayOriginal, &QAction::triggered, soundCommands,
            [this] { soundCommands->play(SoundCommands::Source::Original); });
    connect(parts.actionPlayFiltered, &QAction::triggered, soundCommands,
            [this] { soundCommands->play(SoundCommands::Source::Filtered); });
    connect(parts.actionStopSound, &QAction::triggered, soundCommands, &SoundCommands::stop);
    connect(soundCommands, &SoundCommands::playingChanged, parts.actionStopSound,
            &QAction::setEnabled);
    parts.actionStopSound->setEnabled(false);
    exportCommands->exportTonesOf(soundCommands);
}

// The store makes a missing language folder; that may happen only in the
// folder of a portable copy that keeps its settings, never in an installed
// program's folder or at a place the settings name but that is gone.
void MainWindow::loadLanguages()
{
    const QString folder = storedLocation(QStringLiteral("localizationFolder"));
    if (QFileInfo(folder).isDir() || locations.keepsSettingsBesideProgram())
        localization.loadFolder(folder);
}

// One entry per loaded language, captioned with its name as the file gives
// it, in the store's order; the current one carries a check mark.
void MainWindow::buildLanguageMenu()
{
    auto *entries = new QActionGroup(this);
    entries->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const QString &name : localization.languageNames()) {
        auto *entry = new QAction(name, this);
        entry->setData(name);
        entry->setCheckable(true);
        entries->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, name] {
            changeLanguage(name);
            markCurrentLanguage();
        });
        parts.menuLanguage->addAction(entry);
    }
}

// The remembered language, or the built-in texts when there is none or it
// is no longer there; the setting keeps its value either way.
void MainWindow::applyStartLanguage()
{
    if (!changeLanguage(settings->value(QStringLiteral("selectedLanguage")).toString()))
        applyDefaultTexts();
    markCurrentLanguage();
}

// A choice that changed nothing (a language with an empty name) leaves the
// mark where it was.
void MainWindow::markCurrentLanguage()
{
    const LocalizationNode *current = localization.currentLanguage();
    for (QAction *entry : parts.menuLanguage->actions())
        entry->setChecked(current && entry->data().toString() == current->languageName());
}

// Told once, when the window opens, in the language it opens with.
void MainWindow::reportMissingStoredFolder()
{
    if (storedFolderMissing) {
        const std::unique_ptr<LocalizationNode> warnings = warningTextsOf(localization);
        parts.mainStatusBar->showMessage(settingsFolderMissingText(warnings.get()),
                                         noticeMilliseconds);
    }
}

void MainWindow::applyDefaultTexts()
{
    parts.texts.applyDefaults();
    for (DisplaySignalWidget *graph : parts.signalGraphs())
        graph->applyDefaultTexts();
    parts.spiralWidget->applyDefaultTexts();
    title->setProgramTitle(windowTitle());
}

// ---------------------------------------------------------------------------
// Languages

bool MainWindow::changeLanguage(const QString &name)
{
    if (name.isEmpty() || !localization.selectLanguage(name))
        return false;
    settings->setValue(QStringLiteral("selectedLanguage"), name);
    applyLocalization(currentWindowNode(QStringLiteral("MainWindow")).get());
    return true;
}

// The node of the current language's window `windowName`, or null when no
// language is current or it has no such window.
std::unique_ptr<LocalizationNode> MainWindow::currentWindowNode(const QString &windowName) const
{
    const LocalizationNode *language = localization.currentLanguage();
    return language ? language->findWindow(windowName) : nullptr;
}

void MainWindow::applyLocalization(const LocalizationNode *window)
{
    if (!window) {
        applyDefaultTexts();
        return;
    }
    parts.texts.apply(*window);
    applyGraphLocalization(*window);
    title->setProgramTitle(windowTitle());
}

// Each graph's context menu and captions from its own group of the window,
// the spiral view's captions from "spiralView".
void MainWindow::applyGraphLocalization(const LocalizationNode &window)
{
    for (DisplaySignalWidget *graph : parts.signalGraphs())
        graph->applyLocalization(groupOrEmpty(window, graph->objectName()).get());
    parts.spiralWidget->applyLocalization(groupOrEmpty(window, QStringLiteral("spiralView")).get());
}

// ---------------------------------------------------------------------------
// Enabled states

// Sets the groups of commands and views as `moment` has them.
void MainWindow::enter(CommandStates::Moment moment)
{
    const CommandStates::Switches switches = CommandStates::at(moment, commandFacts());
    for (int group = 0; group < CommandStates::groupCount; ++group) {
        if (switches[group])
            switchGroup(static_cast<CommandStates::Group>(group), *switches[group]);
    }
}

CommandStates::Facts MainWindow::commandFacts() const
{
    CommandStates::Facts facts;
    facts.editing = pipeline->mode() == SignalPipeline::Mode::Editing;
    facts.signalLoaded = pipeline->mode() == SignalPipeline::Mode::SignalLoaded;
    facts.hasSamples = !pipeline->original().samples.isEmpty();
    facts.hasSpectrum = !pipeline->magnitude().samples.isEmpty();
    facts.magnitudePage = parts.magPhaseTabWidget->currentIndex() == WindowParts::magnitudePage;
    return facts;
}

void MainWindow::switchGroup(CommandStates::Group group, bool on)
{
    using Group = CommandStates::Group;
    const auto enableActions = [on](const QList<QAction *> &actions) {
        for (QAction *action : actions)
            action->setEnabled(on);
    };
    const auto enable = [on](std::initializer_list<QWidget *> widgets) {
        for (QWidget *widget : widgets)
            widget->setEnabled(on);
    };
    switch (group) {
    case Group::FileCommands:
        enableActions({parts.actionNew, parts.actionOpen, parts.actionOpenPredefined,
                       parts.actionRecord});
        recentMenu->enable(on);
        break;
    case Group::SignalCommands:
        enableActions({parts.actionSave, parts.actionSaveOriginal, parts.actionExportPicture,
                       parts.actionExportSpectrum, parts.actionExportSound,
                       parts.actionPlayOriginal, parts.actionPlayFiltered, parts.actionCopyPicture,
                       parts.actionDefaultScale, parts.actionDisplayLinesAll,
                       parts.actionAutoScalingAll});
        break;
    case Group::Revert:
        parts.actionRevertToOriginal->setEnabled(on);
        updateKeepVisiblePart();
        break;
    case Group::Filters: enableActions(parts.filterActions()); break;
    case Group::SpectrumGraphs:
        enable({parts.magnitudeGraph, parts.phaseGraph, parts.filteredGraph});
        break;
    case Group::SignalGraphs:
        for (DisplaySignalWidget *graph : parts.signalGraphs())
            graph->setActive(on);
        break;
    case Group::EditPanel:
        parts.editModePanel->setVisible(on);
        enable({parts.editModePanel});
        break;
    case Group::History: enableActions({parts.actionUndo, parts.actionRedo}); break;
    }
}

// ---------------------------------------------------------------------------
// The signal pipeline

void MainWindow::connectPipeline()
{
    connect(pipeline, &SignalPipeline::changed, this, &MainWindow::showPipelineChanges);
}

// File > Open, Save and Revert; the worker's loads and analyses switch the
// commands as edit mode does.
void MainWindow::connectFileCommands()
{
    fileCommands = new FileCommands(this, pipeline, parts.actionOpen,
                                    {parts.originalGraph, parts.magnitudeGraph, parts.phaseGraph},
                                    localization, this);
    connect(parts.actionOpen, &QAction::triggered, fileCommands, &FileCommands::openSignalFile);
    fileCommands->useRecentFiles(recentFiles.get());
    fileCommands->setDiscardCheck([this] { return maySaveOrDiscard(); });
    connect(parts.actionSave, &QAction::triggered, fileCommands, &FileCommands::saveFilteredSignal);
    connect(parts.actionSaveOriginal, &QAction::triggered, fileCommands,
            &FileCommands::saveOriginalSignal);
    connect(fileCommands, &FileCommands::fileChanged, this, &MainWindow::setCurrentFile);
    recentMenu = new RecentFilesMenu(parts.menuOpenRecent, recentFiles.get(),
                                     [this](const QString &path) { openFile(path); }, this);
    connect(parts.actionRevertToOriginal, &QAction::triggered, fileCommands,
            &FileCommands::revertToOriginal);
    connect(fileCommands, &FileCommands::signalLoaded, this, &MainWindow::showLoadedSignal);
    connect(fileCommands, &FileCommands::momentReached, this, &MainWindow::enter);
    connect(fileCommands, &FileCommands::noticeGiven, this, [this](const QString &text) {
        parts.mainStatusBar->showMessage(text, noticeMilliseconds);
    });
}

// Rebinds the graphs whose signal the pipeline replaced; Undo and Redo follow
// the history.
void MainWindow::showPipelineChanges(PipelineChanges changes)
{
    const bool shadow = changes.testFlag(PipelineChange::ShowShadow);
    if (changes.testFlag(PipelineChange::EditSignal))
        parts.editModeGraph->setData(pipeline->editSignalForView(), false);
    if (changes.testFlag(PipelineChange::Original))
        parts.originalGraph->setData(pipeline->originalForView(), false);
    // Values changed in place (SpectrumValues) were drawn by the graph that
    // changed them, and the other spectrum graph shows what it showed.
    if (changes.testFlag(PipelineChange::Spectrum)) {
        parts.magnitudeGraph->setData(pipeline->magnitudeForView(), shadow);
        parts.phaseGraph->setData(pipeline->phaseForView(), shadow);
    }
    if (changes.testFlag(PipelineChange::Filtered))
        parts.filteredGraph->setData(pipeline->filteredForView(), shadow);
    if (changes.testFlag(PipelineChange::History)) {
        parts.actionUndo->setEnabled(pipeline->canUndo());
        parts.actionRedo->setEnabled(pipeline->canRedo());
    }
    if (changes & (PipelineChange::Original | PipelineChange::EditSignal | PipelineChange::Mode))
        showSignalSummary();
    if (changes & (PipelineChange::Original | PipelineChange::Spectrum | PipelineChange::Mode))
        showFrequencyScale();
    if (changes & (PipelineChange::Modified | PipelineChange::Mode))
        title->update();
    if (changes.testFlag(PipelineChange::Original)
        && pipeline->mode() == SignalPipeline::Mode::SignalLoaded) {
        parts.spiralWidget->setSampleCount(
            static_cast<unsigned>(pipeline->original().samples.size()));
    }
    updateKeepVisiblePart();
}

// Edit > Keep visible part acts on the original graph's x range; it is on
// while Revert is (a signal shown, nothing on the worker) and the range
// leaves out some samples of the signal, though not all.
void MainWindow::connectKeepVisiblePart()
{
    connect(parts.actionKeepVisiblePart, &QAction::triggered, this, &MainWindow::keepVisiblePart);
    connect(parts.originalGraph->customPlot()->xAxis,
            qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this,
            &MainWindow::updateKeepVisiblePart);
    updateKeepVisiblePart();
}

void MainWindow::keepVisiblePart()
{
    const QCPRange shown = parts.originalGraph->xAxisRange();
    if (!pipeline->keepSamplesWithin(shown.lower, shown.upper))
        return;
    parts.spiralWidget->clearSelection();
    lastSelectedIndex = -1;
}

void MainWindow::updateKeepVisiblePart()
{
    const QCPRange shown = parts.originalGraph->xAxisRange();
    parts.actionKeepVisiblePart->setEnabled(
        parts.actionRevertToOriginal->isEnabled()
        && pipeline->mode() == SignalPipeline::Mode::SignalLoaded
        && pipeline->cutsSamplesWithin(shown.lower, shown.upper));
}

// The commands and views of a signal just loaded.
void MainWindow::showLoadedSignal()
{
    lastSelectedIndex = -1;
    enter(CommandStates::Moment::SignalShown);
    parts.spiralWidget->setSampleCount(static_cast<unsigned>(pipeline->original().samples.size()));
}

void MainWindow::recordCurrentState()
{
    pipeline->recordCurrentState();
}

void MainWindow::undo()
{
    pipeline->undo();
}

void MainWindow::redo()
{
    pipeline->redo();
}

void MainWindow::startEditMode(const Signal &initial, SignalPipeline::EditStart start)
{
    parts.spiralWidget->clearSelection();
    parts.spiralHeaderLabel->clear();
    lastSelectedIndex = -1;
    fileBeforeEditing = title->file();
    if (start == SignalPipeline::EditStart::NewSignal)
        setCurrentFile(QString());
    enter(CommandStates::Moment::EditingStarted);
    pipeline->startEditMode(initial, start);
}

// File > New: a signal drawn from nothing, once the one shown may go.
void MainWindow::startNewSignal()
{
    if (maySaveOrDiscard())
        startEditMode(Signal(), SignalPipeline::EditStart::NewSignal);
}

void MainWindow::finishEditMode()
{
    pipeline->finishEditMode();
    // The range rules and the default scale again, for the new signal.
    for (DisplaySignalWidget *graph : {parts.filteredGraph, parts.magnitudeGraph, parts.phaseGraph})
        graph->plotXAxisChanged(graph->xAxisRange());
    for (DisplaySignalWidget *graph : {parts.filteredGraph, parts.magnitudeGraph, parts.phaseGraph})
        graph->plotDefaultScale();
    parts.spiralWidget->setSampleCount(static_cast<unsigned>(pipeline->original().samples.size()));
    enter(CommandStates::Moment::EditingLeft);
}

void MainWindow::cancelEditMode()
{
    setCurrentFile(fileBeforeEditing);
    pipeline->cancelEditMode();
    enter(CommandStates::Moment::EditingLeft);
}

// ---------------------------------------------------------------------------
// The selected frequency and the status read-out

void MainWindow::selectFromMagnitude(int idx, double value)
{
    selectFrequency(idx, value, pipeline->phase().samples.value(idx, 0.0));
}

void MainWindow::selectFromPhase(int idx, double value)
{
    selectFrequency(idx, pipeline->magnitude().samples.value(idx, 0.0), value);
}

// The spiral view shows coefficient `idx` with this magnitude and phase.
void MainWindow::selectFrequency(int idx, double magnitude, double phase)
{
    lastSelectedIndex = idx;
    showComponent(parts.spiralWidget, idx, magnitude, phase);
    showSpiralHeader();
}

void MainWindow::showComponent(FourierSpiralWidget *view, int idx, double magnitude, double phase)
{
    const int sampleCount = pipeline->magnitude().samples.size();
    view->setSelection(signedFrequency(idx, sampleCount), magnitude, phase,
                       pipeline->magnitude().maxValue, static_cast<unsigned>(sampleCount));
}

// The spiral view as pictures show it: the component last selected, at its
// value in the spectrum now, drawn as the window's view would draw it.
QWidget *MainWindow::spiralForPicture()
{
    const int sampleCount = pipeline->magnitude().samples.size();
    pictureSpiral->setNormalized(parts.normalizedCheckBox->isChecked());
    pictureSpiral->setSampleCount(static_cast<unsigned>(sampleCount));
    if (lastSelectedIndex < 0 || lastSelectedIndex >= sampleCount) {
        pictureSpiral->clearSelection();
        return pictureSpiral;
    }
    showComponent(pictureSpiral, lastSelectedIndex,
                  pipeline->magnitude().samples.value(lastSelectedIndex, 0.0),
                  pipeline->phase().samples.value(lastSelectedIndex, 0.0));
    return pictureSpiral;
}

void MainWindow::showSpectrumValue(double x, int index)
{
    const double magnitude = sampleValueAt(pipeline->magnitude(), index);
    const double phase = sampleValueAt(pipeline->phase(), index);
    parts.statusValueLabel->setText(spectrumReadout(x, magnitude, phase, frequencyScale));
    parts.spiralWidget->updateComponent(magnitude, phase);
}

void MainWindow::showSignalValue(const Signal &signal, double x, int index, bool integerX)
{
    parts.statusValueLabel->setText(signalReadout(x, sampleValueAt(signal, index), integerX));
}

void MainWindow::clearStatusValue()
{
    parts.statusValueLabel->clear();
}

void MainWindow::clearSpectrumSelection()
{
    clearStatusValue();
    parts.spiralWidget->clearSelection();
    parts.spiralHeaderLabel->clear();
}

// The signal in the graphs (the drawing, in edit mode); nothing without one.
// A signal sampled in time tells its rate and duration instead of its step.
void MainWindow::showSignalSummary()
{
    const SignalPipeline::Mode mode = pipeline->mode();
    const Signal &shown =
        mode == SignalPipeline::Mode::Editing ? pipeline->editSignal() : pipeline->original();
    const double rate = pipeline->sampleRate();
    if (mode == SignalPipeline::Mode::NoSignal)
        parts.statusSignalLabel->clear();
    else if (rate > 0)
        parts.statusSignalLabel->setText(soundSummary(shown.samples.size(), rate));
    else
        parts.statusSignalLabel->setText(signalSummary(shown.samples.size(), shown.spacing));
}

// ---------------------------------------------------------------------------
// How the spectrum reads its frequencies

// The View menu's choice is remembered for the kind of signal shown (see
// FrequencyAxisChoice); a new signal shows the choice of its own kind.
void MainWindow::connectFrequencyAxis()
{
    connect(parts.actionFrequencyIndex, &QAction::triggered, this,
            [this] { chooseFrequencyReading(false); });
    connect(parts.actionFrequencyPhysical, &QAction::triggered, this,
            [this] { chooseFrequencyReading(true); });
    showFrequencyScale();
}

// A signal from a sound file or a recording, x in seconds.
bool MainWindow::signalSampledInTime() const
{
    return pipeline->sampleRate() > 0.0;
}

void MainWindow::chooseFrequencyReading(bool physical)
{
    frequencyChoice->choose(signalSampledInTime(), physical);
    showFrequencyScale();
}

// The spectrum is that of the drawing in edit mode, else of the original.
void MainWindow::showFrequencyScale()
{
    const bool physical = frequencyChoice->physicalFor(signalSampledInTime());
    parts.actionFrequencyPhysical->setChecked(physical);
    parts.actionFrequencyIndex->setChecked(!physical);
    const Signal &analysed = pipeline->mode() == SignalPipeline::Mode::Editing
        ? pipeline->editSignal()
        : pipeline->original();
    frequencyScale = frequencyChoice->scaleFor(pipeline->magnitude().samples.size(),
                                               analysed.spacing, pipeline->sampleRate());
    parts.magnitudeGraph->setFrequencyScale(frequencyScale);
    parts.phaseGraph->setFrequencyScale(frequencyScale);
    exportCommands->setFrequencyScale(frequencyScale);
    if (!parts.spiralHeaderLabel->text().isEmpty())
        showSpiralHeader();
}

// The frequency of the component last selected, as the spectrum reads it.
void MainWindow::showSpiralHeader()
{
    const int sampleCount = pipeline->magnitude().samples.size();
    if (lastSelectedIndex < 0 || lastSelectedIndex >= sampleCount) {
        parts.spiralHeaderLabel->clear();
        return;
    }
    parts.spiralHeaderLabel->setText(
        frequencyText(signedFrequency(lastSelectedIndex, sampleCount), frequencyScale));
}

// ---------------------------------------------------------------------------
// File and dialog commands

void MainWindow::openPredefinedSignalsDialog()
{
    if (!maySaveOrDiscard())
        return;
    const std::unique_ptr<LocalizationNode> node =
        currentWindowNode(QStringLiteral("PredefinedSignalsDialog"));
    const QString folder = storedLocation(QStringLiteral("predefinedSignalsFolder"));
    PredefinedSignalsDialog dialog(this, folder, node.get());
    dialog.setModal(true);
    ScreenFit::fit(&dialog, dialog.size());
    // Loaded while the dialog is still open, exactly like File > Open.
    connect(&dialog, &PredefinedSignalsDialog::signalChosen, this,
            [this](const QString &resourcePath) {
                if (fileCommands->load(resourcePath.toUtf8()))
                    setCurrentFile(resourcePath);
            });
    dialog.exec();
}

void MainWindow::showAboutDialog()
{
    const std::unique_ptr<LocalizationNode> node = currentWindowNode(QStringLiteral("AboutDialog"));
    AboutDialog dialog(this, node.get(), storedLocation(QStringLiteral("appIcon")),
                       locations.dataFolder());
    dialog.setModal(true);
    ScreenFit::fit(&dialog, dialog.size());
    dialog.exec();
}

void MainWindow::showHelpDialog()
{
    const std::unique_ptr<LocalizationNode> node = currentWindowNode(QStringLiteral("HelpDialog"));
    HelpDialog dialog(this, node.get());
    dialog.setModal(true);
    ScreenFit::fit(&dialog, dialog.size());
    dialog.exec();
}

void MainWindow::openFilterDialog(int kind)
{
    const std::unique_ptr<LocalizationNode> node = currentWindowNode(QStringLiteral("FilterDialog"));
    // The dialog only chooses; the pipeline filters once, with its undo step.
    FilterDialog dialog(kind, pipeline->magnitude().samples.size(), node.get(), this);
    dialog.setModal(true);
    ScreenFit::fit(&dialog, dialog.size());
    if (dialog.exec() == QDialog::Accepted)
        pipeline->applyFilter(dialog.kind(), dialog.parameters());
}

// Sound > Record…: a recording becomes the signal as an opened file does,
// once the signal shown may go; it stays unsaved, like a new drawing. The
// tone stops first, so the input does not hear it.
void MainWindow::recordSound()
{
    if (!maySaveOrDiscard())
        return;
    soundCommands->stop();
    const std::unique_ptr<LocalizationNode> node = currentWindowNode(QStringLiteral("RecordDialog"));
    RecordDialog dialog(this, node.get());
    dialog.setModal(true);
    ScreenFit::fit(&dialog, dialog.size());
    if (dialog.exec() != QDialog::Accepted)
        return;
    pipeline->setOriginal(dialog.recording(), dialog.sampleRate());
    setCurrentFile(QString());
    showLoadedSignal();
}

void MainWindow::fitToScreen()
{
    ScreenFit::fit(this, WindowParts::designSize());
}

void MainWindow::openFile(const QString &path)
{
    fileCommands->openFile(path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    fileCommands->dragEnter(event);
}

void MainWindow::dropEvent(QDropEvent *event)
{
    fileCommands->drop(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!maySaveOrDiscard()) {
        event->ignore();
        return;
    }
    workRecovery->discard();
    event->accept();
}

// ---------------------------------------------------------------------------
// Unsaved work

// True when the command that asks may replace or close the signal shown:
// it is unmodified, the user saved it, or gave it up.
bool MainWindow::maySaveOrDiscard()
{
    if (!pipeline->isModified())
        return true;
    switch (UnsavedWorkQuestions(localization).askBeforeDiscarding(this)) {
    case UnsavedWorkQuestions::Answer::Save: return fileCommands->saveFilteredSignal();
    case UnsavedWorkQuestions::Answer::Discard: return true;
    case UnsavedWorkQuestions::Answer::Cancel: break;
    }
    return false;
}

void MainWindow::setCurrentFile(const QString &path)
{
    title->setFile(path);
    workRecovery->setSourcePath(path);
}

void MainWindow::connectRecovery()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
    workRecovery = new WorkRecovery(folder, this, pipeline, localization, this);
    connect(workRecovery, &WorkRecovery::recovered, this, [this](const QString &sourcePath) {
        showLoadedSignal();
        setCurrentFile(sourcePath);
    });
    connect(fileCommands, &FileCommands::fileChanged, this,
            [this] { recentMenu->enable(parts.actionOpen->isEnabled()); });
}

void MainWindow::offerRecovery()
{
    workRecovery->offer();
}

} // namespace Lore
