/*
 * Drives FileCommands directly, with a real pipeline and bare graphs but no main window of the
 * application. Tests write a text file or build a drop, hand it to the commands, and then check
 * the pipeline's signal, the recorded moments and any warning box. Input below the background
 * threshold is finished when the call returns. Longer input reports a started moment first and
 * completes only while the event loop runs, so those tests check once right after the call and
 * again with a QTRY macro.
 */
#include "displaysignalwidget.h"
#include "filecommands.h"
#include "localization.h"
#include "sampledsignal.h"
#include "signalfileloader.h"
#include "signalpipeline.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Lore;
using Moment = CommandStates::Moment;

// Lets QVector<Moment> be a column of a test data table, since Qt handles a vector of a declared
// type by itself. The macro has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(Lore::CommandStates::Moment)

namespace {

// One "x y" line per sample.
QByteArray signalText(int count)
{
    QByteArray text = "# test signal\n";
    // Seventeen significant digits let a double survive the trip through text unchanged.
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number(std::sin(0.3 * i), 'g', 17) + '\n';
    return text;
}

// The file commands of a bare window with its three graphs, recording what
// they tell the window.
struct Commands
{
    Commands()
        : original(new DisplaySignalWidget(GraphKind::Original, true, &window))
        , magnitude(new DisplaySignalWidget(GraphKind::Magnitude, false, &window))
        , phase(new DisplaySignalWidget(GraphKind::Phase, false, &window))
        , commands(&window, &pipeline, &open, {original, magnitude, phase}, localization)
    {
        // Connected in the constructor body, once moments and loaded have been initialised,
        // because the lambdas write to them.
        QObject::connect(&commands, &FileCommands::momentReached,
                         [this](Moment moment) { moments.append(moment); });
        QObject::connect(&commands, &FileCommands::signalLoaded, [this] { ++loaded; });
    }

