/*
 * Opens a sixteen-sample file in the main window, narrows the original graph's key axis, triggers
 * actionKeepVisiblePart and compares the graphs with a cut worked out here. init() makes a new
 * window for each test, and openSixteen() has to run before a test sets a view that should enable
 * the action. samplesWithin() derives the expected samples from the range the axis really has, and
 * analyse() turns them into the expected spectrum. Other tests follow the cut through undo and
 * redo and check when the action is disabled.
 */
#include "displaysignalwidget.h"
#include "graphmouse.h"
#include "mainwindow.h"
#include "sampledsignal.h"
#include "spectrum.h"
#include "windowsettings.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Lore;

namespace {

// Sixteen samples at x = 0 ... 15, no two alike.
QVector<double> sixteenValues()
{
    QVector<double> ys;
    // The values start at 0 and about 0.744. As they all differ, a cut shifted by one sample
    // cannot pass for the right one.
    for (int i = 0; i < 16; ++i)
        ys.append(std::sin(0.7 * i) + 0.1 * i);
    return ys;
}

QByteArray signalText(const QVector<double> &ys)
{
    QByteArray text;
    // Seventeen significant digits let openSixteen() compare the values read back with the ones
    // written.
    for (int i = 0; i < ys.size(); ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number(ys[i], 'g', 17) + '\n';
    return text;
}

QVector<double> keysOf(const Signal *signal)
{
    // No signal gives an empty vector, so a comparison fails with a message instead of crashing on
    // a null pointer.
    return signal ? signal->samples.keyVector() : QVector<double>();
}

QVector<double> valuesOf(const Signal *signal)
{
    return signal ? signal->samples.valueVector() : QVector<double>();
}

// The samples of `ys` (at x = 0, 1, ...) with x within `range`.
Signal samplesWithin(const QVector<double> &ys, const QCPRange &range)
{
    QVector<double> xs;
    QVector<double> kept;
    for (int i = 0; i < ys.size(); ++i) {
        // Here i is both the index and x. Both edges count as inside: 0 .. 15 keeps all sixteen
        // samples, 3.5 .. 9.2 keeps x = 4 to 9.
        if (i >= range.lower && i <= range.upper) {
            xs.append(i);
            kept.append(ys[i]);
        }
    }
    return Signal(xs, kept);
}

} // namespace

// Edit > Keep visible part in the window: the view of the original graph,
// chosen with the mouse or by its axis, decides what stays.
class TestKeepVisiblePart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keepsTheSamplesShown_data();
    void keepsTheSamplesShown();
    void undoAndRedoTheCut();
    void enabledOnlyWhenSomethingIsCutAway_data();
    void enabledOnlyWhenSomethingIsCutAway();
    void disabledWithoutASignalAndInEditMode();

private:
    void openSixteen();
    QAction *keepAction() const;
    QCustomPlot *originalPlot() const;
    DisplaySignalWidget *graph(const char *name) const;

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
    const QVector<double> loaded = sixteenValues();
};

void TestKeepVisiblePart::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    writeFreshWindowSettings(folder->filePath("translation"));
    // Made after the settings are written, so the window starts from them.
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestKeepVisiblePart::cleanup()
{
    // The window must be gone before its settings file is removed, since it writes to it on the
    // way out.
    window.reset();
    QFile::remove(windowConfigPath());
    folder.reset();
}

