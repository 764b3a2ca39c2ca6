#include "mainwindow.h"

#include "aboutdialog.h"
#include "displaysignalwidget.h"
#include "exportcommands.h"
#include "fallbacktext.h"
#include "filterdialog.h"
#include "fourierspiralwidget.h"
#include "helpdialog.h"
#include "predefinedsignalsdialog.h"
#include "savefilechoice.h"
#include "signalfile.h"
#include "signalfileloader.h"
#include "soundcommands.h"
#include "spectrum.h"
#include "statusreadout.h"
#include "warningtexts.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

namespace Lore {

namespace {

const int windowWidth = 1000; // pixels
const int windowHeight = 660; // pixels
const int magnitudePage = 0;
const char defaultTitle[] = "Wavelore: One Dimensional Spectrelle";
const double defaultToneFrequency = 220.0;  // Hz
const double minimumToneFrequency = 20.0;   // Hz
const double maximumToneFrequency = 5000.0; // Hz
const char signalFileSuffix[] = "lore";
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

// The file-type choices of the open and save dialogs.
QStringList signalFileFilters()
{
    return {QStringLiteral("Signal files (*.lore)"), QStringLiteral("All files (*)")};
}

// The one local file a drag carries, or an empty string.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return QString();
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString textOr(const QString &text, const char *fallback)
{
    return textOrFallback(text, QString::fromUtf8(fallback));
}

// A group of a language file, or an empty node whose lookups all fail, so
// every item of a missing group takes its fallback.
std::unique_ptr<LocalizationNode> groupOrEmpty(const LocalizationNode &node, const QString &name)
{
    std::unique_ptr<LocalizationNode> group = node.findUIElement(name);
    return group ? std::move(group) : std::make_unique<LocalizationNode>();
}

// The platform's redo keys; Ctrl+Shift+Z wherever the platform leaves it out.
QList<QKeySequence> redoShortcuts()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence controlShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    if (!keys.contains(controlShiftZ))
        keys.prepend(controlShiftZ);
    return keys;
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
    writeMissingDefaults();
    checkStoredLocations();
    setWindowIcon(QIcon(storedLocation(QStringLiteral("appIcon"))));
    setFixedSize(windowWidth, windowHeight);
    setAcceptDrops(true);

    createMenus();
    createCentralArea();
    connectEditModeControls();
    loadLanguages();
    buildLanguageMenu();
    connectCommands();
    connectGraphSignals();
    connectViewCommands();
    connectDialogCommands();
    connectExportCommands();
    connectSoundCommands();
    connectPipeline();
    applyStartLanguage();
    enterNoSignalState();
    reportMissingStoredFolder();
}

MainWindow::~MainWindow()
{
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

void MainWindow::createMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));

    const auto addMenu = [this](const char *name) {
        auto *menu = new QMenu(menuBar);
        menu->setObjectName(QLatin1String(name));
        menuBar->addMenu(menu);
        return menu;
    };
    menuFile = addMenu("menuFile");
    menuEdit = addMenu("menuEdit");
    menuFilters = addMenu("menuFilters");
    menuView = addMenu("menuView");
    menuSound = addMenu("menuSound");
    menuLanguage = addMenu("menuLanguage");
    menuHelp = addMenu("menuHelp");

    const auto addAction = [](QMenu *menu, const char *name) {
        auto *action = new QAction(menu);
        action->setObjectName(QLatin1String(name));
        menu->addAction(action);
        return action;
    };
    actionNew = addAction(menuFile, "actionNew");
    actionOpen = addAction(menuFile, "actionOpen");
    actionOpenPredefined = addAction(menuFile, "actionOpenPredefined");
    actionSave = addAction(menuFile, "actionSave");
    menuFile->addSeparator();
    actionExportPicture = addAction(menuFile, "actionExportPicture");
    actionExportSpectrum = addAction(menuFile, "actionExportSpectrum");
    actionExportSound = addAction(menuFile, "actionExportSound");
    menuFile->addSeparator();
    actionExit = addAction(menuFile, "actionExit");

    actionUndo = addAction(menuEdit, "actionUndo");
    actionRedo = addAction(menuEdit, "actionRedo");
    actionRevertToOriginal = addAction(menuEdit, "actionRevertToOriginal");
    menuEdit->addSeparator();
    actionCopyPicture = addAction(menuEdit, "actionCopyPicture");

    actionFilterIdealLowPass = addAction(menuFilters, "actionFilterIdealLowPass");
    actionFilterIdealHighPass = addAction(menuFilters, "actionFilterIdealHighPass");
    actionFilterBandPass = addAction(menuFilters, "actionFilterBandPass");
    actionFilterGaussianLowPass = addAction(menuFilters, "actionFilterGaussianLowPass");
    actionFilterGaussianHighPass = addAction(menuFilters, "actionFilterGaussianHighPass");
    actionFilterButterworthLowPass = addAction(menuFilters, "actionFilterButterworthLowPass");
    actionFilterButterworthHighPass = addAction(menuFilters, "actionFilterButterworthHighPass");

    actionDefaultScale = addAction(menuView, "actionDefaultScale");
    actionDisplayLinesAll = addAction(menuView, "actionDisplayLinesAll");
    actionDisplayLinesAll->setCheckable(true);
    actionDisplayLinesAll->setChecked(false);
    actionAutoScalingAll = addAction(menuView, "actionAutoScalingAll");
    actionAutoScalingAll->setCheckable(true);
    actionAutoScalingAll->setChecked(true);

    actionPlayOriginal = addAction(menuSound, "actionPlayOriginal");
    actionPlayFiltered = addAction(menuSound, "actionPlayFiltered");
    actionStopSound = addAction(menuSound, "actionStopSound");

    actionViewHelp = addAction(menuHelp, "actionViewHelp");
    menuHelp->addSeparator();
    actionAbout = addAction(menuHelp, "actionAbout");

    // The shortcuts every desktop user expects; the texts stay as they are.
    actionNew->setShortcut(QKeySequence::New);
    actionOpen->setShortcut(QKeySequence::Open);
    actionSave->setShortcut(QKeySequence::Save);
    actionUndo->setShortcut(QKeySequence::Undo);
    actionRedo->setShortcuts(redoShortcuts());
    actionExit->setShortcut(QKeySequence::Quit);
    actionViewHelp->setShortcut(QKeySequence::HelpContents);

    setMenuBar(menuBar);
}

