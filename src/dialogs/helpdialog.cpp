/*
 * Shows the user guide as one HTML document in a text browser, under a heading and above two
 * buttons. The constructor places the widgets and then hands over to applyLocalization() or
 * applyDefaultTexts(), which set the captions and collect the paragraphs as a string list. Both
 * pass that list to composeDocument(), so the built-in and the translated guide get the same frame
 * and spacing. Captions missing from a language file fall back to English one by one, but
 * paragraphs do not.
 */
#include "helpdialog.h"

#include "dialogtexts.h"
#include "fallbacktext.h"
#include "localizationnode.h"
#include "proportionalplacement.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>

namespace Lore {

namespace {

// The coordinates in the constructor are written for this size: the title and the view end at x =
// 631, the Close button at x = 630, and the button row at y = 635. A change here needs new
// coordinates there.
constexpr int dialogSize = 640;   // px, both ways
constexpr int titlePointSize = 16; // pt

// The frame of the help document, in the rich-text form Qt itself writes.
const QString documentHead = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'Ubuntu'; font-size:11pt; font-weight:400; font-style:normal;\">\n");
// Closes the body and html elements opened by documentHead, so the two have to be changed
// together.
const QString documentTail = QStringLiteral("</body></html>");
// Parts two consecutive paragraphs by an empty one.
const QString paragraphSeparator = QStringLiteral("</p>\n<p></p>\n<p>");

// Serves as window title and as heading, and is the fallback for each of them separately.
const QString defaultTitle = QStringLiteral("Wavelore Help");
const QString defaultOpenInPDFText = QStringLiteral("Open in PDF");
const QString defaultCloseText = QStringLiteral("Close");

// Element names of the paragraphs in a language file ("eightParagraph" is the
// name the files use).
const char *const paragraphElements[HelpDialog::paragraphCount] = {
    "firstParagraph",    "secondParagraph",  "thirdParagraph",      "fourthParagraph",
    "fifthParagraph",    "sixthParagraph",   "seventhParagraph",    "eightParagraph",
    "ninthParagraph",    "tenthParagraph",   "eleventhParagraph",   "twelfthParagraph",
    "thirteenthParagraph",
};

// The built-in guide, with one entry for each name in paragraphElements and in the same order, the
// signature last. The entries are HTML: tags such as the sub and sup of the transform formula take
// effect, and a literal "<" or "&" would have to be written as an entity. Menu commands are quoted
// by their English wording, so renaming a command calls for a change here too. The list is built
// anew on each call.
QStringList defaultParagraphs()
{
    return {
        QStringLiteral("Welcome to Wavelore, a free tool for visualizing the one-dimensional "
                       "discrete Fourier transform. This text gives you a short overview of "
                       "how to use the program."),
        QStringLiteral("The main window is split into four parts. The upper left graph shows "
                       "the signal in the frequency domain, on the Magnitude and Phase tabs; "
                       "the upper right view shows the selected frequency. The lower two "
                       "graphs show the original signal (on the left) and the filtered signal "
                       "(on the right). The tool bar under the menus holds the most common "
                       "commands."),
        QStringLiteral("First, load a signal with File > Open or File > Open predefined "
                       "signal. The second command opens a window with several prepared "
                       "signals, the first asks you for a file. It reads gnuplot text files "
                       "(the x and y coordinates of one point on each line), CSV data from a "
                       "spreadsheet (separated by commas, semicolons or tabs, with or without "
                       "a header line; one column of values, or two columns of x and y) and "
                       "sound files (WAV, AIFF, FLAC, Ogg Vorbis, Opus and MP3), whose x is "
                       "the time in seconds. For a sound with several channels you choose "
                       "which one to take; the mix of all channels is the default. You can "
                       "also drop a file onto the window."),
        QStringLiteral("You can also draw a signal of your own: choose File > New, or "
                       "right-click the original graph and choose Open edit mode. A left click"
                       " on the graph adds a point. The points must be equally spaced, so the "
                       "spacing is 1, and where you skip a position the signal is filled with "
                       "zeros. A right click deletes a point. Use the middle button and the "
                       "wheel to change the scale."),
        QStringLiteral(u"Once you have a signal, you see its spectrum as magnitude and phase. "
                       u"The mouse wheel and the left button change the visible area. The left "
                       u"button can also move a single point; the effect shows at once in the "
                       u"filtered graph in the lower right corner. The frequency you point at "
                       u"with the mouse is drawn as a helix in the upper right corner, and its "
                       u"complex value F(ω) is shown in the status bar."),
        QStringLiteral(u"Wavelore uses the unitary transform: F(ω) = (1/√N) Σ<sub>x</sub> f(x) "
                       u"e<sup>−2πiωx/N</sup>, where N is the number of samples and x counts "
                       u"them from 0 to N−1. The inverse transform has the same factor 1/√N and"
                       u" the opposite sign in the exponent. So a sine of amplitude 1 over 16 "
                       u"samples shows magnitude 2 at its frequency and at the negative one "
                       u"(√N/2 in general)."),
        QStringLiteral("Besides editing single points, you can filter the spectrum with the "
                       "Filters menu. Seven filters are available: ideal, Gaussian and "
                       "Butterworth low-pass, the same three as high-pass, and the ideal "
                       "band-pass. Their dialog sets the cut-off frequencies (and the order of"
                       " a Butterworth filter) and shows the gain curve before you apply it."),
        QStringLiteral("Every change can be taken back step by step with Edit > Undo and done "
                       "again with Edit > Redo. Edit > Revert to original goes back to the "
                       "signal shown in the original signal graph. Edit > Keep visible part "
                       "cuts the original signal down to what its graph shows, so zoom or pan "
                       "to the part you want first; Undo brings the rest back in one step."),
        QStringLiteral(u"The Sound menu lets you hear the signal. A signal from a sound file or "
                       u"a recording plays as itself: Play original and Play filtered play its "
                       u"samples once at their own rate. Any other signal plays as a steady "
                       u"tone, one period of the signal over and over. Either way you hear what"
                       u" a filter takes away; Stop ends it. Sound > Record… records up to 60 "
                       u"seconds from an audio input and makes them a new signal. File > "
                       u"Export sound… writes the filtered signal of a sound file or recording"
                       u" to a WAV file, with 16-bit or 32-bit floating-point samples; for any "
                       u"other signal it writes three seconds of its tone."),
        QStringLiteral(u"To keep what you see, File > Export picture… saves all views as a PNG,"
                       u" SVG or PDF file and Edit > Copy picture puts them on the clipboard; "
                       u"the picture shows the frequency you selected last. Save picture… in "
                       u"the context menu of a graph saves that graph alone. File > Export "
                       u"spectrum… writes the magnitude and phase to a CSV table."),
        QStringLiteral(u"The View menu sets the default scale, joins the points with lines and "
                       u"turns automatic scaling on or off. View > Frequency as index ω and "
                       u"View > Physical frequency (Hz or cycles per unit of x) choose how the "
                       u"spectrum reads its frequencies; sound files and recordings start in "
                       u"Hz. View > Full screen (F11) gives the window the whole screen. The "
                       u"Language menu chooses the language of the program."),
        QStringLiteral("We hope you will enjoy the time spent with Wavelore."),
        QString::fromUtf8(DialogTexts::helpSignature),
    };
}

} // namespace

