/*
 * Drives a real main window with Qt Test and checks what a user would notice: graph values, undo
 * and redo, menus, status bar, warnings, saved files, settings and translations. A test first
 * prepares settings, language files or signals in a temporary folder, then builds the window with
 * makeWindow and works it through actions, mouse events and keys, finding widgets by object name.
 * A dialog's answer is queued before the command that opens the dialog is triggered, and cleanup
 * fails a test that leaves a file dialog answer unused. Expected spectra, filtered signals and
 * spiral pictures are computed beside the window with analyse, synthesise and a second spiral
 * widget, then compared with what the window shows.
 */
#include "aboutdialog.h"
#include "dialoganswer.h"
#include "displaysignalwidget.h"
#include "filedialoganswer.h"
#include "filterdialog.h"
#include "fourierspiralwidget.h"
#include "graphmouse.h"
#include "helpdialog.h"
#include "plottedpoints.h"
#include "mainwindow.h"
#include "predefinedsignalsdialog.h"
#include "sampledsignal.h"
#include "signalfilelines.h"
#include "spectrum.h"
#include "statusreadout.h"
#include "windowmouse.h"
#include "windowsettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <QGraphicsScene>
#include <QGraphicsView>

#include <cmath>
#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace Lore;

namespace {

// Object names that child() looks up, so renaming an action in the window ends the test run
// through qFatal. These commands need a spectrum and also depend on the spectrum page in front:
// tabRule shows them going off on the Phase page and coming back on the Magnitude page.
const QStringList filterActions = {
    "actionFilterIdealLowPass",       "actionFilterIdealHighPass",
    "actionFilterBandPass",           "actionFilterGaussianLowPass",
    "actionFilterGaussianHighPass",   "actionFilterButterworthLowPass",
    "actionFilterButterworthHighPass"};
// Enabled without a signal, but switched off in edit mode, where a new file would replace what the
// drawing started from.
const QStringList fileActions = {"actionNew", "actionOpen", "actionOpenPredefined"};
// These need a signal and are off in edit mode as well. Undo and Redo stand in none of the lists
// because their state follows the history, so tests name them separately.
const QStringList signalActions = {"actionSave", "actionRevertToOriginal", "actionDefaultScale",
                                   "actionDisplayLinesAll", "actionAutoScalingAll"};
// Expected to stay enabled in edit mode too, as drawingANewSignal checks.
const QStringList alwaysEnabledActions = {"actionExit", "actionViewHelp", "actionAbout"};

QString configPath()
{
    return windowConfigPath();
}

// A failed QVERIFY2 returns from this helper alone; the calling test runs on, already marked as
// failed. The file is closed when the function ends, so the window can read the whole content
// straight afterwards. Content is written byte for byte, which keeps the line ends that the CSV
// rows choose.
void writeTextFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

// One "x y" line per sample.
QByteArray signalText(const QVector<double> &ys)
{
    QByteArray text = "# test signal\n";
    // The index serves as x: three values get the keys 0, 1 and 2. Seventeen significant digits
    // are enough for a double to be read back as the same number, so a loaded signal can be
    // compared with the vector it was written from.
    for (int i = 0; i < ys.size(); ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number(ys[i], 'g', 17) + '\n';
    return text;
}

// The values come out in ascending x, so tests can index the result by sample number. With the
// keys 0, 0.5 and 1, index 1 is the value at x 0.5.
QVector<double> sampleValues(const Signal &signal)
{
    QVector<double> ys;
    for (double y : signal.samples)
        ys.append(y);
    return ys;
}

// A graph that shows nothing gives an empty vector, and so does a signal without samples. Tests
// for which the difference matters look at displayedSignal() themselves.
QVector<double> sampleValues(const DisplaySignalWidget *graph)
{
    return graph->displayedSignal() ? sampleValues(*graph->displayedSignal()) : QVector<double>();
}

// Text for failure messages. With 17 digits two values that differ also print differently, even
// when they differ in the last bit.
QByteArray describe(const QVector<double> &ys)
{
    QByteArray text;
    for (double y : ys)
        text += QByteArray::number(y, 'g', 17) + ' ';
    return text;
}

// Different lengths are unequal, so a mirrored or filled-in sample too many is noticed. The
// tolerance grows with the values: around 0 it is 1e-9, for two values near 0.5 it is 2e-9, and
// near 1000 about 2e-6. That absorbs rounding in a transform and its inverse, yet is far below the
// change one pixel of a drag makes.
bool nearlyEqual(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > 1e-9 * (1.0 + std::abs(a[i]) + std::abs(b[i])))
            return false;
    }
    return true;
}

// A macro and not a function, because the return inside QVERIFY2 has to leave the test itself and
// the reported line should be the caller's. Both arguments appear twice in the expansion, so pass
// expressions without side effects; a click or a drag belongs in a variable before it.
#define COMPARE_VALUES(actual, expected)                                                           \
    QVERIFY2(nearlyEqual((actual), (expected)),                                                    \
             describe(actual) + "\n   expected: " + describe(expected))

QPoint pixelOf(const DisplaySignalWidget *graph, double key, double value)
{
    return GraphMouse::pixelAt(graph->customPlot(), key, value);
}

// The mouse leaves a graph widget.
void leave(QWidget *graph)
{
    // sendEvent delivers at once, so the handlers have run when this returns and the status text
    // can be checked on the next line. The real cursor stays where it is.
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(graph, &event);
}

// Eight samples at x 0 to 7. The length fixes what many tests expect of the spectrum: index i is
// mirrored at 8 - i, so 1 pairs with 7, 2 with 6 and 3 with 5, while 0 and 4 stand alone. With
// centring on, the indices 5 to 7 are drawn at -3 to -1.
const QVector<double> testSignal = {0.5, 1.0, -0.25, 0.75, 0.0, -1.0, 0.25, 0.5};

// What a press sequence on a graph may change: its values and the view of it
// and of its partner.
struct GraphPairState
{
    QVector<double> values;
    QCPRange x;
    QCPRange y;
    QCPRange partnerX;
    QCPRange partnerY;

    // Compares exactly, without the tolerance of nearlyEqual. Both sides are read from the same
    // widgets at different moments, so when nothing happened in between they are the same numbers,
    // and the smallest shift of a range already counts as a change.
    bool operator==(const GraphPairState &other) const
    {
        return values == other.values && x == other.x && y == other.y
               && partnerX == other.partnerX && partnerY == other.partnerY;
    }
};

// The braces fill GraphPairState in the order its fields are declared. Four of them have the same
// type, so reordering the fields without this list would still compile and mix up the ranges.
GraphPairState pairState(const DisplaySignalWidget *graph, const DisplaySignalWidget *partner)
{
    const QCustomPlot *plot = graph->customPlot();
    const QCustomPlot *other = partner->customPlot();
    return {sampleValues(graph), plot->xAxis->range(), plot->yAxis->range(),
            other->xAxis->range(), other->yAxis->range()};
}

// Ranges are printed with 9 digits while the comparison is exact, so two states that look alike in
// a failure message can still differ in later digits.
QByteArray describe(const GraphPairState &state)
{
    const auto range = [](const QCPRange &r) {
        return "[" + QByteArray::number(r.lower, 'g', 9) + ", " + QByteArray::number(r.upper, 'g', 9)
               + "] ";
    };
    return describe(state.values) + "x " + range(state.x) + "y " + range(state.y) + "partner x "
           + range(state.partnerX) + "y " + range(state.partnerY);
}

// The counterpart of COMPARE_VALUES for a graph and its partner. It evaluates its arguments more
// than once too; drag.now() only reads, so it can be passed directly.
#define COMPARE_PAIR_STATE(actual, expected)                                                       \
    QVERIFY2((actual) == (expected),                                                               \
             describe(actual) + "\n   expected: " + describe(expected))

// A left drag through the window whose button is still held: a magnitude
// point pulled up, or a pan of any other graph.
struct HeldDrag
{
    // Borrowed from the window and not owned. A HeldDrag is of no use once window is reset,
    // because its pointers then lead to destroyed widgets.
    DisplaySignalWidget *shown;
    DisplaySignalWidget *partner;
    QCustomPlot *plot;
    // Positions in plot pixels: where the button went down, and where the mouse stands while it is
    // held.
    QPoint from;
    QPoint to;
    // The state just before the press, and the state after the last move with the button held.
    // Tests first require the two to differ, since otherwise a drag that did nothing would pass
    // their later checks, and then compare now() with the second.
    GraphPairState loaded;
    GraphPairState dragged;

    GraphPairState now() const { return pairState(shown, partner); }

    // Moves without a button, which only hover.
    void movePlainly() const
    {
        // The last stop is the place of the press. A drag that was still alive would follow the
        // mouse there and carry the point or the view back towards where it began, which the
        // comparison of states after this call would reveal.
        for (const QPoint &pos : {to + QPoint(40, 60), to + QPoint(-20, 80), from})
            WindowMouse::move(plot, pos);
    }
};

} // namespace

// Qt Test runs the private slots as tests in the order of declaration. A slot whose name ends in
// _data supplies the rows for the slot it is named after, which then runs once for each row, and
// initTestCase, init and cleanup are hooks. The helpers are in the ordinary private section so
// that they are not run as tests.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startupWritesTheDefaults();
    void startupKeepsAnEmptyIcon();
    void startupShowsTheConfiguredIcon();
    void staleStoredPlaces_data();
    void staleStoredPlaces();
    void staleStoredPlaceToldInTheLanguage();
    void emptyWindowState();
    void invokableMethods();
    void loadingFillsTheGraphsAndClearsTheHistory();
    void loadingWhileThePhasePageIsShownEnablesFilters();
    void dragChangesTheFilteredSignalAndUndoRestoresIt();
    void threeDragsAreUndoneInReverseOrder();
    void revertRestoresTheLoadedSpectrum();
    void drawingANewSignal();
    void cancelKeepsTheEarlierHistory();
    void finishWithAllPointsDeletedReturnsToNoSignal();
    void tabRule();
    void centeringBoxActsOnTheSpectrumGraphs();
    void hoverSelectsTheFrequency_data();
    void hoverSelectsTheFrequency();
    void phaseHoverSelectsTheSameComponent();
    void signalReadoutsShowTheTrueX();
    void statusBarSummarisesTheSignal();
    void saveWritesTheFilteredSignal();
    void cancelledDialogsChangeNothing();
    void failedOpenWarns();
    void fileDialogsOfferSignalFiles_data();
    void fileDialogsOfferSignalFiles();
    void csvOpensWithItsLayoutTold_data();
    void csvOpensWithItsLayoutTold();
    void malformedCsvLineIsNamed();
    void saveAddsTheSignalSuffix_data();
    void saveAddsTheSignalSuffix();
    void droppedFileOpensLikeFileOpen_data();
    void droppedFileOpensLikeFileOpen();
    void droppedFileIsRefusedInEditMode();
    void openFileFromTheCommandLine();
    void openRefusalsSayWhy_data();
    void openRefusalsSayWhy();
    void openWarningSpeaksTheLanguage();
    void failedSaveWarns();
    void keyboardShortcuts();
    void redoWalksForwardAgain();
    void redoFollowsTheDrawingInEditMode();
    void cancelAfterAFilterInEditModeRestoresTheStart();
    void cancelRestoresTheStartWhateverWasDone_data();
    void cancelRestoresTheStartWhateverWasDone();

    // The mouse as it reaches the window.
    void rightPressDuringALeftDragChangesNothing_data();
    void rightPressDuringALeftDragChangesNothing();
    void lostReleaseEndsTheDrag_data();
    void lostReleaseEndsTheDrag();
    void editButtonsTakeEveryClick_data();
    void editButtonsTakeEveryClick();
    void dragReadoutShowsThePointAsDrawn();
    void dragThatChangesNothingLeavesNoUndoStep();
    void graphsShowTheirCurrentStateAfterEachStep_data();
    void graphsShowTheirCurrentStateAfterEachStep();

    void languageTranslatesTheWindow();
    void chosenLanguageIsAppliedAtTheNextStart();
    void handWrittenLanguageNameIsReadAsUtf8();
    void languageWithoutItsWindowGivesTheDefaults();
    void languageWithoutMenuBarGivesMenuFallbacks();
    void languageMenuOrderAndEmptyName();
    void languageMenuMarksTheCurrentLanguage();

    void predefinedSignalLoadsLikeAFile();
    void rejectedFilterLeavesTheHistory();
    void acceptedFilterAddsOneUndoStep();
    void aboutReadsTheIconWhenItOpens();
    void dialogsShowTheCurrentLanguage();
    void undoneClickSavesTheOpenedNumbers();

private:
    MainWindow *makeWindow();
    template<typename T>
    T *child(const char *name) const;
    QAction *action(const QString &name) const;
    DisplaySignalWidget *graph(const char *name) const { return child<DisplaySignalWidget>(name); }
    void expectEnabled(const QStringList &names, bool enabled) const;
    void expectUndoRedo(bool undoEnabled, bool redoEnabled) const;
    void openFile(const QString &path);
    QString writeSignal(const QString &name, const QVector<double> &ys);
    void loadTestSignal();
    double dragSpectrumPoint(DisplaySignalWidget *graph, double key, double newValue);
    HeldDrag startHeldDrag(const QString &graphName, const QString &partnerName) const;
    double clickCanvas(double key, double value, Qt::MouseButton button);
    void writeLanguage(const QString &fileName, const QByteArray &languageName,
                       const QByteArray &windows);
    void chooseLanguage(const QString &name);
    QString settingsValue(const QString &key) const;
    bool openEditModeFromOriginalGraph();
    QImage spiralImage() const;
    QImage referenceSpiral(int omega, double magnitude, double phase, double scale,
                           unsigned sampleCount) const;

    QObject dialogAnswers; // parent of the pending file dialog answers
    // Made anew for each test and each data row by init, and deleted with its files when cleanup
    // resets it.
    std::unique_ptr<QTemporaryDir> folder;
    // Resetting it in the middle of a test closes the window, after which its settings can be
    // examined or a second start tried. It is declared after folder and is therefore destroyed
    // before it when the test object goes.
    std::unique_ptr<MainWindow> window;
};

// Builds from before settings moved to the user's folder left a config.ini
// and an empty translation folder beside the test programs; the tests below
// check that nothing appears there, so a build tree reused across that change
// starts clean.
void TestMainWindow::initTestCase()
{
    const QString testProgramFolder = QCoreApplication::applicationDirPath();
    QFile::remove(testProgramFolder + "/config.ini");
    // rmdir removes a folder only while it is empty, so one that holds language files stays. The
    // result is ignored because the folder is normally not there.
    QDir(testProgramFolder).rmdir("translation");
}

// The settings point the window at a language folder inside the temporary folder, so a test sees
// just the languages it wrote with writeLanguage and not those installed with the program.
void TestMainWindow::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    writeFreshWindowSettings(folder->filePath("translation"));
}