    // Members are built in this order and destroyed in reverse. The window must exist before the
    // graphs that are given it, and the pipeline, action and localization before the commands that
    // receive them.
    QMainWindow window;
    SignalPipeline pipeline;
    QAction open{nullptr};
    Localization localization;
    DisplaySignalWidget *original;
    DisplaySignalWidget *magnitude;
    DisplaySignalWidget *phase;
    // Declared after the objects it is constructed with, so it is also destroyed before them.
    FileCommands commands;
    QVector<Moment> moments;
    int loaded = 0;
};

// Offers the data as a left-button copy drag and tells whether dragEnter took it. The event starts
// out ignored, so a true result can only come from dragEnter accepting it.
bool dragIsAccepted(Commands &commands, QMimeData &data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    commands.commands.dragEnter(&enter);
    return enter.isAccepted();
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data fills the table for
// the test of the same name, which then runs once per row.
class TestFileCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so rows that write the same file name do not meet.
    // Assigning the new folder deletes the previous one.
    void init();
    void shortFileLoadsAtOnce();
    void longFileLoadsOnTheWorker();
    void longCsvLoadsOnTheWorker();
    void failedLoadWarnsAndLoadsNothing_data();
    void failedLoadWarnsAndLoadsNothing();
    void doubtfulLinesOpenWithAWarning_data();
    void doubtfulLinesOpenWithAWarning();
    void nothingOpensWhileOpenIsUnavailable();
    void dragCarriesOneLocalFile_data();
    void dragCarriesOneLocalFile();
    void dropOpensTheFile();
    void longRevertAnalysesOnTheWorker();

private:
    QString writeFile(const QString &name, const QByteArray &content) const;

    std::unique_ptr<QTemporaryDir> folder;
};

void TestFileCommands::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

// Aborts through qFatal because QVERIFY returns without a value and cannot be used here. The file
// is closed when the function returns, so the content is on disk before the caller opens the path.
QString TestFileCommands::writeFile(const QString &name, const QByteArray &content) const
{
    const QString path = folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestFileCommands::shortFileLoadsAtOnce()
{
    Commands commands;
    commands.commands.openFile(writeFile("short.lore", signalText(16)));
    // Checked without running the event loop, which proves that the load happened inside openFile.
    QCOMPARE(commands.loaded, 1);
    QVERIFY(commands.moments.isEmpty());
    QCOMPARE(commands.pipeline.original().samples.size(), 16);
}

void TestFileCommands::longFileLoadsOnTheWorker()
{
    const QByteArray text = signalText(70000);
    // Guards the premise: if the threshold were raised above this text's size, the load would be
    // immediate and the checks below would test the wrong path.
    QVERIFY(text.size() >= SignalFileLoader::backgroundBytes);
    Commands commands;
    commands.commands.openFile(writeFile("long.lore", text));
    QCOMPARE(commands.moments, QVector<Moment>{Moment::LoadStarted});
    // The result cannot arrive before the event loop runs, which happens first in the QTRY macro
    // below.
    QCOMPARE(commands.loaded, 0);
    QTRY_COMPARE(commands.loaded, 1);
    QCOMPARE(commands.moments, QVector<Moment>({Moment::LoadStarted, Moment::LoadFinished}));
    QCOMPARE(commands.pipeline.original().samples.size(), 70000);
    QVERIFY(!commands.window.findChild<QMessageBox *>());
}

// A spreadsheet's long export goes the same way, and its layout is told.
void TestFileCommands::longCsvLoadsOnTheWorker()
{
    QByteArray text = "Time;Value\r\n";
    // The semicolon separates columns and the comma is the decimal mark, so the last row,
    // "99999;0,9", must read as 0.9. The rows add up to about 1.09 million bytes.
    for (int i = 0; i < 100000; ++i)
        text += QByteArray::number(i) + ";0," + QByteArray::number(i % 10) + "\r\n";
    QVERIFY(text.size() >= SignalFileLoader::backgroundBytes);
    Commands commands;
    QStringList notices;
    QObject::connect(&commands.commands, &FileCommands::noticeGiven,
                     [&notices](const QString &notice) { notices.append(notice); });
    commands.commands.openFile(writeFile("long.csv", text));
    QCOMPARE(commands.moments, QVector<Moment>{Moment::LoadStarted});
    QTRY_COMPARE(commands.loaded, 1);
    QCOMPARE(commands.pipeline.original().samples.size(), 100000);
    QCOMPARE(commands.pipeline.original().samples.value(99999), 0.9);
    QCOMPARE(notices, QStringList{"CSV, semicolon separated, header skipped, 2 columns"});
    QVERIFY(!commands.window.findChild<QMessageBox *>());
}

void TestFileCommands::failedLoadWarnsAndLoadsNothing_data()
{
    QTest::addColumn<int>("goodLines");
    QTest::addColumn<QVector<Moment>>("moments");
    QTest::newRow("short file") << 10 << QVector<Moment>();
    // A long load that fails must still report LoadFinished after LoadStarted. The short one
    // reports neither.
    QTest::newRow("long file") << 70000
                               << QVector<Moment>({Moment::LoadStarted, Moment::LoadFinished});
}

void TestFileCommands::failedLoadWarnsAndLoadsNothing()
{
    QFETCH(int, goodLines);
    QFETCH(QVector<Moment>, moments);
    Commands commands;
    // Only the last line is bad, its second field being no number. The good lines before it must
    // not be kept either.
    commands.commands.openFile(writeFile("bad.lore", signalText(goodLines) + "1 x\n"));
    QMessageBox *box = nullptr;
    // The macro repeats the search until the box exists, and the assignment inside it keeps the
    // box found for the checks below.
    QTRY_VERIFY((box = commands.window.findChild<QMessageBox *>()));
    QCOMPARE(box->windowTitle(), QStringLiteral("Open signal"));
    QCOMPARE(commands.moments, moments);
    QCOMPARE(commands.loaded, 0);
    QCOMPARE(commands.pipeline.mode(), SignalPipeline::Mode::NoSignal);
}

void TestFileCommands::doubtfulLinesOpenWithAWarning_data()
{
    // Shares the short and long rows. The moments column comes along, but the test does not fetch
    // it.
    failedLoadWarnsAndLoadsNothing_data();
}

// A decimal comma on the second data line and an x given twice open as they
// always did, and a warning names the lines.
void TestFileCommands::doubtfulLinesOpenWithAWarning()
{
    QFETCH(int, goodLines);
    Commands commands;
    const QString path =
        writeFile("doubtful.lore", "# comment\n-1 0,5\n" + signalText(goodLines) + "3 1\n");
    commands.commands.openFile(path);
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = commands.window.findChild<QMessageBox *>()));
    QCOMPARE(box->windowTitle(), QStringLiteral("Open signal"));
    const QStringList lines = box->text().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].contains(path), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Line 2 has text after its two numbers")),
             qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(QString("Line %1 gives an x").arg(goodLines + 4)),
             qPrintable(lines[2]));
    QCOMPARE(commands.loaded, 1);
    // The line for -1 adds one sample and the repeated x adds none, so 10 good lines give 11
    // samples.
    QCOMPARE(commands.pipeline.original().samples.size(), goodLines + 1);
    // Reading "0,5" stops at the comma, which leaves 0.
    QCOMPARE(commands.pipeline.original().samples.value(-1.0), 0.0);
}

