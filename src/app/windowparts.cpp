/*
 * Builds the contents of a main window: menus, graphs, captions, the editing panel, the status bar
 * and the tool bar. build() runs the steps in an order they depend on: the menus create the
 * actions that the tool bar shares, `placement` must exist before a widget is placed, and scaling
 * and text listing need the widgets they name. Positions are written as rectangles in design
 * pixels and handed to `placement`. Captions are not set on the widgets here; listTexts() gives
 * their English forms to `texts`.
 */
#include "windowparts.h"

#include "displaysignalwidget.h"
#include "fourierspiralwidget.h"
#include "proportionalplacement.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

// The tool bar's own icons are compiled into this static library; they are
// registered by hand, as the linker may leave out their static initialiser.
static void registerToolBarIcons()
{
    // Q_INIT_RESOURCE declares an external function and so cannot be used inside a namespace; that
    // is why this helper stands outside Lore.
    Q_INIT_RESOURCE(toolbar);
}

namespace Lore {

namespace {

// The size the rectangles in the create functions are drawn for, such as the separator line's full
// width of 1000. Changing it means going through those rectangles too.
const int windowWidth = 1000; // pixels
const int windowHeight = 660; // pixels
// Room enough for every text and control, about half the design either way.
const int smallestWindowWidth = 500; // pixels
const int smallestWindowHeight = 330; // pixels
const int toolBarIconSize = 12; // pixels
const char windowTitle[] = "Wavelore: One Dimensional Spectrelle";

// The menu gets a name but no title; the title is listed in listTexts(). The menu bar is its
// parent and deletes it.
QMenu *addMenu(QMenuBar *menuBar, const char *name)
{
    auto *menu = new QMenu(menuBar);
    menu->setObjectName(QLatin1String(name));
    menuBar->addMenu(menu);
    return menu;
}

// An entry of a menu: where it is kept and its object name; none for a
// separator.
struct MenuEntry
{
    // The address of the member that is to receive the new action, not the action itself, which
    // does not exist yet. Null marks a separator.
    QAction **action;
    const char *name;
};
const MenuEntry separator{nullptr, nullptr};

// Creates the actions in the order of the list and stores each through its entry's pointer. Until
// this has run for a menu, the members named in its list must not be used.
void addEntries(QMenu *menu, std::initializer_list<MenuEntry> entries)
{
    for (const MenuEntry &entry : entries) {
        // Tested first, as a separator has neither a place to store an action nor a name to give
        // it.
        if (!entry.action) {
            menu->addSeparator();
            continue;
        }
        // The menu is the parent and deletes the action; a tool bar showing the same action does
        // not own it.
        auto *action = new QAction(menu);
        action->setObjectName(QLatin1String(entry.name));
        menu->addAction(action);
        *entry.action = action;
    }
}

// Serves widget types whose constructor can be called with the parent alone. The graphs need a
// kind as well and go through addGraph().
template<typename Widget>
Widget *addWidget(QWidget *parent, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

DisplaySignalWidget *addGraph(QWidget *parent, GraphKind kind, bool original, const char *name)
{
    auto *graph = new DisplaySignalWidget(kind, original, parent);
    graph->setObjectName(QLatin1String(name));
    return graph;
}

// The platform's redo keys; Ctrl+Shift+Z wherever the platform leaves it out.
QList<QKeySequence> redoShortcuts()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence controlShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    // The first key of the list is the one a menu shows. A platform list of just Ctrl+Y becomes
    // Ctrl+Shift+Z, Ctrl+Y; a list that already has Ctrl+Shift+Z keeps its order.
    if (!keys.contains(controlShiftZ))
        keys.prepend(controlShiftZ);
    return keys;
}

// The platform's full-screen keys; F11 where it has none.
QList<QKeySequence> fullScreenShortcuts()
{
    // F11 is a substitute, not an addition: where the platform has keys of its own, F11 is not
    // bound here.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::FullScreen);
    return keys.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::Key_F11)} : keys;
}

// The desktop theme's icon where there is one, else `fallback`: the offscreen
// platform and a bare X server have no theme, and no button may be blank.
void setIcon(QAction *action, const char *themeName, const QIcon &fallback)
{
    action->setIcon(QIcon::fromTheme(QLatin1String(themeName), fallback));
}

