/*
 * Each test writes a text to a file, loads it with loadSignalFile and checks the returned status
 * and the signal it filled. The opens and refused tests run once per row of their _data methods,
 * which hold the input bytes beside the expected outcome. The status carries the error and its
 * line, and its optional csv tells whether the text was taken as CSV and with which layout. The
 * tests share one path in one temporary folder, so a text has to be loaded before the next is
 * written.
 */
#include "sampledsignal.h"
#include "signalfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Lore::CsvLayout;
using Lore::Signal;
using Lore::SignalFileError;
using Separator = Lore::CsvLayout::Separator;

Q_DECLARE_METATYPE(Lore::SignalFileError)
Q_DECLARE_METATYPE(Lore::CsvLayout::Separator)

// Files that spreadsheets export, opened as signal files are: what reads as
// CSV, how it was taken to be laid out, and the line a refused file names.
class TestCsvFile : public QObject
{
    Q_OBJECT

private slots:
    void opens_data();
    void opens();
    void refused_data();
    void refused();
    void stopsWhenTheProgressSaysSo();

private:
    QByteArray writeFile(const QByteArray &content);

    QTemporaryDir folder;
};

// Treats a short write like a failed open: qFatal aborts the run, since a partial file would make
// the later checks meaningless. The local QFile closes on return, so the bytes are flushed before
// the caller opens the path.
QByteArray TestCsvFile::writeFile(const QByteArray &content)
{
    const QString path = folder.filePath(QStringLiteral("data.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path.toUtf8();
}

void TestCsvFile::opens_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVector<double>>("keys");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<Separator>("separator");
    QTest::addColumn<bool>("headerSkipped");
    QTest::addColumn<int>("columns");

    QTest::newRow("comma, header, x and y")
        << QByteArray("x,y\n0,1.5\n1,-2\n") << QVector<double>{0, 1} << QVector<double>{1.5, -2}
        << Separator::Comma << true << 2;
    // Keys are expected sorted: the rows 2,4 then 0,1 then 1,2 give keys 0, 1, 2 with values 1, 2,
    // 4. The last row has no line end.
    QTest::newRow("comma, no header, unsorted x")
        << QByteArray("2,4\n0,1\n1,2") << QVector<double>{0, 1, 2} << QVector<double>{1, 2, 4}
        << Separator::Comma << false << 2;
    QTest::newRow("semicolon, decimal comma, CRLF")
        << QByteArray("Zeit;Wert\r\n0,5;1,25\r\n1;-2,5\r\n") << QVector<double>{0.5, 1}
        << QVector<double>{1.25, -2.5} << Separator::Semicolon << true << 2;
    QTest::newRow("semicolon, decimal point")
        << QByteArray("0;1.5\n1;2e-1\n") << QVector<double>{0, 1} << QVector<double>{1.5, 0.2}
        << Separator::Semicolon << false << 2;
    QTest::newRow("tab, header")
        << QByteArray("time\tvalue\n0\t3\n0.5\t4\n") << QVector<double>{0, 0.5}
        << QVector<double>{3, 4} << Separator::Tab << true << 2;
    // With one column the keys are row numbers from 0, and the header takes none. The separator is
    // reported as Semicolon although none occurs, so 1,5 reads as 1.5 and not as two fields.
    QTest::newRow("one column, header, decimal comma")
        << QByteArray("Wert\n1,5\n2,25\n-3\n") << QVector<double>{0, 1, 2}
        << QVector<double>{1.5, 2.25, -3} << Separator::Semicolon << true << 1;
    QTest::newRow("one column, no header")
        << QByteArray("1.5\n+2\n.5\n") << QVector<double>{0, 1, 2}
        << QVector<double>{1.5, 2, 0.5} << Separator::Semicolon << false << 1;
    QTest::newRow("quoted fields, a comma inside a quoted header")
        << QByteArray("\"Time, s\",\"Value\"\n\"0\",\"1.5\"\n\"1\",\"2.5\"\n")
        << QVector<double>{0, 1} << QVector<double>{1.5, 2.5} << Separator::Comma << true << 2;
    QTest::newRow("blanks around fields")
        << QByteArray(" x , y \n0, 1\n 1 ,\t2 \n") << QVector<double>{0, 1}
        << QVector<double>{1, 2} << Separator::Comma << true << 2;
    // Rows of separators alone are dropped whatever their field count: ;; has three empty fields,
    // yet is not refused as three columns.
    QTest::newRow("empty lines and empty rows skipped")
        << QByteArray("\nx;y\n0;1\n;\n\n1;2\n;;\n") << QVector<double>{0, 1}
        << QVector<double>{1, 2} << Separator::Semicolon << true << 2;
}

void TestCsvFile::opens()
{
    QFETCH(QByteArray, content);
    Signal signal;
    const Lore::SignalFileStatus status = Lore::loadSignalFile(writeFile(content), signal);
    QVERIFY2(status.ok(), qPrintable(QStringLiteral("refused at line %1").arg(status.line)));
    // Must come before the dereferences below, as csv may be empty; a failing QVERIFY returns from
    // the test.
    QVERIFY(status.csv);
    QTEST(status.csv->separator, "separator");
    QTEST(status.csv->headerSkipped, "headerSkipped");
    QTEST(status.csv->columns, "columns");
    QTEST(signal.samples.keys().toVector(), "keys");
    QTEST(signal.samples.values().toVector(), "values");
    QTEST(signal.keys, "keys");
}

// A refused text names its first bad line; a text that is no CSV either
// is refused as a signal text, and a valid signal text never reads as CSV.
void TestCsvFile::refused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<SignalFileError>("error");
    // Counts from 1 and includes empty lines; 0 when nothing was refused.
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("readAsCsv");

    QTest::newRow("a word among the numbers")
        << QByteArray("x,y\n0,1\n1,abc\n") << SignalFileError::BadLine << 3 << true;
    QTest::newRow("one column after two")
        << QByteArray("0;1\n\n2\n") << SignalFileError::BadLine << 3 << true;
    QTest::newRow("three columns") << QByteArray("0,1,2\n") << SignalFileError::BadLine << 1
                                   << true;
    QTest::newRow("decimal comma beside commas")
        << QByteArray("x,y\r\n0,1,5\r\n") << SignalFileError::BadLine << 2 << true;
    QTest::newRow("a second header") << QByteArray("x;y\nfoo;bar\n") << SignalFileError::BadLine
                                     << 2 << true;
    QTest::newRow("infinity") << QByteArray("0;1\n1;inf\n") << SignalFileError::BadLine << 2
                              << true;
    QTest::newRow("value out of range")
        << QByteArray("x;y\n0;1\n1;1e300\n") << SignalFileError::OutOfRange << 3 << true;
    QTest::newRow("a header alone") << QByteArray("x;y\n") << SignalFileError::BadLine << 1
                                    << false;
    QTest::newRow("no separator, no CSV")
        << QByteArray("0 1\n\n5\n") << SignalFileError::BadLine << 3 << false;
    // This row loads without error: it is valid signal text, so csv stays empty. The tab row in
    // opens_data starts with a header and is read as CSV.
    QTest::newRow("a signal text with tabs") << QByteArray("0\t1\n1\t2\n") << SignalFileError::None
                                             << 0 << false;
}

