/*
 * Holds the byte form of a piece of kept work to three promises: it reads back bit for bit,
 * damaged or impossible content is refused, and its layout stays fixed. The tests get their input
 * from small builders, which analyse a signal into its spectrum and attach a path and a time. The
 * bytes then come either from the code under test or from a second encoder written out here, so a
 * change made alike in the writer and the reader still shows. Signals are compared by their bits,
 * not by value.
 */
#include "recoveredwork.h"
#include "spectrum.h"
#include "spectrumdrag.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Lore;
using LoreTest::valuesOf;

namespace {

// Bits rather than ==, so that -0.0 and 0.0 count as different and a NaN equals itself. The sizes
// go first, which keeps memcmp within the shorter vector.
bool sameBits(const QVector<double> &a, const QVector<double> &b)
{
    return a.size() == b.size()
        && std::memcmp(a.constData(), b.constData(), sizeof(double) * std::size_t(a.size())) == 0;
}

// Leaves out the plot vector `values`, which readsBackBitForBit compares separately.
bool sameSignal(const Signal &a, const Signal &b)
{
    const auto bitsOf = [](double x) { return QByteArray(reinterpret_cast<const char *>(&x), 8); };
    return sameBits(a.samples.keyVector(), b.samples.keyVector())
        && sameBits(a.samples.valueVector(), b.samples.valueVector())
        && bitsOf(a.spacing) == bitsOf(b.spacing) && bitsOf(a.minValue) == bitsOf(b.minValue)
        && bitsOf(a.maxValue) == bitsOf(b.maxValue);
}

// A signal with values that print badly in decimal, a negative zero and a
// subnormal, analysed and then changed as a drag would.
RecoveredWork someWork()
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    RecoveredWork work;
    work.document.original = Signal({-0.5, 0.0, 0.5, 1.0, 1.5, 2.0},
                                    {0.1, 1.0 / 3.0, -0.0, tiny, 7e300, -2.5});
    analyse(work.document.original, work.document.magnitude, work.document.phase);
    // Changed after the analysis, so the magnitude no longer follows from the original: a reader
    // that analysed the original again instead of reading the stored spectrum would be caught.
    LoreTest::setMirrored(work.document.magnitude, 1, 0.30000000000000004, false);
    work.sourcePath = QStringLiteral("/home/student/Übung 3/säge.lore");
    // The 250 ms show whether the time survives to the millisecond, the unit the format stores.
    work.keptAt = QDateTime(QDate(2026, 12, 18), QTime(9, 30, 15, 250), Qt::UTC);
    return work;
}

// A file whose checksum matches but whose body is `body`.
QByteArray withChecksum(const QByteArray &body)
{
    // The digest is the last 32 bytes and covers everything before them.
    return body + QCryptographicHash::hash(body, QCryptographicHash::Sha256);
}

// Work of `count` samples, analysed.
RecoveredWork longWork(int count)
{
    QVector<double> xs(count);
    QVector<double> ys(count);
    for (int i = 0; i < count; ++i) {
        xs[i] = 0.25 * i;
        // The divisor starts at 3, so it is never zero. With a count of 0 the loop is skipped and
        // the signal stays empty.
        ys[i] = std::sin(0.01 * i) + 1.0 / (i + 3);
    }
    RecoveredWork work;
    work.document.original = Signal(xs, ys);
    analyse(work.document.original, work.document.magnitude, work.document.phase);
    work.sourcePath = QStringLiteral("/tmp/long.lore");
    work.keptAt = QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);
    return work;
}

// The file format spelled out, value by value: the header, each signal's
// count, spacing, extremes, keys and values, all little-endian, and the
// SHA-256 of all that.
QByteArray formatOf(const RecoveredWork &work)
{
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    // A fixed stream version and byte order keep the encoding of strings and doubles the same
    // whatever Qt or machine runs the test.
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint32(0x574c5257) << quint32(1) << work.keptAt.toMSecsSinceEpoch()
           << work.sourcePath;
    for (const Signal *signal :
         {&work.document.original, &work.document.magnitude, &work.document.phase}) {
        // The count takes 8 bytes and the three doubles 24, then each sample adds 16: a signal of
        // 6 samples fills 32 + 96 = 128 bytes.
        stream << qint64(signal->samples.size()) << signal->spacing << signal->minValue
               << signal->maxValue;
        // All keys come before the first value; they are not written in pairs.
        for (double key : signal->samples.keyVector())
            stream << key;
        for (double value : signal->samples.valueVector())
            stream << value;
    }
    return withChecksum(body);
}

} // namespace

class TestRecoveredWork : public QObject
{
    Q_OBJECT

private slots:
    void readsBackBitForBit();
    void emptyDrawingReadsBack();
    // Qt Test runs the `_data` slot first, then the slot of the same name once for each row.
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void checksummedNonsenseIsRefused();
    void writtenFileIsTheFormat_data();
    void writtenFileIsTheFormat();
    void refusedBytesFailTheWrite();
};

void TestRecoveredWork::readsBackBitForBit()
{
    const RecoveredWork work = someWork();
    const std::optional<RecoveredWork> read = readRecoveryFileContent(recoveryFileContent(work));
    QVERIFY(read);
    QVERIFY(sameSignal(read->document.original, work.document.original));
    QVERIFY(sameSignal(read->document.magnitude, work.document.magnitude));
    QVERIFY(sameSignal(read->document.phase, work.document.phase));
    QCOMPARE(read->sourcePath, work.sourcePath);
    QCOMPARE(read->keptAt, work.keptAt);
    // The plot vectors are ready, as the graphs take them.
    QVERIFY(sameBits(read->document.magnitude.values, valuesOf(work.document.magnitude)));
}