// A drawing of our own, for commands the style has no standard icon for.
QIcon ownIcon(const char *name)
{
    // "edit-undo" becomes ":/toolbar/edit-undo.svg". The path is found only once
    // registerToolBarIcons() has run.
    return QIcon(QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(name)));
}

} // namespace

QSize WindowParts::designSize()
{
    return QSize(windowWidth, windowHeight);
}

void WindowParts::build(QMainWindow *window)
{
    window->resize(designSize());
    window->setMinimumSize(smallestWindowWidth, smallestWindowHeight);
    createMenus(window);

    centralArea = new QWidget(window);
    centralArea->setObjectName(QStringLiteral("centralArea"));
    window->setCentralWidget(centralArea);
    // Takes the design size as the measure for the rectangles that the create functions pass to
    // place().
    placement = new ProportionalPlacement(centralArea, window, designSize());
    createSpectrumArea();
    createSignalArea();
    createEditModePanel(window);
    createBars(window);
    // Has to follow createEditModePanel(), because the panel's two buttons are among the widgets
    // it scales.
    scaleTexts();
    scaleGraphs();
    // The panel's buttons reach below the top of the status bar, which is
    // made later and would otherwise lie over their lower part.
    editModePanel->raise();
    // Comes last because it uses the menus, the tool bar and the captions made by the steps above.
    listTexts(window);
}

void WindowParts::createMenus(QMainWindow *window)
{
    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuFile = addMenu(menuBar, "menuFile");
    menuEdit = addMenu(menuBar, "menuEdit");
    menuFilters = addMenu(menuBar, "menuFilters");
    menuView = addMenu(menuBar, "menuView");
    menuSound = addMenu(menuBar, "menuSound");
    menuLanguage = addMenu(menuBar, "menuLanguage");
    menuHelp = addMenu(menuBar, "menuHelp");
    // Needs the menus above to exist and sets the action members that the rest of this method
    // works on.
    createMenuEntries();

    // The graphs are made later in build(), so the check states set here reach none of them.
    actionDisplayLinesAll->setCheckable(true);
    actionDisplayLinesAll->setChecked(false);
    actionAutoScalingAll->setCheckable(true);
    actionAutoScalingAll->setChecked(true);
    actionFullScreen->setCheckable(true);
    actionFullScreen->setChecked(false);
    // An action group is exclusive by default, so checking one reading unchecks the other. The
    // View menu owns the group.
    auto *frequencyReadings = new QActionGroup(menuView);
    for (QAction *reading : {actionFrequencyIndex, actionFrequencyPhysical}) {
        reading->setCheckable(true);
        frequencyReadings->addAction(reading);
    }
    // Without this neither reading would be checked at the start, as a group does not choose one
    // by itself.
    actionFrequencyIndex->setChecked(true);

    // The shortcuts every desktop user expects; the texts stay as they are.
    actionNew->setShortcut(QKeySequence::New);
    // A standard key stands for the platform's own binding. Where a platform has none for a
    // command, the sequence is empty and the entry simply has no shortcut.
    actionOpen->setShortcut(QKeySequence::Open);
    actionSave->setShortcut(QKeySequence::Save);
    actionUndo->setShortcut(QKeySequence::Undo);
    // setShortcuts() takes the whole list, whereas setShortcut() with a standard key uses only the
    // platform's first binding.
    actionRedo->setShortcuts(redoShortcuts());
    actionExit->setShortcut(QKeySequence::Quit);
    actionViewHelp->setShortcut(QKeySequence::HelpContents);
    actionFullScreen->setShortcuts(fullScreenShortcuts());

    window->setMenuBar(menuBar);
}