void MainWindow::createCentralArea()
{
    centralArea = new QWidget(this);
    centralArea->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(centralArea);

    createSpectrumArea();
    createSignalArea();
    createEditModePanel();
    createBars();
    // The panel's buttons reach below the top of the status bar, which is
    // made later and would otherwise lie over their lower part.
    editModePanel->raise();
}

void MainWindow::createSpectrumArea()
{
    magPhaseTabWidget = new QTabWidget(centralArea);
    magPhaseTabWidget->setObjectName(QStringLiteral("magPhaseTabWidget"));
    magPhaseTabWidget->setGeometry(10, 0, 470, 300);
    magPhaseTabWidget->setTabShape(QTabWidget::Rounded);
    magPhaseTabWidget->setUsesScrollButtons(false);
    magPhaseTabWidget->setTabBarAutoHide(false);
    magnitudeGraph = new DisplaySignalWidget(GraphKind::Magnitude, false, centralArea);
    magnitudeGraph->setObjectName(QStringLiteral("magnitudeGraph"));
    phaseGraph = new DisplaySignalWidget(GraphKind::Phase, false, centralArea);
    phaseGraph->setObjectName(QStringLiteral("phaseGraph"));
    magPhaseTabWidget->addTab(magnitudeGraph, QString());
    magPhaseTabWidget->addTab(phaseGraph, QString());
    magPhaseTabWidget->setCurrentIndex(magnitudePage);
    magnitudeGraph->enableCentering(true);
    phaseGraph->enableCentering(true);

    centeringCheckBox = new QCheckBox(centralArea);
    centeringCheckBox->setObjectName(QStringLiteral("centeringCheckBox"));
    centeringCheckBox->setGeometry(385, 0, 100, 22);
    centeringCheckBox->setMinimumSize(100, 22);
    centeringCheckBox->setMaximumSize(170, 22);
    centeringCheckBox->setChecked(true);

    frequencySpectrumLabel = new QLabel(centralArea);
    frequencySpectrumLabel->setObjectName(QStringLiteral("frequencySpectrumLabel"));
    frequencySpectrumLabel->setGeometry(200, 0, 185, 22);

    spiralWidget = new FourierSpiralWidget(centralArea);
    spiralWidget->setObjectName(QStringLiteral("spiralWidget"));
    spiralWidget->setGeometry(510, 30, 470, 270);

    normalizedCheckBox = new QCheckBox(centralArea);
    normalizedCheckBox->setObjectName(QStringLiteral("normalizedCheckBox"));
    normalizedCheckBox->setGeometry(865, 0, 115, 22);
    normalizedCheckBox->setChecked(true);

    selectedFrequencyLabel = new QLabel(centralArea);
    selectedFrequencyLabel->setObjectName(QStringLiteral("selectedFrequencyLabel"));
    selectedFrequencyLabel->setGeometry(680, 0, 185, 22);
}

void MainWindow::createSignalArea()
{
    separatorLine = new QFrame(centralArea);
    separatorLine->setObjectName(QStringLiteral("separatorLine"));
    separatorLine->setGeometry(0, 303, 1000, 3);
    separatorLine->setFrameShape(QFrame::HLine);
    separatorLine->setFrameShadow(QFrame::Sunken);

    originalSignalLabel = new QLabel(centralArea);
    originalSignalLabel->setObjectName(QStringLiteral("originalSignalLabel"));
    originalSignalLabel->setGeometry(200, 310, 185, 22);

    originalGraph = new DisplaySignalWidget(GraphKind::Original, true, centralArea);
    originalGraph->setObjectName(QStringLiteral("originalGraph"));
    originalGraph->setGeometry(10, 340, 480, 300);

    filteredSignalLabel = new QLabel(centralArea);
    filteredSignalLabel->setObjectName(QStringLiteral("filteredSignalLabel"));
    filteredSignalLabel->setGeometry(700, 310, 185, 22);

    filteredGraph = new DisplaySignalWidget(GraphKind::Filtered, false, centralArea);
    filteredGraph->setObjectName(QStringLiteral("filteredGraph"));
    filteredGraph->setGeometry(510, 340, 480, 300);

    originalGraph->setPartner(filteredGraph);
    magnitudeGraph->setPartner(phaseGraph);
}

