// The sample indices below the spiral view's time axis: round numbers, as
// many as fit, never touching one another, the other axes' numbers or the
// captions, and never cut at the view's edges, at every signal length and in
// the languages the program ships.
#include "fourierspiralwidget.h"
#include "localization.h"
#include "spiralgeometry.h"
#include "spiralprojection.h"
#include "spiraltimelabels.h"
#include "ticklabels.h"

#include <QImage>
#include <QtTest>

#include <cmath>
#include <memory>

using Lore::FourierSpiralWidget;
using Lore::GridLabel;
using Lore::SpiralGeometry;
using Lore::SpiralTimeLabels;

class TestSpiralTimeLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labelsKeepApartAndWithinTheView_data();
    void labelsKeepApartAndWithinTheView();
    void stepIsTheSmallestThatKeepsNumbersApart_data();
    void stepIsTheSmallestThatKeepsNumbersApart();

private:
    // Loaded once and shared by all rows. A language selected for one row stays selected for the
    // next, so a row that needs one must select it itself.
    Lore::Localization languages;
};

namespace {

const QSize viewSize(470, 270); // pixels, the view's place in the main window

QString describe(const GridLabel &label)
{
    const QRectF &ink = label.ink;
    return QStringLiteral("\"%1\" at (%2, %3) %4×%5")
        .arg(label.text.trimmed())
        .arg(ink.x())
        .arg(ink.y())
        .arg(ink.width())
        .arg(ink.height());
}

// The view with the spiral view captions of `language` ("" for the built-in ones).
void applyLanguage(FourierSpiralWidget &view, const Lore::Localization &languages,
                   const QString &language)
{
    // Returns before looking at the current language, so one left over from an earlier row cannot
    // reach a view meant to keep its built-in captions.
    if (language.isEmpty())
        return;
    const Lore::LocalizationNode *root = languages.currentLanguage();
    QVERIFY(root);
    // The nodes found are owned here and only lent to the view as a raw pointer, so both must live
    // until applyLocalization returns. A failing QVERIFY leaves just this helper, not the test
    // that called it.
    const std::unique_ptr<Lore::LocalizationNode> window =
        root->findWindow(QStringLiteral("MainWindow"));
    QVERIFY(window);
    const std::unique_ptr<Lore::LocalizationNode> group =
        window->findUIElement(QStringLiteral("spiralView"));
    QVERIFY(group);
    view.applyLocalization(group.get());
}

// Accepts 1, 2 or 5 times a power of ten, for a step of at least 1. For 200 the power is 100 and
// the quotient 2, so it passes; 250 leaves a remainder of 50, and 40 has the quotient 4.
bool isRoundStep(qint64 step)
{
    const auto power = static_cast<qint64>(std::pow(10.0, std::floor(std::log10(double(step)))));
    return step % power == 0 && (step / power == 1 || step / power == 2 || step / power == 5);
}

int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    // Clipping keeps pixel() within the image. QRect's bottom and right are the last row and
    // column inside, hence the <= in the loops; an empty overlap counts 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return count;
}

} // namespace

void TestSpiralTimeLabels::initTestCase()
{
    QVERIFY(languages.loadFolder(QStringLiteral(LORE_TRANSLATION_DIR)));
}

void TestSpiralTimeLabels::labelsKeepApartAndWithinTheView_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<unsigned>("sampleCount");
    QTest::addColumn<double>("scale"); // 0: normalized
    QTest::addColumn<QSize>("size");

    const unsigned lengths[] = {0u, 1u, 2u, 8u, 16u, 32u, 64u, 100u, 4096u, 65536u, 100000u,
                                1234567u, 10000000u};
    for (const char *language : {"", "Deutsch", "Čeština", "Français"}) {
        for (const unsigned length : lengths) {
            QTest::addRow("%s N=%u", *language ? language : "English", length)
                << QString::fromUtf8(language) << length << 0.0 << viewSize;
        }
    }
    // Long numbers on the floor, a smaller and a larger view.
    for (const unsigned length : {16u, 4096u, 100000u}) {
        QTest::addRow("Deutsch N=%u scale 100000", length)
            << QStringLiteral("Deutsch") << length << 100000.0 << viewSize;
        QTest::addRow("English N=%u 300×200", length) << QString() << length << 0.0
                                                       << QSize(300, 200);
        QTest::addRow("English N=%u 640×420", length) << QString() << length << 0.0
                                                       << QSize(640, 420);
    }
}