void TestRecoveredWork::emptyDrawingReadsBack()
{
    RecoveredWork work;
    work.keptAt = QDateTime::currentDateTimeUtc();
    const std::optional<RecoveredWork> read = readRecoveryFileContent(recoveryFileContent(work));
    QVERIFY(read);
    QVERIFY(read->document.original.samples.isEmpty());
    QVERIFY(read->sourcePath.isEmpty());
}

void TestRecoveredWork::damagedFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray whole = recoveryFileContent(someWork());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("checksum only") << whole.right(32);
    // Ten bytes end inside the time: two 4-byte numbers, then 2 of its 8 bytes.
    QTest::newRow("cut in the header") << whole.left(10);
    QTest::newRow("cut in the samples") << whole.left(whole.size() / 2);
    QTest::newRow("last byte missing") << whole.left(whole.size() - 1);
    QTest::newRow("a byte more") << whole + 'x';
    QByteArray flipped = whole;
    // The length stays right here, so checking sizes alone would miss it.
    flipped[flipped.size() / 3] = char(flipped[flipped.size() / 3] ^ 0x10);
    QTest::newRow("one bit changed") << flipped;
    QTest::newRow("a signal file") << QByteArray("0 1\n1 2\n2 3\n");
}

void TestRecoveredWork::damagedFilesAreRefused()
{
    QFETCH(QByteArray, content);
    QVERIFY(!readRecoveryFileContent(content));
}

// Bodies that pass the checksum but cannot be a signal of the program's:
// nothing is built from them, and nothing is allocated for a count that the
// file cannot hold.
void TestRecoveredWork::checksummedNonsenseIsRefused()
{
    // `count` is passed apart from `keys`, so that a body can claim more samples than it holds.
    const auto body = [](qint64 count, QVector<double> keys, quint32 magic = 0x574c5257) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_15);
        stream.setByteOrder(QDataStream::LittleEndian);
        stream << magic << quint32(1) << qint64(0) << QString();
        stream << count << 1.0 << 0.0 << 1.0;
        for (double key : keys)
            stream << key;
        for (int i = 0; i < keys.size(); ++i)
            stream << 0.5;
        // The magnitude and the phase, both without samples.
        for (int empty = 0; empty < 2; ++empty)
            stream << qint64(0) << 1.0 << 0.0 << 1.0;
        return bytes;
    };
    // The unaltered body must be accepted; otherwise the refusals below could come from a slip in
    // the builder.
    QVERIFY(readRecoveryFileContent(withChecksum(body(2, {0.0, 1.0}))));
    QVERIFY(!readRecoveryFileContent(withChecksum(body(2, {0.0, 1.0}, 0x12345678))));
    QVERIFY(!readRecoveryFileContent(withChecksum(body(2, {1.0, 0.0}))));
    QVERIFY(!readRecoveryFileContent(withChecksum(body(2, {1.0, 1.0}))));
    // NaN compares false with everything, so a test for `key <= previous` would let it through.
    QVERIFY(!readRecoveryFileContent(withChecksum(body(2, {0.0, std::nan("")}))));
    QVERIFY(!readRecoveryFileContent(withChecksum(body(-1, {}))));
    // 2^40 samples of 16 bytes would need 16 TiB, while the body holds two.
    QVERIFY(!readRecoveryFileContent(withChecksum(body(qint64(1) << 40, {0.0, 1.0}))));
}

void TestRecoveredWork::writtenFileIsTheFormat_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("6 samples") << 6;
    QTest::newRow("no samples") << 0;
    // More samples than the writer converts at a time.
    QTest::newRow("200003 samples") << 200003;
}

// Written into a file as it is made, or into memory, the bytes are those of
// the format, and they read back.
void TestRecoveredWork::writtenFileIsTheFormat()
{
    QFETCH(int, count);
    // Six samples select the awkward values of someWork; the other counts take the generated
    // signal.
    const RecoveredWork work = count == 6 ? someWork() : longWork(count);
    const QByteArray expected = formatOf(work);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("own.recovery"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(writeRecoveryFile(file, work));
    // Closing flushes what QFile still buffers, so the reading below sees the whole file.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();

    // Sizes first, since a failure here prints both numbers; at 200003 samples the content is over
    // 9 MB.
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected);
    QVERIFY(recoveryFileContent(work) == expected);
    const std::optional<RecoveredWork> read = readRecoveryFileContent(written);
    QVERIFY(read);
    QVERIFY(sameSignal(read->document.magnitude, work.document.magnitude));
}

// A device that takes no more bytes (a full disk) fails the write.
void TestRecoveredWork::refusedBytesFailTheWrite()
{
    QFile full(QStringLiteral("/dev/full"));
    // Opening /dev/full succeeds on Linux and each write to it fails. Unbuffered matters: a
    // buffered QFile could take these few hundred bytes into memory and report the failure only at
    // a later flush.
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("no /dev/full here");
    QVERIFY(!writeRecoveryFile(full, someWork()));
}

QTEST_GUILESS_MAIN(TestRecoveredWork)
#include "tst_recoveredwork.moc"
