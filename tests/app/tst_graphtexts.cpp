// The graphs' axis captions and the spiral view's captions in the real
// window, with the language files the program ships: each follows the chosen
// language, and no caption touches a tick label in any language.
#include "displaysignalwidget.h"
#include "fourierspiralwidget.h"
#include "mainwindow.h"
#include "ticklabelboxes.h"
#include "windowsettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Lore;

namespace {

// The macro has to expand to a string literal, since QStringLiteral builds its data at compile
// time. The tests only read from this folder; what they write goes to the copies made in init().
const QString shippedLanguages = QStringLiteral(LORE_TRANSLATION_DIR);

// Object names of the graphs the overlap test walks through. Each must match a DisplaySignalWidget
// in the window, because the loop uses what graph() returns without a null check.
const QStringList graphNames{"magnitudeGraph", "phaseGraph", "originalGraph", "filteredGraph",
                             "editModeGraph"};

// Looks the label up by object name among the plot's children, "xAxisLabel" or "yAxisLabel" in
// these tests. The label must exist, as the result is dereferenced at once.
QString captionOf(const DisplaySignalWidget *graph, const char *name)
{
    return graph->customPlot()->findChild<QLabel *>(QLatin1String(name))->text();
}

} // namespace

// The window is null until a test calls makeWindow(), so that call comes before chooseLanguage(),
// openSignal(), graph() and spiral(). A test that needs a language file of its own writes it
// before makeWindow().
class TestGraphTexts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void spiralCaptionsFollowTheLanguage();
    void graphCaptionsFollowTheLanguage();
    void captionsKeepClearOfTickLabels_data();
    void captionsKeepClearOfTickLabels();
    void frequencyTextsFollowTheLanguage_data();
    void frequencyTextsFollowTheLanguage();

private:
    void makeWindow();
    void chooseLanguage(const QString &name);
    void openSignal(const QVector<double> &ys);
    DisplaySignalWidget *graph(const QString &name) const;
    FourierSpiralWidget *spiral() const;

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
};

// Each test starts from fresh settings whose language folder holds copies of
// the shipped files.
void TestGraphTexts::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    // This path goes into the settings and is also the target of the copies below. The folder has
    // to exist by then, as QFile::copy creates no directories.
    const QString languages = folder->filePath(QStringLiteral("translation"));
    writeFreshWindowSettings(languages);
    const QDir shipped(shippedLanguages);
    const QStringList files = shipped.entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString &file : files)
        QVERIFY(QFile::copy(shipped.filePath(file), languages + QLatin1Char('/') + file));
}

void TestGraphTexts::cleanup()
{
    // The window goes first because it writes its settings when it is destroyed; with the file
    // removed earlier, a new one could be left for the next test. The folder goes last, as the
    // window's settings point into it.
    window.reset();
    QFile::remove(windowConfigPath());
    folder.reset();
}

void TestGraphTexts::makeWindow()
{
    window = std::make_unique<MainWindow>();
    window->show();
    // Only a warning: the test goes on with a window that was not exposed in time.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("window not exposed");
}

// Finds the entry by its exact text, which is the language's own name ("Deutsch", not "German"),
// and triggers it without opening the menu.
void TestGraphTexts::chooseLanguage(const QString &name)
{
    for (QAction *entry : window->findChild<QMenu *>(QStringLiteral("menuLanguage"))->actions()) {
        if (entry->text() == name) {
            entry->trigger();
            // Without this return a successful choice would run on into the QFAIL below.
            return;
        }
    }
    // QFAIL leaves only this helper. The test is marked as failed, but the caller still runs its
    // next lines.
    QFAIL(qPrintable("no Language menu entry " + name));
}

