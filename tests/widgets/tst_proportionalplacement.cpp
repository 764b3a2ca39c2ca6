#include "proportionalplacement.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace Lore;

namespace {

// A 200 x 100 design: a caption across the top, a box below it holding a
// button, and a bar beside the canvas that keeps its height.
struct Fixture
{
    QWidget frame;
    QWidget *bar = new QWidget(&frame);
    QWidget *canvas = new QWidget(&frame);
    QLabel *caption = new QLabel(QStringLiteral("Caption"), canvas);
    QWidget *box = new QWidget(canvas);
    QWidget *button = new QWidget(box);
    QWidget *overlay = new QWidget(&frame);
    ProportionalPlacement placement{canvas, &frame, QSize(200, 120)};

    static constexpr int barHeight = 20;

    Fixture()
    {
        frame.resize(200, 120);
        bar->setGeometry(0, 0, 200, barHeight);
        canvas->setGeometry(0, barHeight, 200, 100);
        placement.place(caption, QRect(10, 0, 180, 20));
        placement.place(box, QRect(10, 30, 80, 60));
        placement.place(button, QRect(5, 40, 70, 15));
        // In the frame's coordinates, over the box.
        placement.place(overlay, QRect(5, 45, 90, 70));
        placement.scaleFont(caption);
    }

    // The frame resized as a main window would be: the bar keeps its height.
    void resize(const QSize &size)
    {
        frame.resize(size);
        bar->setGeometry(0, 0, size.width(), barHeight);
        canvas->setGeometry(0, barHeight, size.width(), size.height() - barHeight);
    }
};

} // namespace

class TestProportionalPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placesInProportion_data();
    void placesInProportion();
    void textsFollowTheScale();
    void limitsFollowTheScale();
};

void TestProportionalPlacement::placesInProportion_data()
{
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<QRect>("caption");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("overlay");

    QTest::newRow("design size") << QSize(200, 120) << QRect(10, 0, 180, 20)
                                 << QRect(10, 30, 80, 60) << QRect(5, 40, 70, 15)
                                 << QRect(5, 45, 90, 70);
    QTest::newRow("twice the canvas") << QSize(400, 220) << QRect(20, 0, 360, 40)
                                      << QRect(20, 60, 160, 120) << QRect(10, 80, 140, 30)
                                      << QRect(10, 70, 180, 140);
    // Width-bound: the spare 100 pixels of height split evenly around.
    QTest::newRow("wider than high") << QSize(400, 320) << QRect(20, 50, 360, 40)
                                     << QRect(20, 110, 160, 120) << QRect(10, 80, 140, 30)
                                     << QRect(10, 120, 180, 140);
    // Height-bound at 1.5: the spare 100 pixels of width split evenly. Edges
    // are rounded, not sizes: the button's, at 7.5, 60, 112.5 and 82.5, are
    // 8, 60, 113 and 83.
    QTest::newRow("higher than wide") << QSize(400, 170) << QRect(65, 0, 270, 30)
                                      << QRect(65, 45, 120, 90) << QRect(8, 60, 105, 23)
                                      << QRect(58, 58, 135, 105);
}

void TestProportionalPlacement::placesInProportion()
{
    QFETCH(QSize, frameSize);
    QFETCH(QRect, caption);
    QFETCH(QRect, box);
    QFETCH(QRect, button);
    QFETCH(QRect, overlay);

    Fixture fixture;
    fixture.resize(frameSize);
    fixture.placement.update();
    QCOMPARE(fixture.caption->geometry(), caption);
    QCOMPARE(fixture.box->geometry(), box);
    QCOMPARE(fixture.button->geometry(), button);
    QCOMPARE(fixture.overlay->geometry(), overlay);
}

void TestProportionalPlacement::textsFollowTheScale()
{
    Fixture fixture;
    const qreal designPoints = fixture.caption->font().pointSizeF();
    QSignalSpy scaleChanged(&fixture.placement, &ProportionalPlacement::scaleChanged);

    fixture.resize(QSize(600, 320));
    fixture.placement.update();
    QCOMPARE(fixture.placement.scale(), 3.0);
    QCOMPARE(fixture.caption->font().pointSizeF(), 3 * designPoints);
    QCOMPARE(scaleChanged.count(), 1);
    QCOMPARE(scaleChanged.first().first().toDouble(), 3.0);

    fixture.resize(QSize(200, 120));
    fixture.placement.update();
    QCOMPARE(fixture.caption->font().pointSizeF(), designPoints);
    QCOMPARE(scaleChanged.count(), 2);
}

// A widget held to a size range keeps it in proportion, not at its design size.
void TestProportionalPlacement::limitsFollowTheScale()
{
    Fixture fixture;
    auto *check = new QWidget(fixture.canvas);
    check->setMinimumSize(40, 10);
    check->setMaximumSize(60, 10);
    fixture.placement.place(check, QRect(100, 30, 50, 10));

    fixture.resize(QSize(400, 220));
    fixture.placement.update();
    QCOMPARE(check->geometry(), QRect(200, 60, 100, 20));
    QCOMPARE(check->minimumSize(), QSize(80, 20));
    QCOMPARE(check->maximumSize(), QSize(120, 20));
}

QTEST_MAIN(TestProportionalPlacement)
#include "tst_proportionalplacement.moc"