// The widgets are children of the dialog, which deletes them, so the raw pointers need no cleanup.
// They must all exist before a text is applied, because both apply methods write to the title, the
// view and the two buttons without checking the pointers.
HelpDialog::HelpDialog(QWidget *parent, const LocalizationNode *windowNode)
    : QDialog(parent)
{
    resize(dialogSize, dialogSize);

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
    // Close ends the dialog with the same result as Escape, namely Rejected.
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    ProportionalPlacement::keepInProportion(this);

    if (windowNode)
        applyLocalization(windowNode);
    else
        applyDefaultTexts();
}

// Replaces all texts, the guide included, so it also brings the dialog back to English after a
// localization.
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
    // The constructor has already ruled out null on its own path; this check serves direct callers
    // of the public method.
    if (!node) {
        applyDefaultTexts();
        return;
    }
    // The window title comes from the node itself and the heading from its "titleLabel" element,
    // so a language file can word them differently or give only one of them.
    setWindowTitle(textOrFallback(node->titleText(), defaultTitle));
    m_titleLabel->setText(textOrFallback(node->elementText(QStringLiteral("titleLabel")), defaultTitle));
    m_openInPDFButton->setText(
        textOrFallback(node->elementText(QStringLiteral("openInPDFButton")), defaultOpenInPDFText));
    m_closeButton->setText(
        textOrFallback(node->elementText(QStringLiteral("closeButton")), defaultCloseText));

    // Without a text group the view stays as it is; a missing paragraph is an
    // empty one in its place.
    const auto textGroup = node->findUIElement(QStringLiteral("text"));
    // The captions above have already been changed at this point; only the guide is left alone.
    if (!textGroup)
        return;
    // Holds one entry per element name at first, so that a gap keeps its position. With 13 names
    // and a file that fills the first ten, the last three entries are empty and are removed,
    // leaving ten. If the third were missing as well, it would stay as an empty paragraph, since
    // trimming stops at the first filled entry from the end. A group without any paragraph text
    // shrinks to one empty entry, never to an empty list.
    QStringList paragraphs;
    // No English fallback is used here: it would fill the unused places at the end, and a shorter
    // translation would close with English paragraphs instead of being trimmed. If paragraphCount
    // grows, the name array needs a new entry too, because C++ would fill the missing place with a
    // null pointer.
    for (const char *element : paragraphElements)
        paragraphs << textGroup->elementText(QString::fromUtf8(element));
    // A file written for fewer paragraphs ends with its own last one.
    while (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    // setHtml() replaces the previous document as a whole, so nothing of an earlier language
    // remains.
    m_helpView->setHtml(composeDocument(paragraphs));
}

// The outer tags here and the separator complete each other: the separator closes one paragraph,
// adds an empty one and opens the next. The entries "a" and "b" become "<p>a</p>", "<p></p>" and
// "<p>b</p>" on three lines. A single entry gets no separator, and an empty list gives one empty
// paragraph. Entries must therefore not bring their own enclosing p tags.
QString HelpDialog::composeDocument(const QStringList &paragraphs)
{
    return documentHead + QStringLiteral("<p>") + paragraphs.join(paragraphSeparator)
           + QStringLiteral("</p>") + documentTail;
}

} // namespace Lore
