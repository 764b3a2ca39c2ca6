/*
 * Checks the About dialog from the outside, finding its widgets by object name. The dialog is
 * built with or without a node of a language file, with an icon path and with a data folder, and
 * the tests compare the texts, the fixed layout, the links and the drawn icon that result. An icon
 * image written once before the first test is shared by most of them through the test object. The
 * link texts are compared with markup built here from the same address function the dialog class
 * offers.
 */
#include "aboutdialog.h"

#include "languagefixture.h"
#include "modalguard.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using Lore::AboutDialog;

namespace {

// The name must belong to an existing QLabel, since the pointer found is used at once. For the
// link labels the text returned is the markup, not just the visible caption.
QString labelText(const AboutDialog &dialog, const char *name)
{
    return dialog.findChild<QLabel *>(name)->text();
}

// The data folder the dialogs are given.
const QString dataFolder = QStringLiteral("/opt/wavelore/share/wavelore");

// The website link as the build setting resolves it in that data folder.
QString expectedWebsiteLink(const QString &caption)
{
    const QUrl url = AboutDialog::websiteUrl(QStringLiteral(LORE_TEST_WEBSITE), dataFolder);
    // The address goes in without HTML escaping, so this matches the dialog's markup as long as
    // the address has no character such as &. Escaping has a test of its own below.
    return "<a href=\"" + url.toString(QUrl::FullyEncoded) + "\">" + caption + "</a>";
}

} // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultTexts();
    void layoutIsFixed_data();
    void layoutIsFixed();
    void defaultTextsFitTheirLabels();
    void localizedTexts_data();
    void localizedTexts();
    void websiteUrl_data();
    void websiteUrl();
    void linkMarkupEscapesTheAddress();
    void wideIconIsShownWhole();
    void shippedIconIsDrawnFromALargeFrame();
    void unreadableIconLeavesViewEmpty();
    void escapeRejects();

private:
    // The folder is deleted together with this member, so the icon in it stays readable until the
    // last test is done.
    QTemporaryDir m_folder;
    // Path of a PNG of 200 x 100 pixels, set in initTestCase().
    QString m_wideIcon;
};

// Qt Test runs this slot once before all others, and a failure here skips them, so the tests can
// rely on the icon file.
void TestAboutDialog::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_wideIcon = m_folder.path() + "/wide.png";
    // The test of the icon's shape relies on this size and its ratio of 2 to 1.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    QVERIFY(wide.save(m_wideIcon));
}

void TestAboutDialog::defaultTexts()
{
    // The null second argument means no language node, so the built-in English texts appear.
    AboutDialog dialog(nullptr, nullptr, m_wideIcon, dataFolder);
    QCOMPARE(dialog.windowTitle(), QString("About Wavelore"));
    QCOMPARE(labelText(dialog, "nameLabel"), QString("Wavelore"));
    QCOMPARE(labelText(dialog, "versionLabel"), QString("VERSION " LORE_TEST_VERSION));
    QCOMPARE(labelText(dialog, "subtitleLabel"), QString("Spectrelle"));
    QCOMPARE(labelText(dialog, "authorCaptionLabel"), QString("Author"));
    // This wording belongs to the dialog without a language node. With a node that has no credits
    // text another default is used, as the table for localized texts shows.
    QCOMPARE(labelText(dialog, "creditsLabel"), QString("Inspired by an earlier Fourier teaching tool."));
    QCOMPARE(labelText(dialog, "institutionLabel"), QString("Made for teaching signal processing."));
    QCOMPARE(labelText(dialog, "noticeLabel"), QString("Free to use"));
    QCOMPARE(labelText(dialog, "websiteLabel"), expectedWebsiteLink("Official website"));
    QCOMPARE(labelText(dialog, "authorLinkLabel"), expectedWebsiteLink("The team"));

    // Rich text turns the anchor into a link, and openExternalLinks makes the label open the
    // address itself instead of only sending a signal.
    for (const char *name : {"websiteLabel", "authorLinkLabel"}) {
        const auto *link = dialog.findChild<QLabel *>(name);
        QCOMPARE(link->textFormat(), Qt::RichText);
        QVERIFY(link->openExternalLinks());
        QCOMPARE(link->textInteractionFlags(), Qt::TextBrowserInteraction);
    }
}