void TestMainWindow::cleanup()
{
    // The result is kept and checked last, because a failing QVERIFY2 returns at once and would
    // skip the rest of the cleaning up, leaving the settings and the window to the next test.
    const bool answerLeft = discardFileDialogAnswers(dialogAnswers);
    // The window goes before the settings file and the folder, so that anything it writes while
    // closing is removed with them.
    window.reset();
    QFile::remove(configPath());
    folder.reset();
    QVERIFY2(!answerLeft, "a file dialog answer was left unused");
}

MainWindow *TestMainWindow::makeWindow()
{
    // If a window already exists, the new one is built before the assignment destroys the old one,
    // and both would work on the same settings file for a while. Tests that start the program
    // twice therefore call window.reset() first.
    window = std::make_unique<MainWindow>();
    window->show();
    // Pixel positions and grabbed pictures need a window that is laid out and on screen. A window
    // that does not appear in time is only reported, and the test goes on.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("window not exposed");
    return window.get();
}

// Searches the whole tree of children below the window and takes the first match of type T. The
// wrong type counts as not found. qFatal ends the entire run, so callers may use the result
// without a null check.
template<typename T>
T *TestMainWindow::child(const char *name) const
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

QAction *TestMainWindow::action(const QString &name) const
{
    // The temporary byte array lives until the end of this statement, so the pointer is valid for
    // the whole call of child().
    return child<QAction>(name.toLatin1().constData());
}

// The first name in the wrong state ends the loop, so the remaining names are not examined. The
// message carries the action's name because the reported line is the same for every caller.
void TestMainWindow::expectEnabled(const QStringList &names, bool enabled) const
{
    for (const QString &name : names) {
        QVERIFY2(action(name)->isEnabled() == enabled,
                 qPrintable(name + (enabled ? " should be enabled" : " should be disabled")));
    }
}

void TestMainWindow::expectUndoRedo(bool undoEnabled, bool redoEnabled) const
{
    QCOMPARE(action("actionUndo")->isEnabled(), undoEnabled);
    QCOMPARE(action("actionRedo")->isEnabled(), redoEnabled);
}

// The answer has to be queued before the trigger, since the dialog opens inside it. An empty path
// stands for Cancel. With unsaved edits a chosen file leads to one more question, for which the
// caller queues answerSaveChangesQuestion before calling this; cancelledDialogsChangeNothing shows
// that a cancelled dialog asks nothing.
void TestMainWindow::openFile(const QString &path)
{
    answerFileDialog(&dialogAnswers, path);
    action("actionOpen")->trigger();
}

// An existing file of that name is overwritten, which lets a test call loadTestSignal twice.
QString TestMainWindow::writeSignal(const QString &name, const QVector<double> &ys)
{
    const QString path = folder->filePath(name);
    writeTextFile(path, signalText(ys));
    return path;
}

void TestMainWindow::loadTestSignal()
{
    openFile(writeSignal("signal.txt", testSignal));
    // Looks at the graph and not at the file, and checks the pointer before the size, as a graph
    // without a signal gives null.
    const Signal *loaded = graph("originalGraph")->displayedSignal();
    QVERIFY2(loaded && loaded->samples.size() == testSignal.size(), "the test signal did not load");
}

// Grabs the point at `key` of a spectrum graph, drags it to the pixel nearest
// to `newValue` and returns the value that pixel stands for.
double TestMainWindow::dragSpectrumPoint(DisplaySignalWidget *graph, double key, double newValue)
{
    // The key is used both as the sample index and as the x on the plot. With centring on, the two
    // agree for the lower half of the spectrum only: of 8 samples index 4 is drawn at 4 but index
    // 5 at -3. Callers pass keys from 0 to 3.
    const Signal *shown = graph->displayedSignal();
    if (!shown || !shown->samples.contains(key)) {
        // qFail records the failure but does not leave the function, unlike the QFAIL macro, which
        // cannot be used here because it returns no value.
        QTest::qFail("no point to drag", __FILE__, __LINE__);
        return 0.0;
    }
    QCustomPlot *plot = graph->customPlot();
    const QPoint grab = pixelOf(graph, key, shown->samples.value(key));
    // newValue is rounded to a whole pixel here, so the point ends at the value of that pixel.
    // Tests compare with the returned number and not with the one they asked for.
    const QPoint target = pixelOf(graph, key, newValue);
    const double targetValue = plot->yAxis->pixelToCoord(target.y()); // before any rescaling
    QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, grab);
    GraphMouse::move(plot, target, Qt::LeftButton);
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, target);
    return targetValue;
}

// Returns with the left button still down; releasing it, or losing the release, is up to the
// caller. Moves go through WindowMouse and thus through the window, because these tests are about
// how events reach a graph.
HeldDrag TestMainWindow::startHeldDrag(const QString &graphName, const QString &partnerName) const
{
    HeldDrag drag;
    drag.shown = graph(qPrintable(graphName));
    drag.partner = graph(qPrintable(partnerName));
    drag.plot = drag.shown->customPlot();
    drag.loaded = drag.now();
    // A press has to hit a plotted point to drag it, so the magnitude graph is grabbed at the
    // sample with index 1. On the other graphs a press at the centre of the plot starts a pan.
    drag.from = drag.shown == graph("magnitudeGraph")
                    ? pixelOf(drag.shown, 1, drag.loaded.values[1])
                    : GraphMouse::plotCentre(drag.plot);
    // Pulled up, but kept in view: a point let go out of view rescales its graph.
    const int up = std::min(40, (drag.from.y() - drag.plot->axisRect()->top()) / 2);
    // The rise is at most 40 pixels and at most half the distance to the top of the plot: a point
    // 100 pixels below the top goes up 40, one 30 pixels below goes up 15. The 30 pixels to the
    // left show in a pan; a dragged point keeps its x.
    drag.to = drag.from + QPoint(-30, -up);
    WindowMouse::press(drag.plot, drag.from);
    WindowMouse::move(drag.plot, (drag.from + drag.to) / 2);
    WindowMouse::move(drag.plot, drag.to);
    drag.dragged = drag.now();
    return drag;
}

// Clicks the edit canvas at the pixel nearest to (key, value) and returns the
// value that pixel stands for, which a left click sets.
double TestMainWindow::clickCanvas(double key, double value, Qt::MouseButton button)
{
    DisplaySignalWidget *canvas = graph("editModeGraph");
    const QPoint pos = pixelOf(canvas, key, value);
    // Read before the click, because the canvas may rescale once the sample has changed, and the
    // same pixel would then stand for another value. After a right click, which erases, the result
    // has no meaning and callers drop it.
    const double pixelValue = canvas->customPlot()->yAxis->pixelToCoord(pos.y());
    QTest::mousePress(canvas->customPlot(), button, Qt::NoModifier, pos);
    QTest::mouseRelease(canvas->customPlot(), button, Qt::NoModifier, pos);
    return pixelValue;
}

// A language file in the test's language folder holding `windows`.
void TestMainWindow::writeLanguage(const QString &fileName, const QByteArray &languageName,
                                   const QByteArray &windows)
{
    // mkpath also succeeds when the folder is there already, so a test can write several
    // languages. The tests write them before makeWindow, so that the window finds them when it
    // starts.
    QDir().mkpath(folder->filePath("translation"));
    // Name and content go into the XML as they are, without escaping. A language name with a
    // quotation mark or an ampersand would break the file.
    writeTextFile(folder->filePath("translation/" + fileName),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<WaveloreLocalization languageName=\"" + languageName + "\">\n" + windows
                      + "</WaveloreLocalization>\n");
}

// Chooses a language the way the user does: its entry in the Language menu.
void TestMainWindow::chooseLanguage(const QString &name)
{
    // Compares the text shown in the menu, which stays the language's own name when the window is
    // translated. Without the return after the trigger the function would run into the QFAIL
    // below.
    for (QAction *entry : child<QMenu>("menuLanguage")->actions()) {
        if (entry->text() == name) {
            entry->trigger();
            return;
        }
    }
    QFAIL(qPrintable("no Language menu entry " + name));
}

// Settings objects on one file share their contents within a process, so
// this sees what the window has set, written or not.
QString TestMainWindow::settingsValue(const QString &key) const
{
    QSettings config(configPath(), QSettings::IniFormat);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    config.setIniCodec("UTF-8"); // Qt 6 always reads INI files as UTF-8
#endif
    // A key that is not there gives an empty string, the same as an empty value. Tests that must
    // tell the two apart ask contains() on a QSettings of their own.
    return config.value(key).toString();
}

// Triggers "Open edit mode" of the original graph's context menu.
bool TestMainWindow::openEditModeFromOriginalGraph()
{
    // The entry is found by its English text, so this works while the window speaks its built-in
    // language; in the Testish translation the entry is called T-Edit mode. It returns false where
    // child() would end the run, and callers wrap it in QVERIFY.
    for (QAction *entry : graph("originalGraph")->findChildren<QAction *>()) {
        if (entry->text() == QLatin1String("Open edit mode")) {
            entry->trigger();
            return true;
        }
    }
    return false;
}

QImage TestMainWindow::spiralImage() const
{
    return child<FourierSpiralWidget>("spiralWidget")->grab().toImage();
}

QImage TestMainWindow::referenceSpiral(int omega, double magnitude, double phase, double scale,
                                       unsigned sampleCount) const
{
    QWidget parent; // the view takes its projection from the size a child starts with
    FourierSpiralWidget reference(&parent);
    // Equal pictures need equal sizes, so this has to match the size of the spiral in the window.
    // A new layout of the window that resizes the spiral has to be followed here and in
    // hoverSelectsTheFrequency.
    reference.resize(470, 270);
    reference.setSelection(omega, magnitude, phase, scale, sampleCount);
    return reference.grab().toImage();
}

// ---------------------------------------------------------------------------

void TestMainWindow::startupWritesTheDefaults()
{
    // init has just written settings for the tests; without them the window has to fall back on
    // its built-in values and store those.
    QFile::remove(configPath());
    makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Wavelore: One Dimensional Spectrelle"));
    // It opens at the size of its design and may be resized to half of it
    // and beyond any screen.
    QCOMPARE(window->size(), QSize(1000, 660));
    // The minimum is half the opening size in both directions, 500 of 1000 and 330 of 660.
    // QWIDGETSIZE_MAX is Qt's value for a widget without a maximum.
    QCOMPARE(window->minimumSize(), QSize(500, 330));
    QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Closed before the file is read, so that what the window stores on closing is examined as
    // well.
    window.reset();

    QVERIFY(QFile::exists(configPath()));
    // The program's own places, relative to its folder, so a moved copy
    // still finds them.
    QSettings config(configPath(), QSettings::IniFormat);
    QCOMPARE(config.value("localizationFolder").toString(), QStringLiteral("translation"));
    QCOMPARE(config.value("predefinedSignalsFolder").toString(), QStringLiteral("resources/signals"));
    QCOMPARE(config.value("appIcon").toString(), QStringLiteral("resources/Wavelore.ico"));
    // No language was chosen, so no key may appear. An empty value would not do, which is why
    // contains() is asked.
    QVERIFY(!config.contains("selectedLanguage"));
    // The test program has no data beside it, like an installed one: it
    // writes nothing into its own folder.
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/config.ini"));
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/translation"));
}

void TestMainWindow::startupKeepsAnEmptyIcon()
{
    {
        // The braces end the life of the QSettings object, and with it the changes are written to
        // the file before the window starts.
        QSettings config(configPath(), QSettings::IniFormat);
        config.setValue("appIcon", QString());
        config.setValue("predefinedSignalsFolder", "/somewhere/else");
    }
    makeWindow();
    QVERIFY(window->windowIcon().isNull());
    window.reset();

    QSettings config(configPath(), QSettings::IniFormat);
    // Needed beside the next check, because a removed key would also read as an empty string. An
    // empty icon is a choice of the user and must not be replaced by the default.
    QVERIFY(config.contains("appIcon"));
    QCOMPARE(config.value("appIcon").toString(), QString());
    QCOMPARE(config.value("predefinedSignalsFolder").toString(), QStringLiteral("/somewhere/else"));
}

void TestMainWindow::startupShowsTheConfiguredIcon()
{
    {
        QSettings config(configPath(), QSettings::IniFormat);
        config.setValue("appIcon", QStringLiteral(LORE_ICON_FILE));
    }
    makeWindow();
    const QIcon icon = window->windowIcon();
    QVERIFY(!icon.isNull());
    // An icon gives back pixmaps no larger than asked for and does not enlarge small ones, so a
    // result of exactly 48 by 48 shows that the file was read with an image of at least that size.
    for (int size : {16, 32, 48})
        QCOMPARE(icon.pixmap(size, size).size(), QSize(size, size));
}

// A stored place that is gone gives way to the program's own, and the user
// is told in the status bar. One that named the program's data where the
// program used to be is replaced in the settings; a folder of the user's
// own stays there. Nothing is made at the stale place.
void TestMainWindow::staleStoredPlaces_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored"); // "@" stands for the test's folder
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<bool>("told");

    // The stored path ends like the program's own relative path, here translation, and so is
    // replaced by it. The rows for signals and icon ending in resources/signals and
    // resources/Wavelore.ico work alike.
    QTest::newRow("languages where the program was")
        << "localizationFolder" << "@/old/translation" << "translation" << true;
    QTest::newRow("relative languages, gone")
        << "localizationFolder" << "gone/translation" << "translation" << true;
    QTest::newRow("signals where the program was")
        << "predefinedSignalsFolder" << "@/old/resources/signals" << "resources/signals" << true;
    QTest::newRow("icon where the program was")
        << "appIcon" << "@/old/resources/Wavelore.ico" << "resources/Wavelore.ico" << true;
    // The path is gone but does not end in resources/signals, so it counts as the user's own, for
    // example on a drive that is not plugged in. The window tells about it and works with its own
    // folder, yet the setting keeps the path.
    QTest::newRow("user's signal folder, gone")
        << "predefinedSignalsFolder" << "@/stick/signals" << "@/stick/signals" << true;
    // The last two rows name folders that exist, so nothing is told and nothing is rewritten.
    QTest::newRow("user's signal folder")
        << "predefinedSignalsFolder" << "@" << "@" << false;
    QTest::newRow("user's language folder")
        << "localizationFolder" << "@/translation" << "@/translation" << false;
}

void TestMainWindow::staleStoredPlaces()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, storedAfter);
    QFETCH(bool, told);
    stored.replace('@', folder->path());
    storedAfter.replace('@', folder->path());
    // The temporary object writes the value when it is destroyed at the end of this statement,
    // before the window is made.
    QSettings(configPath(), QSettings::IniFormat).setValue(key, stored);

    makeWindow();
    // A row that expects no message compares with an empty string, so a warning about an existing
    // folder fails too.
    QCOMPARE(window->statusBar()->currentMessage(),
             told ? QStringLiteral("A folder in the settings no longer exists; Wavelore uses "
                                   "its own instead.")
                  : QString());
    window.reset();
    QCOMPARE(settingsValue(key), storedAfter);
    // Checked for each row, whichever place it used: looking for a folder that is gone must not
    // create it, neither in the test's folder nor beside the program, where relative paths lead.
    QVERIFY(!QFileInfo::exists(folder->filePath("old")));
    QVERIFY(!QFileInfo::exists(folder->filePath("stick")));
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/gone"));
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/translation"));
}