void TestSpiralTimeLabels::labelsKeepApartAndWithinTheView()
{
    QFETCH(QString, language);
    QFETCH(unsigned, sampleCount);
    QFETCH(double, scale);
    QFETCH(QSize, size);

    // Selecting comes first because applyLanguage reads whichever language is current.
    if (!language.isEmpty())
        QVERIFY(languages.selectLanguage(language));
    FourierSpiralWidget view;
    applyLanguage(view, languages, language);
    view.resize(size);
    view.setNormalized(scale == 0.0);
    view.setSampleCount(sampleCount);
    if (scale > 0.0)
        view.updateComponent(scale, 0.0);
    // Frequency 1 needs at least two samples, so shorter signals select 0. The normalized rows
    // carry 0.0 as their marker, which max turns into a usable scale of 1.
    view.setSelection(sampleCount > 1 ? 1 : 0, 1.0, 0.0, std::max(scale, 1.0), sampleCount);

    const FourierSpiralWidget::GridLabels labels = view.gridLabels();
    const qint64 step = labels.timeStep;
    QVERIFY2(isRoundStep(step), qPrintable(QString::number(step)));
    QVERIFY(!labels.time.isEmpty());
    // An empty signal has index 0 as its only possible number, so it is exempt, as are the other
    // view sizes. With one sample, 0 and 1 must both appear.
    if (sampleCount >= 1 && size == viewSize)
        QVERIFY2(labels.time.size() >= 2, qPrintable(describe(labels.time.constFirst())));

    // Collects the boxes of everything but the time numbers themselves; with those included, each
    // label would touch its own box.
    QVector<QRectF> others;
    for (const auto &family : {labels.floor, labels.sideWall, labels.captions}) {
        for (const GridLabel &label : family)
            others.append(label.ink);
    }
    const QRectF viewRect(QPointF(0, 0), QSizeF(size));
    // Starts below 0 so that index 0 passes the strict comparison. With step 20 and 64 samples, 0,
    // 20, 40 and 60 are accepted, while a repeated 20 or an 80 fails.
    qint64 previous = -1;
    for (int i = 0; i < labels.time.size(); ++i) {
        const GridLabel &label = labels.time[i];
        // Round numbers in order, within the signal's length.
        bool isNumber = false;
        const qint64 index = label.text.trimmed().toLongLong(&isNumber);
        QVERIFY2(isNumber && index % step == 0 && index > previous
                     && index <= qint64(sampleCount),
                 qPrintable(describe(label)));
        previous = index;
        QVERIFY2(viewRect.contains(label.ink), qPrintable(describe(label) + " is cut"));
        QVERIFY2(!Lore::boxTouches(label.ink, others),
                 qPrintable(describe(label) + " touches another axis' text"));
        // Starting at i + 1 checks each pair once and never a label against itself.
        for (int j = i + 1; j < labels.time.size(); ++j) {
            QVERIFY2(!Lore::boxTouches(label.ink, {labels.time[j].ink}),
                     qPrintable(describe(label) + " touches " + describe(labels.time[j])));
        }
    }

    // Each number is written where its box says.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    view.render(&image);
    for (const GridLabel &label : labels.time) {
        // toAlignedRect rounds outwards, so ink on a fractional edge still counts. The threshold
        // takes dark pixels as proof of writing, whatever the digits are.
        QVERIFY2(darkPixels(image, label.ink.toAlignedRect()) > 5,
                 qPrintable(describe(label) + " is not drawn"));
    }
}

void TestSpiralTimeLabels::stepIsTheSmallestThatKeepsNumbersApart_data()
{
    QTest::addColumn<unsigned>("sampleCount");

    for (const unsigned length : {2u, 8u, 16u, 32u, 64u, 4096u, 100000u, 10000000u})
        QTest::addRow("N=%u", length) << length;
}

// The next smaller round step would make neighbouring numbers touch.
void TestSpiralTimeLabels::stepIsTheSmallestThatKeepsNumbersApart()
{
    QFETCH(unsigned, sampleCount);

    FourierSpiralWidget view;
    view.resize(viewSize);
    const SpiralGeometry geometry(sampleCount, 0.0, false, 0.0, 0.0);
    // The labels are laid out directly, without drawing. The font metrics take the view as their
    // paint device, so text is measured at the view's own resolution.
    const SpiralTimeLabels labels(geometry, Lore::spiralSceneTransform(),
                                  QFontMetricsF(view.font(), &view), viewSize);
    const qint64 step = labels.step();
    QVERIFY(step >= 1);
    QVERIFY(!Lore::labelsCrowd(labels.labels()));
    // There is no whole step below 1, so only the check that the chosen numbers keep apart
    // applies.
    if (step == 1)
        return;
    // Goes one down in the series 1, 2, 5, 10. From 50, 50 / 5 * 2 = 20 is round and is taken;
    // from 10 the same sum gives 4, which is not, so half of it, 5, is used; 2 and 20 are halved
    // as well.
    const qint64 smaller =
        step % 5 == 0 && isRoundStep(step / 5 * 2) ? step / 5 * 2 : step / 2;
    QVERIFY(isRoundStep(smaller));
    QVector<GridLabel> denser;
    // Lays out every multiple up to and including the sample count, as the real labels may also
    // reach that index.
    for (qint64 index = 0; index <= qint64(sampleCount); index += smaller)
        denser.append(labels.labelOf(index));
    QVERIFY2(Lore::labelsCrowd(denser), qPrintable(QString::number(smaller)));
}

// Creates the application object that widgets and font metrics need.
QTEST_MAIN(TestSpiralTimeLabels)
#include "tst_spiraltimelabels.moc"
