/*
 * Tests that the main window's contents scale with it: places, fonts, plots, mouse hits on a plot,
 * and the dialogs opened from it. The design rectangles below are the reference: a test shows a
 * window, resizes it, and compares what it finds with these numbers times the scale, or with
 * values recorded before the resize. init() and cleanup() run around each test and each data row,
 * which so gets its own temporary folder and settings. The window is built in the tests, not in
 * init(), because two of them call fitToScreen() between construction and show().
 */
#include "dialoganswer.h"
#include "displaysignalwidget.h"
#include "graphmouse.h"
#include "mainwindow.h"
#include "sampledsignal.h"
#include "spectrumdrag.h"
#include "windowmouse.h"
#include "windowsettings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Lore;

namespace {

// Size of the whole window, bars included, so the central area is lower than 660 by the height of
// the bars. The tests enlarge it with its aspect kept: 2000x1320 is scale 2, 1500x990 is scale
// 1.5.
const QSize designSize(1000, 660);

// The widgets placed in the design, by name, with their rectangles in their
// parents' coordinates: the edit-mode panel lies in the window's, its three
// parts in the panel's, the rest in the central area's.
struct DesignPlace
{
    // Object name for findChild(), which also serves as the failure message when the comparison of
    // its rectangle fails.
    const char *name;
    QRect rect;
};

const DesignPlace centralPlaces[] = {
    {"magPhaseTabWidget", {10, 0, 470, 300}},     {"centeringCheckBox", {385, 0, 100, 22}},
    {"frequencySpectrumLabel", {200, 0, 185, 22}}, {"spiralWidget", {510, 30, 470, 270}},
    {"normalizedCheckBox", {865, 0, 115, 22}},     {"selectedFrequencyLabel", {680, 0, 185, 22}},
    {"separatorLine", {0, 303, 1000, 3}},          {"originalSignalLabel", {200, 310, 185, 22}},
    {"originalGraph", {10, 340, 480, 300}},        {"filteredSignalLabel", {700, 310, 185, 22}},
    {"filteredGraph", {510, 340, 480, 300}},
};
const DesignPlace panelPlace{"editModePanel", {5, 345, 480, 310}};
// The buttons lie over the lower edge of the graph: both end at y 305, as 280 + 25 and 5 + 300.
const DesignPlace panelParts[] = {
    {"editModeGraph", {5, 5, 480, 300}},
    {"editModeFinishButton", {355, 280, 120, 25}},
    {"editModeCancelButton", {5, 280, 120, 25}},
};

// The widgets whose texts grow with the window.
const char *const textWidgets[] = {"frequencySpectrumLabel", "centeringCheckBox",
                                   "selectedFrequencyLabel", "normalizedCheckBox",
                                   "originalSignalLabel",    "filteredSignalLabel",
                                   "editModeFinishButton",   "editModeCancelButton"};

// `rect` `factor` times its size, its edges shifted by `offset` and rounded.
QRect scaled(const QRect &rect, int factor, QPointF offset = QPointF())
{
    // Rounding touches the corner alone; the size is multiplied in whole pixels. With factor 2 and
    // offset (0, 30.5), the separator at (0, 303) goes to y 606 + 30.5 = 636.5, rounded to 637,
    // and stays exactly 2000x6.
    const QPoint topLeft = (QPointF(rect.topLeft() * factor) + offset).toPoint();
    return QRect(topLeft, rect.size() * factor);
}

} // namespace

class TestWindowScaling : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designSizeKeepsTheDesignsPlaces();
    void doubledWindowDoublesEveryPlaceAndText();
    void graphsDrawAtTheWindowsScale();
    void backAtTheDesignSizeEveryPixelIsAsBefore();
    void smallScreenOpensTheWindowScaledToFit();
    void fullScreenKeyTogglesFullScreen_data();
    void fullScreenKeyTogglesFullScreen();
    void dragOnAScaledMagnitudeGraphMovesThePointUnderTheMouse();
    void dialogsOpenWithinTheScreen_data();
    void dialogsOpenWithinTheScreen();

private:
    void makeWindow();
    void resizeWindow(const QSize &size);
    void openSignal(const QVector<double> &values);
    // T is the class to look for: QWidget will do for geometry and fonts, while actions and the
    // graphs' own methods need their type named.
    template<typename T = QWidget>
    T *child(const char *name) const;

    QObject dialogAnswers;
    // Declared before the window, so that the window is also destroyed first when the test object
    // itself goes.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
};