void TestMainWindow::staleStoredPlaceToldInTheLanguage()
{
    // The message is looked up by the nested names warnings and settingsFolderMissing. It appears
    // during the start, so the stored language has to be in force before the folders are checked;
    // a message composed earlier would come out in English.
    writeLanguage("testish.xml", "Testish",
                  "<window name=\"MainWindow\"><UIElement name=\"warnings\">"
                  "<UIElement name=\"settingsFolderMissing\"><text>Folder gone, own used."
                  "</text></UIElement></UIElement></window>\n");
    {
        QSettings config(configPath(), QSettings::IniFormat);
        config.setValue("selectedLanguage", "Testish");
        config.setValue("predefinedSignalsFolder", folder->filePath("old/resources/signals"));
    }
    makeWindow();
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Folder gone, own used."));
}

void TestMainWindow::emptyWindowState()
{
    makeWindow();
    expectEnabled(fileActions + alwaysEnabledActions, true);
    // Undo is added by hand since it belongs to none of the lists. Filters are off even though the
    // Magnitude page is in front, because there is no spectrum to filter.
    expectEnabled(signalActions + filterActions + QStringList{"actionUndo"}, false);
    QVERIFY(child<QWidget>("editModePanel")->isHidden());
    QVERIFY(!child<QWidget>("editModePanel")->isEnabled());
    QVERIFY(child<QCheckBox>("centeringCheckBox")->isChecked());
    QVERIFY(child<QCheckBox>("normalizedCheckBox")->isChecked());
    QVERIFY(!action("actionDisplayLinesAll")->isChecked());
    QVERIFY(action("actionAutoScalingAll")->isChecked());
    // Inactive graphs take no mouse interaction.
    for (const char *name : {"magnitudeGraph", "phaseGraph", "originalGraph", "filteredGraph"})
        QVERIFY2(graph(name)->customPlot()->interactions() == QCP::Interactions(), name);

    auto *tabs = child<QTabWidget>("magPhaseTabWidget");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Magnitude"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Phase"));
    // The panel's place is fixed here because it is hidden at the start and a shift would go
    // unnoticed; editButtonsTakeEveryClick relies on the geometry of the buttons inside it.
    QCOMPARE(child<QWidget>("editModePanel")->geometry(), QRect(5, 345, 480, 310));

    // The ampersand marks the letter that opens the menu together with Alt. Filters takes its i
    // because File already has the F.
    QStringList menus;
    for (QAction *entry : child<QMenuBar>("menuBar")->actions())
        menus << entry->text();
    // Each with its own access key.
    QCOMPARE(menus, QStringList({"&File", "&Edit", "F&ilters", "&View", "&Sound", "&Language", "&Help"}));
}

// Pins what can be called on the window by name through Qt's meta-object system. A new signal,
// slot or invokable method of MainWindow changes this list, and so does a changed order of
// declaration.
void TestMainWindow::invokableMethods()
{
    const QMetaObject &meta = MainWindow::staticMetaObject;
    QCOMPARE(QByteArray(meta.className()), QByteArray("Lore::MainWindow"));
    QStringList methods;
    // Starting at methodOffset skips what is inherited from the base classes. Whatever is not
    // public is labelled private here, protected methods included.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        const char *access = method.access() == QMetaMethod::Public ? "public " : "private ";
        methods << access + QString::fromLatin1(method.methodSignature());
    }
    QCOMPARE(methods, QStringList({"public showAboutDialog()", "public showHelpDialog()",
                                   "public openPredefinedSignalsDialog()",
                                   "public recordCurrentState()", "private undo()"}));
    // Equal numbers mean that the class adds no properties to those it inherits.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
}

void TestMainWindow::loadingFillsTheGraphsAndClearsTheHistory()
{
    makeWindow();
    loadTestSignal();
    // Creates a step of history and an unsaved change, so that the later checks can see the load
    // clear the one and ask about the other.
    dragSpectrumPoint(graph("magnitudeGraph"), 1, 0.1);
    QVERIFY(action("actionUndo")->isEnabled());

    const QVector<double> other = {1.0, 0.0, -1.0, 0.0, 1.0, 0.0};
    answerSaveChangesQuestion(&dialogAnswers, QMessageBox::Discard); // the drag is given up
    openFile(writeSignal("other.txt", other));

    Signal expectedMagnitude, expectedPhase;
    // The expected spectrum is computed from the numbers in memory and not read from the window,
    // so a mistake in loading or in passing the signal on shows up. Six samples instead of eight
    // also reveal anything kept from the first signal.
    analyse(Signal({0, 1, 2, 3, 4, 5}, other), expectedMagnitude, expectedPhase);
    COMPARE_VALUES(sampleValues(graph("originalGraph")), other);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), other);
    COMPARE_VALUES(sampleValues(graph("magnitudeGraph")), sampleValues(expectedMagnitude));
    COMPARE_VALUES(sampleValues(graph("phaseGraph")), sampleValues(expectedPhase));

    QVERIFY(!action("actionUndo")->isEnabled());
    expectEnabled(fileActions + signalActions + filterActions + alwaysEnabledActions, true);
    for (const char *name : {"magnitudeGraph", "phaseGraph", "originalGraph", "filteredGraph"})
        QVERIFY2(graph(name)->customPlot()->interactions() != QCP::Interactions(), name);
}

void TestMainWindow::loadingWhileThePhasePageIsShownEnablesFilters()
{
    makeWindow();
    // Switching to the Phase page turns the filters off, as tabRule checks. A load is expected to
    // turn them on whichever page is in front.
    child<QTabWidget>("magPhaseTabWidget")->setCurrentIndex(1);
    loadTestSignal();
    expectEnabled(filterActions, true);
}

void TestMainWindow::dragChangesTheFilteredSignalAndUndoRestoresIt()
{
    makeWindow();
    loadTestSignal();
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    const QVector<double> magnitudeBefore = sampleValues(magnitude);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), testSignal);

    // The loaded signal and its filtered copy agree before this drag. Pulling index 2 must change
    // its mirror too, because a real signal has the same magnitude at i and N - i: here 8 - 2 = 6.
    const double dragged = dragSpectrumPoint(magnitude, 2, 0.1);

    QVector<double> expected = magnitudeBefore;
    expected[2] = dragged;
    expected[6] = dragged; // the mirrored sample N - i follows
    COMPARE_VALUES(sampleValues(magnitude), expected);
    Signal expectedFiltered;
    // Built from the spectrum on display, which was checked just before, so this tests the way
    // from the spectrum to the filtered graph. The x values are handed over because a spectrum
    // does not hold those of the signal.
    synthesise(*magnitude->displayedSignal(), *graph("phaseGraph")->displayedSignal(),
               expectedFiltered, {0, 1, 2, 3, 4, 5, 6, 7});
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), sampleValues(expectedFiltered));
    // Rules out a drag that left everything as it was, for which the comparison above would
    // succeed as well.
    QVERIFY(!nearlyEqual(sampleValues(graph("filteredGraph")), testSignal));
    QVERIFY(action("actionUndo")->isEnabled());

    action("actionUndo")->trigger();
    COMPARE_VALUES(sampleValues(magnitude), magnitudeBefore);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), testSignal);
    // The original graph must not follow edits of the spectrum in either direction.
    COMPARE_VALUES(sampleValues(graph("originalGraph")), testSignal);
    QVERIFY(!action("actionUndo")->isEnabled());
}

void TestMainWindow::threeDragsAreUndoneInReverseOrder()
{
    makeWindow();
    loadTestSignal();
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    DisplaySignalWidget *phase = graph("phaseGraph");

    // Snapshots taken before each drag: entry 0 is the loaded state, entry 1 follows the first
    // drag and entry 2 the second. The result of the third drag is not stored, because it is the
    // state that the undoing starts from.
    QVector<QVector<double>> magnitudes{sampleValues(magnitude)};
    QVector<QVector<double>> phases{sampleValues(phase)};
    QVector<QVector<double>> filtered{sampleValues(graph("filteredGraph"))};
    dragSpectrumPoint(magnitude, 1, 0.05);
    magnitudes << sampleValues(magnitude);
    phases << sampleValues(phase);
    filtered << sampleValues(graph("filteredGraph"));
    // The phase graph has to be on the page in front, so that it is laid out and visible when the
    // point's pixel is worked out and pressed.
    child<QTabWidget>("magPhaseTabWidget")->setCurrentIndex(1);
    dragSpectrumPoint(phase, 3, 1.0);
    magnitudes << sampleValues(magnitude);
    phases << sampleValues(phase);
    filtered << sampleValues(graph("filteredGraph"));
    child<QTabWidget>("magPhaseTabWidget")->setCurrentIndex(0);
    dragSpectrumPoint(magnitude, 0, 0.8);
    QVERIFY(!nearlyEqual(sampleValues(magnitude), magnitudes.last()));

    // The first Undo takes back the third drag and must give entry 2, the next gives entry 1 and
    // the last entry 0. All three graphs are compared each time, as a step has to restore the
    // phase even where the drag was on the magnitude.
    for (int step = 2; step >= 0; --step) {
        QVERIFY2(action("actionUndo")->isEnabled(), qPrintable(QString::number(step)));
        action("actionUndo")->trigger();
        COMPARE_VALUES(sampleValues(magnitude), magnitudes[step]);
        COMPARE_VALUES(sampleValues(phase), phases[step]);
        COMPARE_VALUES(sampleValues(graph("filteredGraph")), filtered[step]);
    }
    QVERIFY(!action("actionUndo")->isEnabled());
}

void TestMainWindow::revertRestoresTheLoadedSpectrum()
{
    makeWindow();
    loadTestSignal();
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    const QVector<double> loadedMagnitude = sampleValues(magnitude);
    dragSpectrumPoint(magnitude, 1, 0.0);
    dragSpectrumPoint(magnitude, 3, 2.0);

    // The drags are unsaved changes, so Revert asks before it drops them. The answer waits here
    // because the question opens inside the trigger below.
    answerSaveChangesQuestion(&dialogAnswers, QMessageBox::Discard);
    action("actionRevertToOriginal")->trigger();
    COMPARE_VALUES(sampleValues(magnitude), loadedMagnitude);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), testSignal);
    COMPARE_VALUES(sampleValues(graph("originalGraph")), testSignal);
    // Revert clears the history and is not itself a step, so there is no way back to the dropped
    // drags.
    QVERIFY(!action("actionUndo")->isEnabled());
    action("actionUndo")->trigger(); // a disabled action does nothing
    COMPARE_VALUES(sampleValues(magnitude), loadedMagnitude);
}

void TestMainWindow::drawingANewSignal()
{
    makeWindow();
    action("actionNew")->trigger();
    auto *panel = child<QWidget>("editModePanel");
    QVERIFY(panel->isVisible());
    QVERIFY(panel->isEnabled());
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::red));
    expectEnabled(fileActions + signalActions + filterActions + QStringList{"actionUndo"}, false);
    expectEnabled(alwaysEnabledActions, true);
    for (const char *name : {"magnitudeGraph", "phaseGraph", "filteredGraph"})
        QVERIFY2(!graph(name)->isEnabled(), name);

    const double first = clickCanvas(0, 0.5, Qt::LeftButton); // records nothing
    // The canvas is fine enough to hit 0.5 within 0.05. The exact value that the pixel stands for
    // is what the later comparisons use.
    QVERIFY(std::abs(first - 0.5) < 0.05);
    QVERIFY(!action("actionUndo")->isEnabled());
    COMPARE_VALUES(sampleValues(graph("originalGraph")), QVector<double>{first});
    // Sample 1 was not drawn yet. The click at 2 fills the gap with 0, which gives three samples,
    // and the other graphs follow while the drawing goes on.
    const double third = clickCanvas(2, -1.0, Qt::LeftButton);
    const QVector<double> drawn = {first, 0.0, third};
    COMPARE_VALUES(sampleValues(graph("editModeGraph")), drawn);
    COMPARE_VALUES(sampleValues(graph("originalGraph")), drawn);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), drawn);
    Signal expectedMagnitude, expectedPhase;
    analyse(Signal({0, 1, 2}, drawn), expectedMagnitude, expectedPhase);
    COMPARE_VALUES(sampleValues(graph("magnitudeGraph")), sampleValues(expectedMagnitude));
    QVERIFY(action("actionUndo")->isEnabled());

    action("actionUndo")->trigger();
    // One Undo removes the click together with the zero it filled in, leaving just the first
    // sample.
    COMPARE_VALUES(sampleValues(graph("editModeGraph")), QVector<double>{first});
    COMPARE_VALUES(sampleValues(graph("originalGraph")), QVector<double>{first});
    QVERIFY(!action("actionUndo")->isEnabled());
    const double second = clickCanvas(1, 0.25, Qt::LeftButton);

    // Finish takes over the drawing as a new signal: the menus come back and the drawing's history
    // is dropped, although there was a step to undo or redo in it.
    child<QPushButton>("editModeFinishButton")->click();
    const QVector<double> finished = {first, second};
    QVERIFY(panel->isHidden());
    COMPARE_VALUES(sampleValues(graph("originalGraph")), finished);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), finished);
    expectEnabled(fileActions + signalActions + filterActions, true);
    QVERIFY(!action("actionUndo")->isEnabled());
    for (const char *name : {"magnitudeGraph", "phaseGraph", "filteredGraph"})
        QVERIFY2(graph(name)->isEnabled(), name);
}

void TestMainWindow::cancelKeepsTheEarlierHistory()
{
    makeWindow();
    loadTestSignal();
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    const QVector<double> loadedMagnitude = sampleValues(magnitude);
    dragSpectrumPoint(magnitude, 1, 0.0);
    const QVector<double> draggedMagnitude = sampleValues(magnitude);
    const QVector<double> draggedFiltered = sampleValues(graph("filteredGraph"));

    // Edit mode from the original graph's context menu starts from its signal.
    QVERIFY(openEditModeFromOriginalGraph());
    COMPARE_VALUES(sampleValues(graph("editModeGraph")), testSignal);
    // The signal ends at x 7. A click at 9 adds that sample and fills 8 with 0, so the count goes
    // from 8 to 10.
    clickCanvas(9, 1.0, Qt::LeftButton);
    QCOMPARE(graph("originalGraph")->displayedSignal()->samples.size(), 10);

    child<QPushButton>("editModeCancelButton")->click();
    QVERIFY(child<QWidget>("editModePanel")->isHidden());
    COMPARE_VALUES(sampleValues(graph("originalGraph")), testSignal);
    // The spectrum must come back with the drag still in it. Recomputing it from the restored
    // original signal would give loadedMagnitude instead.
    COMPARE_VALUES(sampleValues(magnitude), draggedMagnitude);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), draggedFiltered);
    expectEnabled(fileActions + signalActions + filterActions, true);

    // The step from before edit mode survives it, and the click on the canvas has left no step of
    // its own behind.
    QVERIFY(action("actionUndo")->isEnabled());
    action("actionUndo")->trigger();
    COMPARE_VALUES(sampleValues(magnitude), loadedMagnitude);
    QVERIFY(!action("actionUndo")->isEnabled());
}