void MainWindow::createEditModePanel()
{
    // A child of the window itself, so it lies in window coordinates over the
    // original graph.
    editModePanel = new QWidget(this);
    editModePanel->setObjectName(QStringLiteral("editModePanel"));
    editModePanel->setGeometry(5, 345, 480, 310);
    QPalette redBackground = palette();
    redBackground.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::red, Qt::SolidPattern));
    editModePanel->setPalette(redBackground);
    editModePanel->setAutoFillBackground(true);
    editModePanel->hide();
    editModePanel->setEnabled(false);

    editModeGraph = new DisplaySignalWidget(GraphKind::EditCanvas, false, editModePanel);
    editModeGraph->setObjectName(QStringLiteral("editModeGraph"));
    editModeGraph->setGeometry(5, 5, 480, 300);

    editModeFinishButton = new QPushButton(editModePanel);
    editModeFinishButton->setObjectName(QStringLiteral("editModeFinishButton"));
    editModeFinishButton->setGeometry(355, 280, 120, 25);

    editModeCancelButton = new QPushButton(editModePanel);
    editModeCancelButton->setObjectName(QStringLiteral("editModeCancelButton"));
    editModeCancelButton->setGeometry(5, 280, 120, 25);
}

void MainWindow::createBars()
{
    mainStatusBar = new QStatusBar(this);
    mainStatusBar->setObjectName(QStringLiteral("mainStatusBar"));
    setStatusBar(mainStatusBar);
    statusValueLabel = new QLabel(mainStatusBar);
    statusValueLabel->setObjectName(QStringLiteral("statusValueLabel"));
    statusValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mainStatusBar->addWidget(statusValueLabel, 1);
    // The loaded signal's size and step, at the right end, beside the read-out.
    statusSignalLabel = new QLabel(mainStatusBar);
    statusSignalLabel->setObjectName(QStringLiteral("statusSignalLabel"));
    mainStatusBar->addPermanentWidget(statusSignalLabel);

    mainToolBar = new QToolBar(this);
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    mainToolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, mainToolBar);
}

void MainWindow::connectEditModeControls()
{
    connect(magPhaseTabWidget, &QTabWidget::currentChanged, this, &MainWindow::applyTabRule);
    connect(editModeFinishButton, &QPushButton::clicked, this, &MainWindow::finishEditMode);
    connect(editModeCancelButton, &QPushButton::clicked, this, &MainWindow::cancelEditMode);
    connect(originalGraph, &DisplaySignalWidget::openEditMode, this,
            [this] { startEditMode(pipeline->original()); });
}

void MainWindow::connectCommands()
{
    connect(actionAbout, &QAction::triggered, this, &MainWindow::showAboutDialog);
    connect(actionExit, &QAction::triggered, this, &QWidget::close);
    connect(actionViewHelp, &QAction::triggered, this, &MainWindow::showHelpDialog);
    connect(actionNew, &QAction::triggered, this, [this] { startEditMode(Signal()); });
    connect(actionOpen, &QAction::triggered, this, &MainWindow::openSignalFile);
    connect(actionOpenPredefined, &QAction::triggered, this,
            &MainWindow::openPredefinedSignalsDialog);
    connect(actionSave, &QAction::triggered, this, &MainWindow::saveFilteredSignal);
    connect(centeringCheckBox, &QCheckBox::toggled, magnitudeGraph,
            &DisplaySignalWidget::enableCentering);
    connect(centeringCheckBox, &QCheckBox::toggled, phaseGraph,
            &DisplaySignalWidget::enableCentering);
    connect(normalizedCheckBox, &QCheckBox::toggled, spiralWidget,
            &FourierSpiralWidget::setNormalized);
}

void MainWindow::connectGraphSignals()
{
    connect(magnitudeGraph, &DisplaySignalWidget::needFrequencyUpdate, this,
            &MainWindow::selectFromMagnitude);
    connect(phaseGraph, &DisplaySignalWidget::needFrequencyUpdate, this,
            &MainWindow::selectFromPhase);
    connect(magnitudeGraph, &DisplaySignalWidget::needUpdateFiltered, pipeline,
            &SignalPipeline::spectrumEdited);
    connect(phaseGraph, &DisplaySignalWidget::needUpdateFiltered, pipeline,
            &SignalPipeline::spectrumEdited);
    connect(editModeGraph, &DisplaySignalWidget::editModeNeedUpdate, pipeline,
            &SignalPipeline::editSignalDrawn);
    connect(magnitudeGraph, &DisplaySignalWidget::callForSaveState, this,
            &MainWindow::recordCurrentState);
    connect(phaseGraph, &DisplaySignalWidget::callForSaveState, this,
            &MainWindow::recordCurrentState);
    connect(editModeGraph, &DisplaySignalWidget::callForSaveEditModeState, pipeline,
            &SignalPipeline::recordEditModeState);

    connect(editModeGraph, &DisplaySignalWidget::displayValueStatusBar, this,
            [this](double x, int index) { showSignalValue(pipeline->editSignal(), x, index, false); });
    connect(originalGraph, &DisplaySignalWidget::displayValueStatusBar, this,
            [this](double x, int index) { showSignalValue(pipeline->original(), x, index, false); });
    connect(magnitudeGraph, &DisplaySignalWidget::displayValueStatusBar, this,
            &MainWindow::showSpectrumValue);
    connect(phaseGraph, &DisplaySignalWidget::displayValueStatusBar, this,
            &MainWindow::showSpectrumValue);
    connect(filteredGraph, &DisplaySignalWidget::displayValueStatusBar, this,
            [this](double x, int index) { showSignalValue(pipeline->filtered(), x, index, true); });

    connect(editModeGraph, &DisplaySignalWidget::mouseLeave, this, &MainWindow::clearStatusValue);
    connect(originalGraph, &DisplaySignalWidget::mouseLeave, this, &MainWindow::clearStatusValue);
    connect(magnitudeGraph, &DisplaySignalWidget::mouseLeave, this,
            &MainWindow::clearSpectrumSelection);
    connect(phaseGraph, &DisplaySignalWidget::mouseLeave, this,
            &MainWindow::clearSpectrumSelection);
    connect(filteredGraph, &DisplaySignalWidget::mouseLeave, this, &MainWindow::clearStatusValue);
}