void TestCsvFile::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readAsCsv);
    // Filled beforehand, so that a refused load that touched the signal would show up as changed
    // keys.
    Signal signal({7, 8}, {1, 2});
    const Lore::SignalFileStatus status = Lore::loadSignalFile(writeFile(content), signal);
    QTEST(status.error, "error");
    QTEST(status.line, "line");
    QCOMPARE(status.csv.has_value(), readAsCsv);
    if (!status.ok())
        QCOMPARE(signal.samples.keys().toVector(), QVector<double>({7, 8}));
}

void TestCsvFile::stopsWhenTheProgressSaysSo()
{
    QByteArray text = "Time;Value\n";
    // The rows come to about 2.9 million bytes, enough for the 2 MiB check below.
    for (int i = 0; i < 250000; ++i)
        text += QByteArray::number(i) + ";0,25\n";
    QVERIFY(text.size() > 2 * 1024 * 1024);
    Signal signal;
    QVector<qint64> reports;
    const Lore::SignalFileStatus status =
        Lore::loadSignalFile(writeFile(text), signal, [&reports](qint64 done, qint64) {
            // Appended before the size is tested: reports one and two let the loading go on, and
            // the third returns false, which cancels it.
            reports.append(done);
            return reports.size() < 3;
        });
    QCOMPARE(status.error, SignalFileError::Cancelled);
    QVERIFY(status.csv);
    QVERIFY2(reports.last() > 0, "the CSV reading reported no progress");
    // Rows read before the cancellation must not reach the signal.
    QVERIFY(signal.samples.isEmpty());
}

QTEST_GUILESS_MAIN(TestCsvFile)
#include "tst_csvfile.moc"