void TestMainWindow::finishWithAllPointsDeletedReturnsToNoSignal()
{
    makeWindow();
    openFile(writeSignal("short.txt", {0.5, -0.5, 1.0}));
    // Open edit mode on the loaded signal and erase it from the right.
    QVERIFY(openEditModeFromOriginalGraph());
    QVERIFY(child<QWidget>("editModePanel")->isVisible());
    for (double key : {2.0, 1.0, 0.0})
        clickCanvas(key, 0.0, Qt::RightButton);
    // The canvas still holds a signal here, but one without samples, so displayedSignal() is not
    // null.
    QVERIFY(graph("editModeGraph")->displayedSignal()->samples.isEmpty());

    child<QPushButton>("editModeFinishButton")->click();
    QVERIFY(graph("originalGraph")->displayedSignal()->samples.isEmpty());
    // From here on the window has to be in the state that emptyWindowState describes, with the
    // file commands on and everything that needs a signal off, including the mouse on the graphs.
    expectEnabled(fileActions + alwaysEnabledActions, true);
    expectEnabled(signalActions + filterActions + QStringList{"actionUndo"}, false);
    for (const char *name : {"magnitudeGraph", "phaseGraph", "originalGraph", "filteredGraph"})
        QVERIFY2(graph(name)->customPlot()->interactions() == QCP::Interactions(), name);
}

void TestMainWindow::tabRule()
{
    makeWindow();
    auto *tabs = child<QTabWidget>("magPhaseTabWidget");
    // Going to the other page and back triggers the rule without a spectrum; the return to
    // Magnitude must not be enough to enable the filters.
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    expectEnabled(filterActions, false); // no spectrum yet

    loadTestSignal();
    tabs->setCurrentIndex(1);
    expectEnabled(filterActions, false);
    tabs->setCurrentIndex(0);
    expectEnabled(filterActions, true);

    // In edit mode the rule still applies.
    action("actionNew")->trigger();
    expectEnabled(filterActions, false);
    // One sample is enough for a spectrum. After the switch to Phase and back the filters are on,
    // even in edit mode; the tests of Cancel use this way to apply a filter while drawing.
    clickCanvas(0, 1.0, Qt::LeftButton);
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    expectEnabled(filterActions, true);
}

void TestMainWindow::centeringBoxActsOnTheSpectrumGraphs()
{
    makeWindow();
    loadTestSignal();
    // With centring the magnitude graph shows the upper half at negative x.
    QVERIFY(graph("magnitudeGraph")->xAxisRange().lower < -3.0);
    const QCPRange originalRange = graph("originalGraph")->xAxisRange();
    child<QCheckBox>("centeringCheckBox")->setChecked(false);
    // Without centring the eight keys run from 0 to 7, so the axis starts above -1 even with some
    // margin around the points.
    QVERIFY(graph("magnitudeGraph")->xAxisRange().lower > -1.0);
    QVERIFY(graph("phaseGraph")->xAxisRange().lower > -1.0);
    // The original graph shows a signal and not a spectrum, so the box must leave its axis alone.
    QCOMPARE(graph("originalGraph")->xAxisRange().lower, originalRange.lower);
}

void TestMainWindow::hoverSelectsTheFrequency_data()
{
    // Key is the x where the point is drawn and omega the frequency the spiral should take. They
    // agree in these rows, but one goes to the mouse and the other to the reference picture.
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("omega");
    QTest::addColumn<QString>("readout");

    // Centred spectra: the upper half is shown (and read out) at negative x.
    QTest::newRow("16 samples, index 0") << 16 << 0 << 0 << "(0, ";
    // The middle index of an even length stays on the positive side: of 16 samples index 8 is
    // drawn at 8 and index 9 at 9 - 16 = -7. With 15 samples there is no middle, so 7 stays and 8
    // goes to 8 - 15 = -7.
    QTest::newRow("16 samples, index 8") << 16 << 8 << 8 << "(8, ";
    QTest::newRow("16 samples, index 9 at x -7") << 16 << -7 << -7 << "(-7, ";
    QTest::newRow("16 samples, index 15 at x -1") << 16 << -1 << -1 << "(-1, ";
    QTest::newRow("15 samples, index 7") << 15 << 7 << 7 << "(7, ";
    QTest::newRow("15 samples, index 8 at x -7") << 15 << -7 << -7 << "(-7, ";
}

void TestMainWindow::hoverSelectsTheFrequency()
{
    QFETCH(int, sampleCount);
    QFETCH(int, key);
    QFETCH(int, omega);
    QFETCH(QString, readout);

    makeWindow();
    QVector<double> ys;
    for (int i = 0; i < sampleCount; ++i)
        ys << std::cos(0.7 * i) + 0.3 * i;
    openFile(writeSignal("hover.txt", ys));
    // In normalized mode the spiral shows the frequency alone. Switched off, the picture depends
    // on magnitude and phase too, so a wrong sample gives a different picture.
    child<QCheckBox>("normalizedCheckBox")->setChecked(false);
    const QImage unselected = spiralImage();

    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    // Turns the x on the plot back into a sample index. For key -7 of 16 samples this is 9 % 16 =
    // 9, for key 8 it is 24 % 16 = 8; adding the length first keeps the remainder from being
    // negative.
    const int index = (key + sampleCount) % sampleCount;
    const double value = sampleValues(magnitude)[index];
    const double phase = sampleValues(graph("phaseGraph"))[index];
    // A move without a button is a hover. The pointer has to be at the plotted point, so the key
    // goes in as drawn, negative for the upper half, while the value was fetched by index.
    GraphMouse::move(magnitude->customPlot(), pixelOf(magnitude, key, value), Qt::NoButton);

    auto *status = child<QLabel>("statusValueLabel");
    QVERIFY2(status->text().startsWith(QStringLiteral("(\u03c9, F(\u03c9)) = ") + readout),
             qPrintable(status->text()));
    QVERIFY(status->text().endsWith("i)"));
    // The spiral shows exactly the component of the hovered point.
    QWidget parent; // the view takes its projection from the size a child starts with
    FourierSpiralWidget reference(&parent);
    reference.resize(470, 270);
    reference.setNormalized(false);
    reference.setSampleCount(static_cast<unsigned>(sampleCount));
    // The largest magnitude of the spectrum serves as the scale, so the picture is drawn in
    // proportion to the whole spectrum and not to the hovered component.
    reference.setSelection(omega, value, phase, magnitude->displayedSignal()->maxValue,
                           static_cast<unsigned>(sampleCount));
    reference.updateComponent(value, phase);
    QVERIFY(spiralImage() != unselected);
    QVERIFY(spiralImage() == reference.grab().toImage());

    leave(magnitude);
    // Leaving the spectrum graph both empties the status text and takes the spiral back to its
    // state without a selection.
    QCOMPARE(status->text(), QString());
    reference.clearSelection();
    QVERIFY(spiralImage() == reference.grab().toImage());
}

void TestMainWindow::phaseHoverSelectsTheSameComponent()
{
    makeWindow();
    loadTestSignal();
    const QImage unselected = spiralImage();
    auto *tabs = child<QTabWidget>("magPhaseTabWidget");

    // Normalized mode draws the component's frequency alone.
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    GraphMouse::move(magnitude->customPlot(), pixelOf(magnitude, 3, sampleValues(magnitude)[3]),
                  Qt::NoButton);
    const QImage fromMagnitude = spiralImage();
    QVERIFY(fromMagnitude != unselected);
    // Magnitude 1, phase 0 and scale 1 stand in for the component's own numbers, because the box
    // for normalized drawing is checked at the start and just the frequency 3 of 8 samples
    // matters.
    QVERIFY(fromMagnitude == referenceSpiral(3, 1, 0, 1, 8));
    leave(magnitude);

    tabs->setCurrentIndex(1);
    DisplaySignalWidget *phase = graph("phaseGraph");
    GraphMouse::move(phase->customPlot(), pixelOf(phase, 3, sampleValues(phase)[3]), Qt::NoButton);
    // The phase graph selects by index in the same way, so the same point gives the same picture
    // although the pointer is at another height.
    QVERIFY(spiralImage() == fromMagnitude);
    leave(phase);
    QVERIFY(spiralImage() == unselected);

    // Leaving the original graph empties the status bar only.
    GraphMouse::move(phase->customPlot(), pixelOf(phase, 3, sampleValues(phase)[3]), Qt::NoButton);
    DisplaySignalWidget *original = graph("originalGraph");
    GraphMouse::move(original->customPlot(), pixelOf(original, 2, testSignal[2]), Qt::NoButton);
    // Signal read-outs use a semicolon and six decimals, unlike the complex form of the spectrum
    // read-out.
    QCOMPARE(child<QLabel>("statusValueLabel")->text(), QStringLiteral("(2.000000; -0.250000)"));
    leave(original);
    QCOMPARE(child<QLabel>("statusValueLabel")->text(), QString());
    // The spiral keeps the component chosen last on the phase graph, since passing over a signal
    // graph selects no frequency.
    QVERIFY(spiralImage() == fromMagnitude);
}

void TestMainWindow::signalReadoutsShowTheTrueX()
{
    makeWindow();
    // Samples every half unit: the keys are not whole.
    writeTextFile(folder->filePath("half.txt"), "0 1\n0.5 0.5\n1 -2\n1.5 0.25\n");
    openFile(folder->filePath("half.txt"));
    auto *status = child<QLabel>("statusValueLabel");

    DisplaySignalWidget *original = graph("originalGraph");
    DisplaySignalWidget *filtered = graph("filteredGraph");
    // The pointer is placed at the sample's x of 0.5, which is index 1. A read-out that showed the
    // index in place of x would say 1 here.
    GraphMouse::move(original->customPlot(), pixelOf(original, 0.5, 0.5), Qt::NoButton);
    QCOMPARE(status->text(), QStringLiteral("(0.500000; 0.500000)"));
    GraphMouse::move(filtered->customPlot(), pixelOf(filtered, 1.5, 0.25), Qt::NoButton);
    QCOMPARE(status->text(), QStringLiteral("(1.500000; 0.250000)"));
    GraphMouse::move(original->customPlot(), pixelOf(original, 1, -2), Qt::NoButton);
    QCOMPARE(status->text(), QStringLiteral("(1.000000; -2.000000)"));
    GraphMouse::move(filtered->customPlot(), pixelOf(filtered, 1, -2), Qt::NoButton);
    // The filtered graph writes a whole x without decimals, while the original graph writes
    // 1.000000 for the same sample. An x that is not whole has six decimals in both.
    QCOMPARE(status->text(), QStringLiteral("(1; -2.000000)"));
    leave(filtered);
    QCOMPARE(status->text(), QString());
}

void TestMainWindow::statusBarSummarisesTheSignal()
{
    makeWindow();
    auto *summary = child<QLabel>("statusSignalLabel");
    auto *status = child<QLabel>("statusValueLabel");
    QCOMPARE(summary->text(), QString());

    writeTextFile(folder->filePath("half.txt"), "0 1\n0.5 0.5\n1 -2\n1.5 0.25\n");
    openFile(folder->filePath("half.txt"));
    // Four samples half a unit apart. The summary describes the loaded signal and has a label of
    // its own, so hovering must not overwrite it.
    const QString halfSpaced = QString::fromUtf8("N = 4 \u00b7 \u0394x = 0.5");
    QCOMPARE(summary->text(), halfSpaced);
    QVERIFY(summary->isVisible());

    // The read-out keeps its place and shows beside the summary.
    DisplaySignalWidget *original = graph("originalGraph");
    GraphMouse::move(original->customPlot(), pixelOf(original, 0.5, 0.5), Qt::NoButton);
    QCOMPARE(status->text(), QStringLiteral("(0.500000; 0.500000)"));
    QVERIFY(status->isVisible());
    // Compares the right edge of one label with the left edge of the other, which proves that they
    // do not overlap in the status bar.
    QVERIFY2(status->geometry().right() < summary->geometry().left(),
             qPrintable(QStringLiteral("read-out %1, summary %2")
                            .arg(status->geometry().right())
                            .arg(summary->geometry().left())));
    QCOMPARE(summary->text(), halfSpaced);

    // The drawing while editing; back to the loaded signal on Cancel.
    action("actionNew")->trigger();
    // An empty drawing has no spacing of its own yet and is shown with 1, the distance at which
    // new samples are drawn.
    QCOMPARE(summary->text(), QString::fromUtf8("N = 0 \u00b7 \u0394x = 1"));
    clickCanvas(0, 1.0, Qt::LeftButton);
    clickCanvas(2, 1.0, Qt::LeftButton);
    // Two clicks give three samples, because the one at x 1 between them is filled in.
    QCOMPARE(summary->text(), QString::fromUtf8("N = 3 \u00b7 \u0394x = 1"));
    child<QPushButton>("editModeCancelButton")->click();
    QCOMPARE(summary->text(), halfSpaced);

    // Erased to nothing: no signal, no summary.
    QVERIFY(openEditModeFromOriginalGraph());
    // The canvas keeps the half-unit spacing of the loaded signal, so the samples to erase are at
    // these keys and not at 3, 2, 1 and 0.
    for (double key : {1.5, 1.0, 0.5, 0.0})
        clickCanvas(key, 0.0, Qt::RightButton);
    child<QPushButton>("editModeFinishButton")->click();
    QCOMPARE(summary->text(), QString());
}

void TestMainWindow::saveWritesTheFilteredSignal()
{
    makeWindow();
    loadTestSignal();
    // Makes the filtered signal differ from the original, so that the saved file shows which of
    // the two was written.
    dragSpectrumPoint(graph("magnitudeGraph"), 1, 0.0);
    const QVector<double> filtered = sampleValues(graph("filteredGraph"));
    QVERIFY(!nearlyEqual(filtered, testSignal));

    const QString path = folder->filePath("saved.txt");
    answerFileDialog(&dialogAnswers, path);
    action("actionSave")->trigger();
    QVERIFY(!window->findChild<QMessageBox *>());

    Signal saved;
    // Reads the file back through the program's own loader, which covers the writing and the
    // format together. The keys are compared as well, since the values alone would not show a
    // changed x.
    QVERIFY(saved.load(path.toUtf8()));
    COMPARE_VALUES(sampleValues(saved), filtered);
    QCOMPARE(saved.samples.keys(), QList<double>({0, 1, 2, 3, 4, 5, 6, 7}));
}

