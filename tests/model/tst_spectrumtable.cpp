/*
 * Checks the CSV text that spectrumCsv writes for a spectrum, by parsing it back and comparing
 * numbers. A typical test builds a signal with evenlySpaced, has analyse fill a magnitude and a
 * phase signal, and hands both to spectrumCsv. readTable then splits the text into a header and
 * rows of doubles, which the test compares with the signals or with a list of expected
 * frequencies. The German default locale is set before these tests run, so a number written with a
 * decimal comma would split into two fields and fail the comparison.
 */
#include "sampledsignal.h"
#include "spectrum.h"
#include "spectrumtable.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <cstdlib>

using namespace Lore;

// QFETCH and addColumn carry values in a QVariant, so the type must be known to the meta-type
// system. The macro has to stand outside any namespace and before the first such use.
Q_DECLARE_METATYPE(Lore::FrequencyScale)

namespace {

// One parsed row of the table, every field read as a double.
using Row = QVector<double>;

// Reads the table back: the header and every row, each field as written.
bool readTable(const QByteArray &text, QByteArray &header, QVector<Row> &rows)
{
    QList<QByteArray> lines = text.split('\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty piece; that last piece shows that the final
    // line was ended.
    if (lines.isEmpty() || !lines.last().isEmpty())
        return false; // every line, the last included, ends in "\n"
    lines.removeLast();
    header = lines.takeFirst();
    for (const QByteArray &line : lines) {
        Row row;
        for (const QByteArray &field : line.split(',')) {
            char *end = nullptr;
            const QByteArray copy = field; // strtod reads in the C locale set below
            row.append(std::strtod(copy.constData(), &end));
            // strtod stops at the first character it cannot read, so a field such as "1.5x" leaves
            // end short of the field's end. An empty field would pass that test, hence the
            // separate check.
            if (end != copy.constData() + copy.size() || copy.isEmpty())
                return false;
        }
        rows.append(row);
    }
    return true;
}

Signal evenlySpaced(const QVector<double> &ys, double step)
{
    QVector<double> xs;
    // Multiplying rather than adding step repeatedly keeps rounding errors from building up along
    // x.
    for (int i = 0; i < ys.size(); ++i)
        xs.append(step * i);
    return Signal(xs, ys);
}

} // namespace

class TestSpectrumTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the others, and runs each _data slot before the test it
    // is named after.
    void initTestCase();
    void readsBackExactly_data();
    void readsBackExactly();
    void signedFrequencies_data();
    void signedFrequencies();
    void unevenInputsStopAtTheShorter();
    void physicalFrequencyColumn_data();
    void physicalFrequencyColumn();
};

void TestSpectrumTable::initTestCase()
{
    // A desktop locale with a decimal comma must not reach the file.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestSpectrumTable::readsBackExactly_data()
{
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<double>("step");
    QTest::newRow("one sample") << QVector<double>{2.5} << 1.0;
    QTest::newRow("square, 16") << QVector<double>{1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1} << 1.0;
    QVector<double> odd;
    for (int i = 0; i < 15; ++i)
        odd.append(std::sin(0.7 * i) + 1e-9 * i * i + (i % 3 == 0 ? 1e5 : 0.0));
    QTest::newRow("odd length, wide range") << odd << 0.1;
    QVector<double> tiny;
    for (int i = 0; i < 32; ++i)
        tiny.append(1e-300 * std::cos(0.3 * i) + 1.0 / 3.0);
    QTest::newRow("32, third and tiny") << tiny << 0.25;
}

// Every number reads back as the very double the spectrum holds.
void TestSpectrumTable::readsBackExactly()
{
    QFETCH(QVector<double>, ys);
    QFETCH(double, step);
    Signal magnitude;
    Signal phase;
    analyse(evenlySpaced(ys, step), magnitude, phase);

    QByteArray header;
    QVector<Row> rows;
    QVERIFY(readTable(spectrumCsv(magnitude, phase), header, rows));
    QCOMPARE(header, QByteArray("k,frequency,magnitude,phase,real,imaginary"));
    QCOMPARE(rows.size(), ys.size());
    const QList<double> magnitudes = magnitude.samples.values();
    const QList<double> phases = phase.samples.values();
    for (int k = 0; k < rows.size(); ++k) {
        const Row &row = rows[k];
        // A failed check returns from the test, so the fields below are read only from a row of
        // full length.
        QCOMPARE(row.size(), 6);
        QCOMPARE(row[0], double(k));
        // QCOMPARE allows doubles a small relative difference, so exact equality needs ==. The
        // message prints 17 significant digits, enough to tell any two doubles apart.
        QVERIFY2(row[2] == magnitudes[k] && row[3] == phases[k],
                 qPrintable(QStringLiteral("row %1: %2 %3 written for %4 %5")
                                .arg(k)
                                .arg(row[2], 0, 'g', 17)
                                .arg(row[3], 0, 'g', 17)
                                .arg(magnitudes[k], 0, 'g', 17)
                                .arg(phases[k], 0, 'g', 17)));
        QVERIFY(row[4] == magnitudes[k] * std::cos(phases[k]));
        QVERIFY(row[5] == magnitudes[k] * std::sin(phases[k]));
    }
}

void TestSpectrumTable::signedFrequencies_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<double>>("frequencies");
    QTest::newRow("1") << 1 << QVector<double>{0};
    // Indices above half the count stand for negative frequencies, k - N: of 4 samples, k = 3
    // becomes -1, while k = 2, exactly half, stays positive. With 5 samples, k = 3 becomes -2.
    QTest::newRow("4") << 4 << QVector<double>{0, 1, 2, -1};
    QTest::newRow("5") << 5 << QVector<double>{0, 1, 2, -2, -1};
    QTest::newRow("16") << 16 << QVector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, -7, -6, -5, -4, -3, -2, -1};
}

