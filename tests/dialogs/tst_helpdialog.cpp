#include "helpdialog.h"

#include "languagefixture.h"
#include "modalguard.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

using Lore::HelpDialog;

namespace {

const QString expectedHead = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
    "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'Ubuntu'; font-size:11pt; font-weight:400; "
    "font-style:normal;\">\n");

const QString expectedDefaultDocument = expectedHead + QStringLiteral(
    "<p>Welcome to Wavelore, a free tool for visualizing 1D Fourier transform. This text is to "
    "provide you with some basic overview on how to use the application.</p>\n<p></p>\n"
    "<p>The main window is split into four parts by four graphs. The upper two graphs display the "
    "signal in frequency domain (magnitude and phase graph on the left) and selected frequency (on "
    "the right). The lower two graphs display the original signal (on the left) and the modified "
    "signal (on the right).</p>\n<p></p>\n"
    "<p>First, you should load a signal using File menu, and clicking Open or Open predefined "
    "signal. Whereas the second option opens a window with several prepared signals, the first one "
    "requires you to select a file to load. File format is any gnuplot text file (x and y "
    "coordinate of one point on one line).</p>\n<p></p>\n"
    "<p>There's also an option to define your own signal. Choose File and New in the menu, or right "
    "click the original graph and choose open edit mode. Left clicking the graph adds points. "
    "Because the points must be equally spaced, predefined spacing is set to 1 and if you skip a "
    "position, the signal is supplemented with zero points. In the edit mode, you can delete the "
    "points by clicking the right button. Use the middle button and wheel to change the "
    "scale.</p>\n<p></p>\n"
    "<p>Once you have a signal created, you see its representation in frequency domain in terms of "
    "magnitude and phase. Change of the visible area can be done by using mouse wheen and left "
    "button. The left button can be also used to move one of the points, the effect is immediately "
    "displayed in the filtered graph in the lower right corner. The frequency of the point you are "
    "currently pointing at with the mouse is displayed in the upper right corner.</p>\n<p></p>\n"
    "<p>Besides editing single points, you can apply a filter on the graph using Filters menu. "
    "Several fitlers are available, namely ideal, Gaussian and Butterworth, in both low-pass and "
    "high-pass variants.</p>\n<p></p>\n"
    "<p>Everytime you edit the signal, you can go one step back using the Edit -> undo option, or "
    "revert all changes to go back to the signal which is currently displayed in the original "
    "signal graph.</p>\n<p></p>\n"
    "<p>The application provides some further displaying options and possibility to choose "
    "different languages.</p>\n<p></p>\n"
    "<p>I hope you will enjoy the time spent with Wavelore</p>\n<p></p>\n"
    "<p>The Wavelore developers</p></body></html>");

// What the view holds after the given HTML was set, in Qt's own rendering.
QString asShownBy(const QTextBrowser *view, const QString &html)
{
    QTextDocument reference;
    reference.setDefaultFont(view->document()->defaultFont());
    reference.setHtml(html);
    return reference.toHtml();
}

QStringList blockTexts(const QTextDocument *document)
{
    QStringList texts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

QTextBrowser *helpView(const HelpDialog &dialog)
{
    return dialog.findChild<QTextBrowser *>("helpView");
}

QString buttonText(const HelpDialog &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(name)->text();
}

} // namespace

class TestHelpDialog : public QObject
{
    Q_OBJECT

private slots:
    void composedDocumentIsExact();
    void defaultDocumentIsExact();
    void defaultTexts();
    void layoutIsFixed();
    void closingRejects_data();
    void closingRejects();
    void localizedTexts_data();
    void localizedTexts();
    void localizedParagraphs();
    void localizedMarkupIsInterpreted();
};

void TestHelpDialog::composedDocumentIsExact()
{
    QCOMPARE(HelpDialog::composeDocument({"one", "two", "three"}),
             expectedHead + "<p>one</p>\n<p></p>\n<p>two</p>\n<p></p>\n<p>three</p></body></html>");
    QCOMPARE(HelpDialog::composeDocument({"only"}), expectedHead + "<p>only</p></body></html>");
}