void TestMainWindow::cancelledDialogsChangeNothing()
{
    makeWindow();
    loadTestSignal();
    dragSpectrumPoint(graph("magnitudeGraph"), 1, 0.0);
    const QVector<double> magnitude = sampleValues(graph("magnitudeGraph"));

    // An empty path cancels the dialog. The drag is unsaved at this point, yet no question is
    // answered here, so the window may ask about changes only after a file has been chosen.
    openFile(QString());
    COMPARE_VALUES(sampleValues(graph("originalGraph")), testSignal);
    COMPARE_VALUES(sampleValues(graph("magnitudeGraph")), magnitude);
    QVERIFY(action("actionUndo")->isEnabled());

    // The list of files before and after catches a file written under a default or an empty name,
    // for which there would be no path to look up.
    const QStringList before = QDir(folder->path()).entryList(QDir::Files);
    answerFileDialog(&dialogAnswers, QString());
    action("actionSave")->trigger();
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), before);
    QVERIFY(!window->findChild<QMessageBox *>());
}

void TestMainWindow::failedOpenWarns()
{
    makeWindow();
    loadTestSignal();
    const QString path = folder->filePath("notes.txt");
    writeTextFile(path, "# a comment\n0 1\n1 2\nthis is not a number\n");

    openFile(path);
    auto *box = window->findChild<QMessageBox *>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // Window modal and shown without blocking: the trigger has returned while the box is still
    // open, which is why the test can find it among the window's children and press its button.
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QVERIFY2(box->text().contains(QDir::toNativeSeparators(path)), qPrintable(box->text()));
    QVERIFY2(box->text().contains("line 4"), qPrintable(box->text()));
    // Nothing changed.
    COMPARE_VALUES(sampleValues(graph("originalGraph")), testSignal);

    box->button(QMessageBox::Ok)->click();
    // The box is deleted some time after the click, once events are processed, so the check is
    // repeated until it is gone or the time is up.
    QTRY_VERIFY(!window->findChild<QMessageBox *>());
}

void TestMainWindow::openRefusalsSayWhy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO without a writer") << "fifo" << "not a regular file but a device or a pipe";
    QTest::newRow("/dev/zero") << "/dev/zero" << "not a regular file but a device or a pipe";
    QTest::newRow("value out of range") << "range" << "a value on line 3 is out of range";
}

// Neither a pipe nor an endless device holds the window: the warning comes
// at once and names the reason.
void TestMainWindow::openRefusalsSayWhy()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString path = folder->filePath("refused");
    if (kind == "fifo") {
        // Opening a pipe for reading normally blocks until somebody opens it for writing. Nobody
        // does here, so a window that simply opened the path would hang and this test with it.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "range") {
        writeTextFile(path, "# h\n0 1\n1 1e300\n");
    } else {
        // For the remaining rows the kind is itself the path. A system without that device skips
        // the row, and cleanup runs all the same.
        if (!QFile::exists(kind))
            QSKIP("This system has no such device");
        path = kind;
    }
    makeWindow();
    loadTestSignal();

    openFile(path);
    auto *box = window->findChild<QMessageBox *>();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Open signal"));
    QVERIFY2(box->text().contains(QDir::toNativeSeparators(path)), qPrintable(box->text()));
    QVERIFY2(box->text().contains(reason), qPrintable(box->text()));
    COMPARE_VALUES(sampleValues(graph("originalGraph")), testSignal);
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!window->findChild<QMessageBox *>());
}

void TestMainWindow::openWarningSpeaksTheLanguage()
{
    writeLanguage("testish.xml", "Testish", R"(
  <window name="MainWindow">
    <UIElement name="warnings">
      <UIElement name="openTitle"><text>T-Open</text></UIElement>
      <UIElement name="openNotRegularFile"><text>T-%1 is a pipe</text></UIElement>
    </UIElement>
  </window>
)");
    makeWindow();
    // The language is chosen while the window is open, so the warning has to take its text when it
    // is shown and not once at the start.
    chooseLanguage("Testish");
    const QString path = folder->filePath("pipe");
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    openFile(path);
    auto *box = window->findChild<QMessageBox *>();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("T-Open"));
    // The %1 of the translated text is replaced by the path in the form of the platform. The rest
    // of the sentence comes from the language file, so nothing English may be added around it.
    QCOMPARE(box->text(), "T-" + QDir::toNativeSeparators(path) + " is a pipe");
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!window->findChild<QMessageBox *>());
}

void TestMainWindow::fileDialogsOfferSignalFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("expected");
    // Open takes every kind it opens first, then signal files, CSV data,
    // sound files and all files.
    const QString sounds = QStringLiteral("*.wav *.aiff *.aif *.flac *.ogg *.oga *.opus *.mp3");
    QTest::newRow("open") << "actionOpen"
                          << QStringList{"All supported files (*.lore *.csv *.tsv " + sounds + ")",
                                         "Signal files (*.lore)", "CSV data (*.csv *.tsv)",
                                         "Sound files (" + sounds + ")",
                                         "All files (*)"};
    QTest::newRow("save") << "actionSave"
                          << QStringList{"Signal files (*.lore)", "All files (*)"};
}

void TestMainWindow::fileDialogsOfferSignalFiles()
{
    QFETCH(QString, command);
    QFETCH(QStringList, expected);
    makeWindow();
    // Save is disabled without a signal, and a disabled action would open no dialog whose filters
    // could be read.
    loadTestSignal();
    QStringList filters;
    // The function runs while the dialog is open, inside the trigger below, so filters is set by
    // the time it is compared. The first filter in the list is the one a file dialog starts with,
    // which is why the order is compared too.
    answerDialog<QFileDialog>(&dialogAnswers, [&filters](QFileDialog *dialog) {
        filters = dialog->nameFilters();
    });
    action(command)->trigger();
    QTEST(filters, "expected");
}

// A spreadsheet's export opens through File > Open; the status bar tells how
// it was read.
void TestMainWindow::csvOpensWithItsLayoutTold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<QVector<double>>("values");

    // The comma in 1,5 belongs to the number, so this is one column with 1.5 and not two columns
    // with 1 and 5. A single column has no x, so the samples are numbered 0, 1 and 2.
    QTest::newRow("one column, decimal comma")
        << "values.csv" << QByteArray("Wert\r\n1,5\r\n-2,25\r\n0\r\n")
        << "CSV, semicolon separated, header skipped, 1 column" << QVector<double>{0, 1, 2}
        << QVector<double>{1.5, -2.25, 0};
    // Recognised by its content: the name ends in .txt. The numbers use a decimal point, so the
    // comma separates the columns, and x comes from the first of them.
    QTest::newRow("two columns, no header")
        << "pairs.txt" << QByteArray("0,1\n0.5,-1\n1,0.25\n")
        << "CSV, comma separated, 2 columns" << QVector<double>{0, 0.5, 1}
        << QVector<double>{1, -1, 0.25};
    QTest::newRow("tab separated with a header")
        << "table.tsv" << QByteArray("t\tu\n0\t2\n1\t3\n")
        << "CSV, tab separated, header skipped, 2 columns" << QVector<double>{0, 1}
        << QVector<double>{2, 3};
}

void TestMainWindow::csvOpensWithItsLayoutTold()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    makeWindow();
    writeTextFile(folder->filePath(name), content);
    openFile(folder->filePath(name));

    QVERIFY(!window->findChild<QMessageBox *>());
    QTEST(child<QStatusBar>("mainStatusBar")->currentMessage(), "told");
    const Signal *shown = graph("originalGraph")->displayedSignal();
    QVERIFY(shown);
    // In Qt 5 keys() returns a QList, which is a different type from QVector; toVector makes the
    // comparison compile with Qt 5 and Qt 6.
    QTEST(shown->samples.keys().toVector(), "keys");
    QTEST(sampleValues(*shown), "values");
    QVERIFY(action("actionSave")->isEnabled());
}

void TestMainWindow::malformedCsvLineIsNamed()
{
    makeWindow();
    loadTestSignal();
    const QString path = folder->filePath("broken.csv");
    writeTextFile(path, "time;value\n0;1,5\n1;n/a\n2;3\n");

    openFile(path);
    auto *box = window->findChild<QMessageBox *>();
    QVERIFY(box);
    QCOMPARE(box->text(), "\"" + QDir::toNativeSeparators(path)
                              + "\" could not be read as CSV: line 3 is not valid. CSV: one "
                                "column of values or two of x and y, separated by commas, "
                                "semicolons or tabs; one header line at most.");
    COMPARE_VALUES(sampleValues(graph("originalGraph")), testSignal);
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!window->findChild<QMessageBox *>());
}

void TestMainWindow::saveAddsTheSignalSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // The suffix is added to a name that has none. A suffix the user typed is respected, even when
    // it is not the program's own.
    QTest::newRow("no suffix") << "saved" << "saved.lore";
    QTest::newRow("signal suffix") << "saved.lore" << "saved.lore";
    QTest::newRow("other suffix") << "saved.txt" << "saved.txt";
}

void TestMainWindow::saveAddsTheSignalSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    makeWindow();
    loadTestSignal();
    answerFileDialog(&dialogAnswers, folder->filePath(typed));
    action("actionSave")->trigger();
    QVERIFY(!window->findChild<QMessageBox *>());
    Signal saved;
    QVERIFY2(saved.load(folder->filePath(written).toUtf8()), qPrintable(written));
    COMPARE_VALUES(sampleValues(saved), sampleValues(graph("filteredGraph")));
    // When a suffix was added, nothing may be left under the name as typed, neither an empty file
    // nor a second copy.
    if (typed != written)
        QVERIFY(!QFile::exists(folder->filePath(typed)));
}

void TestMainWindow::droppedFileOpensLikeFileOpen_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::newRow("signal file") << signalText({3, 1, 4, 1, 5, 9, 2, 6}) << true;
    QTest::newRow("not a signal") << QByteArray("0 1\nnot a number\n") << false;
}

// Dragged from a file manager onto any part of the window.
void TestMainWindow::droppedFileOpensLikeFileOpen()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    makeWindow();
    const QString path = folder->filePath("dropped.lore");
    writeTextFile(path, content);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The events go to a label inside the window, and QApplication passes a drag event on from a
    // child to its parents until one accepts it. The window therefore gets the drop wherever it
    // lands.
    QWidget *target = child<QWidget>("originalSignalLabel");
    const QPoint point(10, 5);

    // A drop event follows in practice only when the drag was accepted on entering, so both are
    // sent by hand and the first is checked.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);

    // The file is opened once the drop is over.
    const auto opened = [this] {
        // No signal is loaded before the drop, so the graph starts out empty. That matters,
        // because testSignal has 8 samples as well and would make this true from the beginning.
        const Signal *shown = graph("originalGraph")->displayedSignal();
        return shown && shown->samples.size() == 8;
    };
    // Waits for either outcome, so that a row which expects a refusal does not have to sit out a
    // timeout. Which of the two it was is compared afterwards.
    QTRY_VERIFY(opened() || window->findChild<QMessageBox *>());
    QCOMPARE(opened(), loads);
    auto *box = window->findChild<QMessageBox *>();
    QCOMPARE(box != nullptr, !loads);
    if (box) {
        QVERIFY2(box->text().contains(QDir::toNativeSeparators(path)), qPrintable(box->text()));
        box->button(QMessageBox::Ok)->click();
    }
}

void TestMainWindow::droppedFileIsRefusedInEditMode()
{
    makeWindow();
    action("actionNew")->trigger();
    QVERIFY(child<QWidget>("editModePanel")->isVisible());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writeSignal("dropped.lore", testSignal))});
    QDragEnterEvent enter(QPoint(10, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event starts out as not accepted, so this passes when no widget between the label and
    // the window takes it. Opening a file would replace the signal that Cancel has to bring back.
    QApplication::sendEvent(child<QWidget>("originalSignalLabel"), &enter);
    QVERIFY(!enter.isAccepted());
}

// What main() does with a file named on the command line.
void TestMainWindow::openFileFromTheCommandLine()
{
    makeWindow();
    window->openFile(writeSignal("argument.lore", testSignal));
    COMPARE_VALUES(sampleValues(graph("originalGraph")), testSignal);
    // A signal given at the start is the first state, so there is nothing to undo.
    expectUndoRedo(false, false);
    QVERIFY(action("actionSave")->isEnabled());
    QVERIFY(!window->findChild<QMessageBox *>());
}

void TestMainWindow::failedSaveWarns()
{
    makeWindow();
    loadTestSignal();
    const QString path = folder->filePath("missing-folder/saved.txt");
    answerFileDialog(&dialogAnswers, path);
    action("actionSave")->trigger();

    auto *box = window->findChild<QMessageBox *>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QVERIFY2(box->text().contains(QDir::toNativeSeparators(path)), qPrintable(box->text()));
    // The reason has to be named, and the folder must not be created quietly, which the check for
    // the path below covers.
    QVERIFY2(box->text().contains("folder does not exist"), qPrintable(box->text()));
    QVERIFY(!QFile::exists(path));
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!window->findChild<QMessageBox *>());
}

