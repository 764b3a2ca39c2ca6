// The spiral view at the sizes a lesson uses (up to 64 samples, scales up to
// 11) compared pixel for pixel with reference pictures kept beside this file.
// Drawing shortcuts for long signals and huge magnitudes must never show here.
//
// The references are written, instead of compared, when the environment
// variable WAVELORE_WRITE_SPIRAL_REFERENCES is set; look at every picture
// before committing new ones.

#include "fourierspiralwidget.h"

#include <QDir>
#include <QImage>
#include <QtTest>

using Lore::FourierSpiralWidget;

// Qt Test runs the slot once for each row that the slot of the same name with the _data suffix
// adds, so the two names must stay paired.
class TestSpiralPixelIdentity : public QObject
{
    Q_OBJECT

private slots:
    void pictureMatchesTheReference_data();
    void pictureMatchesTheReference();
};

namespace {

// The row's name is the file name: "n16-w3" is read from and written to n16-w3.png. Renaming a row
// therefore detaches it from its picture, and a name must be unique and usable in a path.
QString referencePath(const QString &name)
{
    // SPIRAL_REFERENCE_DIR has to be defined by the build as a quoted string literal, since
    // QStringLiteral takes nothing else.
    return QDir(QStringLiteral(SPIRAL_REFERENCE_DIR)).filePath(name + QStringLiteral(".png"));
}

QImage render(FourierSpiralWidget &view, const QSize &size)
{
    view.resize(size);
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The fill gives a pixel the view leaves unpainted the
    // same grey in every run, so the comparison stays repeatable.
    image.fill(Qt::gray);
    view.render(&image);
    return image;
}

// The first pixel that differs, for the failure message.
QString firstDifference(const QImage &actual, const QImage &expected)
{
    // Scans row by row from the top and reads both pictures at the same place, so `expected` must
    // be at least as large as `actual`; the test compares the sizes before it relies on the
    // answer.
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(actual.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
        }
    }
    return QString();
}

} // namespace

