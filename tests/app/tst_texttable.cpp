/*
 * Checks which text a table of interface texts puts on a window's title, menu, entries, tabs,
 * label and button. Each test builds a fresh window, applies either the defaults or a language
 * node, and compares the texts then shown, by position, with an expected list. Language nodes come
 * from XML written to a temporary folder and loaded through a store; both are shared by the tests,
 * while the windows are not.
 */
#include "localization.h"
#include "texttable.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Lore;

namespace {

// A small window with one of each kind of text, each named as language files
// address it.
struct TextWindow
{
    TextWindow()
    {
        menuBar.setObjectName("menuBar");
        menu->setObjectName("menuHelp");
        viewHelp->setObjectName("actionViewHelp");
        about->setObjectName("actionAbout");
        tabs.setObjectName("tabs");
        // The pages, like the menu and its entries, start with empty texts, so whatever is shown
        // later was put there by the table.
        tabs.addTab(new QWidget, QString());
        tabs.addTab(new QWidget, QString());
        label.setObjectName("caption");
        button.setObjectName("button");

        table.addTitle(&window, "Title");
        // With three strings, the second is the default and the third is what a language lacking
        // the text gets: "View Help" after applyDefaults(), "Help" after apply(). "About" serves
        // as both.
        table.addMenu(menu, "&Help", {{viewHelp, "View Help", "Help"}, {about, "About"}});
        table.addPages(&tabs, {"First", "Second"});
        table.addElement(&label, "Caption");
        table.addElement(&button, "Press");
    }

    // Title, menu, its entries, the pages, the label and the button.
    QStringList shown() const
    {
        // The order must match the lists below and the expected rows, since the lists are compared
        // entry by entry.
        return {window.windowTitle(), menu->title(),      viewHelp->text(), about->text(),
                tabs.tabText(0),      tabs.tabText(1),    label.text(),     button.text()};
    }

    // Members are initialised in this order, so the menu bar must precede the menu and the menu
    // its actions. The table comes last and is destroyed first, before the widgets it was given.
    QWidget window;
    QMenuBar menuBar;
    QMenu *menu = menuBar.addMenu(QString());
    QAction *viewHelp = menu->addAction(QString());
    QAction *about = menu->addAction(QString());
    QTabWidget tabs;
    QLabel label;
    QPushButton button;
    TextTable table;
};

const QStringList english{"Title", "&Help", "View Help", "About", "First", "Second", "Caption",
                          "Press"};
// Differs from the list above in the third entry alone.
const QStringList fallbacks{"Title", "&Help", "Help", "About", "First", "Second", "Caption",
                            "Press"};

} // namespace

class TestTextTable : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreTheEnglishTexts();
    void languageTexts_data();
    void languageTexts();
    void defaultsReplaceALanguage();

private:
    // Returns null when the file cannot be written, loaded or selected, so callers verify the
    // result before dereferencing it. The caller owns the node.
    std::unique_ptr<LocalizationNode> windowNode(const QByteArray &content);

    QTemporaryDir folder;
    Localization store;
};

// Loads a language whose window "TestWindow" holds `content`, the way the
// program loads its folder of languages.
std::unique_ptr<LocalizationNode> TestTextTable::windowNode(const QByteArray &content)
{
    const QString path = folder.filePath("test.xml");
    QFile file(path);
    // Every call reuses the same file name, so the folder holds one language and a shorter content
    // leaves no tail of the previous one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<WaveloreLocalization languageName=\"Test\" countryCode=\"TT\">\n"
               "<window name=\"TestWindow\">"
               + content + "</window>\n</WaveloreLocalization>\n");
    // Closing flushes the buffered text; the folder must be loaded only after that.
    file.close();
    if (!store.loadFolder(folder.path()) || !store.selectLanguage("Test"))
        return nullptr;
    return store.currentLanguage()->findWindow("TestWindow");
}

void TestTextTable::defaultsAreTheEnglishTexts()
{
    TextWindow window;
    window.table.applyDefaults();
    QCOMPARE(window.shown(), english);
}

void TestTextTable::languageTexts_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    const QByteArray menuBar = R"(<UIElement name="menuBar"><UIElement name="menuHelp">
        <title>T-Help</title>
        <UIElement name="actionViewHelp"><text>T-View</text></UIElement>
        <UIElement name="actionAbout"><text>T-About</text></UIElement>
      </UIElement></UIElement>)";
    // The pages are listed in reverse to show that the index attribute decides: index 0 still
    // gives the first tab "T-First".
    const QByteArray others = R"(<UIElement name="tabs">
        <UIElement index="1"><text>T-Second</text></UIElement>
        <UIElement index="0"><text>T-First</text></UIElement>
      </UIElement>
      <UIElement name="caption"><text>T-Caption</text></UIElement>
      <UIElement name="button"><text>T-Press</text></UIElement>)";

    QTest::newRow("every text") << "<title>T-Title</title>" + menuBar + others
                                << QStringList{"T-Title", "T-Help",  "T-View",    "T-About",
                                               "T-First", "T-Second", "T-Caption", "T-Press"};
    QTest::newRow("no text: the fallbacks") << QByteArray() << fallbacks;
    // Only the three menu texts fall back; the title, pages, label and button are still
    // translated.
    QTest::newRow("no menu bar group") << "<title>T-Title</title>" + others
                                       << QStringList{"T-Title", "&Help",    "Help",      "About",
                                                      "T-First", "T-Second", "T-Caption", "T-Press"};
    // An element that is present but empty counts the same as an absent one.
    QTest::newRow("empty texts: the fallbacks")
        << QByteArray(R"(<UIElement name="menuBar"><UIElement name="menuHelp"><title></title>
             <UIElement name="actionViewHelp"><text></text></UIElement></UIElement></UIElement>
             <UIElement name="caption"><text></text></UIElement>)")
        << fallbacks;
    // So does the window, whose first text is then deep in the menu bar.
    QTest::newRow("menu without a title takes its first text")
        << QByteArray(R"(<UIElement name="menuBar"><UIElement name="menuHelp">
             <UIElement name="actionAbout"><text>T-About</text></UIElement>
             </UIElement></UIElement>)")
        << QStringList{"T-About", "T-About", "Help", "T-About", "First", "Second", "Caption", "Press"};
}

void TestTextTable::languageTexts()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    const std::unique_ptr<LocalizationNode> node = windowNode(content);
    QVERIFY(node);
    TextWindow window;
    window.table.apply(*node);
    QCOMPARE(window.shown(), expected);
}

void TestTextTable::defaultsReplaceALanguage()
{
    const std::unique_ptr<LocalizationNode> node =
        windowNode(R"(<title>T-Title</title><UIElement name="caption"><text>T</text></UIElement>)");
    QVERIFY(node);
    TextWindow window;
    window.table.apply(*node);
    // Shows that the language took effect, so the comparison after applyDefaults() proves a real
    // replacement. The third text must also go from "Help" back to "View Help".
    QCOMPARE(window.label.text(), QStringLiteral("T"));
    window.table.applyDefaults();
    QCOMPARE(window.shown(), english);
}

QTEST_MAIN(TestTextTable)
#include "tst_texttable.moc"
