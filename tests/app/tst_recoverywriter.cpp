#include "recoverystore.h"
#include "recoverywriter.h"
#include "threadgate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using namespace Lore;

namespace {

// Work whose original holds `first`, `first + 1`, ... so that copies tell
// apart which keep they came from.
RecoveredWork workStartingAt(double first)
{
    RecoveredWork work;
    work.document.original = Signal({0, 1, 2, 3}, {first, first + 1, first + 2, first + 3});
    work.document.magnitude = Signal({0, 1}, {first, 0.5});
    work.document.phase = Signal({0, 1}, {0.0, 0.25});
    work.sourcePath = QStringLiteral("/tmp/work %1.lore").arg(first);
    work.keptAt = QDateTime(QDate(2026, 12, 18), QTime(10, 30), Qt::UTC);
    return work;
}

// The first sample of the copy at `path`; NaN when there is no readable copy.
double firstSampleIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nan("");
    const std::optional<RecoveredWork> work = readRecoveryFileContent(file.readAll());
    return work && !work->document.original.samples.isEmpty()
        ? work->document.original.samples.first()
        : std::nan("");
}

// Every file of the folder but the store's lock: copies and the temporary
// files they are written through.
QStringList filesBesideTheLock(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString &name) { return name.endsWith(".lock"); }),
                files.end());
    return files;
}

} // namespace

class TestRecoveryWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keepReturnsBeforeTheWrite();
    void discardLeavesNoCopy_data();
    void discardLeavesNoCopy();
    void newestKeepIsWritten_data();
    void newestKeepIsWritten();

private:
    void keepFirst(RecoveryWriter &writer, bool writeInFlight);

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ThreadGate> gate;
};

void TestRecoveryWriter::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    gate = std::make_unique<ThreadGate>();
    RecoveryWriter::setWorkerHook([this] { gate->pass(); });
}

void TestRecoveryWriter::cleanup()
{
    RecoveryWriter::setWorkerHook({});
    gate.reset();
    folder.reset();
}

// Keeps the work starting at 1; with `writeInFlight` the worker is held in
// its write when this returns, otherwise it goes on by itself.
void TestRecoveryWriter::keepFirst(RecoveryWriter &writer, bool writeInFlight)
{
    if (!writeInFlight)
        gate->open();
    writer.keep(workStartingAt(1));
    if (writeInFlight)
        QTRY_VERIFY(gate->isHeld());
}

// The caller goes on while the worker is held before the write: nothing is
// on disk yet. Once the gate opens the copy is there, whole.
void TestRecoveryWriter::keepReturnsBeforeTheWrite()
{
    RecoveryStore store(folder->path());
    RecoveryWriter writer(store);
    writer.keep(workStartingAt(7));
    QTRY_VERIFY(gate->isHeld());
    QVERIFY(!QFile::exists(store.copyPath()));

    gate->open();
    writer.waitForDone();
    QCOMPARE(firstSampleIn(store.copyPath()), 7.0);
    QCOMPARE(filesBesideTheLock(folder->path()),
             QStringList{QFileInfo(store.copyPath()).fileName()});
}

void TestRecoveryWriter::discardLeavesNoCopy_data()
{
    QTest::addColumn<bool>("writeInFlight");
    QTest::addColumn<bool>("keepWaiting");
    QTest::newRow("discard at once after a keep") << false << false;
    QTest::newRow("discard while the keep is written") << true << false;
    QTest::newRow("discard after a keep that waits") << true << true;
}

// However far the keeps before it have come, a discard leaves no copy and
// no temporary file behind once the worker is done.
void TestRecoveryWriter::discardLeavesNoCopy()
{
    QFETCH(bool, writeInFlight);
    QFETCH(bool, keepWaiting);
    RecoveryStore store(folder->path());
    RecoveryWriter writer(store);
    keepFirst(writer, writeInFlight);
    if (QTest::currentTestFailed())
        return;
    if (keepWaiting)
        writer.keep(workStartingAt(2));
    writer.discard();

    gate->open();
    writer.waitForDone();
    QVERIFY(!QFile::exists(store.copyPath()));
    QCOMPARE(filesBesideTheLock(folder->path()), QStringList());
}

void TestRecoveryWriter::newestKeepIsWritten_data()
{
    QTest::addColumn<bool>("writeInFlight");
    QTest::addColumn<int>("expectedWrites");
    QTest::newRow("keeps in quick succession") << false << 0;
    // The first write goes on; of the two that wait only the second is written.
    QTest::newRow("keeps while one is written") << true << 2;
}

// Of keeps that come one after the other, the last one's work is the copy.
void TestRecoveryWriter::newestKeepIsWritten()
{
    QFETCH(bool, writeInFlight);
    QFETCH(int, expectedWrites);
    RecoveryStore store(folder->path());
    RecoveryWriter writer(store);
    keepFirst(writer, writeInFlight);
    if (QTest::currentTestFailed())
        return;
    writer.keep(workStartingAt(2));
    writer.keep(workStartingAt(3));

    gate->open();
    writer.waitForDone();
    QCOMPARE(firstSampleIn(store.copyPath()), 3.0);
    if (expectedWrites > 0)
        QCOMPARE(gate->passes.load(), expectedWrites);
}

QTEST_GUILESS_MAIN(TestRecoveryWriter)
#include "tst_recoverywriter.moc"
