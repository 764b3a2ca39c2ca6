/*
 * Checks the help dialog's composed HTML, its texts in the built-in and the translated case, its
 * fixed layout and the ways it closes. A null language node makes the dialog use its built-in
 * English, while other tests pass it the HelpDialog node of a shipped language file or of a small
 * XML fixture. Paragraph text reaches the view through HelpDialog::composeDocument, so the tests
 * look at that function's raw string first and then at what the view makes of it. Expected HTML is
 * passed through a second QTextDocument before it is compared with the view. Each test builds its
 * own dialogs and stores, so no state passes from one test to the next.
 */
#include "helpdialog.h"

#include "languagefixture.h"
#include "modalguard.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

using Lore::HelpDialog;

namespace {

// Compared character for character in composedDocumentIsExact, so spaces and line ends count. The
// adjacent literals join into one string, and a line ends only where \n is written.
const QString expectedHead = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
    "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'Ubuntu'; font-size:11pt; font-weight:400; "
    "font-style:normal;\">\n");

// The help paragraphs of a shipped language file, in their order.
QStringList shippedParagraphs(const Lore::LocalizationNode &language)
{
    // The language must hold the HelpDialog window with its "text" group, since both lookups are
    // used straight away.
    QStringList paragraphs;
    const auto text = language.findWindow("HelpDialog")->findUIElement("text");
    // These are lookup keys and must match the names in the language files exactly,
    // "eightParagraph" included. The order of the array is the order of the paragraphs in the
    // help.
    for (const char *name : {"firstParagraph", "secondParagraph", "thirdParagraph",
                             "fourthParagraph", "fifthParagraph", "sixthParagraph",
                             "seventhParagraph", "eightParagraph", "ninthParagraph",
                             "tenthParagraph", "eleventhParagraph", "twelfthParagraph",
                             "thirteenthParagraph"})
        paragraphs << text->elementText(name);
    return paragraphs;
}

// What the view holds after the given HTML was set, in Qt's own rendering.
QString asShownBy(const QTextBrowser *view, const QString &html)
{
    // toHtml() writes Qt's own markup and not the string given to setHtml(), so the expected HTML
    // has to make the same trip before the two can be compared. The default font is copied from
    // the view because toHtml() writes it into the result; another font would make equal contents
    // differ.
    QTextDocument reference;
    reference.setDefaultFont(view->document()->defaultFont());
    reference.setHtml(html);
    return reference.toHtml();
}