void TestSpiralPixelIdentity::pictureMatchesTheReference_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<double>("omega");
    QTest::addColumn<double>("magnitude");
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("scale");
    // Each row must stream its values in the order of these columns and with exactly their types:
    // 64u rather than 64 for the unsigned count, 0.0 rather than 0 for a double.
    QTest::addColumn<unsigned>("sampleCount");
    QTest::addColumn<bool>("normalized");
    QTest::addColumn<QSize>("size");

    const QSize window(470, 270); // the view's place in the main window
    const QSize small(300, 200);
    const QSize large(640, 420);

    // With `selected` false the test never calls setSelection, so the four zeros only fill their
    // columns.
    QTest::newRow("empty-64") << false << 0.0 << 0.0 << 0.0 << 0.0 << 64u << true << window;
    QTest::newRow("empty-0-small") << false << 0.0 << 0.0 << 0.0 << 0.0 << 0u << true << small;
    QTest::newRow("constant-1") << true << 0.0 << 1.0 << 0.0 << 1.0 << 1u << true << window;
    // Here omega is half the sample count, the highest frequency the samples can carry: 1 of 2, as
    // later 16 of 32, 32 of 64 and 41 of 82.
    QTest::newRow("n2-w1") << true << 1.0 << 1.0 << 0.0 << 1.0 << 2u << true << window;
    QTest::newRow("n3-w1") << true << 1.0 << 1.0 << 0.0 << 1.0 << 3u << true << window;
    QTest::newRow("n16-w3") << true << 3.0 << 1.0 << 0.0 << 1.0 << 16u << true << window;
    QTest::newRow("n16-w-5") << true << -5.0 << 1.0 << 0.0 << 1.0 << 16u << true << window;
    QTest::newRow("n32-w16") << true << 16.0 << 1.0 << 0.0 << 1.0 << 32u << true << window;
    QTest::newRow("n32-w7-large") << true << 7.0 << 1.0 << 0.0 << 1.0 << 32u << true << large;
    QTest::newRow("n64-w0") << true << 0.0 << 3.0 << 0.0 << 3.0 << 64u << true << window;
    QTest::newRow("n64-w1") << true << 1.0 << 1.0 << 0.0 << 1.0 << 64u << true << window;
    QTest::newRow("n64-w-31") << true << -31.0 << 1.0 << 0.0 << 1.0 << 64u << true << window;
    QTest::newRow("n64-w32") << true << 32.0 << 1.0 << 0.0 << 1.0 << 64u << true << window;
    QTest::newRow("n64-w12-small") << true << 12.0 << 1.0 << 0.0 << 1.0 << 64u << true << small;
    // The "actual" rows turn normalization off, so magnitude and scale differ freely; this one
    // also has a negative magnitude.
    QTest::newRow("actual-n8-constant") << true << 0.0 << -2.0 << 0.0 << 2.5 << 8u << false
                                        << window;
    QTest::newRow("actual-n16-w2") << true << 2.0 << 3.5 << 0.7 << 11.0 << 16u << false << window;
    // A magnitude of 0.2 on a scale of 11 is under 2 % of the range, so the spiral nearly
    // collapses onto its axis.
    QTest::newRow("actual-n32-w16-tiny") << true << 16.0 << 0.2 << -1.0 << 11.0 << 32u << false
                                         << window;
    QTest::newRow("actual-n64-w5-full") << true << 5.0 << 11.0 << 2.0 << 11.0 << 64u << false
                                        << window;
    QTest::newRow("actual-n64-w-7-smallscale") << true << -7.0 << 1.5 << 2.0 << 1.5 << 64u << false
                                               << window;
    QTest::newRow("actual-n64-w32-scale7") << true << 32.0 << 6.2 << -2.5 << 7.3 << 64u << false
                                           << window;
    QTest::newRow("actual-n48-w9-large") << true << 9.0 << 4.0 << 1.0 << 10.0 << 48u << false
                                         << large;
    // The largest signal whose samples stand apart (2.5 pixels or more) at its
    // highest frequencies: no drawing shortcut for long signals may start here.
    QTest::newRow("n82-w41") << true << 41.0 << 1.0 << 0.0 << 1.0 << 82u << true << window;
    QTest::newRow("n82-w-40") << true << -40.0 << 1.0 << 0.0 << 1.0 << 82u << true << window;
    QTest::newRow("actual-n82-w41-scale11") << true << 41.0 << 10.5 << 1.3 << 11.0 << 82u << false
                                            << window;
    QTest::newRow("actual-n82-w-29-large") << true << -29.0 << 2.5 << -0.4 << 3.0 << 82u << false
                                           << large;
    // A selected component of magnitude zero is a case of its own, distinct from the rows without
    // a selection.
    QTest::newRow("actual-n64-w1-zero") << true << 1.0 << 0.0 << 0.0 << 11.0 << 64u << false
                                        << small;
}

void TestSpiralPixelIdentity::pictureMatchesTheReference()
{
    QFETCH(bool, selected);
    QFETCH(double, omega);
    QFETCH(double, magnitude);
    QFETCH(double, phase);
    QFETCH(double, scale);
    QFETCH(unsigned, sampleCount);
    QFETCH(bool, normalized);
    QFETCH(QSize, size);

    FourierSpiralWidget view;
    view.setNormalized(normalized);
    view.setSampleCount(sampleCount);
    if (selected)
        view.setSelection(omega, magnitude, phase, scale, sampleCount);
    // The picture is drawn before the choice between writing and comparing, so both use the same
    // drawing path.
    const QImage picture = render(view, size);

    const QString path = referencePath(QString::fromLatin1(QTest::currentDataTag()));
    // Only the variable's presence counts; an empty value also switches to writing.
    if (qEnvironmentVariableIsSet("WAVELORE_WRITE_SPIRAL_REFERENCES")) {
        QVERIFY2(picture.save(path), qPrintable(path));
        // QSKIP leaves the function, so a run that writes references reports its rows as skipped,
        // not as passed.
        QSKIP("reference written");
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QSKIP("the reference pictures are drawn by the Qt 5 build; Qt 6 rasterises text and "
          "frames differently, so pixel identity is checked there only");
#endif
    QImage reference(path);
    QVERIFY2(!reference.isNull(), qPrintable(QStringLiteral("no reference ") + path));
    // QImage's == also compares the formats, and a loaded PNG may have another one than the
    // rendered picture. Without the conversion equal colours could count as different.
    reference = reference.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), reference.size());
    QVERIFY2(picture == reference, qPrintable(firstDifference(picture, reference)));
}

QTEST_MAIN(TestSpiralPixelIdentity)
#include "tst_spiralpixelidentity.moc"