void TestHelpDialog::defaultDocumentIsExact()
{
    HelpDialog dialog(nullptr, nullptr);
    const QTextBrowser *view = helpView(dialog);
    QCOMPARE(view->toHtml(), asShownBy(view, expectedDefaultDocument));

    const QStringList blocks = blockTexts(view->document());
    QCOMPARE(blocks.first(), QString("Welcome to Wavelore, a free tool for visualizing 1D Fourier "
                                     "transform. This text is to provide you with some basic "
                                     "overview on how to use the application."));
    QCOMPARE(blocks.last(), QString("The Wavelore developers"));
}

void TestHelpDialog::defaultTexts()
{
    HelpDialog dialog(nullptr, nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Wavelore Help"));
    QCOMPARE(dialog.findChild<QLabel *>("titleLabel")->text(), QString("Wavelore Help"));
    QCOMPARE(buttonText(dialog, "openInPDFButton"), QString("Open in PDF"));
    QCOMPARE(buttonText(dialog, "closeButton"), QString("Close"));
}

void TestHelpDialog::layoutIsFixed()
{
    HelpDialog dialog(nullptr, nullptr);
    dialog.show();
    QCOMPARE(dialog.size(), QSize(640, 640));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

    const auto *title = dialog.findChild<QLabel *>("titleLabel");
    QCOMPARE(title->geometry(), QRect(10, 10, 621, 31));
    QCOMPARE(title->font().pointSize(), 16);
    QCOMPARE(title->alignment(), Qt::AlignCenter);
    QCOMPARE(helpView(dialog)->geometry(), QRect(10, 50, 621, 551));
    QVERIFY(helpView(dialog)->isReadOnly());

    const auto *pdf = dialog.findChild<QPushButton *>("openInPDFButton");
    QCOMPARE(pdf->geometry(), QRect(10, 605, 110, 30));
    QVERIFY(pdf->isVisible());
    QVERIFY(!pdf->isEnabled());
    QCOMPARE(dialog.findChild<QPushButton *>("closeButton")->geometry(), QRect(520, 605, 110, 30));
}

void TestHelpDialog::closingRejects_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Close button") << 0;
    QTest::newRow("Escape key") << 1;
    QTest::newRow("window close") << 2;
}

