/*
 * Checks axis tick labels at three levels: the text made from hand-written ticks, the labels a
 * ticker generates over a wide sweep of ranges, and the label boxes of a laid-out plot. Expected
 * strings are written out for the first level; in the sweep, a local parser turns each label back
 * into a number and compares it with its tick. The rounding of steps is pinned by a table of its
 * own, and the layout test then uses that same function to judge the step the axis chose.
 */
#include "readableaxisticker.h"
#include "roundstepaxisticker.h"
#include "ticklabelboxes.h"
#include "ticklabels.h"

#include <QLabel>
#include <QtTest>

#include <cmath>

using Lore::ReadableAxisTicker;
using Lore::roundStepAtLeast;
using Lore::tickLabels;

// Qt Test finds the private slots through the meta-object. It runs a slot ending in _data first
// and then its namesake once per row, so the two must be renamed together.
class TestTickLabels : public QObject
{
    Q_OBJECT

private slots:
    void knownLabels_data();
    void knownLabels();
    void labelsOfRealTicks_data();
    void labelsOfRealTicks();
    void roundStepsAreOneTwoOrFiveTimesAPower_data();
    void roundStepsAreOneTwoOrFiveTimesAPower();
    void roundStepTicksFitTheAxis_data();
    void roundStepTicksFitTheAxis();
};

namespace {

// The ticker's protected generation step, reached the way an axis reaches it.
QVector<QString> generatedLabels(const QCPRange &range, QVector<double> *ticks)
{
    ReadableAxisTicker ticker;
    QVector<QString> labels;
    // The null argument stands for the sub-ticks, which are not wanted here. The tick positions go
    // back through the caller's vector, so each label can be paired with its tick.
    ticker.generate(range, QLocale::c(), QLatin1Char('f'), 3, *ticks, nullptr, &labels);
    return labels;
}

// The number a label writes: a plain number or a mantissa "×10" and a
// superscript exponent; NaN when it is neither.
double valueOf(const QString &label)
{
    // Each superscript stands at the index equal to its digit, so indexOf does the translation.
    const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    const int power = label.indexOf(QStringLiteral("×10"));
    if (power < 0) {
        bool ok = false;
        const double value = label.toDouble(&ok);
        return ok ? value : std::nan("");
    }
    bool ok = false;
    const double mantissa = label.left(power).toDouble(&ok);
    QString exponent;
    // Skips the three characters of "×10". For "-0.5×10⁻⁵", power is 4, the mantissa is "-0.5" and
    // the rest becomes "-5", giving -0.5e-5.
    for (const QChar c : label.mid(power + 3)) {
        if (c == QChar(u'⁻'))
            exponent += QLatin1Char('-');
        else if (superscripts.contains(c))
            exponent += QString::number(superscripts.indexOf(c));
        else
            return std::nan("");
    }
    bool exponentOk = false;
    // An empty exponent or a lone minus fails to convert, so a label ending in "×10" yields NaN.
    const int n = exponent.toInt(&exponentOk);
    return ok && exponentOk ? mantissa * std::pow(10.0, n) : std::nan("");
}

} // namespace