void TestSpectrumTable::signedFrequencies()
{
    QFETCH(int, count);
    QFETCH(QVector<double>, frequencies);
    Signal magnitude;
    Signal phase;
    // Only the frequency column is read here, so constant samples will do.
    analyse(evenlySpaced(QVector<double>(count, 1.0), 1.0), magnitude, phase);
    QByteArray header;
    QVector<Row> rows;
    QVERIFY(readTable(spectrumCsv(magnitude, phase), header, rows));
    QVector<double> written;
    for (const Row &row : rows)
        written.append(row[1]);
    QCOMPARE(written, frequencies);
}

void TestSpectrumTable::unevenInputsStopAtTheShorter()
{
    const Signal magnitude = evenlySpaced({1.0, 2.0, 3.0}, 1.0);
    const Signal phase = evenlySpaced({0.0, 0.5}, 1.0);
    // Two rows can be paired, and the header adds the third line end.
    QCOMPARE(spectrumCsv(magnitude, phase).count('\n'), 3);
    // Empty signals still give the header line.
    QCOMPARE(spectrumCsv(Signal(), Signal()),
             QByteArray("k,frequency,magnitude,phase,real,imaginary\n"));
}

void TestSpectrumTable::physicalFrequencyColumn_data()
{
    QTest::addColumn<FrequencyScale>("scale");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("heading");
    QTest::addColumn<QVector<double>>("frequencies");
    QTest::newRow("index: no column") << FrequencyScale() << 4 << QByteArray() << QVector<double>{};
    // Neighbouring rows lie 8 / 4 = 2 Hz apart, so the signed indices 0, 1, 2, -1 become 0, 2, 4,
    // -2.
    QTest::newRow("4 samples at 8 Hz") << FrequencyScale::hertz(4, 8.0) << 4
                                       << QByteArray(",physical frequency (Hz)")
                                       << QVector<double>{0, 2, 4, -2};
    // The spacing is 1 / (5 * 0.5) = 0.4.
    QTest::newRow("5 samples 0.5 apart") << FrequencyScale::perUnitOfX(5, 0.5) << 5
                                         << QByteArray(",physical frequency (1/x)")
                                         << QVector<double>{0, 0.4, 0.8, -0.8, -0.4};
    QTest::newRow("one sample at 1 kHz") << FrequencyScale::hertz(1, 1000.0) << 1
                                         << QByteArray(",physical frequency (Hz)")
                                         << QVector<double>{0};
}

// The column comes last; the columns before it are those of the plain table.
void TestSpectrumTable::physicalFrequencyColumn()
{
    QFETCH(FrequencyScale, scale);
    QFETCH(int, count);
    QFETCH(QByteArray, heading);
    QFETCH(QVector<double>, frequencies);
    Signal magnitude;
    Signal phase;
    QVector<double> ys;
    for (int i = 0; i < count; ++i)
        ys.append(std::cos(0.9 * i) + 0.5);
    analyse(evenlySpaced(ys, 1.0), magnitude, phase);

    QByteArray plainHeader;
    QVector<Row> plainRows;
    QVERIFY(readTable(spectrumCsv(magnitude, phase), plainHeader, plainRows));
    QByteArray header;
    QVector<Row> rows;
    QVERIFY(readTable(spectrumCsv(magnitude, phase, scale), header, rows));
    QCOMPARE(header, plainHeader + heading);
    QCOMPARE(rows.size(), count);
    QVector<double> written;
    for (int k = 0; k < count; ++k) {
        QCOMPARE(rows[k].mid(0, 6), plainRows[k]);
        // Without a physical column nothing is collected, and the empty list matches the empty
        // expectation.
        if (!frequencies.isEmpty()) {
            QCOMPARE(rows[k].size(), 7);
            written.append(rows[k][6]);
        }
    }
    QCOMPARE(written, frequencies);
}

// The generated main uses QCoreApplication, so the tests need no display. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSpectrumTable)
#include "tst_spectrumtable.moc"