// Gives one string per text block, in document order. A QTextDocument has at least one block even
// without text, so an empty document gives a list with one empty string, not an empty list.
QStringList blockTexts(const QTextDocument *document)
{
    QStringList texts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

// The view is a child owned by the dialog, so the pointer must not be used after the dialog is
// gone. The lookup goes by object name and gives null if the name or the type does not match.
QTextBrowser *helpView(const HelpDialog &dialog)
{
    return dialog.findChild<QTextBrowser *>("helpView");
}

// The name must be that of an existing button, as the result of the lookup is used without a
// check.
QString buttonText(const HelpDialog &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(name)->text();
}

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared. A slot whose name ends
// in _data is not a test: it fills the rows for the slot of the same name, which then runs once
// per row.
class TestHelpDialog : public QObject
{
    Q_OBJECT

private slots:
    void composedDocumentIsExact();
    void defaultDocumentIsExact();
    void everyLanguageStatesTheConvention_data();
    void everyLanguageStatesTheConvention();
    void everyLanguageNamesCommandsAsItsMenusDo_data();
    void everyLanguageNamesCommandsAsItsMenusDo();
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
    // An empty paragraph separates neighbours, with none before the first or after the last: three
    // texts give five p elements, a single text gives just one. The closing tags follow the last
    // paragraph without a line end.
    QCOMPARE(HelpDialog::composeDocument({"one", "two", "three"}),
             expectedHead + "<p>one</p>\n<p></p>\n<p>two</p>\n<p></p>\n<p>three</p></body></html>");
    QCOMPARE(HelpDialog::composeDocument({"only"}), expectedHead + "<p>only</p></body></html>");
}

// The built-in paragraphs are the English file's, composed in full.
void TestHelpDialog::defaultDocumentIsExact()
{
    // The folder is loaded before a language is selected, and currentLanguage() is dereferenced
    // only after both steps have succeeded.
    Lore::Localization store;
    QVERIFY(store.loadFolder(QStringLiteral(LORE_TRANSLATION_DIR)));
    QVERIFY(store.selectLanguage("English"));
    const QStringList english = shippedParagraphs(*store.currentLanguage());

    // With a null language node the dialog falls back on its built-in paragraphs, which must
    // render just as the English file's do. A change to one of the two texts therefore needs the
    // same change in the other.
    HelpDialog dialog(nullptr, nullptr);
    const QTextBrowser *view = helpView(dialog);
    QCOMPARE(view->toHtml(), asShownBy(view, HelpDialog::composeDocument(english)));
    QCOMPARE(english.size(), HelpDialog::paragraphCount);

    // The composed HTML has 25 p elements, 13 paragraphs and 12 empty separators, yet 13 blocks
    // are expected: the empty separators add no block of their own to the document.
    const QStringList blocks = blockTexts(view->document());
    QCOMPARE(blocks.size(), HelpDialog::paragraphCount);
    QCOMPARE(blocks.first(), QString("Welcome to Wavelore, a free tool for visualizing the "
                                     "one-dimensional discrete Fourier transform. This text gives "
                                     "you a short overview of how to use the program."));
    QCOMPARE(blocks.last(), QString("The Wavelore developers"));
}

void TestHelpDialog::everyLanguageStatesTheConvention_data()
{
    // The names must equal those selectLanguage() knows. The escapes in these narrow literals take
    // the compiler's execution character set, which has to be UTF-8 for fromUtf8() to read them
    // back correctly.
    QTest::addColumn<QString>("language");
    for (const char *name : {"English", "Deutsch", "Fran\u00e7ais", "Espa\u00f1ol",
                             "\u010ce\u0161tina"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

// Each language's help, as the dialog shows it, gives the unitary transform
// with its sign and factor and the magnitude of a unit sine of 16 samples,
// in all thirteen paragraphs, none of them left empty.
void TestHelpDialog::everyLanguageStatesTheConvention()
{
    QFETCH(QString, language);
    Lore::Localization store;
    QVERIFY(store.loadFolder(QStringLiteral(LORE_TRANSLATION_DIR)));
    QVERIFY(store.selectLanguage(language));
    const auto node = store.currentLanguage()->findWindow("HelpDialog");
    QVERIFY(node);

    HelpDialog dialog(nullptr, node.get());
    const QString shown = helpView(dialog)->toPlainText();
    // F(ω) = (1/√N) Σx f(x) e−2πiωx/N as plain text, the sum's index and the
    // exponent set below and above the line.
    const QString formula = QStringLiteral(u"F(\u03c9) = (1/\u221aN) \u03a3x f(x) "
                                           u"e\u22122\u03c0i\u03c9x/N");
    // For a unit sine the unitary transform gives (1/√N) · N/2 = √N/2 at its frequency, so 16
    // samples give 4/2 = 2. The help must state the number of samples and this expression besides
    // the formula. A part that is not found is printed as the failure message.
    for (const QString &part : {formula, QStringLiteral(u"1/\u221aN"), QStringLiteral("16"),
                                QStringLiteral(u"\u221aN/2")})
        QVERIFY2(shown.contains(part), qPrintable(part));
    const QStringList blocks = blockTexts(helpView(dialog)->document());
    QCOMPARE(blocks.size(), HelpDialog::paragraphCount);
    // A block of nothing but white space counts as empty too. On failure all blocks are printed,
    // joined by bars, to show which one is blank.
    for (const QString &block : blocks)
        QVERIFY2(!block.trimmed().isEmpty(), qPrintable(blocks.join(" | ")));
}

void TestHelpDialog::everyLanguageNamesCommandsAsItsMenusDo_data()
{
    // Takes the same rows, so a language added there is covered by both tests.
    everyLanguageStatesTheConvention_data();
}

// The help leads to each command through the menus, "Menu > Entry", in the
// words the same language file gives the menu bar, so a renamed entry shows
// here; the Sound entries it names within their own sentence.
void TestHelpDialog::everyLanguageNamesCommandsAsItsMenusDo()
{
    QFETCH(QString, language);
    Lore::Localization store;
    QVERIFY(store.loadFolder(QStringLiteral(LORE_TRANSLATION_DIR)));
    QVERIFY(store.selectLanguage(language));
    // The menu bar comes from the language selected above, so the help is compared with the same
    // file's menu words and not with the English ones.
    const auto menuBar =
        store.currentLanguage()->findWindow("MainWindow")->findUIElement("menuBar");
    QVERIFY(menuBar);
    HelpDialog dialog(nullptr, store.currentLanguage()->findWindow("HelpDialog").get());
    const QString shown = helpView(dialog)->toPlainText();

    // Looks an action's text up within its menu, as the texts are nested below the menu's element.
    const auto entry = [&menuBar](const char *menu, const char *action) {
        return menuBar->findUIElement(menu)->elementText(action);
    };
    // The ampersand in a menu title marks its shortcut letter and does not appear in the help, so
    // "&File" and "New" give "File > New". The entry's own text is taken as it is stored.
    const auto path = [&menuBar, &entry](const char *menu, const char *action) {
        const QString title = menuBar->findUIElement(menu)->titleText().remove('&');
        return title + " > " + entry(menu, action);
    };
    const QStringList named{path("menuFile", "actionNew"),
                            path("menuFile", "actionOpen"),
                            path("menuFile", "actionOpenPredefined"),
                            path("menuFile", "actionExportPicture"),
                            path("menuFile", "actionExportSpectrum"),
                            path("menuFile", "actionExportSound"),
                            path("menuEdit", "actionUndo"),
                            path("menuEdit", "actionRedo"),
                            path("menuEdit", "actionRevertToOriginal"),
                            path("menuEdit", "actionKeepVisiblePart"),
                            path("menuEdit", "actionCopyPicture"),
                            path("menuView", "actionFrequencyIndex"),
                            path("menuView", "actionFrequencyPhysical"),
                            path("menuView", "actionFullScreen"),
                            path("menuSound", "actionRecord"),
                            entry("menuSound", "actionPlayOriginal"),
                            entry("menuSound", "actionPlayFiltered"),
                            entry("menuSound", "actionStopSound")};
    // The form of each command is checked before the search because contains() finds an empty
    // string in every text, so an empty Sound entry would pass unnoticed. An empty menu title
    // shows as a leading space, from " > New".
    for (const QString &command : named) {
        // An entry the file leaves out would leave "Menu > " behind.
        QVERIFY2(!command.isEmpty() && !command.startsWith(' ') && !command.endsWith(' '),
                 qPrintable(command));
        QVERIFY2(shown.contains(command), qPrintable(command));
    }
}

void TestHelpDialog::defaultTexts()
{
    // Without a language node, the window title and the label above the text come out the same.
    HelpDialog dialog(nullptr, nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Wavelore Help"));
    QCOMPARE(dialog.findChild<QLabel *>("titleLabel")->text(), QString("Wavelore Help"));
    QCOMPARE(buttonText(dialog, "openInPDFButton"), QString("Open in PDF"));
    QCOMPARE(buttonText(dialog, "closeButton"), QString("Close"));
}

void TestHelpDialog::layoutIsFixed()
{
    HelpDialog dialog(nullptr, nullptr);
    // The dialog has to be shown before the checks: a child of a hidden window reports isVisible()
    // as false, and layouts are settled when the window is shown.
    dialog.show();
    QCOMPARE(dialog.size(), QSize(640, 640));
    QCOMPARE(dialog.minimumSize(), QSize(320, 320)); // it may shrink to half its size

    const auto *title = dialog.findChild<QLabel *>("titleLabel");
    QCOMPARE(title->geometry(), QRect(10, 10, 621, 31));
    QCOMPARE(title->font().pointSize(), 16);
    QCOMPARE(title->alignment(), Qt::AlignCenter);
    // The view ends at 50 + 551 = 601, just above the buttons, which start at 605 and end at 635
    // of the 640 pixels.
    QCOMPARE(helpView(dialog)->geometry(), QRect(10, 50, 621, 551));
    QVERIFY(helpView(dialog)->isReadOnly());

    const auto *pdf = dialog.findChild<QPushButton *>("openInPDFButton");
    QCOMPARE(pdf->geometry(), QRect(10, 605, 110, 30));
    QVERIFY(pdf->isVisible());
    // The PDF button is shown but cannot be pressed; localizedTexts checks that a translated text
    // does not enable it either.
    QVERIFY(!pdf->isEnabled());
    QCOMPARE(dialog.findChild<QPushButton *>("closeButton")->geometry(), QRect(520, 605, 110, 30));
}

void TestHelpDialog::closingRejects_data()
{
    // The number selects the branch in closingRejects: 0 clicks the button, 1 presses Escape and
    // any other value closes the window.
    QTest::addColumn<int>("way");
    QTest::newRow("Close button") << 0;
    QTest::newRow("Escape key") << 1;
    QTest::newRow("window close") << 2;
}

void TestHelpDialog::closingRejects()
{
    QFETCH(int, way);

    HelpDialog dialog(nullptr, nullptr);
    // exec() blocks until the dialog closes, so the closing action is queued beforehand and runs
    // once exec()'s event loop turns. The lambda takes the dialog from the application's active
    // modal widget and does nothing if that is not a HelpDialog.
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
    // Has to come before exec(), which returns only after the dialog has closed.
    closeIfStillOpenLater(dialog);
    // Each way must end in Rejected. The cast gives both sides the type int, as QCOMPARE wants
    // equal types.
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
    // The fallback works for each text by itself: the missing close button reads "Close" while the
    // others stay French.
    QTest::newRow("no close button")
        << "<window name=\"HelpDialog\"><title>Aide</title>"
           "<UIElement name=\"titleLabel\"><text>Aide de Wavelore</text></UIElement>"
           "<UIElement name=\"openInPDFButton\"><text>Ouvrir en PDF</text></UIElement></window>"
        << QStringList{"Aide", "Aide de Wavelore", "Ouvrir en PDF", "Close"};
    // An element that is there but empty counts as missing, so the built-in English text is used.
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
    // Paragraphs 1, 2, 8 and 10 are given, which leaves gaps both between and after the translated
    // ones.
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
    // Between "Zwei" and "Acht" stand 11 empty p elements: the five missing paragraphs 3 to 7 and
    // six separators. Between "Acht" and "Zehn" there are three, the missing ninth and two
    // separators.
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
    // The XML parser turns the escaped tags into plain <b> and </b>, and the dialog puts the
    // paragraph into its HTML unescaped. Translators can thus use markup, but a literal "<" in the
    // help needs escaping twice.
    const LanguageFixture language(
        "<window name=\"HelpDialog\"><UIElement name=\"text\">"
        "<UIElement name=\"firstParagraph\"><text>Use &lt;b&gt;File&lt;/b&gt; first</text>"
        "</UIElement></UIElement></window>");
    const auto node = language.window("HelpDialog");
    QVERIFY(node);

    HelpDialog dialog(nullptr, node.get());
    const QTextBlock first = helpView(dialog)->document()->begin();
    QCOMPARE(first.text(), QString("Use File first"));
    // A fragment is a run of text with one character format, so the paragraph splits into "Use ",
    // "File" and " first", of which only the middle one is heavier than normal.
    QStringList boldRuns;
    for (auto fragment = first.begin(); !fragment.atEnd(); ++fragment) {
        if (fragment.fragment().charFormat().fontWeight() > QFont::Normal)
            boldRuns << fragment.fragment().text();
    }
    QCOMPARE(boldRuns, QStringList{"File"});
}

QTEST_MAIN(TestHelpDialog)
#include "tst_helpdialog.moc"