// Each rectangle is x, y, width and height relative to the widget's parent. The name (130 + 230)
// and the version (240 + 120) both end at x = 360, for example, so moving one alone breaks their
// common right edge.
void TestAboutDialog::layoutIsFixed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("icon view") << "iconView" << QRect(10, 15, 110, 110);
    QTest::newRow("name") << "nameLabel" << QRect(130, 20, 230, 31);
    QTest::newRow("version") << "versionLabel" << QRect(240, 50, 120, 17);
    QTest::newRow("subtitle") << "subtitleLabel" << QRect(130, 90, 200, 17);
    QTest::newRow("website") << "websiteLabel" << QRect(130, 110, 200, 17);
    QTest::newRow("separator") << "separator" << QRect(0, 135, 370, 3);
    QTest::newRow("author caption") << "authorCaptionLabel" << QRect(10, 145, 60, 17);
    QTest::newRow("author link") << "authorLinkLabel" << QRect(130, 145, 70, 17);
    QTest::newRow("credits") << "creditsLabel" << QRect(10, 170, 350, 17);
    QTest::newRow("institution") << "institutionLabel" << QRect(10, 190, 350, 17);
    QTest::newRow("notice") << "noticeLabel" << QRect(10, 210, 70, 20);
}

void TestAboutDialog::layoutIsFixed()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    AboutDialog dialog(nullptr, nullptr, m_wideIcon, dataFolder);
    // A child widget counts as visible only once its window is shown.
    dialog.show();
    QCOMPARE(dialog.size(), QSize(370, 240));
    QCOMPARE(dialog.minimumSize(), QSize(185, 120)); // it may shrink to half its size
    QVERIFY(dialog.isModal());

    // Searched as a plain QWidget, because the rows mix labels with the icon view and the
    // separator.
    const auto *widget = dialog.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());
}

// The texts must fit their fixed labels in the font a plain X11 desktop gives
// a Qt program ("Sans Serif" 9 pt at 96 dpi, that is 12 px), in both
// wordings of the credits line.
void TestAboutDialog::defaultTextsFitTheirLabels()
{
    // The font belongs to the whole application, so it is kept here and put back before anything
    // is checked.
    const QFont applicationFont = QApplication::font();
    QFont desktopFont(QStringLiteral("Sans Serif"));
    desktopFont.setPixelSize(12);
    QApplication::setFont(desktopFont);

    // The node has a title and nothing else, which brings up the second default wording of the
    // credits line.
    const LanguageFixture language("<window name=\"AboutDialog\"><title>x</title></window>");
    const auto node = language.window("AboutDialog");
    AboutDialog english(nullptr, nullptr, m_wideIcon, dataFolder);
    AboutDialog localized(nullptr, node.get(), m_wideIcon, dataFolder);
    // Labels that are too wide are collected instead of failing at the first one, so a single run
    // reports them all with their widths.
    QStringList tooWide;
    for (const AboutDialog *dialog : {&english, &localized}) {
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->sizeHint().width() > label->width())
                tooWide << QString("%1 \"%2\" needs %3 px, has %4 px")
                               .arg(label->objectName(), label->text())
                               .arg(label->sizeHint().width())
                               .arg(label->width());
        }
    }
    // This comes before the checks because a failed check returns at once, and the tests that
    // follow would then run with the changed font.
    QApplication::setFont(applicationFont);
    QVERIFY(node);
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join("; ")));
}

