// The gallery's pictures on a screen of device pixel ratio 2: each picture
// button shows the shipped picture drawn at twice the pixels, pixel for
// pixel, whichever sample count is chosen; at ratio 1 it shows the
// ordinary picture (tst_predefinedsignalsdialog).
#include "predefinedsignalsdialog.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using Lore::PredefinedSignalsDialog;

class TestGalleryPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesHaveTwiceThePixels_data();
    void picturesHaveTwiceThePixels();
};

namespace {

const QString signalsFolder = QStringLiteral(LORE_SIGNALS_DIR);
const QSize pictureSize(200, 150); // pixels, the size the dialog shows each picture at

QImage argbImage(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestGalleryPictures::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestGalleryPictures::picturesHaveTwiceThePixels_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("picture");

    QTest::newRow("sinus 16") << "sinus" << "16" << "sinus_16";
    QTest::newRow("sinus 32") << "sinus" << "32" << "sinus_32";
    QTest::newRow("gaussian 32") << "gaussian" << "32" << "gaussian_32";
    QTest::newRow("impulse 16") << "impulse" << "16" << "impulse_7_16";
    QTest::newRow("constant 32") << "constant" << "32" << "constant_1_32";
    QTest::newRow("sinc 16") << "sinc" << "16" << "sinc_16";
}

void TestGalleryPictures::picturesHaveTwiceThePixels()
{
    QFETCH(QString, signal);
    QFETCH(QString, count);
    QFETCH(QString, picture);

    PredefinedSignalsDialog dialog(nullptr, signalsFolder, nullptr);
    QTest::mouseClick(dialog.findChild<QRadioButton *>(signal + "Radio" + count),
                      Qt::LeftButton);
    QPushButton *button = dialog.findChild<QPushButton *>(signal + "Button");
    QVERIFY(button);
    QCOMPARE(button->iconSize(), pictureSize);

    // The icon hands the screen the sharp picture, as it is shipped.
    const QPixmap shown = button->icon().pixmap(button->iconSize());
    QCOMPARE(shown.size(), 2 * pictureSize);
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    const QImage sharp(signalsFolder + "/" + picture + "@2x.png");
    QCOMPARE(sharp.size(), 2 * pictureSize);
    QVERIFY(argbImage(shown.toImage()) == argbImage(sharp));

    // The button as drawn holds twice the pixels, and the picture's middle
    // row shows in it unscaled.
    const QImage drawn = argbImage(button->grab().toImage());
    QCOMPARE(drawn.size(), 2 * pictureSize);
    const QImage expected = argbImage(sharp);
    const int y = expected.height() / 2;
    int matching = 0;
    for (int x = 0; x < expected.width(); ++x)
        matching += drawn.pixel(x, y) == expected.pixel(x, y) ? 1 : 0;
    QVERIFY2(matching > expected.width() * 3 / 4,
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(matching).arg(expected.width())));
}

int main(int argc, char *argv[])
{
    // Every screen of this test has device pixel ratio 2; icons use their
    // pictures for it, as in the program (and always in Qt 6).
    qputenv("QT_SCALE_FACTOR", "2");
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    QApplication application(argc, argv);
    TestGalleryPictures test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gallerypictures.moc"