void WindowParts::createMenuEntries()
{
    // The order of each list is the order on screen. A new command needs an entry here and one in
    // listTexts(), or it has no text.
    addEntries(menuFile, {{&actionNew, "actionNew"}, {&actionOpen, "actionOpen"},
                          {&actionOpenPredefined, "actionOpenPredefined"},
                          {&actionSave, "actionSave"}, {&actionSaveOriginal, "actionSaveOriginal"},
                          separator, {&actionExportPicture, "actionExportPicture"},
                          {&actionExportSpectrum, "actionExportSpectrum"},
                          {&actionExportSound, "actionExportSound"}, separator,
                          {&actionExit, "actionExit"}});
    menuOpenRecent = new QMenu(menuFile);
    menuOpenRecent->setObjectName(QStringLiteral("menuOpenRecent"));
    // In the File menu the submenu is represented by its menuAction(), an object of its own, so
    // the name is given to both.
    menuOpenRecent->menuAction()->setObjectName(QStringLiteral("menuOpenRecent"));
    // Inserted before an action that must already exist, so this follows the File entries above.
    // The result reads New, Open, Open recent, Open predefined.
    menuFile->insertMenu(actionOpenPredefined, menuOpenRecent);
    addEntries(menuEdit, {{&actionUndo, "actionUndo"}, {&actionRedo, "actionRedo"},
                          {&actionRevertToOriginal, "actionRevertToOriginal"},
                          {&actionKeepVisiblePart, "actionKeepVisiblePart"}, separator,
                          {&actionCopyPicture, "actionCopyPicture"}});
    addEntries(menuFilters, {{&actionFilterIdealLowPass, "actionFilterIdealLowPass"},
                             {&actionFilterIdealHighPass, "actionFilterIdealHighPass"},
                             {&actionFilterBandPass, "actionFilterBandPass"},
                             {&actionFilterGaussianLowPass, "actionFilterGaussianLowPass"},
                             {&actionFilterGaussianHighPass, "actionFilterGaussianHighPass"},
                             {&actionFilterButterworthLowPass, "actionFilterButterworthLowPass"},
                             {&actionFilterButterworthHighPass,
                              "actionFilterButterworthHighPass"}});
    addEntries(menuView, {{&actionDefaultScale, "actionDefaultScale"},
                          {&actionDisplayLinesAll, "actionDisplayLinesAll"},
                          {&actionAutoScalingAll, "actionAutoScalingAll"}, separator,
                          {&actionFrequencyIndex, "actionFrequencyIndex"},
                          {&actionFrequencyPhysical, "actionFrequencyPhysical"}, separator,
                          {&actionFullScreen, "actionFullScreen"}});
    addEntries(menuSound, {{&actionPlayOriginal, "actionPlayOriginal"},
                           {&actionPlayFiltered, "actionPlayFiltered"},
                           {&actionStopSound, "actionStopSound"}, separator,
                           {&actionRecord, "actionRecord"}});
    addEntries(menuHelp, {{&actionViewHelp, "actionViewHelp"}, separator,
                          {&actionAbout, "actionAbout"}});
}