void TestTickLabels::knownLabels_data()
{
    QTest::addColumn<QVector<double>>("ticks");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("halves") << QVector<double>{0, 0.5, 1, 1.5} << 0.5
                            << QStringList{"0", "0.5", "1", "1.5"};
    QTest::newRow("quarters") << QVector<double>{-0.5, -0.25, 0, 0.25} << 0.25
                              << QStringList{"-0.5", "-0.25", "0", "0.25"};
    QTest::newRow("tens") << QVector<double>{-20, 0, 20, 40} << 20.0
                          << QStringList{"-20", "0", "20", "40"};
    QTest::newRow("near 1e-3") << QVector<double>{0.0008, 0.001, 0.0012, 0.0014} << 0.0002
                               << QStringList{"0.0008", "0.001", "0.0012", "0.0014"};
    QTest::newRow("near -0.00123")
        << QVector<double>{-0.0013, -0.00125, -0.0012} << 0.00005
        << QStringList{"-0.0013", "-0.00125", "-0.0012"};
    // Trailing zeros are dropped label by label: 1.0 reads "1" between neighbours with seven
    // decimals.
    QTest::newRow("fine step near 1") << QVector<double>{0.9999998, 1.0, 1.0000002} << 2e-7
                                      << QStringList{"0.9999998", "1", "1.0000002"};
    QTest::newRow("amplitude 2e-5")
        << QVector<double>{-2e-5, -1e-5, 0, 1e-5, 2e-5} << 1e-5
        << QStringList{"-2×10⁻⁵", "-1×10⁻⁵", "0", "1×10⁻⁵", "2×10⁻⁵"};
    // All labels share the exponent of the largest tick, so half a step reads -0.5×10⁻⁵ and not
    // -5×10⁻⁶. Zero carries no exponent.
    QTest::newRow("half steps of 1e-5")
        << QVector<double>{-1e-5, -0.5e-5, 0, 0.5e-5} << 0.5e-5
        << QStringList{"-1×10⁻⁵", "-0.5×10⁻⁵", "0", "0.5×10⁻⁵"};
    QTest::newRow("near 1234567")
        << QVector<double>{1.2e6, 1.22e6, 1.24e6} << 2e4
        << QStringList{"1.2×10⁶", "1.22×10⁶", "1.24×10⁶"};
    // One tick reaching 1e5 moves the whole axis to powers of ten, even 99000, which reads plainly
    // in the next row.
    QTest::newRow("up to 1e5") << QVector<double>{99000, 99500, 100000} << 500.0
                               << QStringList{"0.99×10⁵", "0.995×10⁵", "1×10⁵"};
    QTest::newRow("below 1e5 stays plain") << QVector<double>{98000, 99000} << 1000.0
                                           << QStringList{"98000", "99000"};
    QTest::newRow("1e-3 stays plain") << QVector<double>{0, 0.0005, 0.001} << 0.0005
                                      << QStringList{"0", "0.0005", "0.001"};
    // Sums of steps are off by rounding noise; they read as the ticks meant.
    QTest::newRow("noisy sums") << QVector<double>{-0.1, -0.1 + 0.1, 0.1 + 0.2, 3 * 1e-6}
                                << 0.1 << QStringList{"-0.1", "0", "0.3", "0"};
    // The first tick lies a hair below 1e-5 and must still count as 1e-5 when the shared exponent
    // is chosen.
    QTest::newRow("noise below 1e-5")
        << QVector<double>{10 * 1e-6 * (1 - 1e-15), 0.0, -3 * 0.1e-5} << 1e-6
        << QStringList{"1×10⁻⁵", "0", "-0.3×10⁻⁵"};
    // A tick that is tiny beside the step reads as zero and loses its minus sign.
    QTest::newRow("negative zero") << QVector<double>{-0.0, -1e-20, 1.0} << 1.0
                                   << QStringList{"0", "0", "1"};
    QTest::newRow("zero alone") << QVector<double>{0.0} << 1.0 << QStringList{"0"};
}

void TestTickLabels::knownLabels()
{
    QFETCH(QVector<double>, ticks);
    QFETCH(double, step);
    QFETCH(QStringList, labels);

    QCOMPARE(QStringList(tickLabels(ticks, step).toList()), labels);
}

