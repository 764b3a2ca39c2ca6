#ifndef LORE_HELPDIALOG_H
#define LORE_HELPDIALOG_H

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace Lore {

class LocalizationNode;

// A short user guide: a heading and paragraphs of rich text in a read-only
// view, a permanently disabled "Open in PDF" button and Close.
class HelpDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int paragraphCount = 13;

    // `windowNode` is the current language's "HelpDialog" window, or null for
    // the built-in English texts. The node is only read during construction.
    HelpDialog(QWidget *parent, const LocalizationNode *windowNode);

    void applyDefaultTexts();
    void applyLocalization(const LocalizationNode *node);

    // The help document: a fixed head, the paragraphs parted by empty
    // paragraphs, a fixed tail. The paragraphs are inserted as HTML, unescaped.
    static QString composeDocument(const QStringList &paragraphs);

private:
    QLabel *m_titleLabel = nullptr;
    QTextBrowser *m_helpView = nullptr;
    QPushButton *m_openInPDFButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};

} // namespace Lore

#endif // LORE_HELPDIALOG_H