void TestMainWindow::keyboardShortcuts()
{
    makeWindow();
    // Compared with Qt's standard keys and not with fixed letters, because those differ between
    // platforms.
    QCOMPARE(action("actionNew")->shortcut(), QKeySequence(QKeySequence::New));
    QCOMPARE(action("actionOpen")->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(action("actionSave")->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(action("actionUndo")->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(action("actionExit")->shortcut(), QKeySequence(QKeySequence::Quit));
    QCOMPARE(action("actionViewHelp")->shortcut(), QKeySequence(QKeySequence::HelpContents));

    // The Undo key walks back a drag.
    loadTestSignal();
    const QVector<double> loaded = sampleValues(graph("magnitudeGraph"));
    dragSpectrumPoint(graph("magnitudeGraph"), 1, 0.0);
    // Shortcuts are delivered to the active window, so the key press would be lost if the test did
    // not wait for it to become active.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keySequence(window.get(), QKeySequence(QKeySequence::Undo));
    COMPARE_VALUES(sampleValues(graph("magnitudeGraph")), loaded);
}

void TestMainWindow::redoWalksForwardAgain()
{
    makeWindow();
    QAction *undo = action("actionUndo");
    QAction *redo = action("actionRedo");
    // Redo has to be the second entry of the Edit menu.
    QCOMPARE(child<QMenu>("menuEdit")->actions().indexOf(redo), 1);
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    QVERIFY(!redo->isEnabled());

    loadTestSignal();
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    const QVector<double> loaded = sampleValues(magnitude);
    dragSpectrumPoint(magnitude, 1, 0.05);
    const QVector<double> firstDrag = sampleValues(magnitude);
    const QVector<double> firstFiltered = sampleValues(graph("filteredGraph"));
    dragSpectrumPoint(magnitude, 2, 1.5);
    const QVector<double> secondDrag = sampleValues(magnitude);
    // A new drag adds to the undo side and leaves nothing to redo.
    QVERIFY(!redo->isEnabled());

    undo->trigger();
    undo->trigger();
    COMPARE_VALUES(sampleValues(magnitude), loaded);
    expectUndoRedo(false, true);

    // The standard key walks forward again, one drag at a time.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    COMPARE_VALUES(sampleValues(magnitude), firstDrag);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), firstFiltered);
    QVERIFY(undo->isEnabled());
    redo->trigger();
    COMPARE_VALUES(sampleValues(magnitude), secondDrag);
    QVERIFY(!redo->isEnabled());

    // A new change after Undo clears the redo side; Revert and loading clear both.
    undo->trigger();
    // The second drag was waiting to be redone. It no longer fits after this different change, so
    // it has to be dropped.
    dragSpectrumPoint(magnitude, 3, 0.9);
    QVERIFY(!redo->isEnabled());
    undo->trigger();
    QVERIFY(redo->isEnabled());
    answerSaveChangesQuestion(&dialogAnswers, QMessageBox::Discard); // the first drag is still there
    action("actionRevertToOriginal")->trigger();
    expectUndoRedo(false, false);
    dragSpectrumPoint(magnitude, 3, 0.9);
    undo->trigger();
    QVERIFY(redo->isEnabled());
    // No answer for a question is queued here. The drag has been undone, so the signal is back at
    // its unchanged state and the window opens the file without asking.
    loadTestSignal();
    expectUndoRedo(false, false);
}

void TestMainWindow::redoFollowsTheDrawingInEditMode()
{
    makeWindow();
    loadTestSignal();
    dragSpectrumPoint(graph("magnitudeGraph"), 1, 0.05);
    action("actionUndo")->trigger();
    QVERIFY(action("actionRedo")->isEnabled());

    action("actionNew")->trigger(); // the drawing has its own history
    // The undone drag is still waiting to be redone in the window's own history, but neither
    // button may reach it while a drawing is open.
    expectUndoRedo(false, false);
    // The first click on an empty canvas is the starting point and no step. The second one is the
    // step that Undo and Redo then move across.
    const double first = clickCanvas(0, 0.5, Qt::LeftButton);
    const double second = clickCanvas(1, -0.5, Qt::LeftButton);
    action("actionUndo")->trigger();
    COMPARE_VALUES(sampleValues(graph("originalGraph")), QVector<double>{first});
    QVERIFY(action("actionRedo")->isEnabled());
    action("actionRedo")->trigger();
    // Redo has to bring back the sample on the canvas and in the graphs that follow it, with the
    // exact value of the earlier click.
    const QVector<double> drawn = {first, second};
    COMPARE_VALUES(sampleValues(graph("editModeGraph")), drawn);
    COMPARE_VALUES(sampleValues(graph("originalGraph")), drawn);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), drawn);
    QVERIFY(!action("actionRedo")->isEnabled());

    child<QPushButton>("editModeFinishButton")->click();
    expectUndoRedo(false, false);
}

void TestMainWindow::cancelAfterAFilterInEditModeRestoresTheStart()
{
    makeWindow();
    loadTestSignal();
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    const QVector<double> loadedMagnitude = sampleValues(magnitude);
    dragSpectrumPoint(magnitude, 1, 0.0);
    const QVector<double> draggedMagnitude = sampleValues(magnitude);
    const QVector<double> draggedPhase = sampleValues(graph("phaseGraph"));
    const QVector<double> draggedFiltered = sampleValues(graph("filteredGraph"));

    QVERIFY(openEditModeFromOriginalGraph());
    clickCanvas(3, 2.0, Qt::LeftButton);
    auto *tabs = child<QTabWidget>("magPhaseTabWidget");
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0); // the tab rule enables the filters again
    // OK is pressed without touching the settings, so the filter runs with the values that the
    // dialog opens with.
    answerDialog<FilterDialog>(&dialogAnswers, [](FilterDialog *dialog) {
        dialog->findChild<QPushButton *>("okButton")->click();
    });
    action("actionFilterIdealHighPass")->trigger();
    QVERIFY(!nearlyEqual(sampleValues(magnitude), draggedMagnitude));

    child<QPushButton>("editModeCancelButton")->click();
    COMPARE_VALUES(sampleValues(graph("originalGraph")), testSignal);
    // Compared without the tolerance of COMPARE_VALUES: Cancel has to bring back the stored
    // numbers, and a spectrum computed anew from a signal could differ in the last digits.
    QCOMPARE(sampleValues(magnitude), draggedMagnitude);
    QCOMPARE(sampleValues(graph("phaseGraph")), draggedPhase);
    QCOMPARE(sampleValues(graph("filteredGraph")), draggedFiltered);
    // One step, the drag from before edit mode. Neither the drawing nor the filter may have left a
    // step, and nothing is to be redone.
    expectUndoRedo(true, false);
    action("actionUndo")->trigger();
    COMPARE_VALUES(sampleValues(magnitude), loadedMagnitude);
    QVERIFY(!action("actionUndo")->isEnabled());
}

void TestMainWindow::cancelRestoresTheStartWhateverWasDone_data()
{
    QTest::addColumn<bool>("dragBefore"); // a spectrum edit before edit mode: one undo step
    QTest::addColumn<QStringList>("steps");

    const QStringList filter{"filter"};
    QTest::newRow("a filter") << true << filter;
    QTest::newRow("a filter, no history before") << false << filter;
    QTest::newRow("two filters") << true << QStringList{"filter", "filter"};
    // Undo takes back the first filter, so the second one is applied to the drawing and starts a
    // new branch of the history inside edit mode.
    QTest::newRow("drawing, filter, Undo, filter")
        << true << QStringList{"draw", "filter", "undo", "filter"};
    // Walks back and forward across the drawing with no step from before edit mode to hide behind,
    // so a leftover of the session would show as an enabled Undo.
    QTest::newRow("filter, drawing, Undo, Redo, no history before")
        << false << QStringList{"filter", "draw", "undo", "redo"};
}

void TestMainWindow::cancelRestoresTheStartWhateverWasDone()
{
    QFETCH(bool, dragBefore);
    QFETCH(QStringList, steps);

    makeWindow();
    loadTestSignal();
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    const QVector<double> loadedMagnitude = sampleValues(magnitude);
    if (dragBefore)
        dragSpectrumPoint(magnitude, 2, 0.05);
    // The order matters below: entry 1 of atStart is taken to be the magnitude.
    const QStringList graphs{"originalGraph", "magnitudeGraph", "phaseGraph", "filteredGraph"};
    QList<QVector<double>> atStart;
    for (const QString &name : graphs)
        atStart.append(sampleValues(graph(qPrintable(name))));
    const bool undoAtStart = action("actionUndo")->isEnabled();
    const bool redoAtStart = action("actionRedo")->isEnabled();

    QVERIFY(openEditModeFromOriginalGraph());
    auto *tabs = child<QTabWidget>("magPhaseTabWidget");
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0); // the tab rule enables the filters again
    // The first x behind the eight loaded samples at 0 to 7. Raising it after each drawing step
    // appends without a gap.
    double drawnAt = 8;
    for (const QString &step : steps) {
        if (step == "filter") {
            // Queued again for every filter step, since each dialog uses up one answer.
            answerDialog<FilterDialog>(&dialogAnswers, [](FilterDialog *dialog) {
                dialog->findChild<QPushButton *>("okButton")->click();
            });
            QVERIFY(action("actionFilterGaussianLowPass")->isEnabled());
            action("actionFilterGaussianLowPass")->trigger();
        } else if (step == "draw") {
            clickCanvas(drawnAt++, 1.5, Qt::LeftButton);
        } else {
            action(step == "undo" ? "actionUndo" : "actionRedo")->trigger();
        }
    }
    // Makes sure that the steps changed something, as otherwise Cancel would have nothing to
    // restore.
    QVERIFY(!nearlyEqual(sampleValues(magnitude), atStart[1]));

    child<QPushButton>("editModeCancelButton")->click();
    for (int i = 0; i < graphs.size(); ++i) {
        // Exact comparison for all four graphs, with the numbers of both sides in the message
        // because the row names tell just the steps.
        QVERIFY2(sampleValues(graph(qPrintable(graphs[i]))) == atStart[i],
                 qPrintable(graphs[i] + ": " + describe(sampleValues(graph(qPrintable(graphs[i]))))
                            + " expected " + describe(atStart[i])));
    }
    expectUndoRedo(undoAtStart, redoAtStart);
    // Confirms the premise of the row: Undo was enabled at the start exactly when there was a drag
    // before.
    QCOMPARE(undoAtStart, dragBefore);
    if (dragBefore) {
        action("actionUndo")->trigger();
        COMPARE_VALUES(sampleValues(magnitude), loadedMagnitude);
        expectUndoRedo(false, true);
    }
}

// ---------------------------------------------------------------------------
// The mouse as it reaches the window

void TestMainWindow::rightPressDuringALeftDragChangesNothing_data()
{
    QTest::addColumn<QString>("graphName");
    QTest::addColumn<QString>("partnerName");

    QTest::newRow("a magnitude point dragged") << "magnitudeGraph" << "phaseGraph";
    QTest::newRow("the original graph panned") << "originalGraph" << "filteredGraph";
}

void TestMainWindow::rightPressDuringALeftDragChangesNothing()
{
    QFETCH(QString, graphName);
    QFETCH(QString, partnerName);

    makeWindow();
    loadTestSignal();
    // The left button is down from here until the first release below.
    const HeldDrag drag = startHeldDrag(graphName, partnerName);
    QVERIFY2(!(drag.dragged == drag.loaded), "the drag changed nothing");

    WindowMouse::press(drag.plot, drag.to, Qt::RightButton);
    QVERIFY2(!WindowMouse::openPopup(), "a context menu opened during the drag");
    // Checked while both buttons are down, and again after the two releases: the press, the
    // release of the left button and that of the right one could each disturb the drag in a
    // different way.
    COMPARE_PAIR_STATE(drag.now(), drag.dragged);
    WindowMouse::release(drag.plot, drag.to);
    WindowMouse::release(drag.plot, drag.to, Qt::RightButton);
    WindowMouse::closePopup();
    COMPARE_PAIR_STATE(drag.now(), drag.dragged);

    drag.movePlainly();
    COMPARE_PAIR_STATE(drag.now(), drag.dragged);
    // The graph works as before.
    if (drag.shown == graph("magnitudeGraph")) {
        // The whole drag is one step. A single Undo leads to the loaded values and nothing is left
        // to undo, so the right press has neither split the drag nor added a step.
        action("actionUndo")->trigger();
        COMPARE_VALUES(sampleValues(drag.shown), drag.loaded.values);
        QVERIFY(!action("actionUndo")->isEnabled());
    } else {
        // A pan to the right shows smaller x values, so the lower end of the axis decreases. The
        // movement has no vertical part, and the y range must stay as it was.
        GraphMouse::drag(drag.plot, drag.from, drag.from + QPoint(25, 0));
        QVERIFY(drag.plot->xAxis->range().lower < drag.dragged.x.lower);
        QCOMPARE(drag.plot->yAxis->range(), drag.dragged.y);
    }
}

void TestMainWindow::lostReleaseEndsTheDrag_data()
{
    QTest::addColumn<QString>("graphName");
    QTest::addColumn<QString>("partnerName");
    QTest::addColumn<bool>("menuOpens"); // else another window comes to the front

    // Two causes for two graphs give four rows, with the cause written into the row's name.
    for (bool menuOpens : {true, false}) {
        const char *cause = menuOpens ? "a menu opens" : "another window comes to the front";
        QTest::addRow("point drag, %s", cause) << "magnitudeGraph" << "phaseGraph" << menuOpens;
        QTest::addRow("pan, %s", cause) << "originalGraph" << "filteredGraph" << menuOpens;
    }
}

void TestMainWindow::lostReleaseEndsTheDrag()
{
    QFETCH(QString, graphName);
    QFETCH(QString, partnerName);
    QFETCH(bool, menuOpens);

    makeWindow();
    loadTestSignal();
    // The window must be active before the drag, because the second cause works by taking that
    // away from it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const HeldDrag drag = startHeldDrag(graphName, partnerName);
    QVERIFY2(!(drag.dragged == drag.loaded), "the drag changed nothing");

    // Declared outside the branch so that it lives until the end of the test and not just while it
    // is being shown.
    QWidget other;
    if (menuOpens) {
        // A menu opened from the keyboard takes the release.
        child<QMenu>("menuFile")->popup(window->mapToGlobal(QPoint(10, 30)));
        // popup() returns at once with the menu open. While it is open it gets the mouse events,
        // so the release below does not reach the plot.
        QVERIFY(WindowMouse::openPopup());
        WindowMouse::release(drag.plot, drag.to);
        WindowMouse::closePopup();
    } else {
        other.setGeometry(20, 20, 200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Still held: moving on changes nothing any more.
        WindowMouse::move(drag.plot, drag.to + QPoint(0, 30));
        COMPARE_PAIR_STATE(drag.now(), drag.dragged);
        // The release goes to the other window, so the plot does not hear of it, but Qt no longer
        // counts the button as held for the events that follow.
        QTest::mouseRelease(other.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        other.hide();
    }
    COMPARE_PAIR_STATE(drag.now(), drag.dragged);

    // With the button up again, moves over the plot are hovers. A graph that still believed in its
    // drag would follow them.
    drag.movePlainly();
    COMPARE_PAIR_STATE(drag.now(), drag.dragged);
}

void TestMainWindow::editButtonsTakeEveryClick_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("nearTheBottom");

    // Both lie inside the panel of 480 by 310 that emptyWindowState checks: Finish ends at 355 +
    // 120 = 475 and 280 + 25 = 305.
    const QRect finish(355, 280, 120, 25);
    const QRect cancel(5, 280, 120, 25);
    QTest::newRow("Finish, centre") << "editModeFinishButton" << finish << false;
    QTest::newRow("Finish, bottom edge") << "editModeFinishButton" << finish << true;
    QTest::newRow("Cancel, centre") << "editModeCancelButton" << cancel << false;
    QTest::newRow("Cancel, bottom edge") << "editModeCancelButton" << cancel << true;
}

void TestMainWindow::editButtonsTakeEveryClick()
{
    QFETCH(QString, buttonName);
    QFETCH(QRect, geometry);
    QFETCH(bool, nearTheBottom);

    makeWindow();
    loadTestSignal();
    QVERIFY(openEditModeFromOriginalGraph());
    auto *button = child<QPushButton>(qPrintable(buttonName));
    QCOMPARE(button->geometry(), geometry);
    // Nothing lies on any pixel of the button.
    for (int y = 0; y < button->height(); ++y) {
        for (int x = 0; x < button->width(); ++x) {
            // childAt gives the topmost visible widget at a point. Asking for all 120 by 25 pixels
            // finds a label or graph that covers even one row of the button and would take the
            // clicks there.
            const QWidget *at = window->childAt(WindowMouse::inWindow(button, QPoint(x, y)));
            QVERIFY2(at == button, qPrintable(QStringLiteral("pixel (%1, %2) of %3 shows %4")
                                                  .arg(x)
                                                  .arg(y)
                                                  .arg(buttonName)
                                                  .arg(at ? at->objectName() : QString())));
        }
    }

    QSignalSpy clicked(button, &QPushButton::clicked);
    // The rows of a button 25 high are 0 to 24, so height - 2 is row 23, close to the edge but
    // still inside.
    const QPoint pos = nearTheBottom ? QPoint(button->width() / 2, button->height() - 2)
                                     : button->rect().center();
    WindowMouse::click(button, pos);
    // Exactly one: a click delivered twice would finish or cancel twice. Both buttons end edit
    // mode, so the panel is hidden in every row.
    QCOMPARE(clicked.count(), 1);
    QVERIFY(child<QWidget>("editModePanel")->isHidden());
}

void TestMainWindow::dragReadoutShowsThePointAsDrawn()
{
    makeWindow();
    loadTestSignal();
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    QCustomPlot *plot = magnitude->customPlot();
    auto *status = child<QLabel>("statusValueLabel");
    const int key = 2;
    const QPoint from = pixelOf(magnitude, key, sampleValues(magnitude)[key]);

    WindowMouse::press(plot, from);
    QPoint to = from;
    // The steps add up: from the press the mouse stands at (0, -25), then (6, -45), then (3, -15).
    // The sideways parts must not change which sample is dragged, and the last step goes back
    // down.
    for (const QPoint &step : {QPoint(0, -25), QPoint(6, -20), QPoint(-3, 30)}) {
        to += step;
        WindowMouse::move(plot, to);
        const double shown = sampleValues(magnitude)[key];
        QCOMPARE(shown, plot->yAxis->pixelToCoord(to.y()));
        // The read-out is built from the value on display after the move, so it has to be
        // refreshed after the sample has changed and not before.
        QCOMPARE(status->text(),
                 spectrumReadout(key, shown, sampleValues(graph("phaseGraph"))[key]));
    }
    const QString lastReadout = status->text();
    WindowMouse::release(plot, to);
    // Letting go at the same place changes nothing, so the text must neither vanish nor jump.
    QCOMPARE(status->text(), lastReadout);
}

void TestMainWindow::graphsShowTheirCurrentStateAfterEachStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("magnitude drag step") << "magnitude";
    QTest::newRow("phase drag step") << "phase";
    QTest::newRow("drag step after a pan") << "pan";
    QTest::newRow("undo") << "undo";
    QTest::newRow("accepted filter") << "filter";
}