// Ranges of every size from 1e-7 to 1e7 around zero, on either side of it
// and far from it, ticked by the ticker an axis uses.
void TestTickLabels::labelsOfRealTicks_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");

    for (int exponent = -7; exponent <= 7; ++exponent) {
        for (const double mantissa : {1.0, 2.2, 3.7, 6.0}) {
            const double size = mantissa * std::pow(10.0, exponent);
            QTest::addRow("size %g about 0", size) << -size / 2 << size / 2;
            QTest::addRow("size %g above 0", size) << 0.1 * size << 1.1 * size;
            QTest::addRow("size %g below 0", size) << -1.3 * size << -0.3 * size;
            QTest::addRow("size %g at 7.3×size", size) << 6.8 * size << 7.8 * size;
            // Here the values are over a hundred times the width of the range, so neighbouring
            // labels differ only in their later digits.
            QTest::addRow("size %g at -123×size", size)
                << -123.4 * size << -122.4 * size;
        }
    }
}

void TestTickLabels::labelsOfRealTicks()
{
    QFETCH(double, lower);
    QFETCH(double, upper);

    QVector<double> ticks;
    const QVector<QString> labels = generatedLabels(QCPRange(lower, upper), &ticks);
    // A failed check returns from the test, so the step below is never taken from a missing tick.
    QVERIFY(ticks.size() >= 2);
    QCOMPARE(labels.size(), ticks.size());
    const double step = ticks[1] - ticks[0];
    for (int i = 0; i < labels.size(); ++i) {
        const QString &label = labels[i];
        // Seventeen significant digits identify a double exactly, so a failure shows the rounding
        // noise too.
        const QByteArray shown = label.toUtf8() + " for " + QByteArray::number(ticks[i], 'g', 17);
        QVERIFY2(label != QLatin1String("-0") && !label.startsWith(QLatin1String("-0×")),
                 shown.constData());
        QVERIFY2(!label.contains(QLatin1Char(',')) && !label.contains(QLatin1Char('e')),
                 shown.constData());
        // Each label reads as its tick, to a small part of the step.
        const double value = valueOf(label);
        // With a step of 0.2 a label may be off by less than 0.0002. NaN fails every comparison,
        // so a label that cannot be parsed fails here as well.
        QVERIFY2(std::abs(value - ticks[i]) < 1e-3 * step, shown.constData());
        if (i > 0)
            QVERIFY2(label != labels[i - 1], shown.constData());
    }
}

void TestTickLabels::roundStepsAreOneTwoOrFiveTimesAPower_data()
{
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("step");

    QTest::newRow("0.7") << 0.7 << 1.0;
    QTest::newRow("1") << 1.0 << 1.0;
    // The argument is a lower bound, not a value to round to the nearest: 1.01 already gives 2,
    // while exactly 1 stays 1.
    QTest::newRow("1.01") << 1.01 << 2.0;
    QTest::newRow("2") << 2.0 << 2.0;
    QTest::newRow("2.5") << 2.5 << 5.0;
    QTest::newRow("5.5") << 5.5 << 10.0;
    QTest::newRow("12.5") << 12.5 << 20.0;
    QTest::newRow("1000") << 1000.0 << 1000.0;
    QTest::newRow("2.1e6") << 2.1e6 << 5e6;
    QTest::newRow("0.003") << 0.003 << 0.005;
    QTest::newRow("no size: 1") << 0.0 << 1.0;
    QTest::newRow("negative: 1") << -3.0 << 1.0;
}

void TestTickLabels::roundStepsAreOneTwoOrFiveTimesAPower()
{
    QFETCH(double, least);
    QFETCH(double, step);

    // QCOMPARE allows doubles a relative difference of about 1e-12, so a step computed from powers
    // of ten need not match to the last bit.
    QCOMPARE(roundStepAtLeast(least), step);
}

void TestTickLabels::roundStepTicksFitTheAxis_data()
{
    QTest::addColumn<int>("width"); // pixels, of the plot
    QTest::addColumn<double>("upper");

    for (const int width : {120, 290, 800}) {
        for (const double upper : {1.0, 3.0, 9.0, 17.0, 33.0, 2049.0, 50001.0, 5000001.0})
            QTest::addRow("%d pixels, 0 ... %g", width, upper) << width << upper;
    }
}