void TestFileCommands::nothingOpensWhileOpenIsUnavailable()
{
    Commands commands;
    // The action's enabled state governs both ways in, openFile and dragging. A file this short
    // would otherwise be loaded by the time openFile returns, so checking at once is enough.
    commands.open.setEnabled(false);
    const QString path = writeFile("short.lore", signalText(16));
    commands.commands.openFile(path);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QVERIFY(!dragIsAccepted(commands, data));
    QCOMPARE(commands.loaded, 0);
    QCOMPARE(commands.pipeline.mode(), SignalPipeline::Mode::NoSignal);
}

void TestFileCommands::dragCarriesOneLocalFile_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("accepted");
    // The test does not create these files, so the answer depends on the addresses carried and not
    // on what is on disk.
    QTest::newRow("one local file") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.lore")} << true;
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.lore"),
                                              QUrl::fromLocalFile("/tmp/b.lore")}
                               << false;
    QTest::newRow("web address") << QList<QUrl>{QUrl("https://wavelore.example/a.lore")} << false;
    QTest::newRow("no address") << QList<QUrl>() << false;
}

void TestFileCommands::dragCarriesOneLocalFile()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, accepted);
    Commands commands;
    QMimeData data;
    data.setUrls(urls);
    QCOMPARE(dragIsAccepted(commands, data), accepted);
}

void TestFileCommands::dropOpensTheFile()
{
    Commands commands;
    QMimeData data;
    // Eight samples would load at once through openFile, so a count of 0 right after the drop
    // shows that the opening itself is put off.
    data.setUrls({QUrl::fromLocalFile(writeFile("dropped.lore", signalText(8)))});
    QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    commands.commands.drop(&drop);
    QVERIFY(drop.isAccepted());
    // Opened once the drop is over, when the event loop runs again.
    QCOMPARE(commands.loaded, 0);
    QTRY_COMPARE(commands.loaded, 1);
    QCOMPARE(commands.pipeline.original().samples.size(), 8);
}

void TestFileCommands::longRevertAnalysesOnTheWorker()
{
    Commands commands;
    QVector<double> xs;
    QVector<double> ys;
    // Exactly the threshold count, the smallest signal expected to be analysed in the background.
    for (int i = 0; i < SignalFileLoader::backgroundSamples; ++i) {
        xs.append(i);
        ys.append(std::sin(0.01 * i));
    }
    commands.pipeline.setOriginal(Signal(xs, ys));
    int changes = 0;
    // Connected after setOriginal, so only changes caused by the revert are counted.
    connect(&commands.pipeline, &SignalPipeline::changed, this, [&changes] { ++changes; });
    commands.commands.revertToOriginal();
    QCOMPARE(commands.moments, QVector<Moment>{Moment::AnalysisStarted});
    // The pipeline must not announce a change until the analysis is done, and then just once.
    QCOMPARE(changes, 0);
    QTRY_COMPARE(commands.moments,
                 QVector<Moment>({Moment::AnalysisStarted, Moment::AnalysisFinished}));
    QCOMPARE(changes, 1);
    QCOMPARE(commands.loaded, 0);
}

// Supplies main() for this test program. The moc include below is needed because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