void MainWindow::connectViewCommands()
{
    // The View menu acts on the four signal graphs, never on the edit canvas.
    connect(actionDefaultScale, &QAction::triggered, this, [this] {
        for (DisplaySignalWidget *graph : {originalGraph, magnitudeGraph, phaseGraph, filteredGraph})
            graph->plotDefaultScale();
    });
    connect(actionDisplayLinesAll, &QAction::triggered, this, [this](bool checked) {
        for (DisplaySignalWidget *graph : {originalGraph, magnitudeGraph, phaseGraph, filteredGraph})
            graph->displayWithLines(checked);
    });
    connect(actionAutoScalingAll, &QAction::triggered, this, [this](bool checked) {
        for (DisplaySignalWidget *graph : {magnitudeGraph, phaseGraph, originalGraph, filteredGraph})
            graph->autoScalingAction()->setChecked(checked);
    });
}

void MainWindow::connectDialogCommands()
{
    // Kind numbers of the filter dialog.
    connectFilterAction(actionFilterIdealLowPass, 0);
    connectFilterAction(actionFilterIdealHighPass, 1);
    connectFilterAction(actionFilterBandPass, 6);
    connectFilterAction(actionFilterGaussianLowPass, 2);
    connectFilterAction(actionFilterGaussianHighPass, 3);
    connectFilterAction(actionFilterButterworthLowPass, 4);
    connectFilterAction(actionFilterButterworthHighPass, 5);
    connect(actionUndo, &QAction::triggered, this, &MainWindow::undo);
    connect(actionRedo, &QAction::triggered, this, &MainWindow::redo);
    connect(actionRevertToOriginal, &QAction::triggered, this, &MainWindow::revertToOriginal);
}