// The smallest round step of at least 1 whose labels keep apart, none of
// them touching the caption at the axis's right end.
void TestTickLabels::roundStepTicksFitTheAxis()
{
    QFETCH(int, width);
    QFETCH(double, upper);

    QCustomPlot plot;
    plot.resize(width, 170);
    // The plot is never shown, so Qt holds back the resize event from which QCustomPlot would take
    // its size.
    plot.setViewport(plot.rect());
    auto *caption = new QLabel(QStringLiteral("x"), &plot);
    caption->setGeometry(width - 15, 143, 20, 20);
    Lore::RoundStepAxisTicker::install(plot.xAxis, 1.0)->keepClearOf(caption);
    plot.xAxis->setRange(0.0, upper);
    plot.replot(); // lays the plot out
    // The second pass picks its ticks with the axis rect the first one settled.
    plot.replot();

    const QVector<double> ticks = plot.xAxis->tickVector();
    const QVector<QRect> boxes = TickLabelBoxes::ofAxis(plot.xAxis);
    QVERIFY(!ticks.isEmpty());
    // Against 0.0 the fuzzy comparison has no leeway: the first tick must be exactly zero.
    QCOMPARE(ticks.constFirst(), 0.0);
    for (int i = 1; i < boxes.size(); ++i) {
        const QByteArray shown = plot.xAxis->tickVectorLabels()[i].toUtf8();
        QVERIFY2(!Lore::boxTouches(boxes[i - 1], {boxes[i]}), shown.constData());
        QVERIFY2(plot.rect().contains(boxes[i]), shown.constData());
    }
    QVERIFY2(TickLabelBoxes::captionsOnTickLabels(&plot).isEmpty(),
             qPrintable(TickLabelBoxes::captionsOnTickLabels(&plot).join("; ")));
    if (ticks.size() < 2)
        return;
    const double step = ticks[1] - ticks[0];
    QVERIFY(step >= 1.0);
    // A step that is already round comes back unchanged, which proves that the axis chose a 1, 2
    // or 5 times a power of ten.
    QCOMPARE(roundStepAtLeast(step), step);
    // The next smaller round step would crowd the labels, written on whole
    // pixels (up to a pixel off to either side).
    const double smaller = roundStepAtLeast(step / 2.5);
    // Dividing by 2.5 reaches the next step down in each case: 10 gives 4 and so 5, 5 gives 2, and
    // 2 gives 0.8 and so 1. From 1 it gives 0.5, below the least step allowed, so there is nothing
    // denser to try.
    if (smaller < 1.0)
        return;
    QVector<double> denser;
    for (double tick = 0.0; tick <= upper; tick += smaller)
        denser.append(tick);
    const QVector<QString> labels = tickLabels(denser, smaller);
    const QFontMetricsF metrics(plot.xAxis->tickLabelFont());
    const auto widthOf = [&metrics](const QString &label) {
        return metrics.boundingRect(QRectF(), Qt::TextDontClip, label).width();
    };
    // One pair too close together is enough to rule the smaller step out.
    bool crowded = false;
    for (int i = 1; i < denser.size() && !crowded; ++i) {
        const double gap = plot.xAxis->coordToPixel(denser[i])
                           - plot.xAxis->coordToPixel(denser[i - 1]);
        // Labels are centred on their ticks, so half of each lies in the gap: widths of 30 and 40
        // need 35 pixels, the smallest gap, and one pixel of rounding for each label.
        const double needed =
            (widthOf(labels[i - 1]) + widthOf(labels[i])) / 2.0 + Lore::smallestLabelGap + 2.0;
        crowded = gap < needed;
    }
    QVERIFY2(crowded, qPrintable(QString::number(smaller)));
}

// With Qt Widgets in use this macro creates a QApplication, which the plot, the caption and the
// font metrics need.
QTEST_MAIN(TestTickLabels)
#include "tst_ticklabels.moc"
