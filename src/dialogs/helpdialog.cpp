#include "helpdialog.h"

#include "dialogtexts.h"
#include "fallbacktext.h"
#include "localizationnode.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>

namespace Lore {

namespace {

constexpr int dialogSize = 640;   // px, both ways
constexpr int titlePointSize = 16; // pt

// The frame of the help document, in the rich-text form Qt itself writes.
const QString documentHead = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'Ubuntu'; font-size:11pt; font-weight:400; font-style:normal;\">\n");
const QString documentTail = QStringLiteral("</body></html>");
// Parts two consecutive paragraphs by an empty one.
const QString paragraphSeparator = QStringLiteral("</p>\n<p></p>\n<p>");

const QString defaultTitle = QStringLiteral("Wavelore Help");
const QString defaultOpenInPDFText = QStringLiteral("Open in PDF");
const QString defaultCloseText = QStringLiteral("Close");

// Element names of the paragraphs in a language file ("eightParagraph" is the
// name the files use).
const char *const paragraphElements[HelpDialog::paragraphCount] = {
    "firstParagraph", "secondParagraph",  "thirdParagraph", "fourthParagraph",
    "fifthParagraph", "sixthParagraph",   "seventhParagraph", "eightParagraph",
    "ninthParagraph", "tenthParagraph",
};

QStringList defaultParagraphs()
{
    return {
        QStringLiteral("Welcome to Wavelore, a free tool for visualizing 1D Fourier transform. This "
                       "text is to provide you with some basic overview on how to use the "
                       "application."),
        QStringLiteral("The main window is split into four parts by four graphs. The upper two "
                       "graphs display the signal in frequency domain (magnitude and phase graph "
                       "on the left) and selected frequency (on the right). The lower two graphs "
                       "display the original signal (on the left) and the modified signal (on the "
                       "right)."),
        QStringLiteral("First, you should load a signal using File menu, and clicking Open or Open "
                       "predefined signal. Whereas the second option opens a window with several "
                       "prepared signals, the first one requires you to select a file to load. "
                       "File format is any gnuplot text file (x and y coordinate of one point on "
                       "one line)."),
        QStringLiteral("There's also an option to define your own signal. Choose File and New in "
                       "the menu, or right click the original graph and choose open edit mode. "
                       "Left clicking the graph adds points. Because the points must be equally "
                       "spaced, predefined spacing is set to 1 and if you skip a position, the "
                       "signal is supplemented with zero points. In the edit mode, you can delete "
                       "the points by clicking the right button. Use the middle button and wheel "
                       "to change the scale."),
        QStringLiteral("Once you have a signal created, you see its representation in frequency "
                       "domain in terms of magnitude and phase. Change of the visible area can be "
                       "done by using mouse wheen and left button. The left button can be also "
                       "used to move one of the points, the effect is immediately displayed in "
                       "the filtered graph in the lower right corner. The frequency of the point "
                       "you are currently pointing at with the mouse is displayed in the upper "
                       "right corner."),
        QStringLiteral("Besides editing single points, you can apply a filter on the graph using "
                       "Filters menu. Several fitlers are available, namely ideal, Gaussian and "
                       "Butterworth, in both low-pass and high-pass variants."),
        QStringLiteral("Everytime you edit the signal, you can go one step back using the Edit -> "
                       "undo option, or revert all changes to go back to the signal which is "
                       "currently displayed in the original signal graph."),
        QStringLiteral("The application provides some further displaying options and possibility "
                       "to choose different languages."),
        QStringLiteral("I hope you will enjoy the time spent with Wavelore"),
        QString::fromUtf8(DialogTexts::helpSignature),
    };
}

} // namespace

HelpDialog::HelpDialog(QWidget *parent, const LocalizationNode *windowNode)
    : QDialog(parent)
{
    setFixedSize(dialogSize, dialogSize);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setGeometry(10, 10, 621, 31);
    QFont titleFont;
    titleFont.setPointSize(titlePointSize);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setAlignment(Qt::AlignCenter);

    m_helpView = new QTextBrowser(this);
    m_helpView->setObjectName(QStringLiteral("helpView"));
    m_helpView->setGeometry(10, 50, 621, 551);

    // Kept visible but never enabled: there is no PDF version of the guide.
    m_openInPDFButton = new QPushButton(this);
    m_openInPDFButton->setObjectName(QStringLiteral("openInPDFButton"));
    m_openInPDFButton->setGeometry(10, 605, 110, 30);
    m_openInPDFButton->setEnabled(false);

    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setGeometry(520, 605, 110, 30);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    if (windowNode)
        applyLocalization(windowNode);
    else
        applyDefaultTexts();
}

void HelpDialog::applyDefaultTexts()
{
    setWindowTitle(defaultTitle);
    m_titleLabel->setText(defaultTitle);
    m_openInPDFButton->setText(defaultOpenInPDFText);
    m_closeButton->setText(defaultCloseText);
    m_helpView->setHtml(composeDocument(defaultParagraphs()));
}

void HelpDialog::applyLocalization(const LocalizationNode *node)
{
    if (!node) {
        applyDefaultTexts();
        return;
    }
    setWindowTitle(textOrFallback(node->titleText(), defaultTitle));
    m_titleLabel->setText(textOrFallback(node->elementText(QStringLiteral("titleLabel")), defaultTitle));
    m_openInPDFButton->setText(
        textOrFallback(node->elementText(QStringLiteral("openInPDFButton")), defaultOpenInPDFText));
    m_closeButton->setText(
        textOrFallback(node->elementText(QStringLiteral("closeButton")), defaultCloseText));

    // Without a text group the view stays as it is; missing paragraphs are empty.
    const auto textGroup = node->findUIElement(QStringLiteral("text"));
    if (!textGroup)
        return;
    QStringList paragraphs;
    for (const char *element : paragraphElements)
        paragraphs << textGroup->elementText(QString::fromUtf8(element));
    m_helpView->setHtml(composeDocument(paragraphs));
}

QString HelpDialog::composeDocument(const QStringList &paragraphs)
{
    return documentHead + QStringLiteral("<p>") + paragraphs.join(paragraphSeparator)
           + QStringLiteral("</p>") + documentTail;
}

} // namespace Lore
