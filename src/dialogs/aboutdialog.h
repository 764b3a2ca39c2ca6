#ifndef LORE_ABOUTDIALOG_H
#define LORE_ABOUTDIALOG_H

#include <QDialog>
#include <QUrl>

#include <memory>

class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QLabel;

namespace Lore {

class LocalizationNode;

// The about box: icon, name, version, subtitle, a website link and the
// author, credits, institution and notice lines. No buttons; Escape or the
// window's close button ends it.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    // `windowNode` is the current language's "AboutDialog" window, or null for
    // the built-in English texts; it is only read during construction.
    // `iconPath` names the application icon; an unreadable one leaves the
    // icon view empty. A relative website address is a file in `dataFolder`,
    // the running program's data folder.
    AboutDialog(QWidget *parent, const LocalizationNode *windowNode, const QString &iconPath,
                const QString &dataFolder);
    ~AboutDialog() override;

    void applyDefaultTexts();
    void applyLocalization(const LocalizationNode *node);

    // The web page address: a URL with a scheme is taken as it is, an absolute
    // path as a local file, anything else as a file in `dataFolder`.
    static QUrl websiteUrl(const QString &address, const QString &dataFolder);
    // An anchor to `url` showing `caption`, closed by "</a>".
    static QString linkHtml(const QUrl &url, const QString &caption);

protected:
    // Fits the whole icon into its view once the view has its final size.
    void showEvent(QShowEvent *event) override;

private:
    void createIconView(const QString &iconPath);
    void createHeadingLabels();
    void createLinkLabels();
    void createFooterLabels();
    void setWebsiteCaption(const QString &caption);

    // The configured web page of the project.
    QUrl m_website;
    QGraphicsView *m_iconView = nullptr;
    std::unique_ptr<QGraphicsScene> m_iconScene;
    QFrame *m_separator = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_subtitleLabel = nullptr;
    QLabel *m_authorCaptionLabel = nullptr;
    QLabel *m_authorLinkLabel = nullptr;
    QLabel *m_websiteLabel = nullptr;
    QLabel *m_creditsLabel = nullptr;
    QLabel *m_institutionLabel = nullptr;
    QLabel *m_noticeLabel = nullptr;
};

} // namespace Lore

#endif // LORE_ABOUTDIALOG_H