void TestHelpDialog::closingRejects()
{
    QFETCH(int, way);

    HelpDialog dialog(nullptr, nullptr);
    QTimer::singleShot(0, [way] {
        auto *shown = qobject_cast<HelpDialog *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        if (way == 0)
            QTest::mouseClick(shown->findChild<QPushButton *>("closeButton"), Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            shown->close();
    });
    dialog.setModal(true);
    closeIfStillOpenLater(dialog);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestHelpDialog::localizedTexts_data()
{
    QTest::addColumn<QString>("windowXml");
    QTest::addColumn<QStringList>("texts"); // title, label, PDF, close

    QTest::newRow("translated")
        << "<window name=\"HelpDialog\"><title>Nápověda</title>"
           "<UIElement name=\"titleLabel\"><text>Nápověda Wavelore</text></UIElement>"
           "<UIElement name=\"openInPDFButton\"><text>Otevřít PDF</text></UIElement>"
           "<UIElement name=\"closeButton\"><text>Zavřít</text></UIElement></window>"
        << QStringList{QString::fromUtf8("Nápověda"), QString::fromUtf8("Nápověda Wavelore"),
                       QString::fromUtf8("Otevřít PDF"), QString::fromUtf8("Zavřít")};
    QTest::newRow("no close button")
        << "<window name=\"HelpDialog\"><title>Aide</title>"
           "<UIElement name=\"titleLabel\"><text>Aide de Wavelore</text></UIElement>"
           "<UIElement name=\"openInPDFButton\"><text>Ouvrir en PDF</text></UIElement></window>"
        << QStringList{"Aide", "Aide de Wavelore", "Ouvrir en PDF", "Close"};
    QTest::newRow("empty texts")
        << "<window name=\"HelpDialog\"><title/>"
           "<UIElement name=\"titleLabel\"><text/></UIElement>"
           "<UIElement name=\"openInPDFButton\"><text/></UIElement>"
           "<UIElement name=\"closeButton\"><text/></UIElement></window>"
        << QStringList{"Wavelore Help", "Wavelore Help", "Open in PDF", "Close"};
}

// Without a "text" group the view stays empty while everything else is translated.
void TestHelpDialog::localizedTexts()
{
    QFETCH(QString, windowXml);
    QFETCH(QStringList, texts);

    const LanguageFixture language(windowXml);
    QVERIFY(language.isLoaded());
    const auto node = language.window("HelpDialog");
    QVERIFY(node);

    HelpDialog dialog(nullptr, node.get());
    QCOMPARE(dialog.windowTitle(), texts.at(0));
    QCOMPARE(dialog.findChild<QLabel *>("titleLabel")->text(), texts.at(1));
    QCOMPARE(buttonText(dialog, "openInPDFButton"), texts.at(2));
    QCOMPARE(buttonText(dialog, "closeButton"), texts.at(3));
    QVERIFY(!dialog.findChild<QPushButton *>("openInPDFButton")->isEnabled());
    QVERIFY(helpView(dialog)->document()->isEmpty());
}

// Paragraphs have no fallback: a missing one is an empty paragraph in its place.
void TestHelpDialog::localizedParagraphs()
{
    const LanguageFixture language(
        "<window name=\"HelpDialog\"><title>Hilfe</title><UIElement name=\"text\">"
        "<UIElement name=\"firstParagraph\"><text>Eins</text></UIElement>"
        "<UIElement name=\"secondParagraph\"><text>Zwei</text></UIElement>"
        "<UIElement name=\"eightParagraph\"><text>Acht</text></UIElement>"
        "<UIElement name=\"tenthParagraph\"><text>Zehn</text></UIElement>"
        "</UIElement></window>");
    const auto node = language.window("HelpDialog");
    QVERIFY(node);

    HelpDialog dialog(nullptr, node.get());
    const QTextBrowser *view = helpView(dialog);
    const QString expected = expectedHead
        + "<p>Eins</p>\n<p></p>\n<p>Zwei</p>\n<p></p>\n<p></p>\n<p></p>\n<p></p>\n<p></p>\n"
          "<p></p>\n<p></p>\n<p></p>\n<p></p>\n<p></p>\n<p></p>\n<p>Acht</p>\n<p></p>\n"
          "<p></p>\n<p></p>\n<p>Zehn</p></body></html>";
    QCOMPARE(view->toHtml(), asShownBy(view, expected));
    QCOMPARE(blockTexts(view->document()).first(), QString("Eins"));
    QCOMPARE(blockTexts(view->document()).last(), QString("Zehn"));
}

void TestHelpDialog::localizedMarkupIsInterpreted()
{
    const LanguageFixture language(
        "<window name=\"HelpDialog\"><UIElement name=\"text\">"
        "<UIElement name=\"firstParagraph\"><text>Use &lt;b&gt;File&lt;/b&gt; first</text>"
        "</UIElement></UIElement></window>");
    const auto node = language.window("HelpDialog");
    QVERIFY(node);

    HelpDialog dialog(nullptr, node.get());
    const QTextBlock first = helpView(dialog)->document()->begin();
    QCOMPARE(first.text(), QString("Use File first"));
    QStringList boldRuns;
    for (auto fragment = first.begin(); !fragment.atEnd(); ++fragment) {
        if (fragment.fragment().charFormat().fontWeight() > QFont::Normal)
            boldRuns << fragment.fragment().text();
    }
    QCOMPARE(boldRuns, QStringList{"File"});
}

QTEST_MAIN(TestHelpDialog)
#include "tst_helpdialog.moc"