// One "x y" line per sample, opened as File > Open opens it.
void TestGraphTexts::openSignal(const QVector<double> &ys)
{
    const QString path = folder->filePath(QStringLiteral("signal.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The index serves as x, so the samples lie 1 apart. Seventeen significant digits bring each
    // double back unchanged when the text is read.
    for (int i = 0; i < ys.size(); ++i)
        file.write(QByteArray::number(i) + ' ' + QByteArray::number(ys[i], 'g', 17) + '\n');
    // Closing flushes the buffered text; the window reads the file by its path right after.
    file.close();
    window->openFile(path);
    QVERIFY(graph(QStringLiteral("originalGraph"))->displayedSignal());
}

DisplaySignalWidget *TestGraphTexts::graph(const QString &name) const
{
    return window->findChild<DisplaySignalWidget *>(name);
}

FourierSpiralWidget *TestGraphTexts::spiral() const
{
    return window->findChild<FourierSpiralWidget *>(QStringLiteral("spiralWidget"));
}

// The fresh settings start the window with the English captions. Going back to English at the end
// shows that a switch also replaces captions set by an earlier one.
void TestGraphTexts::spiralCaptionsFollowTheLanguage()
{
    makeWindow();
    QCOMPARE(spiral()->realAxisCaption(), QStringLiteral("Real"));
    QCOMPARE(spiral()->imaginaryAxisCaption(), QStringLiteral("Imag"));
    QCOMPARE(spiral()->timeAxisCaption(), QStringLiteral("T"));

    chooseLanguage(QStringLiteral("Deutsch"));
    QCOMPARE(spiral()->realAxisCaption(), QStringLiteral("Re"));
    QCOMPARE(spiral()->imaginaryAxisCaption(), QStringLiteral("Im"));
    QCOMPARE(spiral()->timeAxisCaption(), QStringLiteral("t"));

    chooseLanguage(QStringLiteral("Čeština"));
    QCOMPARE(spiral()->realAxisCaption(), QStringLiteral("Reálná"));

    chooseLanguage(QStringLiteral("English"));
    QCOMPARE(spiral()->realAxisCaption(), QStringLiteral("Real"));
    QCOMPARE(spiral()->timeAxisCaption(), QStringLiteral("T"));
}

// The captions of each graph come from its group of the language file; a
// file without them gives the built-in ones.
void TestGraphTexts::graphCaptionsFollowTheLanguage()
{
    // Written before the window is made, so the file is in the language folder whenever the window
    // reads it.
    QFile file(folder->filePath(QStringLiteral("translation/testish.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Covers three ways a caption can be absent: phaseGraph has no xCaption, originalGraph has an
    // empty yCaption, and magnitudeGraph has no group at all. The XML declaration follows the
    // opening parenthesis directly, since nothing may stand before it in a document.
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<WaveloreLocalization languageName="Testish" countryCode="TT">
  <window name="MainWindow">
    <UIElement name="phaseGraph">
      <UIElement name="yCaption"><text>T-phase</text></UIElement>
    </UIElement>
    <UIElement name="originalGraph">
      <UIElement name="xCaption"><text>T-time</text></UIElement>
      <UIElement name="yCaption"><text></text></UIElement>
    </UIElement>
  </window>
</WaveloreLocalization>
)");
    file.close();

    makeWindow();
    QCOMPARE(captionOf(graph("phaseGraph"), "yAxisLabel"), QStringLiteral("arg F(ω) [rad]"));
    QCOMPARE(captionOf(graph("magnitudeGraph"), "yAxisLabel"), QStringLiteral("|F(ω)|"));
    // The menu shows the languageName attribute, not the name of the file.
    chooseLanguage(QStringLiteral("Testish"));
    QCOMPARE(captionOf(graph("phaseGraph"), "yAxisLabel"), QStringLiteral("T-phase"));
    QCOMPARE(captionOf(graph("phaseGraph"), "xAxisLabel"), QStringLiteral("ω"));
    QCOMPARE(captionOf(graph("originalGraph"), "xAxisLabel"), QStringLiteral("T-time"));
    // An empty text counts as a missing one, so the built-in caption stays instead of a blank
    // axis.
    QCOMPARE(captionOf(graph("originalGraph"), "yAxisLabel"), QStringLiteral("f(x)"));
    QCOMPARE(captionOf(graph("magnitudeGraph"), "yAxisLabel"), QStringLiteral("|F(ω)|"));
    // No spiral view group: the built-in captions.
    QCOMPARE(spiral()->realAxisCaption(), QStringLiteral("Real"));
    QCOMPARE(spiral()->imaginaryAxisCaption(), QStringLiteral("Imag"));
    QCOMPARE(spiral()->timeAxisCaption(), QStringLiteral("T"));

    chooseLanguage(QStringLiteral("Deutsch"));
    // T-phase and T-time must not outlive the switch to another language.
    QCOMPARE(captionOf(graph("phaseGraph"), "yAxisLabel"), QStringLiteral("arg F(ω) [rad]"));
    QCOMPARE(captionOf(graph("originalGraph"), "xAxisLabel"), QStringLiteral("x"));
}

void TestGraphTexts::frequencyTextsFollowTheLanguage_data()
{
    // The row's language is also the text chooseLanguage() looks for. The plain literals are
    // turned into QString as UTF-8, so the accented texts need this source kept in UTF-8.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("indexEntry");
    QTest::addColumn<QString>("physicalEntry");
    QTest::newRow("English") << "English" << "Frequency as index ω"
                             << "Physical frequency (Hz or cycles per unit of x)";
    QTest::newRow("Deutsch") << "Deutsch" << "Frequenz als Index ω"
                             << "Physikalische Frequenz (Hz oder Perioden je Einheit von x)";
    QTest::newRow("Français") << "Français" << "Fréquence en indice ω"
                              << "Fréquence physique (Hz ou cycles par unité de x)";
    QTest::newRow("Español") << "Español" << "Frecuencia como índice ω"
                             << "Frecuencia física (Hz o ciclos por unidad de x)";
    QTest::newRow("Čeština") << "Čeština" << "Frekvence jako index ω"
                             << "Fyzikální frekvence (Hz nebo cykly na jednotku x)";
}

// The View menu's two readings of the spectrum's frequencies, and the key
// caption of the physical one, in each shipped language.
void TestGraphTexts::frequencyTextsFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, indexEntry);
    QFETCH(QString, physicalEntry);

    makeWindow();
    // A signal from a text file is not a sound, so its spectrum starts with the index and the
    // caption reads ω until the physical entry is triggered.
    openSignal({1.0, -0.5, 0.25, 0.75, -1.0, 0.5, 0.0, 0.9});
    chooseLanguage(language);
    QAction *index = window->findChild<QAction *>(QStringLiteral("actionFrequencyIndex"));
    QAction *physical = window->findChild<QAction *>(QStringLiteral("actionFrequencyPhysical"));
    QCOMPARE(index->text(), indexEntry);
    QCOMPARE(physical->text(), physicalEntry);
    QCOMPARE(captionOf(graph("magnitudeGraph"), "xAxisLabel"), QStringLiteral("ω"));
    physical->trigger();
    // The file gives x no unit, so the caption reads 1/x and not Hz, the same in each language.
    QCOMPARE(captionOf(graph("magnitudeGraph"), "xAxisLabel"), QStringLiteral("f [1/x]"));
    QCOMPARE(captionOf(graph("phaseGraph"), "xAxisLabel"), QStringLiteral("f [1/x]"));
}

void TestGraphTexts::captionsKeepClearOfTickLabels_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QVector<double>>("ys");

    // Four signals for each of the five languages make 20 rows. An empty vector means that no file
    // is opened; the tiny and large values ask the value axis for labels of unusual size.
    const QVector<QPair<QVector<double>, const char *>> signalValues{
        {{}, "no signal"},
        {{1.0, -0.5, 0.25, 0.75, -1.0, 0.5, 0.0, 0.9}, "ordinary"},
        {{2e-5, -1e-5, 0.5e-5, 0, -2e-5, 1e-5, 1.5e-5, -0.5e-5}, "tiny"},
        {{1234567, -80000, 5, 900000, -1234567, 3, 0, 42}, "large"}};
    for (const char *language : {"English", "Deutsch", "Français", "Español", "Čeština"}) {
        for (const auto &[ys, signalName] : signalValues)
            QTest::addRow("%s, %s", language, signalName) << QString::fromUtf8(language) << ys;
    }
}

// Every graph, the edit canvas after File > New included.
void TestGraphTexts::captionsKeepClearOfTickLabels()
{
    QFETCH(QString, language);
    QFETCH(QVector<double>, ys);

    makeWindow();
    chooseLanguage(language);
    // Without a signal the axes are checked as they stand after the start.
    if (!ys.isEmpty())
        openSignal(ys);
    window->findChild<QAction *>(QStringLiteral("actionNew"))->trigger();
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("editModePanel"))->isVisible());

    for (const QString &name : graphNames) {
        QCustomPlot *plot = graph(name)->customPlot();
        // Lays the tick labels out for the current range and language before they are measured,
        // rather than relying on an earlier drawing.
        plot->replot();
        const QStringList touching = TickLabelBoxes::captionsOnTickLabels(plot);
        QVERIFY2(touching.isEmpty(), qPrintable(name + ": " + touching.join("; ")));
        // A caption moved clear of the tick labels could still be cut off at the plot's border, so
        // its whole rectangle must lie inside. geometry() is relative to the parent, which makes
        // this right for labels placed directly on the plot.
        for (const QLabel *caption : plot->findChildren<QLabel *>()) {
            QVERIFY2(plot->rect().contains(caption->geometry()),
                     qPrintable(name + ": " + caption->text()));
        }
    }
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestGraphTexts)
#include "tst_graphtexts.moc"