void WindowParts::createSpectrumArea()
{
    magPhaseTabWidget = addWidget<QTabWidget>(centralArea, "magPhaseTabWidget");
    // Only the tab widget is placed. The two graphs become its pages and get their size from it.
    placement->place(magPhaseTabWidget, QRect(10, 0, 470, 300));
    magPhaseTabWidget->setTabShape(QTabWidget::Rounded);
    magPhaseTabWidget->setUsesScrollButtons(false);
    magPhaseTabWidget->setTabBarAutoHide(false);
    magnitudeGraph = addGraph(centralArea, GraphKind::Magnitude, false, "magnitudeGraph");
    phaseGraph = addGraph(centralArea, GraphKind::Phase, false, "phaseGraph");
    // addTab() makes the tab widget the graph's parent in place of the central area. The order of
    // these two calls fixes the page numbers, on which `magnitudePage` and the page names in
    // listTexts() depend.
    magPhaseTabWidget->addTab(magnitudeGraph, QString());
    magPhaseTabWidget->addTab(phaseGraph, QString());
    magPhaseTabWidget->setCurrentIndex(magnitudePage);
    // Both graphs start centred to agree with the check box below, which starts checked; nothing
    // here connects the two, so change them together.
    magnitudeGraph->enableCentering(true);
    phaseGraph->enableCentering(true);

    centeringCheckBox = addWidget<QCheckBox>(centralArea, "centeringCheckBox");
    // Whatever geometry the check box is given, Qt keeps it between 100 and 170 pixels wide and
    // exactly 22 high.
    centeringCheckBox->setMinimumSize(100, 22);
    centeringCheckBox->setMaximumSize(170, 22);
    // Lies over the top right of the tab widget, level with its tabs. It is made after the tab
    // widget because later siblings are drawn on top.
    placement->place(centeringCheckBox, QRect(385, 0, 100, 22));
    centeringCheckBox->setChecked(true);

    frequencySpectrumLabel = addWidget<QLabel>(centralArea, "frequencySpectrumLabel");
    // Ends at 200 + 185 = 385, just where the centering check box begins.
    placement->place(frequencySpectrumLabel, QRect(200, 0, 185, 22));

    spiralWidget = addWidget<FourierSpiralWidget>(centralArea, "spiralWidget");
    placement->place(spiralWidget, QRect(510, 30, 470, 270));

    normalizedCheckBox = addWidget<QCheckBox>(centralArea, "normalizedCheckBox");
    // Its right edge, 865 + 115 = 980, is that of the spiral view, 510 + 470.
    placement->place(normalizedCheckBox, QRect(865, 0, 115, 22));
    normalizedCheckBox->setChecked(true);

    selectedFrequencyLabel = addWidget<QLabel>(centralArea, "selectedFrequencyLabel");
    placement->place(selectedFrequencyLabel, QRect(680, 0, 185, 22));

    spiralHeaderLabel = addWidget<QLabel>(centralArea, "spiralHeaderLabel");
    // Lies inside the spiral view's rectangle, 5 pixels short of its right edge, and so has to be
    // made after it to stay visible.
    placement->place(spiralHeaderLabel, QRect(760, 30, 215, 22));
    spiralHeaderLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void WindowParts::createSignalArea()
{
    separatorLine = addWidget<QFrame>(centralArea, "separatorLine");
    // Fills part of the gap between the upper views, which end at 300, and the captions, which
    // start at 310.
    placement->place(separatorLine, QRect(0, 303, 1000, 3));
    separatorLine->setFrameShape(QFrame::HLine);
    separatorLine->setFrameShadow(QFrame::Sunken);

    originalSignalLabel = addWidget<QLabel>(centralArea, "originalSignalLabel");
    placement->place(originalSignalLabel, QRect(200, 310, 185, 22));
    originalGraph = addGraph(centralArea, GraphKind::Original, true, "originalGraph");
    placement->place(originalGraph, QRect(10, 340, 480, 300));

    filteredSignalLabel = addWidget<QLabel>(centralArea, "filteredSignalLabel");
    placement->place(filteredSignalLabel, QRect(700, 310, 185, 22));
    filteredGraph = addGraph(centralArea, GraphKind::Filtered, false, "filteredGraph");
    // The same size as the original graph and 20 pixels to the right of its edge: 10 + 480 = 490,
    // against 510.
    placement->place(filteredGraph, QRect(510, 340, 480, 300));

    // Each pair is linked by one call, made on one of its two graphs. The second pair comes from
    // createSpectrumArea(), which therefore has to run first.
    originalGraph->setPartner(filteredGraph);
    magnitudeGraph->setPartner(phaseGraph);
}

void WindowParts::createEditModePanel(QMainWindow *window)
{
    // A child of the window itself, so it lies in window coordinates over the
    // original graph.
    editModePanel = addWidget<QWidget>(window, "editModePanel");
    placement->place(editModePanel, QRect(5, 345, 480, 310));
    // Starts from a copy of the window's palette, so only the background turns red and the other
    // colours stay the window's.
    QPalette redBackground = window->palette();
    redBackground.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::red, Qt::SolidPattern));
    editModePanel->setPalette(redBackground);
    // A plain child widget does not paint its background by itself; without this the red would not
    // show.
    editModePanel->setAutoFillBackground(true);
    editModePanel->hide();
    // Hidden and disabled at once, so whoever starts the editing has to undo both. Disabling the
    // panel also disables the graph and the buttons in it.
    editModePanel->setEnabled(false);

    editModeGraph = addGraph(editModePanel, GraphKind::EditCanvas, false, "editModeGraph");
    placement->place(editModeGraph, QRect(5, 5, 480, 300));
    // The buttons, at 280 to 305, overlap the bottom of the graph, which ends at 305. Made after
    // it, they lie on top and can be clicked.
    editModeFinishButton = addWidget<QPushButton>(editModePanel, "editModeFinishButton");
    placement->place(editModeFinishButton, QRect(355, 280, 120, 25));
    editModeCancelButton = addWidget<QPushButton>(editModePanel, "editModeCancelButton");
    placement->place(editModeCancelButton, QRect(5, 280, 120, 25));
}