void TestAboutDialog::localizedTexts_data()
{
    QTest::addColumn<QString>("windowXml");
    // title, author caption, credits, institution, website caption
    QTest::addColumn<QStringList>("texts");

    // The entries for nameLabel and noticeLabel are there to be ignored: the test still expects
    // the untranslated name and notice.
    QTest::newRow("translated")
        << "<window name=\"AboutDialog\"><title>O programu</title>"
           "<UIElement name=\"labelAuthor\"><text>Autor</text></UIElement>"
           "<UIElement name=\"labelCredits\"><text>Díky</text></UIElement>"
           "<UIElement name=\"labelInstitution\"><text>Pro výuku</text></UIElement>"
           "<UIElement name=\"labelOfficialWebsite\"><text>Web</text></UIElement>"
           "<UIElement name=\"nameLabel\"><text>Vlnka</text></UIElement>"
           "<UIElement name=\"noticeLabel\"><text>Zdarma</text></UIElement></window>"
        << QStringList{QString::fromUtf8("O programu"), "Autor", QString::fromUtf8("Díky"),
                       QString::fromUtf8("Pro výuku"), "Web"};
    // Each text missing from the node falls back to its default on its own, while the title that
    // is given is used.
    QTest::newRow("title only")
        << "<window name=\"AboutDialog\"><title>À propos</title></window>"
        << QStringList{QString::fromUtf8("À propos"), "Author",
                       "With thanks to an earlier Fourier teaching tool.",
                       "Made for teaching signal processing.", "Official website"};
    // An element that is present but empty counts as missing, so the link never loses its visible
    // caption.
    QTest::newRow("empty website caption")
        << "<window name=\"AboutDialog\"><title>Info</title>"
           "<UIElement name=\"labelOfficialWebsite\"><text></text></UIElement></window>"
        << QStringList{"Info", "Author", "With thanks to an earlier Fourier teaching tool.",
                       "Made for teaching signal processing.", "Official website"};
}

// The product name, version, subtitle, notice and author link never change.
void TestAboutDialog::localizedTexts()
{
    QFETCH(QString, windowXml);
    QFETCH(QStringList, texts);

    const LanguageFixture language(windowXml);
    QVERIFY(language.isLoaded());
    const auto node = language.window("AboutDialog");
    QVERIFY(node);

    // The dialog gets a plain pointer. Both the node and the language fixture are declared before
    // it and so are destroyed after it.
    AboutDialog dialog(nullptr, node.get(), m_wideIcon, dataFolder);
    QCOMPARE(dialog.windowTitle(), texts.at(0));
    QCOMPARE(labelText(dialog, "authorCaptionLabel"), texts.at(1));
    QCOMPARE(labelText(dialog, "creditsLabel"), texts.at(2));
    QCOMPARE(labelText(dialog, "institutionLabel"), texts.at(3));
    QCOMPARE(labelText(dialog, "websiteLabel"), expectedWebsiteLink(texts.at(4)));

    QCOMPARE(labelText(dialog, "nameLabel"), QString("Wavelore"));
    QCOMPARE(labelText(dialog, "versionLabel"), QString("VERSION " LORE_TEST_VERSION));
    QCOMPARE(labelText(dialog, "subtitleLabel"), QString("Spectrelle"));
    QCOMPARE(labelText(dialog, "noticeLabel"), QString("Free to use"));
    QCOMPARE(labelText(dialog, "authorLinkLabel"), expectedWebsiteLink("The team"));
}

// A relative address is resolved inside the given folder and becomes a file URL. An absolute path
// ignores the folder, and a web address with its query passes through unchanged.
void TestAboutDialog::websiteUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");

    QTest::newRow("README beside the program") << "README.md" << "file:///opt/wavelore/bin/README.md";
    QTest::newRow("relative subfolder") << "doc/index.html"
                                        << "file:///opt/wavelore/bin/doc/index.html";
    QTest::newRow("absolute path") << "/usr/share/doc/wavelore/README.md"
                                   << "file:///usr/share/doc/wavelore/README.md";
    QTest::newRow("web address") << "https://wavelore.example/docs?page=1"
                                 << "https://wavelore.example/docs?page=1";
}

void TestAboutDialog::websiteUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(AboutDialog::websiteUrl(address, "/opt/wavelore/bin").toString(), expected);
}

void TestAboutDialog::linkMarkupEscapesTheAddress()
{
    // The folder name needs two kinds of escaping. URL encoding turns the spaces into %20 and the
    // quotes into %22, which would otherwise end the href attribute; the & is legal in a URL and
    // remains, so it has to become &amp; for HTML.
    const QUrl url = AboutDialog::websiteUrl("README.md", "/home/me/my \"apps\" & co");
    QCOMPARE(AboutDialog::linkHtml(url, "Official website"),
             QString("<a href=\"file:///home/me/my%20%22apps%22%20&amp;%20co/README.md\">"
                     "Official website</a>"));
}