// The picture shows the views as the window arranges them, each under its
// caption: the spectrum pages and the spiral above, the signals below.
void MainWindow::connectExportCommands()
{
    const auto views = [this]() -> PictureLayout {
        return {{{magPhaseTabWidget->tabText(0), magnitudeGraph},
                 {magPhaseTabWidget->tabText(1), phaseGraph},
                 {selectedFrequencyLabel->text(), spiralWidget}},
                {{originalSignalLabel->text(), originalGraph},
                 {filteredSignalLabel->text(), filteredGraph}}};
    };
    exportCommands = new ExportCommands(this, pipeline, views, this);
    connect(actionExportPicture, &QAction::triggered, exportCommands, &ExportCommands::exportPicture);
    connect(actionExportSpectrum, &QAction::triggered, exportCommands,
            &ExportCommands::exportSpectrum);
    connect(actionCopyPicture, &QAction::triggered, exportCommands, &ExportCommands::copyPicture);
    for (DisplaySignalWidget *graph : {magnitudeGraph, phaseGraph, originalGraph, filteredGraph}) {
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
    soundCommands = new SoundCommands(this, pipeline, mainStatusBar, fundamental,
                                      TonePlayer::Output::DefaultDevice, this);
    connect(actionPlayOriginal, &QAction::triggered, soundCommands,
            [this] { soundCommands->play(SoundCommands::Source::Original); });
    connect(actionPlayFiltered, &QAction::triggered, soundCommands,
            [this] { soundCommands->play(SoundCommands::Source::Filtered); });
    connect(actionStopSound, &QAction::triggered, soundCommands, &SoundCommands::stop);
    connect(actionExportSound, &QAction::triggered, soundCommands, &SoundCommands::exportSound);
    connect(soundCommands, &SoundCommands::playingChanged, actionStopSound, &QAction::setEnabled);
    actionStopSound->setEnabled(false);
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
        menuLanguage->addAction(entry);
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
    for (QAction *entry : menuLanguage->actions())
        entry->setChecked(current && entry->data().toString() == current->languageName());
}

void MainWindow::enterNoSignalState()
{
    setFiltersEnabled(false);
    setSignalGraphsActive(false);
    setSignalCommandsEnabled(false);
    actionUndo->setEnabled(false);
    actionRedo->setEnabled(false);
}

// Told once, when the window opens, in the language it opens with.
void MainWindow::reportMissingStoredFolder()
{
    if (storedFolderMissing) {
        const std::unique_ptr<LocalizationNode> warnings = warningTextsNode();
        mainStatusBar->showMessage(settingsFolderMissingText(warnings.get()), noticeMilliseconds);
    }
}

void MainWindow::applyDefaultTexts()
{
    setWindowTitle(QString::fromUtf8(defaultTitle));
    menuFile->setTitle(QStringLiteral("&File"));
    actionNew->setText(QStringLiteral("New"));
    actionOpen->setText(QStringLiteral("Open"));
    actionOpenPredefined->setText(QStringLiteral("Open predefined signal"));
    actionSave->setText(QStringLiteral("Save"));
    actionExportPicture->setText(QStringLiteral("Export picture…"));
    actionExportSpectrum->setText(QStringLiteral("Export spectrum…"));
    actionExportSound->setText(QStringLiteral("Export sound…"));
    actionExit->setText(QStringLiteral("Exit"));
    menuEdit->setTitle(QStringLiteral("&Edit"));
    actionUndo->setText(QStringLiteral("Undo"));
    actionRedo->setText(QStringLiteral("Redo"));
    actionRevertToOriginal->setText(QStringLiteral("Revert to original"));
    actionCopyPicture->setText(QStringLiteral("Copy picture"));
    menuFilters->setTitle(QStringLiteral("F&ilters"));
    actionFilterIdealLowPass->setText(QStringLiteral("Ideal low-pass"));
    actionFilterIdealHighPass->setText(QStringLiteral("Ideal high-pass"));
    actionFilterBandPass->setText(QStringLiteral("Band-pass"));
    actionFilterGaussianLowPass->setText(QStringLiteral("Gaussian low-pass"));
    actionFilterGaussianHighPass->setText(QStringLiteral("Gaussian high-pass"));
    actionFilterButterworthLowPass->setText(QStringLiteral("Butterworth low-pass"));
    actionFilterButterworthHighPass->setText(QStringLiteral("Butterworth high-pass"));
    menuView->setTitle(QStringLiteral("&View"));
    actionDefaultScale->setText(QStringLiteral("Default scale"));
    actionDisplayLinesAll->setText(QStringLiteral("Display with lines"));
    actionAutoScalingAll->setText(QStringLiteral("Allow autoscaling"));
    menuSound->setTitle(QStringLiteral("&Sound"));
    actionPlayOriginal->setText(QStringLiteral("Play original"));
    actionPlayFiltered->setText(QStringLiteral("Play filtered"));
    actionStopSound->setText(QStringLiteral("Stop"));
    menuLanguage->setTitle(QStringLiteral("&Language"));
    menuHelp->setTitle(QStringLiteral("&Help"));
    actionViewHelp->setText(QStringLiteral("View Help"));
    actionAbout->setText(QStringLiteral("About"));
    magPhaseTabWidget->setTabText(0, QStringLiteral("Magnitude"));
    magPhaseTabWidget->setTabText(1, QStringLiteral("Phase"));
    frequencySpectrumLabel->setText(QStringLiteral("Frequency spectrum"));
    centeringCheckBox->setText(QStringLiteral("Centering"));
    selectedFrequencyLabel->setText(QStringLiteral("Selected frequency"));
    normalizedCheckBox->setText(QStringLiteral("Normalized"));
    originalSignalLabel->setText(QStringLiteral("Original signal"));
    filteredSignalLabel->setText(QStringLiteral("Filtered signal"));
    for (DisplaySignalWidget *graph : {magnitudeGraph, phaseGraph, originalGraph, filteredGraph})
        graph->applyDefaultTexts();
    editModeFinishButton->setText(QStringLiteral("Finish editing"));
    editModeCancelButton->setText(QStringLiteral("Cancel"));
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
    setWindowTitle(textOr(window->titleText(), defaultTitle));
    applyMenuLocalization(*groupOrEmpty(*window, QStringLiteral("menuBar")));

    const std::unique_ptr<LocalizationNode> tabs =
        groupOrEmpty(*window, QStringLiteral("magPhaseTabWidget"));
    magPhaseTabWidget->setTabText(0, textOr(tabs->indexedText(0), "Magnitude"));
    magPhaseTabWidget->setTabText(1, textOr(tabs->indexedText(1), "Phase"));

    const auto setText = [window](auto *widget, const char *fallback) {
        widget->setText(textOr(window->elementText(widget->objectName()), fallback));
    };
    setText(frequencySpectrumLabel, "Frequency spectrum");
    setText(centeringCheckBox, "Centering");
    setText(selectedFrequencyLabel, "Selected frequency");
    setText(normalizedCheckBox, "Normalized");
    setText(originalSignalLabel, "Original signal");
    setText(filteredSignalLabel, "Filtered signal");
    setText(editModeFinishButton, "Finish editing");
    setText(editModeCancelButton, "Cancel");

    applyGraphLocalization(*window);
}

void MainWindow::applyMenuLocalization(const LocalizationNode &menuBarGroup)
{
    struct ActionText
    {
        QAction *action;
        const char *fallback;
    };
    struct MenuTexts
    {
        QMenu *menu;
        const char *title;
        std::vector<ActionText> actions;
    };
    // The fallback of View Help is "Help", unlike its built-in text.
    const MenuTexts menus[] = {
        {menuFile, "&File",
         {{actionNew, "New"}, {actionOpen, "Open"}, {actionOpenPredefined, "Open predefined signal"},
          {actionSave, "Save"}, {actionExportPicture, "Export picture…"},
          {actionExportSpectrum, "Export spectrum…"}, {actionExportSound, "Export sound…"},
          {actionExit, "Exit"}}},
        {menuEdit, "&Edit",
         {{actionUndo, "Undo"}, {actionRedo, "Redo"}, {actionRevertToOriginal, "Revert to original"},
          {actionCopyPicture, "Copy picture"}}},
        {menuFilters, "F&ilters",
         {{actionFilterIdealLowPass, "Ideal low-pass"}, {actionFilterIdealHighPass, "Ideal high-pass"},
          {actionFilterBandPass, "Band-pass"}, {actionFilterGaussianLowPass, "Gaussian low-pass"},
          {actionFilterGaussianHighPass, "Gaussian high-pass"},
          {actionFilterButterworthLowPass, "Butterworth low-pass"},
          {actionFilterButterworthHighPass, "Butterworth high-pass"}}},
        {menuView, "&View",
         {{actionDefaultScale, "Default scale"}, {actionDisplayLinesAll, "Display with lines"},
          {actionAutoScalingAll, "Allow autoscaling"}}},
        {menuSound, "&Sound",
         {{actionPlayOriginal, "Play original"}, {actionPlayFiltered, "Play filtered"},
          {actionStopSound, "Stop"}}},
        {menuLanguage, "&Language", {}},
        {menuHelp, "&Help", {{actionViewHelp, "Help"}, {actionAbout, "About"}}},
    };
    for (const MenuTexts &texts : menus) {
        const std::unique_ptr<LocalizationNode> group =
            groupOrEmpty(menuBarGroup, texts.menu->objectName());
        texts.menu->setTitle(textOr(group->titleText(), texts.title));
        for (const ActionText &item : texts.actions)
            item.action->setText(textOr(group->elementText(item.action->objectName()), item.fallback));
    }
}

// Each graph's context menu from its own group of the window.
void MainWindow::applyGraphLocalization(const LocalizationNode &window)
{
    for (DisplaySignalWidget *graph : {magnitudeGraph, phaseGraph, originalGraph, filteredGraph})
        graph->applyLocalization(groupOrEmpty(window, graph->objectName()).get());
}

// ---------------------------------------------------------------------------
// Enabled states

void MainWindow::connectFilterAction(QAction *action, int kind)
{
    connect(action, &QAction::triggered, this, [this, kind] { openFilterDialog(kind); });
}

void MainWindow::setFiltersEnabled(bool enabled)
{
    for (QAction *action : {actionFilterIdealLowPass, actionFilterIdealHighPass,
                            actionFilterBandPass, actionFilterGaussianLowPass,
                            actionFilterGaussianHighPass, actionFilterButterworthLowPass,
                            actionFilterButterworthHighPass})
        action->setEnabled(enabled);
}

// The commands that need a signal: Save, the exports, Revert, Copy picture
// and the View menu.
void MainWindow::setSignalCommandsEnabled(bool enabled)
{
    for (QAction *action : {actionSave, actionExportPicture, actionExportSpectrum, actionExportSound,
                            actionPlayOriginal, actionPlayFiltered,
                            actionRevertToOriginal, actionCopyPicture, actionDefaultScale,
                            actionDisplayLinesAll, actionAutoScalingAll})
        action->setEnabled(enabled);
}

// The commands that bring in a new signal.
void MainWindow::setFileCommandsEnabled(bool enabled)
{
    for (QAction *action : {actionNew, actionOpen, actionOpenPredefined})
        action->setEnabled(enabled);
}

void MainWindow::setSpectrumGraphsEnabled(bool enabled)
{
    for (DisplaySignalWidget *graph : {magnitudeGraph, phaseGraph, filteredGraph})
        graph->setEnabled(enabled);
}

void MainWindow::setSignalGraphsActive(bool active)
{
    for (DisplaySignalWidget *graph : {magnitudeGraph, phaseGraph, filteredGraph, originalGraph})
        graph->setActive(active);
}

// Filters work on the magnitude only, so they follow the visible page.
void MainWindow::applyTabRule(int index)
{
    if (index != magnitudePage)
        setFiltersEnabled(false);
    else if (!pipeline->magnitude().samples.isEmpty())
        setFiltersEnabled(true);
}

// What finishing and cancelling edit mode share, once the pipeline holds the
// signal the window goes on with.
void MainWindow::leaveEditMode()
{
    editModePanel->hide();
    editModePanel->setEnabled(false);
    const bool hasSignal = !pipeline->original().samples.isEmpty();
    if (magPhaseTabWidget->currentIndex() == magnitudePage && hasSignal)
        setFiltersEnabled(true);
    setSpectrumGraphsEnabled(true);
    setFileCommandsEnabled(true);
    setSignalCommandsEnabled(hasSignal);
    setSignalGraphsActive(hasSignal);
}

// ---------------------------------------------------------------------------
// The signal pipeline

void MainWindow::connectPipeline()
{
    connect(pipeline, &SignalPipeline::changed, this, &MainWindow::showPipelineChanges);
    fileLoader = new SignalFileLoader(this);
    fileLoader->setObjectName(QStringLiteral("signalFileLoader"));
    connect(fileLoader, &SignalFileLoader::finished, this, &MainWindow::finishBackgroundLoad);
}

// Rebinds the graphs whose signal the pipeline replaced; Undo and Redo follow
// the history.
void MainWindow::showPipelineChanges(PipelineChanges changes)
{
    const bool shadow = changes.testFlag(PipelineChange::ShowShadow);
    if (changes.testFlag(PipelineChange::EditSignal))
        editModeGraph->setData(pipeline->editSignalForView(), false);
    if (changes.testFlag(PipelineChange::Original))
        originalGraph->setData(pipeline->originalForView(), false);
    // Values changed in place (SpectrumValues) were drawn by the graph that
    // changed them, and the other spectrum graph shows what it showed.
    if (changes.testFlag(PipelineChange::Spectrum)) {
        magnitudeGraph->setData(pipeline->magnitudeForView(), shadow);
        phaseGraph->setData(pipeline->phaseForView(), shadow);
    }
    if (changes.testFlag(PipelineChange::Filtered))
        filteredGraph->setData(pipeline->filteredForView(), shadow);
    if (changes.testFlag(PipelineChange::History)) {
        actionUndo->setEnabled(pipeline->canUndo());
        actionRedo->setEnabled(pipeline->canRedo());
    }
    if (changes & (PipelineChange::Original | PipelineChange::EditSignal | PipelineChange::Mode))
        showSignalSummary();
}

bool MainWindow::loadSignalFile(const QByteArray &path, SignalFileStatus *status)
{
    if (!pipeline->load(path, status))
        return false;
    showLoadedSignal();
    return true;
}

// The commands and views of a signal just loaded.
void MainWindow::showLoadedSignal()
{
    setFiltersEnabled(true);
    setSignalGraphsActive(true);
    setSignalCommandsEnabled(true);
    spiralWidget->setSampleCount(static_cast<unsigned>(pipeline->original().samples.size()));
}

// The periodic copies and plot points of the graphs that show a loaded
// signal, built on the worker: the window then only takes them in.
struct MainWindow::PreparedGraphCopies
{
    PreparedPeriodicCopies original;
    PreparedPeriodicCopies magnitude;
    PreparedPeriodicCopies phase;
};

// A load on the worker has ended: its signal replaces the window's, or its
// failure is told as a synchronous load tells it; after Cancel nothing changes.
void MainWindow::finishBackgroundLoad()
{
    const bool editing = pipeline->mode() == SignalPipeline::Mode::Editing;
    setFileCommandsEnabled(!editing);
    applyTabRule(magPhaseTabWidget->currentIndex());
    const SignalFileStatus status = fileLoader->status();
    const std::shared_ptr<PreparedGraphCopies> prepared = std::move(preparedCopies);
    if (fileLoader->job() == SignalFileLoader::Job::Analysis) {
        actionRevertToOriginal->setEnabled(pipeline->mode() == SignalPipeline::Mode::SignalLoaded);
        if (status.ok()) {
            offerGraphCopies(prepared.get());
            pipeline->revertToOriginal(fileLoader->takeResult());
            offerGraphCopies(nullptr);
        }
        return;
    }
    if (status.error == SignalFileError::Cancelled)
        return;
    if (!status.ok()) {
        warnOpenFailure(fileLoader->path(), status);
        return;
    }
    if (pipeline->mode() == SignalPipeline::Mode::Editing)
        return;
    offerGraphCopies(prepared.get());
    pipeline->setAnalysed(fileLoader->takeResult());
    offerGraphCopies(nullptr);
    showLoadedSignal();
}

// Offers the graphs what the worker prepared for the signals about to be
// shown; null withdraws what is left unused.
void MainWindow::offerGraphCopies(const PreparedGraphCopies *prepared)
{
    const PreparedGraphCopies none;
    const PreparedGraphCopies &copies = prepared ? *prepared : none;
    originalGraph->offerPeriodicCopies(copies.original);
    magnitudeGraph->offerPeriodicCopies(copies.magnitude);
    phaseGraph->offerPeriodicCopies(copies.phase);
}

SignalFileLoader::Preparation MainWindow::graphCopiesPreparation()
{
    const DisplaySignalWidget::CopiesPreparer original = originalGraph->copiesPreparer();
    const DisplaySignalWidget::CopiesPreparer magnitude = magnitudeGraph->copiesPreparer();
    const DisplaySignalWidget::CopiesPreparer phase = phaseGraph->copiesPreparer();
    auto prepared = std::make_shared<PreparedGraphCopies>();
    preparedCopies = prepared;
    return [prepared, original, magnitude, phase](const AnalysedSignal &result) {
        if (original) {
            // The original is shown afresh, without periodic copies, after a
            // load and after a revert alike.
            Signal shown = result.original;
            shown.rebuildVectors();
            prepared->original = original(shown, {});
        }
        if (magnitude)
            prepared->magnitude = magnitude(result.magnitude, {});
        if (phase)
            prepared->phase = phase(result.phase, prepared->magnitude);
    };
}

// A long signal is analysed on the worker behind the progress dialog;
// meanwhile nothing else may bring in a signal, filter or revert the one
// shown, and Cancel leaves everything as it was.
void MainWindow::revertToOriginal()
{
    if (pipeline->original().samples.size() < SignalFileLoader::backgroundSamples) {
        pipeline->revertToOriginal();
        return;
    }
    if (fileLoader->isRunning())
        return;
    setFileCommandsEnabled(false);
    setFiltersEnabled(false);
    actionRevertToOriginal->setEnabled(false);
    const std::unique_ptr<LocalizationNode> warnings = warningTextsNode();
    fileLoader->startAnalysis(pipeline->original(), analysingSignalText(warnings.get()),
                              cancelOpeningText(warnings.get()), graphCopiesPreparation());
}

void MainWindow::warnOpenFailure(const QString &path, const SignalFileStatus &status)
{
    const std::unique_ptr<LocalizationNode> warnings = warningTextsNode();
    showWarning(openWarningTitle(warnings.get()), openFailureText(path, status, warnings.get()));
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

void MainWindow::startEditMode(const Signal &initial)
{
    spiralWidget->clearSelection();
    setSpectrumGraphsEnabled(false);
    setFiltersEnabled(false);
    setFileCommandsEnabled(false);
    setSignalCommandsEnabled(false);
    editModePanel->show();
    editModePanel->setEnabled(true);
    pipeline->startEditMode(initial);
}

void MainWindow::finishEditMode()
{
    pipeline->finishEditMode();
    // The range rules and the default scale again, for the new signal.
    for (DisplaySignalWidget *graph : {filteredGraph, magnitudeGraph, phaseGraph})
        graph->plotXAxisChanged(graph->xAxisRange());
    for (DisplaySignalWidget *graph : {filteredGraph, magnitudeGraph, phaseGraph})
        graph->plotDefaultScale();
    spiralWidget->setSampleCount(static_cast<unsigned>(pipeline->original().samples.size()));
    leaveEditMode();
}

void MainWindow::cancelEditMode()
{
    pipeline->cancelEditMode();
    leaveEditMode();
}

// ---------------------------------------------------------------------------
// The selected frequency and the status read-out

void MainWindow::selectFromMagnitude(int idx, double value)
{
    const int sampleCount = pipeline->magnitude().samples.size();
    const double phase = pipeline->phase().samples.value(idx, 0.0);
    spiralWidget->setSelection(signedFrequency(idx, sampleCount), value, phase,
                               pipeline->magnitude().maxValue, static_cast<unsigned>(sampleCount));
}

void MainWindow::selectFromPhase(int idx, double value)
{
    const int sampleCount = pipeline->phase().samples.size();
    const double magnitude = pipeline->magnitude().samples.value(idx, 0.0);
    spiralWidget->setSelection(signedFrequency(idx, sampleCount), magnitude, value,
                               pipeline->magnitude().maxValue, static_cast<unsigned>(sampleCount));
}

void MainWindow::showSpectrumValue(double x, int index)
{
    const double magnitude = sampleValueAt(pipeline->magnitude(), index);
    const double phase = sampleValueAt(pipeline->phase(), index);
    statusValueLabel->setText(spectrumReadout(x, magnitude, phase));
    spiralWidget->updateComponent(magnitude, phase);
}

void MainWindow::showSignalValue(const Signal &signal, double x, int index, bool integerX)
{
    statusValueLabel->setText(signalReadout(x, sampleValueAt(signal, index), integerX));
}

void MainWindow::clearStatusValue()
{
    statusValueLabel->clear();
}

void MainWindow::clearSpectrumSelection()
{
    clearStatusValue();
    spiralWidget->clearSelection();
}

// The signal in the graphs (the drawing, in edit mode); nothing without one.
void MainWindow::showSignalSummary()
{
    const SignalPipeline::Mode mode = pipeline->mode();
    const Signal &shown =
        mode == SignalPipeline::Mode::Editing ? pipeline->editSignal() : pipeline->original();
    statusSignalLabel->setText(mode == SignalPipeline::Mode::NoSignal
                                   ? QString()
                                   : signalSummary(shown.samples.size(), shown.spacing));
}

// ---------------------------------------------------------------------------
// File and dialog commands

void MainWindow::openPredefinedSignalsDialog()
{
    const std::unique_ptr<LocalizationNode> node =
        currentWindowNode(QStringLiteral("PredefinedSignalsDialog"));
    const QString folder = storedLocation(QStringLiteral("predefinedSignalsFolder"));
    PredefinedSignalsDialog dialog(this, folder, node.get());
    dialog.setModal(true);
    // Loaded while the dialog is still open, exactly like File > Open.
    connect(&dialog, &PredefinedSignalsDialog::signalChosen, this,
            [this](const QString &resourcePath) { loadSignalFile(resourcePath.toUtf8()); });
    dialog.exec();
}

void MainWindow::showAboutDialog()
{
    const std::unique_ptr<LocalizationNode> node = currentWindowNode(QStringLiteral("AboutDialog"));
    AboutDialog dialog(this, node.get(), storedLocation(QStringLiteral("appIcon")),
                       locations.dataFolder());
    dialog.setModal(true);
    dialog.exec();
}

void MainWindow::showHelpDialog()
{
    const std::unique_ptr<LocalizationNode> node = currentWindowNode(QStringLiteral("HelpDialog"));
    HelpDialog dialog(this, node.get());
    dialog.setModal(true);
    dialog.exec();
}

void MainWindow::openFilterDialog(int kind)
{
    const std::unique_ptr<LocalizationNode> node = currentWindowNode(QStringLiteral("FilterDialog"));
    // The dialog filters its own copy; the pipeline applies what was chosen.
    Signal magnitude = pipeline->magnitude();
    FilterDialog dialog(kind, &magnitude, node.get(), this);
    dialog.setModal(true);
    if (dialog.exec() == QDialog::Accepted)
        pipeline->applyFilter(dialog.kind(), dialog.parameters());
}

void MainWindow::openSignalFile()
{
    QFileDialog dialog(this, QStringLiteral("Open signal..."));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(signalFileFilters());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openFile(dialog.selectedFiles().constFirst());
}

void MainWindow::openFile(const QString &path)
{
    if (path.isEmpty() || !actionOpen->isEnabled())
        return;
    // A long file is read and analysed on the worker; meanwhile nothing else
    // may bring in a signal or filter the one shown.
    if (QFileInfo(path).size() >= SignalFileLoader::backgroundBytes) {
        setFileCommandsEnabled(false);
        setFiltersEnabled(false);
        const std::unique_ptr<LocalizationNode> warnings = warningTextsNode();
        fileLoader->start(path, openingFileText(path, warnings.get()),
                          cancelOpeningText(warnings.get()), graphCopiesPreparation());
        return;
    }
    SignalFileStatus status;
    if (!loadSignalFile(path.toUtf8(), &status))
        warnOpenFailure(path, status);
}

// A name typed without a suffix gets ".lore"; the dialog adds it before it
// asks about replacing an existing file, so the question is about the file
// that will really be written.
void MainWindow::saveFilteredSignal()
{
    const QString path = SaveFileChoice::ask(this, QStringLiteral("Save Filtered Signal"),
                                             signalFileFilters(),
                                             QString::fromLatin1(signalFileSuffix))
                             .path;
    if (path.isEmpty())
        return;
    if (!pipeline->filtered().save(path.toUtf8())) {
        const std::unique_ptr<LocalizationNode> warnings = warningTextsNode();
        showWarning(saveWarningTitle(warnings.get()), saveFailureText(path, warnings.get()));
    }
}

// The current language's texts for the File commands' warnings, or null.
std::unique_ptr<LocalizationNode> MainWindow::warningTextsNode() const
{
    const std::unique_ptr<LocalizationNode> window = currentWindowNode(QStringLiteral("MainWindow"));
    return window ? window->findUIElement(QStringLiteral("warnings")) : nullptr;
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (actionOpen->isEnabled() && !droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openFile(path);
}

// Window-modal and without a nested event loop: the window stays responsive
// to its own event loop and the box closes itself when dismissed.
void MainWindow::showWarning(const QString &title, const QString &text)
{
    Lore::showWarning(this, title, text);
}

} // namespace Lore