void TestWindowScaling::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    writeFreshWindowSettings(folder->filePath("translation"));
}

void TestWindowScaling::cleanup()
{
    // The window goes before the configuration file and the folder it was run with, so nothing is
    // removed under a living window.
    window.reset();
    QFile::remove(windowConfigPath());
    folder.reset();
}

void TestWindowScaling::makeWindow()
{
    // Without fitToScreen(), so the window opens at its design size even on a smaller screen. The
    // scaling tests rely on this, as they take their reference values from the window just shown.
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestWindowScaling::resizeWindow(const QSize &size)
{
    // A resize may reach the window, and then its layout, through later events, so both waits run
    // the event loop. The width of the central area can be compared directly since no bar stands
    // beside it; its height also depends on the bars.
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
    QTRY_COMPARE(window->centralWidget()->width(), size.width());
}

void TestWindowScaling::openSignal(const QVector<double> &values)
{
    const QString path = folder->filePath("signal.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One line per sample, index and value, such as "2 -0.25". Seventeen significant digits are
    // enough to read the same double back.
    for (int i = 0; i < values.size(); ++i)
        file.write(QByteArray::number(i) + ' ' + QByteArray::number(values[i], 'g', 17) + '\n');
    // Closing flushes the buffered text, which must be on disk before the window reads the file.
    file.close();
    window->openFile(path);
    // The sample count is checked right after openFile() returns, so loading has to be finished by
    // then. The null test comes first in the condition, for a graph that shows no signal.
    const Signal *shown = child<DisplaySignalWidget>("originalGraph")->displayedSignal();
    QVERIFY2(shown && shown->samples.size() == values.size(), "the signal did not load");
}

template<typename T>
T *TestWindowScaling::child(const char *name) const
{
    // The search goes down through nested children, so a part of the panel is found from the
    // window by its name alone. A missing child ends the run with qFatal(): QVERIFY cannot be used
    // here, as it returns without a value.
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// ---------------------------------------------------------------------------

void TestWindowScaling::designSizeKeepsTheDesignsPlaces()
{
    makeWindow();
    // Checked first, since the rectangles below hold at this window size only.
    QCOMPARE(window->size(), designSize);
    for (const DesignPlace &place : centralPlaces)
        QVERIFY2(child(place.name)->geometry() == place.rect, place.name);
    QCOMPARE(child(panelPlace.name)->geometry(), panelPlace.rect);
    for (const DesignPlace &place : panelParts)
        QVERIFY2(child(place.name)->geometry() == place.rect, place.name);
    // The texts keep the desktop's font.
    for (const char *name : textWidgets)
        QVERIFY2(child(name)->font() == QApplication::font(child(name)), name);
}

// Twice as wide and high, every place is twice the design's, shifted alike
// by half the room the bars leave over (they keep their size).
void TestWindowScaling::doubledWindowDoublesEveryPlaceAndText()
{
    makeWindow();
    QWidget *central = window->centralWidget();
    const QSize designCentral = central->size();
    // The panel's position is in the window's coordinates and the graph's in the central area's,
    // so the central area's own position is taken off to compare them. Across, this is 5 - 10 =
    // -5, which has to become -10 in the doubled window.
    const QPoint panelOverOriginal = child(panelPlace.name)->pos() - central->pos()
                                     - child("originalGraph")->pos();
    QMap<QByteArray, qreal> designPointSizes;
    for (const char *name : textWidgets)
        designPointSizes[name] = child(name)->font().pointSizeF();

    resizeWindow(designSize * 2);
    // The bars do not grow, so the doubled window has more height than twice the central area
    // needs. With bars of 61 pixels the central area is 599 high, then 1259; 1259 - 1198 leaves
    // 61, and half of it, 30.5, goes above the contents. The width doubles exactly, hence no shift
    // across.
    const QPointF spare(0.0, (central->height() - 2 * designCentral.height()) / 2.0);
    QCOMPARE(central->width(), 2 * designCentral.width());
    for (const DesignPlace &place : centralPlaces) {
        const QRect expected = scaled(place.rect, 2, spare);
        QVERIFY2(child(place.name)->geometry() == expected,
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(place.name)
                                .arg(child(place.name)->x()).arg(child(place.name)->y())
                                .arg(child(place.name)->width()).arg(child(place.name)->height())));
    }
    // The panel lies over the original graph as in the design.
    const QRect panel = child(panelPlace.name)->geometry();
    const QRect original = child("originalGraph")->geometry().translated(central->pos());
    QCOMPARE(panel.size(), panelPlace.rect.size() * 2);
    QCOMPARE(panel.topLeft() - original.topLeft(), panelOverOriginal * 2);
    // No offset here: the parts are placed relative to the panel, which has itself doubled
    // exactly.
    for (const DesignPlace &place : panelParts)
        QVERIFY2(child(place.name)->geometry() == scaled(place.rect, 2), place.name);

    // Doubling a floating-point number is exact, so the sizes can be compared without a tolerance.
    for (const char *name : textWidgets)
        QVERIFY2(child(name)->font().pointSizeF() == 2 * designPointSizes[name], name);
    // The tab bar is made by the tab widget and is reached through it. Its reference is the
    // application's font for its class, not a size recorded before the resize.
    auto *tabs = child<QTabWidget>("magPhaseTabWidget");
    QCOMPARE(tabs->tabBar()->font().pointSizeF(),
             2 * QApplication::font(tabs->tabBar()).pointSizeF());
}

// The plots inside the graphs, their points, lines and texts grow alike.
void TestWindowScaling::graphsDrawAtTheWindowsScale()
{
    makeWindow();
    openSignal({0.5, 1.0, -0.25, 0.75, 0.0, -1.0, 0.25, 0.5});
    QMap<QByteArray, QSize> plotSizes;
    QMap<QByteArray, double> pointSizes;
    QMap<QByteArray, qreal> tickPointSizes;
    const char *const graphs[] = {"magnitudeGraph", "originalGraph", "filteredGraph"};
    for (const char *name : graphs) {
        const QCustomPlot *plot = child<DisplaySignalWidget>(name)->customPlot();
        // The plot is a widget inside the graph's widget. As both must double, the margins between
        // them have to double as well.
        plotSizes[name] = plot->size();
        pointSizes[name] = plot->graph(0)->scatterStyle().size();
        tickPointSizes[name] = plot->xAxis->tickLabelFont().pointSizeF();
    }

    resizeWindow(designSize * 2);
    for (const char *name : graphs) {
        const QCustomPlot *plot = child<DisplaySignalWidget>(name)->customPlot();
        QVERIFY2(plot->size() == plotSizes[name] * 2, name);
        QVERIFY2(plot->graph(0)->scatterStyle().size() == 2 * pointSizes[name], name);
        QVERIFY2(plot->xAxis->tickLabelFont().pointSizeF() == 2 * tickPointSizes[name], name);
        QVERIFY2(plot->yAxis->tickLabelFont().pointSizeF() == 2 * tickPointSizes[name], name);
    }
}

void TestWindowScaling::backAtTheDesignSizeEveryPixelIsAsBefore()
{
    makeWindow();
    openSignal({0.5, 1.0, -0.25, 0.75, 0.0, -1.0, 0.25, 0.5});
    QCoreApplication::processEvents(); // the queued replots and layouts
    // Taken after the pending events, otherwise a replot still queued could make the two pictures
    // differ for reasons that have nothing to do with scaling.
    const QImage before = window->grab().toImage();

    resizeWindow(QSize(1500, 990));
    // Makes sure the step in between really changed what is drawn; without it, a window that
    // ignored the resize would pass the final comparison.
    QVERIFY(window->grab().toImage() != before);
    resizeWindow(designSize);
    QCoreApplication::processEvents();
    const QImage after = window->grab().toImage();
    // Equality is exact on purpose: a font size or an edge left one step off by rounding at scale
    // 1.5 would show up as differing pixels.
    QCOMPARE(after, before);
}

// The offscreen platform's screen is smaller than the design: the window
// opens scaled down to fit it, its aspect and its proportions kept.
void TestWindowScaling::smallScreenOpensTheWindowScaledToFit()
{
    window = std::make_unique<MainWindow>();
    const QRect available = window->screen()->availableGeometry();
    // Skipped only where the screen exceeds the design both ways. A screen of 800x800 runs the
    // test, since 800 is less than 1000.
    if (available.width() > designSize.width() && available.height() > designSize.height())
        QSKIP("the screen has room for the design size");
    // Before show(), so that the window first appears at its reduced size.
    window->fitToScreen();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The frame is compared, not the contents alone: title bar and borders, where the platform
    // draws them, must fit too.
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 on a screen of %3x%4")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));
    const double widthRatio = double(window->width()) / designSize.width();
    const double heightRatio = double(window->height()) / designSize.height();
    // The tolerance allows for whole pixels: one pixel is 0.001 of the width and about 0.0015 of
    // the height. A window of 800x528 gives 0.8 both ways.
    QVERIFY2(widthRatio < 1.0 && std::abs(widthRatio - heightRatio) < 0.01,
             qPrintable(QStringLiteral("%1 and %2").arg(widthRatio).arg(heightRatio)));
    // The two graphs below still share the width as in the design.
    const QRect original = child("originalGraph")->geometry();
    const QRect filtered = child("filteredGraph")->geometry();
    QCOMPARE(original.size(), filtered.size());
    QVERIFY(original.width() < 480);
    // right() is the last column inside a QRect, left + width - 1. In the design the graphs reach
    // 489 and start again at 510, and the second ends at 989, inside 1000.
    QVERIFY(original.right() < filtered.left());
    QVERIFY(filtered.right() < window->centralWidget()->width());
}

void TestWindowScaling::fullScreenKeyTogglesFullScreen_data()
{
    QTest::addColumn<bool>("maximizedBefore");
    QTest::newRow("from a normal window") << false;
    // Leaving full screen must bring back the maximized state here, not the normal one.
    QTest::newRow("from a maximized window") << true;
}

void TestWindowScaling::fullScreenKeyTogglesFullScreen()
{
    QFETCH(bool, maximizedBefore);
    makeWindow();
    if (maximizedBefore) {
        window->showMaximized();
        QTRY_VERIFY(window->isMaximized());
    }
    // The key acts as a shortcut, which Qt delivers to the active window, so the test waits for
    // activation before pressing it.
    QApplication::setActiveWindow(window.get());
    QTRY_VERIFY(window->isActiveWindow());
    QAction *command = child<QAction>("actionFullScreen");
    QVERIFY(command->isCheckable());
    QVERIFY(!command->isChecked());
    QVERIFY(command->shortcuts().contains(QKeySequence(Qt::Key_F11)));

    QTest::keyClick(window.get(), Qt::Key_F11);
    QTRY_VERIFY(window->isFullScreen());
    QVERIFY(command->isChecked());
    // Full screen covers the screen's whole geometry, not just the available part that panels
    // leave free.
    QTRY_COMPARE(window->geometry(), window->screen()->geometry());

    QTest::keyClick(window.get(), Qt::Key_F11);
    QTRY_VERIFY(!window->isFullScreen());
    QVERIFY(!command->isChecked());
    QCOMPARE(window->isMaximized(), maximizedBefore);

    // The check mark follows the window however it goes into full screen.
    window->showFullScreen();
    // showFullScreen() does not pass through the action, so the mark has to be set from the
    // window's change of state.
    QTRY_VERIFY(command->isChecked());
}

// The point under the mouse is the one that moves, at one and a half times
// the design size, and it lands where the mouse lets go of it.
void TestWindowScaling::dragOnAScaledMagnitudeGraphMovesThePointUnderTheMouse()
{
    makeWindow();
    resizeWindow(QSize(1500, 990));
    openSignal({0.5, 1.0, -0.25, 0.75, 0.0, -1.0, 0.25, 0.5});
    auto *graph = child<DisplaySignalWidget>("magnitudeGraph");
    QCustomPlot *plot = graph->customPlot();
    // At the design size this would be 470x270; 1.5 times that is 705x405. Confirms that the plot
    // has its scaled size before pixels are computed from it.
    QCOMPARE(plot->size(), QSize(705, 405));

    const int index = 2;
    QVector<double> expected = LoreTest::valuesOf(*graph->displayedSignal());
    const QPoint grab = GraphMouse::pixelAt(plot, index, expected[index]);
    // Pixel rows count downwards, so 40 less in y is a higher value.
    const QPoint target = grab - QPoint(0, 40);
    // Read before the drag, on the same axis range that gave the grab position.
    const double targetValue = GraphMouse::valueAt(plot, target);
    WindowMouse::press(plot, grab);
    // A stop halfway, 20 pixels up, makes this a drag with more than one move, as a real mouse
    // produces.
    WindowMouse::move(plot, (grab + target) / 2);
    WindowMouse::move(plot, target);
    WindowMouse::release(plot, target);

    // The helper applies the same change to the values recorded before the drag. Comparing the
    // whole list then also shows that the drag altered no sample it should have left alone.
    LoreTest::setMirrored(expected, index, targetValue, false);
    const QVector<double> shown = LoreTest::valuesOf(*graph->displayedSignal());
    QCOMPARE(shown.size(), expected.size());
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(std::abs(shown[i] - expected[i]) < 1e-9,
                 qPrintable(QStringLiteral("sample %1 is %2, not %3")
                                .arg(i).arg(shown[i]).arg(expected[i])));
}

void TestWindowScaling::dialogsOpenWithinTheScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QString>("lastChild"); // the one nearest the lower right corner

    QTest::newRow("help") << "actionViewHelp" << QSize(640, 640) << "closeButton";
    QTest::newRow("about") << "actionAbout" << QSize(370, 240) << "separator";
    QTest::newRow("predefined signals")
        << "actionOpenPredefined" << QSize(850, 440) << "cancelButton";
    QTest::newRow("filter") << "actionFilterIdealLowPass" << QSize(650, 250) << "okButton";
}

// Each dialog keeps its design size where the screen has room for it, and
// is scaled down, its parts with it, where it has not.
void TestWindowScaling::dialogsOpenWithinTheScreen()
{
    QFETCH(QString, command);
    QFETCH(QSize, design);
    QFETCH(QString, lastChild);

    // As the program opens it.
    window = std::make_unique<MainWindow>();
    window->fitToScreen();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    openSignal({0.5, 1.0, -0.25, 0.75, 0.0, -1.0, 0.25, 0.5});
    const QRect available = window->screen()->availableGeometry();
    QRect frame;
    // Stays invalid, -1 by -1, until the callback fills it, which is how a dialog that never
    // opened is noticed. The default rectangle for the last child is invalid in the same way if no
    // child has that name.
    QSize size;
    QRect last;
    // Set up before the command is triggered, because the dialog has to be measured while it is
    // open. The callback writes to local variables by reference, and they are read as soon as
    // trigger() returns.
    answerDialog<QDialog>(&dialogAnswers, [&](QDialog *dialog) {
        frame = dialog->frameGeometry();
        size = dialog->size();
        if (auto *child = dialog->findChild<QWidget *>(lastChild))
            last = child->geometry();
    });
    child<QAction>(qPrintable(command))->trigger();
    QVERIFY2(size.isValid(), "no dialog opened");

    QVERIFY2(available.contains(frame),
             qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(frame.width()).arg(frame.height())
                            .arg(available.width()).arg(available.height())));
    const QSize spare = available.size() - design;
    // With 40 pixels to spare both ways the design size must be kept exactly; with too little room
    // either way the dialog must shrink. Between the two, where the frame may decide, just the fit
    // is checked. On 800x800, 370x240 leaves 430x560 and is kept, while 850x440 lacks 50 in width
    // and is scaled.
    if (spare.width() >= 40 && spare.height() >= 40) {
        QCOMPARE(size, design);
    } else if (spare.width() < 0 || spare.height() < 0) {
        const double scale = double(size.width()) / design.width();
        QVERIFY2(scale < 1.0, qPrintable(QString::number(scale)));
        // Width and height are rounded to whole pixels, hence the one pixel allowed. A width of
        // 790 for 850 is scale 0.929, which makes 440 into 408.9, so 408 and 409 both pass.
        QVERIFY(std::abs(size.height() - scale * design.height()) <= 1.0);
    }
    // The child's rectangle is in its parent's coordinates, so it is held against the dialog's
    // size placed at the origin. A dialog that shrank without its contents would fail here.
    QVERIFY2(last.isValid() && QRect(QPoint(), size).contains(last), qPrintable(lastChild));
}

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWindowScaling)
#include "tst_windowscaling.moc"