void TestKeepVisiblePart::openSixteen()
{
    const QString path = folder->filePath("sixteen.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(signalText(loaded));
    file.close();
    window->openFile(path);
    // Confirms the starting point the tests build on. On a mismatch only this helper returns.
    QCOMPARE(valuesOf(graph("originalGraph")->displayedSignal()), loaded);
}

QAction *TestKeepVisiblePart::keepAction() const
{
    auto *action = window->findChild<QAction *>(QStringLiteral("actionKeepVisiblePart"));
    // qFatal ends the whole run, so callers can use the result without a null check; graph() does
    // the same.
    if (!action)
        qFatal("no Keep visible part");
    return action;
}

QCustomPlot *TestKeepVisiblePart::originalPlot() const
{
    return graph("originalGraph")->customPlot();
}

DisplaySignalWidget *TestKeepVisiblePart::graph(const char *name) const
{
    auto *found = window->findChild<DisplaySignalWidget *>(QLatin1String(name));
    if (!found)
        qFatal("no graph %s", name);
    return found;
}

void TestKeepVisiblePart::keepsTheSamplesShown_data()
{
    // The text picks the branch in the test: "axis" sets the range directly, the other two turn
    // the wheel, and only "wheel and drag" drags as well.
    QTest::addColumn<QString>("view");
    QTest::newRow("zoomed in with the wheel") << "wheel";
    QTest::newRow("zoomed in, then panned with a drag") << "wheel and drag";
    QTest::newRow("axis range set") << "axis";
}

void TestKeepVisiblePart::keepsTheSamplesShown()
{
    QFETCH(QString, view);
    openSixteen();
    QCustomPlot *plot = originalPlot();
    if (view == "axis") {
        plot->xAxis->setRange(3.5, 9.2);
    } else {
        GraphMouse::turnWheel(plot, GraphMouse::pixelAt(plot, 5, 0), 3);
        if (view == "wheel and drag") {
            const QCPRange zoomed = plot->xAxis->range();
            const QPoint from = GraphMouse::pixelAt(plot, 5, 0);
            GraphMouse::drag(plot, from, from + QPoint(60, 0));
            // Dragging 60 pixels to the right pulls smaller x into view, so the lower end must
            // fall. This shows that the drag really panned.
            QVERIFY(plot->xAxis->range().lower < zoomed.lower);
        }
    }
    // Read back from the axis because the range left by the wheel and the drag is not known
    // beforehand.
    const QCPRange shown = plot->xAxis->range();
    const Signal kept = samplesWithin(loaded, shown);
    // A view with all the samples or none would leave nothing to test.
    QVERIFY2(kept.samples.size() > 0 && kept.samples.size() < loaded.size(),
             qPrintable(QStringLiteral("the view %1 .. %2 cuts nothing")
                            .arg(shown.lower)
                            .arg(shown.upper)));
    QVERIFY(keepAction()->isEnabled());

    // Chosen from the Edit menu as the user does.
    auto *edit = window->findChild<QMenu *>(QStringLiteral("menuEdit"));
    QVERIFY(edit->actions().contains(keepAction()));
    keepAction()->trigger();

    const Signal *original = graph("originalGraph")->displayedSignal();
    // The kept samples keep their own x: a cut of 3.5 .. 9.2 still starts at 4, not at 0.
    QCOMPARE(keysOf(original), keysOf(&kept));
    QCOMPARE(valuesOf(original), valuesOf(&kept));
    QCOMPARE(original->spacing, 1.0);
    Signal magnitude;
    Signal phase;
    // The expected spectrum is computed anew from the kept samples; it is not a slice of the old
    // one.
    analyse(kept, magnitude, phase);
    QCOMPARE(valuesOf(graph("magnitudeGraph")->displayedSignal()), valuesOf(&magnitude));
    QCOMPARE(valuesOf(graph("phaseGraph")->displayedSignal()), valuesOf(&phase));
    // Nothing has been changed in the new spectrum, so the filtered signal equals the cut.
    QCOMPARE(valuesOf(graph("filteredGraph")->displayedSignal()), valuesOf(&kept));
    // The graph shows the whole kept part: nothing more to cut away.
    QVERIFY(!keepAction()->isEnabled());
    QVERIFY(window->findChild<QAction *>(QStringLiteral("actionUndo"))->isEnabled());
}

// One undo step: back to the whole original with the spectrum it had (a
// dragged point included), forward to the cut.
void TestKeepVisiblePart::undoAndRedoTheCut()
{
    openSixteen();
    DisplaySignalWidget *magnitudeGraph = graph("magnitudeGraph");
    QCustomPlot *magnitudePlot = magnitudeGraph->customPlot();
    const double before = magnitudeGraph->displayedSignal()->samples.value(2);
    GraphMouse::drag(magnitudePlot, GraphMouse::pixelAt(magnitudePlot, 2, before),
                     GraphMouse::pixelAt(magnitudePlot, 2, before + 0.8));
    // Copied out as plain vectors, because the cut and the undo change what the graphs display.
    const QVector<double> draggedMagnitude = valuesOf(magnitudeGraph->displayedSignal());
    const QVector<double> draggedFiltered = valuesOf(graph("filteredGraph")->displayedSignal());
    // Makes sure the drag changed the point; otherwise the check after the undo would prove
    // nothing.
    QVERIFY(draggedMagnitude.value(2) != before);

    originalPlot()->xAxis->setRange(1.5, 6.5);
    keepAction()->trigger();
    const QVector<double> cut = valuesOf(graph("originalGraph")->displayedSignal());
    // The range 1.5 .. 6.5 holds x = 2 to 6, which is five values from index 2.
    QCOMPARE(cut, loaded.mid(2, 5));

    QAction *undo = window->findChild<QAction *>(QStringLiteral("actionUndo"));
    QAction *redo = window->findChild<QAction *>(QStringLiteral("actionRedo"));
    undo->trigger();
    QCOMPARE(valuesOf(graph("originalGraph")->displayedSignal()), loaded);
    // Undo brings back the dragged spectrum, not one computed afresh from the loaded samples.
    QCOMPARE(valuesOf(magnitudeGraph->displayedSignal()), draggedMagnitude);
    QCOMPARE(valuesOf(graph("filteredGraph")->displayedSignal()), draggedFiltered);
    QVERIFY(redo->isEnabled());

    redo->trigger();
    QCOMPARE(valuesOf(graph("originalGraph")->displayedSignal()), cut);
    // The dragged point belongs to the spectrum before the cut and leaves no trace in the filtered
    // signal after it.
    QCOMPARE(valuesOf(graph("filteredGraph")->displayedSignal()), cut);
    QCOMPARE(magnitudeGraph->displayedSignal()->samples.size(), cut.size());
    QVERIFY(!redo->isEnabled());

    // The first undo takes back the cut, the second the drag. Nothing is left to undo then, so
    // opening the file is no step of its own.
    undo->trigger();
    undo->trigger();
    QCOMPARE(valuesOf(graph("originalGraph")->displayedSignal()), loaded);
    QCOMPARE(valuesOf(graph("filteredGraph")->displayedSignal()), loaded);
    QVERIFY(!undo->isEnabled());
}

void TestKeepVisiblePart::enabledOnlyWhenSomethingIsCutAway_data()
{
    // The action needs at least one of the sixteen samples in view, but not all. So 6.8 .. 7.3
    // enables it with x = 7 alone, while 6.2 .. 6.8 holds no sample and would leave an empty
    // signal. Copies drawn beyond x = 15 do not count as samples.
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("every sample shown") << -0.5 << 15.5 << false;
    QTest::newRow("first and last sample on the edges") << 0.0 << 15.0 << false;
    QTest::newRow("last sample left out") << -0.5 << 14.9 << true;
    QTest::newRow("one sample shown") << 6.8 << 7.3 << true;
    QTest::newRow("between two samples") << 6.2 << 6.8 << false;
    QTest::newRow("periodic copies only") << 16.5 << 30.0 << false;
}

void TestKeepVisiblePart::enabledOnlyWhenSomethingIsCutAway()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    openSixteen();
    // Just after opening, the graph shows the whole signal.
    QVERIFY(!keepAction()->isEnabled());
    originalPlot()->xAxis->setRange(lower, upper);
    // QTEST compares with the "enabled" column of the current row and leaves the test on a
    // mismatch.
    QTEST(keepAction()->isEnabled(), "enabled");
    if (!keepAction()->isEnabled())
        return;
    const Signal kept = samplesWithin(loaded, originalPlot()->xAxis->range());
    keepAction()->trigger();
    QCOMPARE(keysOf(graph("originalGraph")->displayedSignal()), keysOf(&kept));
}

void TestKeepVisiblePart::disabledWithoutASignalAndInEditMode()
{
    QVERIFY(!keepAction()->isEnabled());
    openSixteen();
    // This view alone would enable the action, as the next check shows, so the disabled state
    // further down comes from edit mode.
    originalPlot()->xAxis->setRange(2.5, 8.5);
    QVERIFY(keepAction()->isEnabled());

    window->findChild<QAction *>(QStringLiteral("actionNew"))->trigger();
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("editModePanel"))->isVisible());
    QVERIFY(!keepAction()->isEnabled());
}

QTEST_MAIN(TestKeepVisiblePart)
#include "tst_keepvisiblepart.moc"
