#ifndef LORE_WINDOWPARTS_H
#define LORE_WINDOWPARTS_H

#include "texttable.h"

#include <QList>
#include <QSize>

#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QStyle;
class QTabWidget;
class QToolBar;
class QWidget;

namespace Lore {

class DisplaySignalWidget;
class FourierSpiralWidget;
class ProportionalPlacement;

// The main window's widgets in their places: the menus and their entries,
// the spectrum pages and the selected-frequency view above, the original and
// filtered signals below, the edit-mode panel over the original and the bars.
// The places are those of a 1000 by 660 window, kept in proportion as the
// window grows or shrinks (see ProportionalPlacement). Each has the object
// name that language files and tests address it by; the window owns them all.
class WindowParts
{
public:
    // The page of the spectrum tabs that shows the magnitude.
    static constexpr int magnitudePage = 0;
    // The window's size in the design, at which every widget is at its place.
    static QSize designSize();

    // Makes every part as a child of `window`, in its place and initial
    // state, and lists their texts.
    void build(QMainWindow *window);

    // The window's title, menus, tab pages, captions and buttons in English
    // and in the current language; the graphs translate their own menus.
    TextTable texts;

    // The seven entries of the Filters menu.
    QList<QAction *> filterActions() const;
    // The graphs of the signal and its spectrum, without the edit canvas.
    std::array<DisplaySignalWidget *, 4> signalGraphs() const
    {
        return {magnitudeGraph, phaseGraph, originalGraph, filteredGraph};
    }

    QAction *actionNew = nullptr;
    QAction *actionOpen = nullptr;
    QAction *actionOpenPredefined = nullptr;
    QAction *actionSave = nullptr;
    QAction *actionSaveOriginal = nullptr;
    QAction *actionExportPicture = nullptr;
    QAction *actionExportSpectrum = nullptr;
    QAction *actionExportSound = nullptr;
    QAction *actionExit = nullptr;
    QAction *actionUndo = nullptr;
    QAction *actionRedo = nullptr;
    QAction *actionRevertToOriginal = nullptr;
    QAction *actionKeepVisiblePart = nullptr;
    QAction *actionCopyPicture = nullptr;
    QAction *actionFilterIdealLowPass = nullptr;
    QAction *actionFilterIdealHighPass = nullptr;
    QAction *actionFilterBandPass = nullptr;
    QAction *actionFilterGaussianLowPass = nullptr;
    QAction *actionFilterGaussianHighPass = nullptr;
    QAction *actionFilterButterworthLowPass = nullptr;
    QAction *actionFilterButterworthHighPass = nullptr;
    QAction *actionDefaultScale = nullptr;
    QAction *actionDisplayLinesAll = nullptr;
    QAction *actionAutoScalingAll = nullptr;
    // How the spectrum reads its frequencies: the index ω, or the physical
    // frequency; one of the two is checked.
    QAction *actionFrequencyIndex = nullptr;
    QAction *actionFrequencyPhysical = nullptr;
    QAction *actionFullScreen = nullptr;
    QAction *actionPlayOriginal = nullptr;
    QAction *actionPlayFiltered = nullptr;
    QAction *actionStopSound = nullptr;
    QAction *actionRecord = nullptr;
    QAction *actionViewHelp = nullptr;
    QAction *actionAbout = nullptr;

    QMenuBar *menuBar = nullptr;
    QMenu *menuFile = nullptr;
    QMenu *menuOpenRecent = nullptr; // within File, filled by the window
    QMenu *menuEdit = nullptr;
    QMenu *menuFilters = nullptr;
    QMenu *menuView = nullptr;
    QMenu *menuSound = nullptr;
    QMenu *menuLanguage = nullptr;
    QMenu *menuHelp = nullptr;

    DisplaySignalWidget *magnitudeGraph = nullptr;
    DisplaySignalWidget *phaseGraph = nullptr;
    FourierSpiralWidget *spiralWidget = nullptr;
    DisplaySignalWidget *originalGraph = nullptr;
    DisplaySignalWidget *filteredGraph = nullptr;
    DisplaySignalWidget *editModeGraph = nullptr;

    QPushButton *editModeFinishButton = nullptr;
    QPushButton *editModeCancelButton = nullptr;
    QWidget *editModePanel = nullptr;

    QWidget *centralArea = nullptr;
    QFrame *separatorLine = nullptr;
    QTabWidget *magPhaseTabWidget = nullptr;
    QLabel *frequencySpectrumLabel = nullptr;
    QCheckBox *centeringCheckBox = nullptr;
    QLabel *selectedFrequencyLabel = nullptr;
    // The frequency of the component the spiral view shows, over its top
    // right corner; empty while none is selected.
    QLabel *spiralHeaderLabel = nullptr;
    QCheckBox *normalizedCheckBox = nullptr;
    QLabel *originalSignalLabel = nullptr;
    QLabel *filteredSignalLabel = nullptr;
    QStatusBar *mainStatusBar = nullptr;
    QToolBar *mainToolBar = nullptr;
    QLabel *statusValueLabel = nullptr;
    QLabel *statusSignalLabel = nullptr;

    // Keeps the widgets of the central area and the edit-mode panel in
    // proportion to the window's size.
    ProportionalPlacement *placement = nullptr;

private:
    void createMenus(QMainWindow *window);
    void createMenuEntries();
    void createSpectrumArea();
    void createSignalArea();
    void createEditModePanel(QMainWindow *window);
    void scaleTexts();
    void scaleGraphs();
    void createBars(QMainWindow *window);
    void fillToolBar(const QStyle *style);
    void listTexts(QMainWindow *window);
};

} // namespace Lore

#endif // LORE_WINDOWPARTS_H