// The captions, check boxes, buttons and page tabs grow and shrink with the
// window; the menus and the bars keep the desktop's size.
void WindowParts::scaleTexts()
{
    // The list type is written out because the pointers are of different classes. The tab bar is
    // listed rather than the tab widget, whose font would pass on to its pages.
    for (QWidget *text : std::initializer_list<QWidget *>{
             magPhaseTabWidget->tabBar(), frequencySpectrumLabel, centeringCheckBox,
             selectedFrequencyLabel, spiralHeaderLabel, normalizedCheckBox, originalSignalLabel,
             filteredSignalLabel, editModeFinishButton, editModeCancelButton})
        placement->scaleFont(text);
}

// The graphs and the spiral view draw in pixels of their own.
void WindowParts::scaleGraphs()
{
    // A graph hears of a scale only when scaleChanged is sent after this connection is made. Qt
    // drops the connection when either side is destroyed.
    for (DisplaySignalWidget *graph : signalGraphs()) {
        QObject::connect(placement, &ProportionalPlacement::scaleChanged, graph,
                         &DisplaySignalWidget::setDrawingScale);
    }
    QObject::connect(placement, &ProportionalPlacement::scaleChanged, editModeGraph,
                     &DisplaySignalWidget::setDrawingScale);
    QObject::connect(placement, &ProportionalPlacement::scaleChanged, spiralWidget,
                     &FourierSpiralWidget::setDrawingScale);
}

void WindowParts::createBars(QMainWindow *window)
{
    mainStatusBar = new QStatusBar(window);
    mainStatusBar->setObjectName(QStringLiteral("mainStatusBar"));
    window->setStatusBar(mainStatusBar);
    statusValueLabel = new QLabel(mainStatusBar);
    statusValueLabel->setObjectName(QStringLiteral("statusValueLabel"));
    statusValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch of 1 gives the read-out all the spare width. Being a normal and not a permanent
    // widget, it may be covered by a temporary status message.
    mainStatusBar->addWidget(statusValueLabel, 1);
    // The loaded signal's size and step, at the right end, beside the read-out.
    statusSignalLabel = new QLabel(mainStatusBar);
    statusSignalLabel->setObjectName(QStringLiteral("statusSignalLabel"));
    // A permanent widget stays visible while a temporary message is shown.
    mainStatusBar->addPermanentWidget(statusSignalLabel);

    mainToolBar = new QToolBar(window);
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    // Keeps the user from dragging the bar to another edge, which would change the space left to
    // the central area.
    mainToolBar->setMovable(false);
    window->addToolBar(Qt::TopToolBarArea, mainToolBar);
    // Needs the bar made above and the actions from createMenus().
    fillToolBar(window->style());
}

// The common commands, the same actions as the menus', so they follow the
// menus' enable rules. The window's fixed layout leaves the bar the strip an
// empty bar takes: small icons on buttons without padding, in a bar without
// margins, fit into it.
void WindowParts::fillToolBar(const QStyle *style)
{
    registerToolBarIcons();
    // The icon is set on the action, not on a button, so the menu entry of the same action can
    // show it too.
    setIcon(actionOpen, "document-open", style->standardIcon(QStyle::SP_DialogOpenButton));
    setIcon(actionSave, "document-save", style->standardIcon(QStyle::SP_DialogSaveButton));
    setIcon(actionUndo, "edit-undo", ownIcon("edit-undo"));
    setIcon(actionRedo, "edit-redo", ownIcon("edit-redo"));
    setIcon(actionPlayOriginal, "media-playback-start", style->standardIcon(QStyle::SP_MediaPlay));
    setIcon(actionStopSound, "media-playback-stop", style->standardIcon(QStyle::SP_MediaStop));
    setIcon(actionExportPicture, "document-export", ownIcon("document-export"));

    mainToolBar->setIconSize(QSize(toolBarIconSize, toolBarIconSize));
    // After the style sheet, whose style change would set the margins again.
    mainToolBar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));
    mainToolBar->layout()->setContentsMargins(0, 0, 0, 0);
    mainToolBar->addActions({actionOpen, actionSave});
    mainToolBar->addSeparator();
    mainToolBar->addActions({actionUndo, actionRedo});
    mainToolBar->addSeparator();
    mainToolBar->addActions({actionPlayOriginal, actionStopSound});
    mainToolBar->addSeparator();
    mainToolBar->addAction(actionExportPicture);
}

QList<QAction *> WindowParts::filterActions() const
{
    // The order of the Filters menu. A new filter has to be added here as well as in
    // createMenuEntries() and listTexts(), or code going through this list will miss it.
    return {actionFilterIdealLowPass,       actionFilterIdealHighPass,
            actionFilterBandPass,           actionFilterGaussianLowPass,
            actionFilterGaussianHighPass,   actionFilterButterworthLowPass,
            actionFilterButterworthHighPass};
}