// Once shown, the whole non-square icon is visible with its aspect ratio kept.
void TestAboutDialog::wideIconIsShownWhole()
{
    AboutDialog dialog(nullptr, nullptr, m_wideIcon, dataFolder);
    dialog.show();
    // Mapping from scene to view is only meaningful once the window has its final size on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const auto *view = dialog.findChild<QGraphicsView *>("iconView");
    QCOMPARE(view->scene()->items().size(), 1);
    // Kept as QRectF so that the ratio below is a floating-point division; with whole numbers 105
    // / 52 would come out as exactly 2.
    const QRectF shown = view->mapFromScene(QRectF(0, 0, 200, 100)).boundingRect();
    const QRect viewport = view->viewport()->rect();
    // One pixel of slack on each side allows for rounding in the mapping.
    QVERIFY2(viewport.adjusted(-1, -1, 1, 1).contains(shown.toRect()),
             qPrintable(QString("icon %1x%2 at %3,%4 in viewport %5x%6")
                            .arg(shown.width()).arg(shown.height())
                            .arg(shown.x()).arg(shown.y())
                            .arg(viewport.width()).arg(viewport.height())));
    // An icon twice as wide as high is limited by the width of the square view, so it must nearly
    // fill that width. Without this check a tiny icon would pass as well.
    QVERIFY2(shown.width() >= viewport.width() - 12, qPrintable(QString::number(shown.width())));
    // The margin leaves room for pixel rounding only: 104 x 52 passes, while 104 x 54 gives about
    // 1.93 and fails.
    QVERIFY(qAbs(shown.width() / shown.height() - 2.0) < 0.05);
}

// The shipped icon file holds frames from 16 to 256 pixels: the view shows
// one at least as large as itself, scaled down smoothly, never the first
// (16-pixel) frame stretched.
void TestAboutDialog::shippedIconIsDrawnFromALargeFrame()
{
    AboutDialog dialog(nullptr, nullptr, QStringLiteral(LORE_TEST_ICON_FILE), dataFolder);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const auto *view = dialog.findChild<QGraphicsView *>("iconView");
    QCOMPARE(view->scene()->items().size(), 1);
    // The cast gives null for any other kind of item, which the next check catches.
    const auto *icon = qgraphicsitem_cast<QGraphicsPixmapItem *>(view->scene()->items().first());
    QVERIFY(icon);
    const QSize frame = icon->pixmap().size();
    // The bounding rectangle is in the item's own coordinates and is used here as scene
    // coordinates; the two agree while the item lies untransformed at the scene's origin.
    const QRect shown = view->mapFromScene(icon->boundingRect()).boundingRect();
    // The frame's own pixels must cover the area drawn, which means it was scaled down or left as
    // it is, never enlarged.
    QVERIFY2(frame.width() >= shown.width() && frame.height() >= shown.height(),
             qPrintable(QString("a %1x%2 frame shown at %3x%4")
                            .arg(frame.width()).arg(frame.height())
                            .arg(shown.width()).arg(shown.height())));
    QVERIFY2(shown.width() >= view->viewport()->width() - 12, qPrintable(QString::number(shown.width())));
    QCOMPARE(icon->transformationMode(), Qt::SmoothTransformation);
}

// A missing icon file is no error for the dialog: the view still has a scene, only without items,
// and the texts appear as usual.
void TestAboutDialog::unreadableIconLeavesViewEmpty()
{
    AboutDialog dialog(nullptr, nullptr, m_folder.path() + "/missing.ico", dataFolder);
    dialog.show();
    const auto *view = dialog.findChild<QGraphicsView *>("iconView");
    QVERIFY(view->scene());
    QVERIFY(view->scene()->items().isEmpty());
    QCOMPARE(labelText(dialog, "nameLabel"), QString("Wavelore"));
}

void TestAboutDialog::escapeRejects()
{
    AboutDialog dialog(nullptr, nullptr, m_wideIcon, dataFolder);
    // exec() blocks, so the key press is queued beforehand and delivered once the dialog's own
    // event loop runs. The dialog is looked up at that moment, and nothing is pressed if no modal
    // window is open.
    QTimer::singleShot(0, [] {
        if (QWidget *shown = QApplication::activeModalWidget())
            QTest::keyClick(shown, Qt::Key_Escape);
    });
    // If Escape does not close the dialog, this ends it after ten seconds with -1, which differs
    // from Rejected and so fails the comparison.
    closeIfStillOpenLater(dialog);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

// Widgets and fonts need a full QApplication, which this macro creates.
QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