// Each graph draws only what changed; whatever it left undrawn must look as
// a full redraw of its current state would: the same picture on screen, and
// the plotted points the shown signal's cached vectors.
void TestMainWindow::graphsShowTheirCurrentStateAfterEachStep()
{
    QFETCH(QString, step);
    makeWindow();
    // Long enough to be shown in periodic copies on either side.
    QVector<double> ys;
    for (int i = 0; i < 64; ++i)
        ys.append(std::cos(0.3 * i) + 0.25 * std::sin(2.1 * i * i));
    openFile(writeSignal("long.txt", ys));
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    DisplaySignalWidget *phase = graph("phaseGraph");
    // The page has to be in front before the drag so that the phase graph can be grabbed.
    if (step == "phase")
        child<QTabWidget>("magPhaseTabWidget")->setCurrentIndex(1);
    DisplaySignalWidget *dragged = step == "phase" ? phase : magnitude;

    if (step == "pan") {
        QCustomPlot *plot = graph("filteredGraph")->customPlot();
        const QPoint centre = GraphMouse::plotCentre(plot);
        // Shifts the view of the filtered graph, which is then redrawn by the drag in the last
        // branch below. The pan row goes through that branch too, as it matches neither undo nor
        // filter.
        GraphMouse::drag(plot, centre, centre + QPoint(120, 0));
    }
    if (step == "undo") {
        dragSpectrumPoint(magnitude, 3, 0.0);
        action("actionUndo")->trigger();
    } else if (step == "filter") {
        answerDialog<FilterDialog>(&dialogAnswers, [](FilterDialog *dialog) {
            dialog->findChild<QPushButton *>("okButton")->click();
        });
        action("actionFilterGaussianLowPass")->trigger();
    } else {
        // A drag held after its first step.
        const int key = 3;
        QCustomPlot *plot = dragged->customPlot();
        const QPoint grab = pixelOf(dragged, key, sampleValues(dragged)[key]);
        // The button is not released, so the graphs are examined in the middle of a drag, where
        // partial drawing matters and the final redraw of a release has not happened.
        QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, grab);
        GraphMouse::move(plot, grab + QPoint(0, -30), Qt::LeftButton);
        QVERIFY(sampleValues(dragged)[key] != ys[key]);
    }

    for (const char *name : {"originalGraph", "filteredGraph", "magnitudeGraph", "phaseGraph"}) {
        DisplaySignalWidget *shown = graph(name);
        QCustomPlot *plot = shown->customPlot();
        const Signal *signal = shown->displayedSignal();
        QVERIFY2(signal, name);
        // The curve of the shown signal is the last graph of the plot. Others, such as the grey
        // shadow after an accepted filter, come before it, so index 0 would be the wrong one in
        // that row.
        const QCPGraph *main = plot->graph(plot->graphCount() - 1);
        const PlottedPoints points = plottedPoints(main);
        // Compares the points that the plot really holds with the signal's own vectors, which
        // finds a curve whose data were left behind even when the difference is too small to be
        // seen.
        QVERIFY2(points.first == signal->keys, name);
        QVERIFY2(points.second == signal->values, name);

        // The first picture has to be taken before replot(), as that redraws the whole plot and
        // would hide whatever the step had left out of date.
        const QImage onScreen = plot->grab().toImage();
        plot->replot();
        QVERIFY2(plot->grab().toImage() == onScreen, name);
    }
}

void TestMainWindow::dragThatChangesNothingLeavesNoUndoStep()
{
    makeWindow();
    // A constant signal: every magnitude but the first is 0.
    openFile(writeSignal("constant.txt", QVector<double>(8, 0.5)));
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    QCustomPlot *plot = magnitude->customPlot();
    const QVector<double> loaded = sampleValues(magnitude);
    QCOMPARE(loaded[2], 0.0);
    QSignalSpy undoChanged(action("actionUndo"), &QAction::changed);

    // A press released where it was, and a zero magnitude pulled below zero,
    // where it stays 0.
    const QPoint zero = pixelOf(magnitude, 2, 0.0);
    // Press and release without a move: a click on a point may not record a step although it
    // starts a drag.
    WindowMouse::press(plot, zero);
    WindowMouse::release(plot, zero);
    WindowMouse::press(plot, zero);
    // Pixels grow downwards, so adding to y pulls the point below zero. A magnitude cannot be
    // negative and stays at 0, so the drag ends with the values it began with.
    WindowMouse::move(plot, zero + QPoint(0, 15));
    WindowMouse::move(plot, zero + QPoint(4, 25));
    WindowMouse::release(plot, zero + QPoint(4, 25));
    QCOMPARE(sampleValues(magnitude), loaded);
    expectUndoRedo(false, false);

    // A real change is one step, and one Undo takes it back.
    const QPoint three = pixelOf(magnitude, 3, 0.0);
    WindowMouse::press(plot, three);
    WindowMouse::move(plot, three + QPoint(0, -30));
    WindowMouse::release(plot, three + QPoint(0, -30));
    QVERIFY(sampleValues(magnitude)[3] > 0.0);
    // The two drags without effect must not have left a step that this one merely adds to. The
    // single Undo below then has to empty the undo side.
    expectUndoRedo(true, false);
    action("actionUndo")->trigger();
    QCOMPARE(sampleValues(magnitude), loaded);
    expectUndoRedo(false, true);
}

// ---------------------------------------------------------------------------
// Languages

namespace {

// A translation with gaps, each there for one fallback: menuFile has no title, the text of
// actionSave is empty, just the second tab is named, by its index, and Redo and the Filters menu
// are not mentioned. The centering box stands in a group with an unknown name and is still to be
// found, while the entries of the graph menus are kept apart by the name of their graph.
const QByteArray testishMainWindow = R"(
  <window name="MainWindow">
    <title>T-Title</title>
    <UIElement name="menuBar">
      <UIElement name="menuFile">
        <UIElement name="actionNew"><text>T-New</text></UIElement>
        <UIElement name="actionSave"><text></text></UIElement>
      </UIElement>
      <UIElement name="menuEdit">
        <title>T-Edit</title>
        <UIElement name="actionUndo"><text>T-Undo</text></UIElement>
      </UIElement>
      <UIElement name="menuLanguage"><title>T-Language</title></UIElement>
      <UIElement name="menuHelp">
        <title>T-Help</title>
        <UIElement name="actionAbout"><text>T-About</text></UIElement>
      </UIElement>
    </UIElement>
    <UIElement name="magPhaseTabWidget">
      <UIElement index="1"><text>T-Phase</text></UIElement>
    </UIElement>
    <UIElement name="someGroup">
      <UIElement name="centeringCheckBox"><text>T-Centering</text></UIElement>
    </UIElement>
    <UIElement name="editModeCancelButton"><text>T-Cancel</text></UIElement>
    <UIElement name="phaseGraph">
      <UIElement name="actionDefaultScale"><text>T-Phase scale</text></UIElement>
    </UIElement>
    <UIElement name="originalGraph">
      <UIElement name="actionEditMode"><text>T-Edit mode</text></UIElement>
    </UIElement>
  </window>
)";

// Takes the direct children only, which are the entries of the graph's own context menu, and
// leaves out actions deeper inside. They are sorted, so the result does not depend on the order in
// which they were made.
QStringList actionTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QAction *action : widget->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        texts << action->text();
    texts.sort();
    return texts;
}

} // namespace

void TestMainWindow::languageTranslatesTheWindow()
{
    writeLanguage("testish.xml", "Testish", testishMainWindow);
    makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Wavelore: One Dimensional Spectrelle"));
    chooseLanguage("Testish");

    QCOMPARE(window->windowTitle(), QStringLiteral("T-Title"));
    // A menu without its own title takes its first text.
    QCOMPARE(child<QMenu>("menuFile")->title(), QStringLiteral("T-New"));
    QCOMPARE(action("actionNew")->text(), QStringLiteral("T-New"));
    // An entry that the file does not mention keeps its English text, even in a menu that is
    // translated.
    QCOMPARE(action("actionOpen")->text(), QStringLiteral("Open"));
    QCOMPARE(action("actionSave")->text(), QStringLiteral("Save")); // empty text
    QCOMPARE(child<QMenu>("menuEdit")->title(), QStringLiteral("T-Edit"));
    QCOMPARE(action("actionUndo")->text(), QStringLiteral("T-Undo"));
    QCOMPARE(action("actionRedo")->text(), QStringLiteral("Redo")); // not in the file
    // A menu that is not in the file keeps its title with the access key, whereas a translated
    // title is taken as it is written.
    QCOMPARE(child<QMenu>("menuFilters")->title(), QStringLiteral("F&ilters"));
    QCOMPARE(action("actionFilterBandPass")->text(), QStringLiteral("Band-pass"));
    QCOMPARE(child<QMenu>("menuLanguage")->title(), QStringLiteral("T-Language"));
    QCOMPARE(child<QMenu>("menuHelp")->title(), QStringLiteral("T-Help"));
    // Help is the fallback when the language describes this window but not this entry. With no
    // language, or one that lacks the window, the entry reads View Help, as the tests below show.
    QCOMPARE(action("actionViewHelp")->text(), QStringLiteral("Help"));
    QCOMPARE(action("actionAbout")->text(), QStringLiteral("T-About"));
    auto *tabs = child<QTabWidget>("magPhaseTabWidget");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Magnitude"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("T-Phase"));
    QCOMPARE(child<QCheckBox>("centeringCheckBox")->text(), QStringLiteral("T-Centering"));
    QCOMPARE(child<QCheckBox>("normalizedCheckBox")->text(), QStringLiteral("Normalized"));
    QCOMPARE(child<QPushButton>("editModeCancelButton")->text(), QStringLiteral("T-Cancel"));
    QCOMPARE(child<QPushButton>("editModeFinishButton")->text(), QStringLiteral("Finish editing"));
    // Each graph menu from its own group; a missing group gives the fallbacks.
    QVERIFY(actionTexts(graph("phaseGraph")).contains("T-Phase scale"));
    QVERIFY(actionTexts(graph("magnitudeGraph")).contains("Default scale in this graph"));
    QVERIFY(actionTexts(graph("originalGraph")).contains("T-Edit mode"));
    // The menu entries keep the language names.
    QCOMPARE(child<QMenu>("menuLanguage")->actions().size(), 1);
    QCOMPARE(child<QMenu>("menuLanguage")->actions().first()->text(), QStringLiteral("Testish"));
    QCOMPARE(settingsValue("selectedLanguage"), QStringLiteral("Testish"));
}

void TestMainWindow::chosenLanguageIsAppliedAtTheNextStart()
{
    writeLanguage("testish.xml", "Testish", testishMainWindow);
    makeWindow();
    chooseLanguage("Testish");
    // Ends the first run, so the second window learns the language from the settings and not from
    // anything kept in memory by the first.
    window.reset();

    makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("T-Title"));
    QCOMPARE(action("actionUndo")->text(), QStringLiteral("T-Undo"));
    window.reset();

    // Its file removed: English again, and the setting keeps the name.
    QVERIFY(QFile::remove(folder->filePath("translation/testish.xml")));
    makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Wavelore: One Dimensional Spectrelle"));
    QCOMPARE(action("actionUndo")->text(), QStringLiteral("Undo"));
    // View Help, and not the Help of an incomplete translation, shows that the window is back to
    // its built-in texts.
    QCOMPARE(action("actionViewHelp")->text(), QStringLiteral("View Help"));
    QVERIFY(actionTexts(graph("originalGraph")).contains("Open edit mode"));
    window.reset();
    QCOMPARE(settingsValue("selectedLanguage"), QStringLiteral("Testish"));
}

void TestMainWindow::handWrittenLanguageNameIsReadAsUtf8()
{
    // The literal is cut in two because a hex escape takes in every hex digit that follows:
    // without the gap the letter e would become part of \x8C.
    writeLanguage("czech.xml", "\xC4\x8C" "e\xC5\xA1tina", testishMainWindow);
    QFile config(configPath());
    QVERIFY(config.open(QIODevice::Append));
    // Written as raw UTF-8 bytes, the way a user's editor would save them, and behind the lines
    // that init wrote. QSettings might write the same name with escapes, which would not test the
    // reading.
    config.write("selectedLanguage=\xC4\x8C" "e\xC5\xA1tina\n");
    config.close();

    makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("T-Title"));
    window.reset();
    QCOMPARE(settingsValue("selectedLanguage"), QString::fromUtf8("\xC4\x8C" "e\xC5\xA1tina"));
}

