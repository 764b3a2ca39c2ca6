#ifndef LORE_MAINWINDOW_H
#define LORE_MAINWINDOW_H

#include "applocations.h"
#include "commandstates.h"
#include "frequencyscale.h"
#include "localization.h"
#include "signalpipeline.h"
#include "windowparts.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QSettings;

namespace Lore {

class ExportCommands;
class FileCommands;
class FrequencyAxisChoice;
class FourierSpiralWidget;
class RecentFiles;
class RecentFilesMenu;
class SoundCommands;
class WindowTitle;
class WorkRecovery;

// The program's only window: the four graphs of a signal and its spectrum,
// the selected-frequency view, the edit-mode canvas and the menus (its
// parts), and the wiring between them, the commands that act for them (file,
// export and sound) and the signal pipeline, which holds the signals and
// their history. Which commands are on follows CommandStates.
//
// No work is lost without a question: the title marks a signal that differs
// from what was last opened or saved, every command that would replace or
// close it asks first (Save, Discard, Cancel), and a recovery copy of it is
// kept while it is modified (see WorkRecovery).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Opens a signal file as File > Open does, with its warning on failure.
    // Does nothing while File > Open is unavailable (in edit mode, or while
    // a file loads). A file of SignalFileLoader::backgroundBytes or more is
    // read and analysed on a worker thread behind a progress dialog with
    // Cancel, and is shown once the worker is done; a smaller one at once.
    void openFile(const QString &path);
    // Sizes the window for the screen it opens on: its design size where the
    // screen has room for it, otherwise scaled down to fit.
    void fitToScreen();
    // At start: offers the unsaved work of a program that ended without
    // saving it (a crash, a kill, a power cut).
    void offerRecovery();

public slots:
    void showAboutDialog();
    void showHelpDialog();
    void openPredefinedSignalsDialog();
    void recordCurrentState();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void undo();

private:
    // Start-up and composition.
    void writeMissingDefaults();
    void checkStoredLocations();
    QString storedLocation(const QString &key) const;
    void connectEditModeControls();
    void connectCommands();
    void connectGraphSignals();
    void connectViewCommands();
    void connectDialogCommands();
    void connectFilterAction(QAction *action, int kind);
    void connectExportCommands();
    void connectSoundCommands();
    void connectFrequencyAxis();
    void loadLanguages();
    void buildLanguageMenu();
    void applyStartLanguage();
    void markCurrentLanguage();
    void applyDefaultTexts();
    void reportMissingStoredFolder();

    // Languages.
    bool changeLanguage(const QString &name);
    void applyLocalization(const LocalizationNode *window);
    void applyGraphLocalization(const LocalizationNode &window);
    std::unique_ptr<LocalizationNode> currentWindowNode(const QString &windowName) const;

    // Enabled states.
    void enter(CommandStates::Moment moment);
    CommandStates::Facts commandFacts() const;
    void switchGroup(CommandStates::Group group, bool on);

    // The signal pipeline.
    void connectPipeline();
    void connectFileCommands();
    void showPipelineChanges(PipelineChanges changes);
    void showLoadedSignal();
    void connectKeepVisiblePart();
    void keepVisiblePart();
    void updateKeepVisiblePart();
    void redo();
    void startEditMode(const Signal &initial,
                       SignalPipeline::EditStart start = SignalPipeline::EditStart::SameSignal);
    void finishEditMode();
    void cancelEditMode();

    // The selected frequency and the status read-out.
    void selectFromMagnitude(int idx, double value);
    void selectFromPhase(int idx, double value);
    void selectFrequency(int idx, double magnitude, double phase);
    void showComponent(FourierSpiralWidget *view, int idx, double magnitude, double phase);
    QWidget *spiralForPicture();
    void showSpectrumValue(double x, int index);
    void showSignalValue(const Signal &signal, double x, int index, bool integerX);
    void clearStatusValue();
    void clearSpectrumSelection();
    void showSignalSummary();

    // How the spectrum reads its frequencies.
    bool signalSampledInTime() const;
    void chooseFrequencyReading(bool physical);
    void showFrequencyScale();
    void showSpiralHeader();

    // File and dialog commands.
    void openFilterDialog(int kind);
    void startNewSignal();
    void recordSound();

    // Unsaved work: the title, the question before discarding, the recent
    // files and the recovery copy.
    bool maySaveOrDiscard();
    void setCurrentFile(const QString &path);
    void connectRecovery();

    WindowParts parts;
    SignalPipeline *pipeline = nullptr;
    FileCommands *fileCommands = nullptr;
    ExportCommands *exportCommands = nullptr;
    SoundCommands *soundCommands = nullptr;
    // The spiral view of exported pictures, never shown, with the component
    // last selected: the window's own is cleared as soon as the mouse leaves
    // the spectrum, as it does on its way to a menu or the tool bar.
    FourierSpiralWidget *pictureSpiral = nullptr;
    int lastSelectedIndex = -1; // none since the signal was loaded or drawn
    WorkRecovery *workRecovery = nullptr;
    std::unique_ptr<RecentFiles> recentFiles;
    std::unique_ptr<FrequencyAxisChoice> frequencyChoice;
    FrequencyScale frequencyScale; // as the spectrum views read it now
    RecentFilesMenu *recentMenu = nullptr;
    std::unique_ptr<WindowTitle> title;
    QString fileBeforeEditing; // what Cancel in edit mode brings back

    AppLocations locations;
    QSettings *settings = nullptr;
    bool storedFolderMissing = false; // a stored location gave way to the program's own
    Localization localization;
};

} // namespace Lore

#endif // LORE_MAINWINDOW_H