void WindowParts::listTexts(QMainWindow *window)
{
    texts.addTitle(window, windowTitle);
    // Each action is paired with its English text. "Open recent" is listed through its
    // menuAction(), as it appears in this menu as an entry. The "&" marks the letter that opens
    // the menu with Alt.
    texts.addMenu(menuFile, "&File",
                  {{actionNew, "New"}, {actionOpen, "Open"},
                   {menuOpenRecent->menuAction(), "Open recent"},
                   {actionOpenPredefined, "Open predefined signal"}, {actionSave, "Save"},
                   {actionSaveOriginal, "Save original as…"},
                   {actionExportPicture, "Export picture…"},
                   {actionExportSpectrum, "Export spectrum…"},
                   {actionExportSound, "Export sound…"}, {actionExit, "Exit"}});
    texts.addMenu(menuEdit, "&Edit",
                  {{actionUndo, "Undo"}, {actionRedo, "Redo"},
                   {actionRevertToOriginal, "Revert to original"},
                   {actionKeepVisiblePart, "Keep visible part"},
                   {actionCopyPicture, "Copy picture"}});
    // The mark is on the "i" because File already uses F; the seven menu titles use seven
    // different letters.
    texts.addMenu(menuFilters, "F&ilters",
                  {{actionFilterIdealLowPass, "Ideal low-pass"},
                   {actionFilterIdealHighPass, "Ideal high-pass"},
                   {actionFilterBandPass, "Band-pass"},
                   {actionFilterGaussianLowPass, "Gaussian low-pass"},
                   {actionFilterGaussianHighPass, "Gaussian high-pass"},
                   {actionFilterButterworthLowPass, "Butterworth low-pass"},
                   {actionFilterButterworthHighPass, "Butterworth high-pass"}});
    texts.addMenu(menuView, "&View",
                  {{actionDefaultScale, "Default scale"},
                   {actionDisplayLinesAll, "Display with lines"},
                   {actionAutoScalingAll, "Allow autoscaling"},
                   {actionFrequencyIndex, "Frequency as index ω"},
                   {actionFrequencyPhysical, "Physical frequency (Hz or cycles per unit of x)"},
                   {actionFullScreen, "Full screen"}});
    texts.addMenu(menuSound, "&Sound",
                  {{actionPlayOriginal, "Play original"}, {actionPlayFiltered, "Play filtered"},
                   {actionStopSound, "Stop"}, {actionRecord, "Record…"}});
    // The empty list means that only the title is handed over; createMenuEntries() adds no entries
    // to this menu either.
    texts.addMenu(menuLanguage, "&Language", {});
    // A language that leaves out View Help shows "Help".
    texts.addMenu(menuHelp, "&Help",
                  {{actionViewHelp, "View Help", "Help"}, {actionAbout, "About"}});
    // Names the same seven actions that fillToolBar() puts on the bar, so an action added there
    // needs a tool tip here.
    texts.addToolTips(mainToolBar,
                      {{actionOpen, "Open a signal file"},
                       {actionSave, "Save the filtered signal"},
                       {actionUndo, "Undo the last change"},
                       {actionRedo, "Redo the change just undone"},
                       {actionPlayOriginal, "Play the original signal"},
                       {actionStopSound, "Stop the sound"},
                       {actionExportPicture, "Export a picture of all views"}});
    // The names go by position, so they must keep the order of the addTab() calls: magnitude
    // first, then phase.
    texts.addPages(magPhaseTabWidget, {"Magnitude", "Phase"});
    // The captions that carry a fixed text. The spiral's header and the two status bar labels are
    // not listed, so they get no English text here.
    texts.addElement(frequencySpectrumLabel, "Frequency spectrum");
    texts.addElement(centeringCheckBox, "Centering");
    texts.addElement(selectedFrequencyLabel, "Selected frequency");
    texts.addElement(normalizedCheckBox, "Normalized");
    texts.addElement(originalSignalLabel, "Original signal");
    texts.addElement(filteredSignalLabel, "Filtered signal");
    texts.addElement(editModeFinishButton, "Finish editing");
    texts.addElement(editModeCancelButton, "Cancel");
}

} // namespace Lore