void TestMainWindow::languageWithoutItsWindowGivesTheDefaults()
{
    writeLanguage("testish.xml", "Testish", testishMainWindow);
    writeLanguage("bare.xml", "Bare", "<window name=\"HelpDialog\"><title>B</title></window>\n");
    makeWindow();
    // Testish comes first, so that a text which the second language fails to reset would still
    // show its T- prefix.
    chooseLanguage("Testish");
    chooseLanguage("Bare");

    QCOMPARE(window->windowTitle(), QStringLiteral("Wavelore: One Dimensional Spectrelle"));
    QCOMPARE(child<QMenu>("menuFile")->title(), QStringLiteral("&File"));
    // The file has no part for the main window, which counts the same as no language at all, down
    // to this text. The choice is stored nevertheless.
    QCOMPARE(action("actionViewHelp")->text(), QStringLiteral("View Help"));
    QCOMPARE(child<QTabWidget>("magPhaseTabWidget")->tabText(1), QStringLiteral("Phase"));
    QCOMPARE(child<QCheckBox>("centeringCheckBox")->text(), QStringLiteral("Centering"));
    QVERIFY(actionTexts(graph("phaseGraph")).contains("Default scale in this graph"));
    QCOMPARE(settingsValue("selectedLanguage"), QStringLiteral("Bare"));
}

void TestMainWindow::languageWithoutMenuBarGivesMenuFallbacks()
{
    writeLanguage("labels.xml", "Labels", R"(
  <window name="MainWindow">
    <title>L-Title</title>
    <UIElement name="frequencySpectrumLabel"><text>L-Spectrum</text></UIElement>
  </window>
)");
    makeWindow();
    chooseLanguage("Labels");
    QCOMPARE(window->windowTitle(), QStringLiteral("L-Title"));
    QCOMPARE(child<QLabel>("frequencySpectrumLabel")->text(), QStringLiteral("L-Spectrum"));
    QCOMPARE(child<QLabel>("originalSignalLabel")->text(), QStringLiteral("Original signal"));
    QCOMPARE(child<QMenu>("menuFile")->title(), QStringLiteral("&File"));
    QCOMPARE(action("actionExit")->text(), QStringLiteral("Exit"));
    // The window is described but without its menu bar, so the menus fall back one by one and this
    // entry reads Help and not View Help.
    QCOMPARE(action("actionViewHelp")->text(), QStringLiteral("Help"));
    QCOMPARE(child<QMenu>("menuHelp")->title(), QStringLiteral("&Help"));
}

void TestMainWindow::languageMenuOrderAndEmptyName()
{
    const QByteArray titleOnly = R"(<window name="MainWindow"><title>X</title></window>)";
    // The file names are numbered in an order that differs from the expected one, so a menu that
    // listed the files by name would fail.
    writeLanguage("1.xml", "b", titleOnly);
    writeLanguage("2.xml", "\xc3\x89mile", titleOnly);
    writeLanguage("3.xml", "A", titleOnly);
    writeLanguage("4.xml", "", titleOnly);
    writeLanguage("5.xml", "Z", titleOnly);
    makeWindow();

    QStringList entries;
    for (QAction *entry : child<QMenu>("menuLanguage")->actions())
        entries << entry->text();
    // Sorted by character code: the empty name first, capitals before small letters, and the
    // accented letter after plain ASCII. Z therefore comes before b.
    QCOMPARE(entries, QStringList({"", "A", "Z", "b", QString::fromUtf8("\xc3\x89mile")}));

    // The empty name is listed but choosing it does nothing.
    child<QMenu>("menuLanguage")->actions().first()->trigger();
    QCOMPARE(window->windowTitle(), QStringLiteral("Wavelore: One Dimensional Spectrelle"));
    // Asks for the key itself, because an empty language name that had been stored would read just
    // like no entry.
    QVERIFY(!QSettings(configPath(), QSettings::IniFormat).contains("selectedLanguage"));
    chooseLanguage("b");
    QCOMPARE(window->windowTitle(), QStringLiteral("X"));
}

void TestMainWindow::languageMenuMarksTheCurrentLanguage()
{
    const QByteArray titleOnly = R"(<window name="MainWindow"><title>X</title></window>)";
    writeLanguage("1.xml", "A", titleOnly);
    writeLanguage("2.xml", "B", titleOnly);
    writeLanguage("3.xml", "", titleOnly);
    makeWindow();
    const QList<QAction *> entries = child<QMenu>("menuLanguage")->actions();
    // The order is that of languageMenuOrderAndEmptyName: the empty name at 0, A at 1 and B at 2.
    QCOMPARE(entries.size(), 3);
    // Reads the marks afresh on each call. The pointers stay valid while this window lives, also
    // after a change of language.
    const auto checkedEntries = [&entries] {
        QStringList names;
        for (QAction *entry : entries) {
            if (entry->isChecked())
                names << entry->text();
        }
        return names;
    };
    for (QAction *entry : entries) {
        QVERIFY(entry->isCheckable());
        QVERIFY(entry->actionGroup() && entry->actionGroup() == entries.first()->actionGroup());
    }
    // In an exclusive group a new choice clears the earlier mark, and choosing the marked entry
    // again does not remove it.
    QVERIFY(entries.first()->actionGroup()->isExclusive());
    QCOMPARE(checkedEntries(), QStringList());

    chooseLanguage("B");
    QCOMPARE(checkedEntries(), QStringList{"B"});
    chooseLanguage("A");
    QCOMPARE(checkedEntries(), QStringList{"A"});
    chooseLanguage("A"); // choosing it again keeps the mark
    QCOMPARE(checkedEntries(), QStringList{"A"});
    // Triggering a checkable entry moves the mark of its group by itself. As the empty name
    // chooses nothing, the mark has to end up on A again.
    entries.first()->trigger(); // the empty name changes nothing
    QCOMPARE(entries.first()->text(), QString());
    QCOMPARE(checkedEntries(), QStringList{"A"});

    window.reset();
    makeWindow(); // the remembered language is marked at the next start
    // Fetched anew, since the entries of the first window were destroyed with it.
    QList<QAction *> again = child<QMenu>("menuLanguage")->actions();
    QVERIFY(again[1]->isChecked());
    QVERIFY(!again[0]->isChecked() && !again[2]->isChecked());
}

// ---------------------------------------------------------------------------
// Dialog commands

void TestMainWindow::predefinedSignalLoadsLikeAFile()
{
    const QString signalFolder = folder->filePath("signals");
    QDir().mkpath(signalFolder);
    const QVector<double> short16 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    QVector<double> long32;
    for (int i = 0; i < 32; ++i)
        long32 << std::sin(i * 0.3);
    // Two signals of the same kind but with different contents and lengths, so opening the one of
    // the wrong size is noticed.
    writeTextFile(signalFolder + "/sinus_16.lore", signalText(short16));
    writeTextFile(signalFolder + "/sinus_32.lore", signalText(long32));
    QSettings(configPath(), QSettings::IniFormat).setValue("predefinedSignalsFolder", signalFolder);

    makeWindow();
    loadTestSignal();
    dragSpectrumPoint(graph("magnitudeGraph"), 1, 0.0);
    QVERIFY(action("actionUndo")->isEnabled());

    answerSaveChangesQuestion(&dialogAnswers, QMessageBox::Discard);
    answerDialog<PredefinedSignalsDialog>(&dialogAnswers, [](PredefinedSignalsDialog *dialog) {
        // The size is set before the button is pressed, because pressing it chooses the signal and
        // ends the dialog.
        dialog->findChild<QRadioButton *>("sinusRadio32")->setChecked(true);
        dialog->findChild<QPushButton *>("sinusButton")->click();
    });
    action("actionOpenPredefined")->trigger();

    COMPARE_VALUES(sampleValues(graph("originalGraph")), long32);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), long32);
    QVERIFY(!action("actionUndo")->isEnabled());
    expectEnabled(signalActions + filterActions, true);
    // Neither the question nor the dialog may still be open and block the window.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::rejectedFilterLeavesTheHistory()
{
    makeWindow();
    loadTestSignal();
    const QVector<double> magnitude = sampleValues(graph("magnitudeGraph"));

    answerDialog<FilterDialog>(&dialogAnswers, [](FilterDialog *dialog) {
        // The first rejection goes through the Cancel button and the second, further down, through
        // reject(), which is also what the Escape key calls in a QDialog.
        dialog->findChild<QPushButton *>("cancelButton")->click();
    });
    action("actionFilterIdealLowPass")->trigger();
    COMPARE_VALUES(sampleValues(graph("magnitudeGraph")), magnitude);
    QVERIFY(!action("actionUndo")->isEnabled());

    // With an earlier step, Undo stays and still undoes that step.
    dragSpectrumPoint(graph("magnitudeGraph"), 1, 0.0);
    answerDialog<FilterDialog>(&dialogAnswers, [](FilterDialog *dialog) { dialog->reject(); });
    action("actionFilterGaussianHighPass")->trigger();
    // The rejected filter must neither add a step nor take away the one from the drag, so a single
    // Undo leads back to the loaded spectrum.
    QVERIFY(action("actionUndo")->isEnabled());
    action("actionUndo")->trigger();
    COMPARE_VALUES(sampleValues(graph("magnitudeGraph")), magnitude);
    QVERIFY(!action("actionUndo")->isEnabled());
}

void TestMainWindow::acceptedFilterAddsOneUndoStep()
{
    makeWindow();
    loadTestSignal();
    const QVector<double> magnitude = sampleValues(graph("magnitudeGraph"));

    // Stays at -1 if the dialog does not open, which the comparison below then reports.
    int kind = -1;
    answerDialog<FilterDialog>(&dialogAnswers, [&kind](FilterDialog *dialog) {
        kind = static_cast<int>(dialog->kind());
        dialog->findChild<QPushButton *>("okButton")->click();
    });
    action("actionFilterBandPass")->trigger();
    QCOMPARE(kind, 6);
    QVERIFY(!nearlyEqual(sampleValues(graph("magnitudeGraph")), magnitude));
    Signal expectedFiltered;
    // The expected signal is made from the filtered spectrum on display. The comparison before it
    // has already shown that the spectrum did change.
    synthesise(*graph("magnitudeGraph")->displayedSignal(), *graph("phaseGraph")->displayedSignal(),
               expectedFiltered, {0, 1, 2, 3, 4, 5, 6, 7});
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), sampleValues(expectedFiltered));
    // The previous curves are shown as grey shadows.
    QCOMPARE(graph("magnitudeGraph")->customPlot()->graphCount(), 2);

    QVERIFY(action("actionUndo")->isEnabled());
    action("actionUndo")->trigger();
    COMPARE_VALUES(sampleValues(graph("magnitudeGraph")), magnitude);
    COMPARE_VALUES(sampleValues(graph("filteredGraph")), testSignal);
    // The shadow belongs to the filter step, so Undo removes it and leaves the curve alone.
    QCOMPARE(graph("magnitudeGraph")->customPlot()->graphCount(), 1);
    QVERIFY(!action("actionUndo")->isEnabled());
}

void TestMainWindow::aboutReadsTheIconWhenItOpens()
{
    makeWindow();
    const auto iconShown = [this] {
        // Starts at -1, so that 0 means a dialog without an icon and cannot be confused with a
        // dialog that did not open.
        int items = -1;
        answerDialog<AboutDialog>(&dialogAnswers, [&items](AboutDialog *dialog) {
            items = dialog->findChild<QGraphicsView *>()->scene()->items().size();
        });
        action("actionAbout")->trigger();
        return items;
    };
    QSettings(configPath(), QSettings::IniFormat).setValue("appIcon", QStringLiteral(LORE_ICON_FILE));
    QVERIFY(iconShown() > 0);
    // The settings change while the window is open, so the second dialog proves that the icon is
    // read again at each opening. A path that leads nowhere gives an empty scene and no failure.
    QSettings(configPath(), QSettings::IniFormat).setValue("appIcon", folder->filePath("none.ico"));
    QCOMPARE(iconShown(), 0);
}

void TestMainWindow::dialogsShowTheCurrentLanguage()
{
    writeLanguage("testish.xml", "Testish", testishMainWindow + R"(
  <window name="HelpDialog"><title>T-Help window</title></window>
  <window name="FilterDialog"><title>T-Filter window</title></window>
)");
    makeWindow();
    loadTestSignal();
    QString helpTitle, filterTitle;
    // Each answer is queued right before its command, so the two dialogs cannot take each other's.
    // The titles are read while the dialogs are open and stay available after they have closed.
    const auto openDialogs = [&] {
        answerDialog<HelpDialog>(&dialogAnswers,
                                 [&helpTitle](HelpDialog *dialog) { helpTitle = dialog->windowTitle(); });
        action("actionViewHelp")->trigger();
        answerDialog<FilterDialog>(&dialogAnswers, [&filterTitle](FilterDialog *dialog) {
            filterTitle = dialog->windowTitle();
        });
        action("actionFilterIdealLowPass")->trigger();
    };
    openDialogs();
    QCOMPARE(helpTitle, QStringLiteral("Wavelore Help"));
    QCOMPARE(filterTitle, QStringLiteral("Setup filter properties..."));
    // The same window opens the dialogs again after the change, so a dialog that kept the texts of
    // its first opening would be found out.
    chooseLanguage("Testish");
    openDialogs();
    QCOMPARE(helpTitle, QStringLiteral("T-Help window"));
    QCOMPARE(filterTitle, QStringLiteral("T-Filter window"));
}

// Numbers no synthesis gives back exactly: a click in edit mode, undone,
// leaves the signal as it was opened, and Save writes the same numbers.
void TestMainWindow::undoneClickSavesTheOpenedNumbers()
{
    makeWindow();
    const QString opened = folder->filePath("opened.txt");
    writeTextFile(opened, "0 0.1\n1 0.33333333333333331\n2 0.001\n");
    openFile(opened);
    QCOMPARE(sampleValues(graph("originalGraph")).size(), 3);

    QVERIFY(openEditModeFromOriginalGraph());
    // Recomputes the signal from the clicked value. Undo must then bring back the stored numbers,
    // since going through the spectrum and back could turn 0.1 into a neighbouring double.
    clickCanvas(1, 0.2, Qt::LeftButton);
    action("actionUndo")->trigger();
    child<QPushButton>("editModeFinishButton")->click();
    const QString saved = folder->filePath("saved.txt");
    answerFileDialog(&dialogAnswers, saved);
    action("actionSave")->trigger();

    // Compared as text and not as numbers, so a rounding difference in the last digit cannot slip
    // through. 0.33333333333333331 and 0.3333333333333333 are the same double; the file gets the
    // shorter form.
    QCOMPARE(LoreTest::signalFileDataLines(saved),
             QByteArrayList({"0 0.1", "1 0.3333333333333333", "2 0.001"}));
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
