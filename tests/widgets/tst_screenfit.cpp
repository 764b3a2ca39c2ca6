/*
 * Checks that a window's design size is shrunk in proportion to fit the room on a screen, never
 * enlarged, and rounded down to whole pixels.
 */
#include "screenfit.h"

#include <QtTest>

using namespace Lore;

// The size a window opens at, for screens of every shape.
class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void fittedSize_data();
    void fittedSize();
};

void TestScreenFit::fittedSize_data()
{
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("fitted");

    const QSize window(1000, 660);
    QTest::newRow("more room both ways") << window << QSize(1920, 1050) << window;
    QTest::newRow("exactly the room") << window << window << window;
    // 1280 x 800 at 125 % less a title bar: 1024 x 610 logical pixels.
    QTest::newRow("laptop at 125 %, too low") << window << QSize(1024, 610) << QSize(924, 610);
    // The smaller of the two ratios sets the size: 800 / 1000 = 0.8, so the height becomes 0.8 *
    // 660 = 528.
    QTest::newRow("too narrow") << window << QSize(800, 1000) << QSize(800, 528);
    QTest::newRow("too narrow and too low, width counts")
        << window << QSize(500, 600) << QSize(500, 330);
    QTest::newRow("too narrow and too low, height counts")
        << window << QSize(900, 330) << QSize(500, 330);
    // 440 * 849 / 850 is 439.48, which becomes 439.
    QTest::newRow("a pixel short, rounded down") << QSize(850, 440) << QSize(849, 600)
                                                  << QSize(849, 439);
    // The height decides, 570 / 640 being less than 796 / 640.
    QTest::newRow("a square dialog on a wide screen") << QSize(640, 640) << QSize(796, 570)
                                                       << QSize(570, 570);
}

void TestScreenFit::fittedSize()
{
    QFETCH(QSize, design);
    QFETCH(QSize, room);
    QFETCH(QSize, fitted);

    const QSize size = ScreenFit::fittedSize(design, room);
    QCOMPARE(size, fitted);
    // Holds for each row whatever its expected size says, so a mistaken row can't let a window
    // outgrow its room.
    QVERIFY(size.width() <= room.width() && size.height() <= room.height());
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
