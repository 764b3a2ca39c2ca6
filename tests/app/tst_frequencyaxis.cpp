// The spectrum's frequencies in the real window, read as the index ω or as
// the physical frequency the View menu chooses: the spectrum graphs' key axis,
// the status read-out, the spiral view's header and the exported spectrum,
// and the choice remembered for each kind of signal.
#include "displaysignalwidget.h"
#include "filedialoganswer.h"
#include "mainwindow.h"
#include "sampledsignal.h"
#include "signalpipeline.h"
#include "spectrum.h"
#include "statusreadout.h"
#include "windowmouse.h"
#include "windowsettings.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Lore;

namespace {

const double pi = std::acos(-1.0);

// A signal: a sound's samples taken `rate` times a second, or a file's
// (rate 0) `spacing` apart.
struct SignalKind
{
    double rate;
    double spacing;
};
const SignalKind sound1k{1000.0, 0.0};

QVector<double> sineValues(int count, double cyclesPerSample)
{
    QVector<double> ys;
    for (int i = 0; i < count; ++i)
        ys.append(std::sin(2.0 * pi * cyclesPerSample * i) + 0.3 * std::cos(0.9 * i));
    return ys;
}

QString captionOf(const DisplaySignalWidget *graph)
{
    return graph->customPlot()->findChild<QLabel *>(QStringLiteral("xAxisLabel"))->text();
}

// 1, 2, 2.5 or 5 times a power of ten, the steps QCustomPlot reads best.
bool isRoundStep(double step)
{
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    for (double round : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (std::abs(mantissa - round) < 1e-9)
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(SignalKind)

class TestFrequencyAxis : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hoverReadsTheChosenFrequency_data();
    void hoverReadsTheChosenFrequency();
    void ticksStandAtRoundFrequencies_data();
    void ticksStandAtRoundFrequencies();
    void choiceIsRememberedForEachKind();
    void exportedSpectrumAddsThePhysicalFrequency_data();
    void exportedSpectrumAddsThePhysicalFrequency();

private:
    void makeWindow();
    void showSignal(const SignalKind &kind, const QVector<double> &ys);
    void chooseFromViewMenu(const char *actionName);
    QAction *action(const char *name) const;
    DisplaySignalWidget *graph(const char *name) const;
    QString statusText() const;
    QString spiralHeader() const;

    QObject dialogAnswers; // parent of the pending file dialog answers
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
};

void TestFrequencyAxis::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    writeFreshWindowSettings(folder->filePath(QStringLiteral("translation")));
}

void TestFrequencyAxis::cleanup()
{
    const bool answerLeft = discardFileDialogAnswers(dialogAnswers);
    window.reset();
    QFile::remove(windowConfigPath());
    folder.reset();
    QVERIFY2(!answerLeft, "a file dialog answer was left unused");
}

void TestFrequencyAxis::makeWindow()
{
    window.reset(); // the settings of the last one are written first
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// A file's signal is opened as File > Open opens it. A sound's replaces an
// opened file's (x 0, 1, ...) in the pipeline, as a sound file is handed to
// it: sampled `rate` times a second, x in seconds.
void TestFrequencyAxis::showSignal(const SignalKind &kind, const QVector<double> &ys)
{
    const QString path = folder->filePath(QStringLiteral("signal.txt"));
    const double fileSpacing = kind.rate > 0.0 ? 1.0 : kind.spacing;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 0; i < ys.size(); ++i)
        file.write(QByteArray::number(i * fileSpacing, 'g', 17) + ' '
                   + QByteArray::number(ys[i], 'g', 17) + '\n');
    file.close();
    answerFileDialog(&dialogAnswers, path);
    action("actionOpen")->trigger();
    QVERIFY(graph("originalGraph")->displayedSignal());
    if (kind.rate > 0.0) {
        QVector<double> seconds;
        for (int i = 0; i < ys.size(); ++i)
            seconds.append(i / kind.rate);
        window->findChild<SignalPipeline *>()->setOriginal(Signal(seconds, ys), kind.rate);
    }
    QCOMPARE(graph("magnitudeGraph")->displayedSignal()->samples.size(), ys.size());
}

// To View in the menu bar and the entry, as a user goes.
void TestFrequencyAxis::chooseFromViewMenu(const char *actionName)
{
    QMenuBar *menuBar = window->menuBar();
    auto *menu = window->findChild<QMenu *>(QStringLiteral("menuView"));
    const QPoint title = menuBar->actionGeometry(menu->menuAction()).center();
    WindowMouse::move(menuBar, title);
    WindowMouse::click(menuBar, title);
    QTRY_VERIFY(menu->isVisible());
    const QPoint entry = menu->actionGeometry(action(actionName)).center();
    WindowMouse::move(menu, entry);
    WindowMouse::click(menu, entry);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(action(actionName)->isChecked());
}

QAction *TestFrequencyAxis::action(const char *name) const
{
    auto *found = window->findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

DisplaySignalWidget *TestFrequencyAxis::graph(const char *name) const
{
    return window->findChild<DisplaySignalWidget *>(QLatin1String(name));
}

QString TestFrequencyAxis::statusText() const
{
    return window->findChild<QLabel *>(QStringLiteral("statusValueLabel"))->text();
}

QString TestFrequencyAxis::spiralHeader() const
{
    return window->findChild<QLabel *>(QStringLiteral("spiralHeaderLabel"))->text();
}

void TestFrequencyAxis::hoverReadsTheChosenFrequency_data()
{
    QTest::addColumn<SignalKind>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("choice"); // a View menu entry, or none
    QTest::addColumn<int>("key");        // as the centred graph shows it
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("caption");

    const SignalKind sound = sound1k;
    const SignalKind file{0.0, 0.5};
    // A 125 Hz sine sampled every millisecond, 64 samples: index 8.
    QTest::newRow("sound, Hz at start") << sound << 64 << "" << 8 << "(f, F(f)) = (125 Hz, "
                                        << "f = 125 Hz" << "f [Hz]";
    QTest::newRow("sound, negative half") << sound << 64 << "" << -8 << "(f, F(f)) = (-125 Hz, "
                                          << "f = -125 Hz" << "f [Hz]";
    QTest::newRow("sound, index chosen")
        << sound << 64 << "actionFrequencyIndex" << 8 << "(\u03c9, F(\u03c9)) = (8, "
        << "\u03c9 = 8" << "\u03c9";
    QTest::newRow("sound, Hz chosen again")
        << sound << 64 << "actionFrequencyPhysical" << 1 << "(f, F(f)) = (15.625 Hz, "
        << "f = 15.625 Hz" << "f [Hz]";
    QTest::newRow("file, index at start") << file << 16 << "" << 3 << "(\u03c9, F(\u03c9)) = (3, "
                                          << "\u03c9 = 3" << "\u03c9";
    QTest::newRow("file, physical chosen")
        << file << 16 << "actionFrequencyPhysical" << 3 << "(f, F(f)) = (0.375, "
        << "f = 0.375" << "f [1/x]";
    QTest::newRow("file, physical, negative half")
        << file << 16 << "actionFrequencyPhysical" << -4 << "(f, F(f)) = (-0.5, "
        << "f = -0.5" << "f [1/x]";
}

// The mouse over a magnitude point reads out that point's value as before,
// at its frequency in the unit chosen; the spiral view's header names it.
void TestFrequencyAxis::hoverReadsTheChosenFrequency()
{
    QFETCH(SignalKind, kind);
    QFETCH(int, count);
    QFETCH(QString, choice);
    QFETCH(int, key);
    QFETCH(QString, frequency);
    QFETCH(QString, header);
    QFETCH(QString, caption);

    makeWindow();
    showSignal(kind, sineValues(count, 0.125));
    if (!choice.isEmpty())
        chooseFromViewMenu(qPrintable(choice));
    DisplaySignalWidget *magnitude = graph("magnitudeGraph");
    QCOMPARE(captionOf(magnitude), caption);
    QCOMPARE(captionOf(graph("phaseGraph")), caption);

    const int index = (key + count) % count;
    const Signal &shown = *magnitude->displayedSignal();
    const double value = shown.samples.value(index);
    const double phase = graph("phaseGraph")->displayedSignal()->samples.value(index);
    QCustomPlot *plot = magnitude->customPlot();
    WindowMouse::move(plot, QPoint(qRound(plot->xAxis->coordToPixel(key)),
                                   qRound(plot->yAxis->coordToPixel(value))));

    // The value part as the index read-out writes it: the same point.
    const QString indexReadout = spectrumReadout(key, value, phase);
    const QString valuePart = indexReadout.mid(indexReadout.lastIndexOf(QStringLiteral(", ")) + 2);
    QCOMPARE(statusText(), frequency + valuePart);
    QCOMPARE(spiralHeader(), header);

    // The mouse leaves the graph (Qt 6's offscreen platform sends no Leave
    // for a move alone).
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(magnitude, &leave);
    QCOMPARE(statusText(), QString());
    QCOMPARE(spiralHeader(), QString());
}

void TestFrequencyAxis::ticksStandAtRoundFrequencies_data()
{
    QTest::addColumn<SignalKind>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("physical");
    QTest::addColumn<double>("perIndex"); // frequency of one step of the index

    QTest::newRow("1000 samples at 1 kHz") << sound1k << 1000 << true << 1.0;
    QTest::newRow("64 samples at 1 kHz") << sound1k << 64 << true << 15.625;
    QTest::newRow("100 samples at 44.1 kHz") << SignalKind{44100.0, 0.0} << 100 << true << 441.0;
    QTest::newRow("16 samples 0.5 apart") << SignalKind{0.0, 0.5} << 16 << true << 0.125;
    QTest::newRow("10 samples 0.3 apart") << SignalKind{0.0, 0.3} << 10 << true << 1.0 / 3.0;
    QTest::newRow("64 samples at 1 kHz, index") << sound1k << 64 << false << 1.0;
}

// Each tick of the spectrum's key axis stands where the frequency is a
// multiple of a round step, and its label reads that frequency.
void TestFrequencyAxis::ticksStandAtRoundFrequencies()
{
    QFETCH(SignalKind, kind);
    QFETCH(int, count);
    QFETCH(bool, physical);
    QFETCH(double, perIndex);

    makeWindow();
    showSignal(kind, sineValues(count, 0.125));
    const bool physicalAtStart = kind.rate > 0.0;
    if (physical != physicalAtStart)
        chooseFromViewMenu(physical ? "actionFrequencyPhysical" : "actionFrequencyIndex");
    for (const char *name : {"magnitudeGraph", "phaseGraph"}) {
        QCPAxis *axis = graph(name)->customPlot()->xAxis;
        graph(name)->customPlot()->replot();
        const QVector<double> ticks = axis->tickVector();
        const QVector<QString> labels = axis->tickVectorLabels();
        QVERIFY2(ticks.size() >= 3, name);
        const double step = labels[1].toDouble() - labels[0].toDouble();
        QVERIFY2(isRoundStep(step), qPrintable(QString::number(step, 'g', 17)));
        for (int i = 0; i < ticks.size(); ++i) {
            bool isNumber = false;
            const double shown = labels[i].toDouble(&isNumber);
            QVERIFY2(isNumber, qPrintable(labels[i]));
            QVERIFY2(std::abs(shown - ticks[i] * perIndex) < 1e-9 * step,
                     qPrintable(labels[i] + " at " + QString::number(ticks[i], 'g', 17)));
            const double steps = shown / step;
            QVERIFY2(std::abs(steps - std::round(steps)) < 1e-9, qPrintable(labels[i]));
        }
    }
}

// The choice holds for signals of one kind: sounds start in Hz, other signals
// with the index; each keeps what was last chosen for it, in the settings.
void TestFrequencyAxis::choiceIsRememberedForEachKind()
{
    const SignalKind sound{8000.0, 0.0};
    const SignalKind file{0.0, 0.25};
    const QVector<double> ys = sineValues(16, 0.25);

    makeWindow();
    QVERIFY(action("actionFrequencyIndex")->isChecked()); // no signal yet: not a sound
    showSignal(sound, ys);
    QVERIFY(action("actionFrequencyPhysical")->isChecked());
    chooseFromViewMenu("actionFrequencyIndex");
    QCOMPARE(captionOf(graph("magnitudeGraph")), QStringLiteral("\u03c9"));
    showSignal(file, ys);
    QVERIFY(action("actionFrequencyIndex")->isChecked());
    chooseFromViewMenu("actionFrequencyPhysical");
    QCOMPARE(captionOf(graph("magnitudeGraph")), QStringLiteral("f [1/x]"));
    showSignal(sound, ys);
    QVERIFY(action("actionFrequencyIndex")->isChecked());

    makeWindow(); // the next start
    showSignal(file, ys);
    QVERIFY(action("actionFrequencyPhysical")->isChecked());
    QCOMPARE(captionOf(graph("magnitudeGraph")), QStringLiteral("f [1/x]"));
    showSignal(sound, ys);
    QVERIFY(action("actionFrequencyIndex")->isChecked());
    QCOMPARE(captionOf(graph("magnitudeGraph")), QStringLiteral("\u03c9"));
    QSettings settings(windowConfigPath(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("frequencyAxisSampledInTime")).toString(),
             QStringLiteral("index"));
    QCOMPARE(settings.value(QStringLiteral("frequencyAxisOtherSignals")).toString(),
             QStringLiteral("physical"));
}

void TestFrequencyAxis::exportedSpectrumAddsThePhysicalFrequency_data()
{
    QTest::addColumn<SignalKind>("kind");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QByteArray>("heading");
    QTest::addColumn<QVector<double>>("frequencies");

    const SignalKind sound{8000.0, 0.0};
    const SignalKind file{0.0, 0.5};
    QTest::newRow("sound in Hz") << sound << "" << QByteArray(",physical frequency (Hz)")
                                 << QVector<double>{0, 1000, 2000, 3000, 4000, -3000, -2000,
                                                    -1000};
    QTest::newRow("sound by index") << sound << "actionFrequencyIndex" << QByteArray()
                                    << QVector<double>{};
    QTest::newRow("file by index") << file << "" << QByteArray() << QVector<double>{};
    QTest::newRow("file, cycles per unit of x")
        << file << "actionFrequencyPhysical" << QByteArray(",physical frequency (1/x)")
        << QVector<double>{0, 0.25, 0.5, 0.75, 1, -0.75, -0.5, -0.25};
}

// File > Export spectrum: the columns as ever, and the physical frequency
// last while the spectrum reads it.
void TestFrequencyAxis::exportedSpectrumAddsThePhysicalFrequency()
{
    QFETCH(SignalKind, kind);
    QFETCH(QString, choice);
    QFETCH(QByteArray, heading);
    QFETCH(QVector<double>, frequencies);

    makeWindow();
    showSignal(kind, sineValues(8, 0.25));
    if (!choice.isEmpty())
        chooseFromViewMenu(qPrintable(choice));
    const QString path = folder->filePath(QStringLiteral("spectrum.csv"));
    answerFileDialog(&dialogAnswers, path);
    action("actionExportSpectrum")->trigger();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.takeLast(), QByteArray()); // every line ends in "\n"
    QCOMPARE(lines.takeFirst(), "k,frequency,magnitude,phase,real,imaginary" + heading);
    QCOMPARE(lines.size(), 8);
    QVector<double> written;
    for (int k = 0; k < lines.size(); ++k) {
        const QList<QByteArray> fields = lines[k].split(',');
        QCOMPARE(fields.size(), frequencies.isEmpty() ? 6 : 7);
        QCOMPARE(fields[0].toInt(), k);
        QCOMPARE(fields[1].toInt(), signedFrequency(k, 8));
        if (fields.size() == 7)
            written.append(fields[6].toDouble());
    }
    QCOMPARE(written, frequencies);
}

QTEST_MAIN(TestFrequencyAxis)
#include "tst_frequencyaxis.moc"
