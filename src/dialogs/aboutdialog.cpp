/*
 * Lays out the about box by hand-set coordinates and fills it with texts. The constructor stores
 * the resolved website address, builds the icon view and the labels, and then applies either
 * localized or built-in texts. Name, version, subtitle, author link and notice are written once at
 * creation, while the window title, author caption, credits, institution and website caption can
 * be replaced later through either apply method. Both links lead to the one address in m_website.
 */
#include "aboutdialog.h"

#include "dialogtexts.h"
#include "fallbacktext.h"
#include "localizationnode.h"
#include "proportionalplacement.h"

#include <QDir>
#include <QFont>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QUrl>

#ifndef LORE_WEBSITE
// A relative address, which websiteUrl() turns into a file inside the data folder; a build may
// define another one.
#define LORE_WEBSITE "README.md"
#endif
#ifndef LORE_VERSION
// Has to be a quoted string literal, because versionText joins it to its prefix at compile time;
// this default gives "VERSION 0".
#define LORE_VERSION "0"
#endif

namespace Lore {

namespace {

constexpr int dialogWidth = 370;  // px
constexpr int dialogHeight = 240; // px
constexpr int namePointSize = 28; // pt

const QString productName = QStringLiteral("Wavelore");
const QString versionText = QStringLiteral("VERSION " LORE_VERSION);
const QString subtitleText = QStringLiteral("Spectrelle");

const QString defaultTitle = QStringLiteral("About Wavelore");
const QString defaultAuthorCaption = QStringLiteral("Author");
const QString defaultWebsiteCaption = QStringLiteral("Official website");

// Rich text is set explicitly so that the anchor from linkHtml() does not depend on format
// detection, and the label opens the target itself, without a slot in the dialog. The flags are
// replaced as a whole, so selection, mouse and keyboard access must all be named.
QLabel *createLinkLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                   | Qt::LinksAccessibleByKeyboard);
    return label;
}

QLabel *createLabel(QWidget *parent, const char *objectName, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(objectName));
    label->setGeometry(geometry);
    return label;
}

// The largest picture in the file: an icon file holds one frame per size, and
// the first (often the 16-pixel one) would look blocky at the view's size.
QImage largestFrame(const QString &path)
{
    QImageReader reader(path);
    QImage largest;
    do {
        // A failed read gives a null image of area 0, which never counts as larger, so a file
        // without a readable frame returns a null image. Square frames of 16, 48 and 32 pixels
        // have areas 256, 2304 and 1024: the second replaces the first and the third is dropped.
        const QImage frame = reader.read();
        if (frame.width() * frame.height() > largest.width() * largest.height())
            largest = frame;
    } while (reader.jumpToNextImage());
    return largest;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent, const LocalizationNode *windowNode,
                         const QString &iconPath, const QString &dataFolder)
    : QDialog(parent)
    , m_website(websiteUrl(QString::fromUtf8(LORE_WEBSITE), dataFolder))
{
    setEnabled(true);
    resize(dialogWidth, dialogHeight);
    setModal(true);
    // The create methods must run before a text is applied, since the apply methods write through
    // the label pointers set there. m_website is already filled by the initializer list, as
    // createLinkLabels() needs it.
    createIconView(iconPath);
    createHeadingLabels();
    createLinkLabels();
    createFooterLabels();
    ProportionalPlacement::keepInProportion(this);
    if (windowNode)
        applyLocalization(windowNode);
    else
        applyDefaultTexts();
}

// The scene has no parent, so it goes here; the view (a child) outlives it
// only until QDialog's destructor and is told by the scene that it is gone.
AboutDialog::~AboutDialog() = default;

void AboutDialog::applyDefaultTexts()
{
    setWindowTitle(defaultTitle);
    m_authorCaptionLabel->setText(defaultAuthorCaption);
    m_creditsLabel->setText(QString::fromUtf8(DialogTexts::credits));
    m_institutionLabel->setText(QString::fromUtf8(DialogTexts::institution));
    setWebsiteCaption(defaultWebsiteCaption);
}

void AboutDialog::applyLocalization(const LocalizationNode *node)
{
    if (!node) {
        applyDefaultTexts();
        return;
    }
    setWindowTitle(textOrFallback(node->titleText(), defaultTitle));
    m_authorCaptionLabel->setText(
        textOrFallback(node->elementText(QStringLiteral("labelAuthor")), defaultAuthorCaption));
    // This fallback differs from the credits line of applyDefaultTexts(), so a language file
    // without the element shows another sentence than the built-in texts do.
    m_creditsLabel->setText(textOrFallback(node->elementText(QStringLiteral("labelCredits")),
                                           QString::fromUtf8(DialogTexts::creditsFallback)));
    m_institutionLabel->setText(textOrFallback(
        node->elementText(QStringLiteral("labelInstitution")),
        QString::fromUtf8(DialogTexts::institution)));
    setWebsiteCaption(textOrFallback(node->elementText(QStringLiteral("labelOfficialWebsite")),
                                     defaultWebsiteCaption));
}

QUrl AboutDialog::websiteUrl(const QString &address, const QString &dataFolder)
{
    // Tested before the scheme, because a Windows path such as "C:/page.html" would parse as a URL
    // with the scheme "c". "README.md" passes both tests and ends up as a file in the data folder.
    if (QDir::isAbsolutePath(address))
        return QUrl::fromLocalFile(address);
    const QUrl url(address);
    if (!url.scheme().isEmpty())
        return url;
    return QUrl::fromLocalFile(dataFolder + QLatin1Char('/') + address);
}

// Only the template is scanned for place markers, so codes such as %20 in the inserted address
// stay intact. The caption is appended afterwards and is read as HTML.
QString AboutDialog::linkHtml(const QUrl &url, const QString &caption)
{
    // Percent-encoding keeps spaces and quotes of a local path out of the markup.
    return QStringLiteral("<a href=\"%1\">").arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped())
           + caption + QStringLiteral("</a>");
}

// Replaces the scale from createIconView(), which fills the view and may cut off part of the icon.
// For an empty scene the rectangle is null and fitInView() does nothing.
void AboutDialog::showEvent(QShowEvent *)
{
    // Only now does the view have its final size; show the whole icon.
    m_iconView->fitInView(m_iconScene->itemsBoundingRect(), Qt::KeepAspectRatio);
}

void AboutDialog::createIconView(const QString &iconPath)
{
    m_iconView = new QGraphicsView(this);
    m_iconView->setObjectName(QStringLiteral("iconView"));
    m_iconView->setGeometry(10, 15, 110, 110);
    m_iconScene = std::make_unique<QGraphicsScene>();
    const QImage image = largestFrame(iconPath);
    if (!image.isNull()) {
        QGraphicsPixmapItem *icon = m_iconScene->addPixmap(QPixmap::fromImage(image));
        icon->setTransformationMode(Qt::SmoothTransformation);
    }
    // The view does not take ownership of the scene; m_iconScene keeps it alive.
    m_iconView->setScene(m_iconScene.get());
    m_iconView->fitInView(m_iconScene->itemsBoundingRect(), Qt::KeepAspectRatioByExpanding);
    m_iconView->show();
}

void AboutDialog::createHeadingLabels()
{
    m_nameLabel = createLabel(this, "nameLabel", QRect(130, 20, 230, 31));
    m_nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont nameFont;
    nameFont.setPointSize(namePointSize);
    nameFont.setWeight(QFont::Bold);
    m_nameLabel->setFont(nameFont);
    m_nameLabel->setText(productName);

    m_versionLabel = createLabel(this, "versionLabel", QRect(240, 50, 120, 17));
    m_versionLabel->setText(versionText);
    m_subtitleLabel = createLabel(this, "subtitleLabel", QRect(130, 90, 200, 17));
    m_subtitleLabel->setText(subtitleText);
}

void AboutDialog::createLinkLabels()
{
    // Stays without text until setWebsiteCaption() runs from one of the apply methods.
    m_websiteLabel = createLinkLabel(this);
    m_websiteLabel->setObjectName(QStringLiteral("websiteLabel"));
    m_websiteLabel->setGeometry(130, 110, 200, 17);

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("separator"));
    m_separator->setGeometry(0, 135, 370, 3);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);

    m_authorCaptionLabel = createLabel(this, "authorCaptionLabel", QRect(10, 145, 60, 17));
    m_authorLinkLabel = createLinkLabel(this);
    m_authorLinkLabel->setObjectName(QStringLiteral("authorLinkLabel"));
    m_authorLinkLabel->setGeometry(130, 145, 70, 17);
    // The developers have no mail address; the link leads where the website does.
    m_authorLinkLabel->setText(
        linkHtml(m_website, QString::fromUtf8(DialogTexts::authorLinkCaption)));
}

void AboutDialog::createFooterLabels()
{
    m_creditsLabel = createLabel(this, "creditsLabel", QRect(10, 170, 350, 17));
    m_institutionLabel = createLabel(this, "institutionLabel", QRect(10, 190, 350, 17));
    m_noticeLabel = createLabel(this, "noticeLabel", QRect(10, 210, 70, 20));
    m_noticeLabel->setText(QString::fromUtf8(DialogTexts::notice));
}

// The whole anchor is rebuilt, since address and caption form one string in the label.
void AboutDialog::setWebsiteCaption(const QString &caption)
{
    m_websiteLabel->setText(linkHtml(m_website, caption));
}

} // namespace Lore
