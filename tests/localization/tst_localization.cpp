/*
 * Tests the language store and its nodes with small files written to temporary folders and with
 * lookup data kept on disk. The first half drives Localization: files go in through loadFolder or
 * loadFile, selectLanguage picks a name, and currentLanguage then gives the node to read. The
 * loading tests build a store and a folder of their own, so they leave nothing behind for one
 * another. The second half searches the language Testish through lookupsWindow, which loads it on
 * first use into the shared m_fixture.
 */
#include "localization.h"
#include "localizationnode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Lore::Localization;
using Lore::LocalizationNode;

namespace {

// The parts are joined as they are, without escaping, so name must be UTF-8 and free of XML
// special characters, and windows must be well-formed where the file is meant to load. The tests
// that check countryCode expect the XX written here.
QByteArray languageFile(const QByteArray &name, const QByteArray &windows = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WaveloreLocalization languageName=\""
           + name + "\" countryCode=\"XX\">" + windows + "</WaveloreLocalization>\n";
}

// WriteOnly empties an existing file first, which reloadingCurrentLanguageKeepsItCurrent needs to
// replace one. The QFile closes on return, so the store can read the full content afterwards. The
// function returns void because the Qt Test macros leave with a plain return when a check fails.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// Well-formed element nesting far beyond any language file, inside a valid
// language: the DOM parser would crash or stall on it.
QByteArray deeplyNested(int depth)
{
    // The language element and the window add two levels, so a depth of 250 gives 252 nested
    // elements. One level takes 11 + 12 = 23 bytes, so even 100000 of them make about 2.3 MB,
    // which is below the 4 MiB limit: size alone would not stop such a file.
    return languageFile("Deep", "<window name=\"MainWindow\">"
                                    + QByteArray("<UIElement>").repeated(depth)
                                    + QByteArray("</UIElement>").repeated(depth) + "</window>");
}

// A valid language file of exactly `size` bytes, padded with a comment.
QByteArray sizedLanguageFile(const QByteArray &name, int size)
{
    // The frame is measured with an empty comment, and the padding fills the rest. For "Largest"
    // the frame is 132 bytes, so a file of 4194304 bytes gets 4194172 letters. size must be at
    // least as large as the frame.
    const int frame = languageFile(name, "<!---->").size();
    return languageFile(name, "<!--" + QByteArray(size - frame, 'x') + "-->");
}

} // namespace

class TestLocalization : public QObject
{
    Q_OBJECT

private slots:
    void loadFolder_data();
    void loadFolder();
    void loadFolderCreatesMissingFolder();
    void loadFolderReplacesContentAndClearsCurrent();
    void loadFolderSkipsSubfolders();
    void loadFileFollowsXmlDeclaredEncoding();
    void externalEntityIsNeverFetched();
    void selectLanguage();
    void reloadingCurrentLanguageKeepsItCurrent();
    void nodeKeepsDocumentAlive();

    void titleText_data();
    void titleText();
    void elementText_data();
    void elementText();
    void indexedText_data();
    void indexedText();
    void findersMatchExactNamesInDocumentOrder();
    void lookupNeverMatchesStartingElement();
    void emptyNodeFindsNothing();

private:
    std::unique_ptr<LocalizationNode> lookupsWindow(const QString &window);

    Localization m_fixture;
};

void TestLocalization::loadFolder_data()
{
    // A row holds the contents of the files in one folder and the names expected from them, in the
    // order the store lists them. Rows that put a rejected file beside a good one show that a bad
    // file does not keep the others from loading.
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<QStringList>("names");

    const QByteArray english = languageFile("English");
    QTest::newRow("good file beside non-XML file")
        << QList<QByteArray>{english, "This is not XML at all.\n"} << QStringList{"English"};
    QTest::newRow("only non-XML") << QList<QByteArray>{"<unclosed"} << QStringList();
    QTest::newRow("empty file") << QList<QByteArray>{QByteArray()} << QStringList();
    // Without the attribute the file is no language at all, while the "empty name" row below
    // expects an attribute with an empty value to count as one.
    QTest::newRow("missing languageName")
        << QList<QByteArray>{"<WaveloreLocalization countryCode=\"CZ\"/>"} << QStringList();
    // Two language elements in one file give no language, not even the first of the two.
    QTest::newRow("two language elements")
        << QList<QByteArray>{"<root><WaveloreLocalization languageName=\"A\"/>"
                             "<WaveloreLocalization languageName=\"B\"/></root>",
                             english}
        << QStringList{"English"};
    QTest::newRow("nested language element twice")
        << QList<QByteArray>{"<WaveloreLocalization languageName=\"A\">"
                             "<WaveloreLocalization languageName=\"B\"/></WaveloreLocalization>"}
        << QStringList();
    QTest::newRow("language element below another root")
        << QList<QByteArray>{"<wrapper><WaveloreLocalization languageName=\"Inner\"/></wrapper>"}
        << QStringList{"Inner"};
    QTest::newRow("no language element")
        << QList<QByteArray>{"<window name=\"MainWindow\"/>"} << QStringList();
    QTest::newRow("duplicate names give one language")
        << QList<QByteArray>{english, english} << QStringList{"English"};
    QTest::newRow("empty name is a language") << QList<QByteArray>{languageFile("")}
                                              << QStringList{QString()};
    QTest::newRow("name kept untrimmed") << QList<QByteArray>{languageFile(" Deutsch ")}
                                         << QStringList{" Deutsch "};
    // UTF-16 code units: upper-case ASCII, then lower-case ASCII, then accented letters.
    QTest::newRow("UTF-16 order")
        << QList<QByteArray>{languageFile("\xC4\x8C" "e\xC5\xA1tina"), languageFile("zulu"),
                             languageFile("English"), languageFile("\xC3\x89" "cole"),
                             languageFile("alpha"), languageFile("Zulu"), languageFile("Deutsch")}
        << QStringList{"Deutsch", "English", "Zulu", "alpha", "zulu", QStringLiteral("\u00C9cole"),
                       QStringLiteral("\u010Ce\u0161tina")};
    // Each entity from b to g repeats the one before it 16 times, so &g; would expand to 16^6 =
    // 16777216 copies of the text of a. The file itself is far below the size limit, yet it must
    // give no language, and the good file beside it must still load.
    QTest::newRow("billion laughs")
        << QList<QByteArray>{"<?xml version=\"1.0\"?>\n<!DOCTYPE l [\n"
                             "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                             "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                             "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                             "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
                             "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
                             "]>\n<WaveloreLocalization languageName=\"Laughs\"><window name=\"W\">"
                             "<title>&g;</title></window></WaveloreLocalization>\n",
                             english}
        << QStringList{"English"};
    QTest::newRow("nested a hundred thousand deep")
        << QList<QByteArray>{deeplyNested(100000), english} << QStringList{"English"};
    QTest::newRow("nested deeper than any language file")
        << QList<QByteArray>{deeplyNested(300), english} << QStringList{"English"};
    // Together with the row above, this puts the deepest accepted nesting between 252 and 301
    // elements. The exact limit is not tested, so it can move within that range unnoticed.
    QTest::newRow("nested as deep as a language file may")
        << QList<QByteArray>{deeplyNested(250)} << QStringList{"Deep"};
    // The limit is 4 MiB as the file lies on disk.
    QTest::newRow("as large as a language file may be")
        << QList<QByteArray>{sizedLanguageFile("Largest", 4 * 1024 * 1024)} << QStringList{"Largest"};
    // With the row before, this tests the limit to the byte: 4194304 bytes load, 4194305 do not.
    QTest::newRow("one byte larger")
        << QList<QByteArray>{sizedLanguageFile("Larger", 4 * 1024 * 1024 + 1), english}
        << QStringList{"English"};
    QTest::newRow("larger than any language file")
        << QList<QByteArray>{languageFile("Huge", "<!--" + QByteArray(5 * 1024 * 1024, 'x') + "-->"),
                             english}
        << QStringList{"English"};
}

void TestLocalization::loadFolder()
{
    QFETCH(QList<QByteArray>, files);
    QFETCH(QStringList, names);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int i = 0; i < files.size(); ++i)
        writeFile(dir.filePath(QStringLiteral("language%1.xml").arg(i)), files.at(i));

    Localization store;
    // Both results are true exactly when at least one name is expected. A folder that can be read
    // but holds no language therefore counts as a failed load.
    QCOMPARE(store.loadFolder(dir.path()), !names.isEmpty());
    QCOMPARE(store.isLoaded(), !names.isEmpty());
    QCOMPARE(store.languageNames(), names);
    // Loading selects nothing by itself, not even when there is just one language. A caller has to
    // select a language before it uses the node.
    QCOMPARE(store.currentLanguage(), nullptr);
    for (const QString &name : names) {
        QVERIFY2(store.selectLanguage(name), qPrintable(name));
        QCOMPARE(store.currentLanguage()->languageName(), name);
    }
}

void TestLocalization::loadFolderCreatesMissingFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Two levels are absent, parent and translation, so the folder has to be created along with
    // its parent. The load still returns false, since a new folder holds no language.
    const QString missing = dir.filePath(QStringLiteral("parent/translation"));

    Localization store;
    QVERIFY(!store.loadFolder(missing));
    QVERIFY(QFileInfo(missing).isDir());
    QVERIFY(!store.isLoaded());
    QVERIFY(store.languageNames().isEmpty());
    QVERIFY(!store.selectLanguage(QString()));
    QCOMPARE(store.currentLanguage(), nullptr);
}

void TestLocalization::loadFolderReplacesContentAndClearsCurrent()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    writeFile(first.filePath(QStringLiteral("en.xml")), languageFile("English"));
    writeFile(second.filePath(QStringLiteral("de.xml")), languageFile("Deutsch"));

    Localization store;
    QVERIFY(store.loadFolder(first.path()));
    QVERIFY(store.selectLanguage(QStringLiteral("English")));

    // The second load drops English although it was selected, so code that holds a selection has
    // to select and check again after loadFolder.
    QVERIFY(store.loadFolder(second.path()));
    QCOMPARE(store.languageNames(), QStringList{"Deutsch"});
    QCOMPARE(store.currentLanguage(), nullptr);

    // A folder that vanished leaves an empty, unloaded store behind.
    QVERIFY(store.selectLanguage(QStringLiteral("Deutsch")));
    QVERIFY(!store.loadFolder(second.filePath(QStringLiteral("gone"))));
    QVERIFY(store.languageNames().isEmpty());
    QVERIFY(!store.isLoaded());
    QCOMPARE(store.currentLanguage(), nullptr);
}

void TestLocalization::loadFolderSkipsSubfolders()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder's own name ends in .xml, so a filter by suffix would not keep it out. If the
    // store read the files inside, Français would show up in the list.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("nested.xml")));
    // The literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, the a of "ais" would become part of \xA7. The other literals split right after an
    // escape have the same reason.
    writeFile(dir.filePath(QStringLiteral("nested.xml/fr.xml")), languageFile("Fran\xC3\xA7" "ais"));
    // No name filter: any regular file may hold a language.
    writeFile(dir.filePath(QStringLiteral("english.lang")), languageFile("English"));

    Localization store;
    QVERIFY(store.loadFolder(dir.path()));
    QCOMPARE(store.languageNames(), QStringList{"English"});
}

void TestLocalization::loadFileFollowsXmlDeclaredEncoding()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // In ISO-8859-1 the byte E7 is ç and E9 is é. Read as UTF-8 they would be invalid here, so the
    // correct texts show that the declared encoding was used.
    writeFile(dir.filePath(QStringLiteral("latin1.xml")),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
              "<WaveloreLocalization languageName=\"Fran\xE7" "ais\">"
              "<window name=\"W\"><title>D\xE9" "but</title></window></WaveloreLocalization>\n");
    // This file has no XML declaration, and XML then defaults to UTF-8.
    writeFile(dir.filePath(QStringLiteral("utf8.xml")),
              "<WaveloreLocalization languageName=\"\xC4\x8C" "e\xC5\xA1tina\"/>");

    Localization store;
    QVERIFY(store.loadFolder(dir.path()));
    QCOMPARE(store.languageNames(),
             (QStringList{QStringLiteral("Fran\u00E7ais"), QStringLiteral("\u010Ce\u0161tina")}));
    QVERIFY(store.selectLanguage(QStringLiteral("Fran\u00E7ais")));
    const auto window = store.currentLanguage()->findWindow(QStringLiteral("W"));
    QVERIFY(window);
    QCOMPARE(window->titleText(), QStringLiteral("D\u00E9but"));
}

void TestLocalization::externalEntityIsNeverFetched()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    writeFile(secret, "TOP-SECRET");
    // An external entity is named by a URL, so the path is turned into an encoded file URL. The
    // entity thus points at a file that exists, and the test cannot pass merely because there was
    // nothing to fetch.
    const QByteArray url = QUrl::fromLocalFile(secret).toEncoded();
    writeFile(dir.filePath(QStringLiteral("hostile.xml")),
              "<?xml version=\"1.0\"?>\n<!DOCTYPE WaveloreLocalization [\n"
              "<!ENTITY leak SYSTEM \"" + url + "\">\n]>\n"
              "<WaveloreLocalization languageName=\"Hostile\"><window name=\"W\">"
              "<title>before &leak; after</title></window></WaveloreLocalization>\n");

    Localization store;
    // The result stays unchecked because both outcomes are allowed. secret.txt lies in the same
    // folder, so the store meets it as a candidate too, and it must not become a language.
    store.loadFolder(dir.path());
    // Skipping the file is as good as loading it without the entity; leaking is not.
    if (store.selectLanguage(QStringLiteral("Hostile"))) {
        const auto window = store.currentLanguage()->findWindow(QStringLiteral("W"));
        QVERIFY(window);
        QVERIFY2(!window->titleText().contains(QLatin1String("TOP-SECRET")),
                 qPrintable(window->titleText()));
    }
    QVERIFY(!store.languageNames().contains(QStringLiteral("TOP-SECRET")));
}

void TestLocalization::selectLanguage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("en.xml")), languageFile("English"));
    writeFile(dir.filePath(QStringLiteral("cs.xml")), languageFile("\xC4\x8C" "e\xC5\xA1tina"));

    Localization store;
    // A file loaded on its own does not make the store loaded.
    QVERIFY(store.loadFile(dir.filePath(QStringLiteral("en.xml"))));
    QVERIFY(!store.selectLanguage(QStringLiteral("English")));
    QCOMPARE(store.currentLanguage(), nullptr);

    QVERIFY(store.loadFolder(dir.path()));
    QVERIFY(store.selectLanguage(QStringLiteral("English")));
    const LocalizationNode *english = store.currentLanguage();
    QVERIFY(english);
    QCOMPARE(english->languageName(), QStringLiteral("English"));
    QCOMPARE(english->countryCode(), QStringLiteral("XX"));

    // Names are compared exactly: another case, a trailing blank, missing accents and a null
    // string all fail. The pointer comparison in the loop shows that a failed selection leaves the
    // very same node current.
    for (const QString &unknown : {QStringLiteral("english"), QStringLiteral("English "),
                                   QStringLiteral("Cestina"), QString()}) {
        QVERIFY2(!store.selectLanguage(unknown), qPrintable(unknown));
        QCOMPARE(store.currentLanguage(), english);
    }
    QVERIFY(store.selectLanguage(QStringLiteral("\u010Ce\u0161tina")));
    QCOMPARE(store.currentLanguage()->languageName(), QStringLiteral("\u010Ce\u0161tina"));
}

void TestLocalization::reloadingCurrentLanguageKeepsItCurrent()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("en.xml"));
    writeFile(path, languageFile("English", "<window name=\"W\"><title>Old</title></window>"));

    Localization store;
    QVERIFY(store.loadFolder(dir.path()));
    QVERIFY(store.selectLanguage(QStringLiteral("English")));

    writeFile(path, languageFile("English", "<window name=\"W\"><title>New</title></window>"));
    // The file carries the name of the selected language, so its content takes the place of the
    // old one. The node is fetched anew after loadFile, and the selection does not have to be
    // repeated.
    QVERIFY(store.loadFile(path));
    QVERIFY(store.currentLanguage());
    const auto window = store.currentLanguage()->findWindow(QStringLiteral("W"));
    QVERIFY(window);
    QCOMPARE(window->titleText(), QStringLiteral("New"));
}

void TestLocalization::nodeKeepsDocumentAlive()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("en.xml")),
              languageFile("English", "<window name=\"W\"><UIElement name=\"g\">"
                                      "<UIElement name=\"b\"><text>Kept</text></UIElement>"
                                      "</UIElement></window>"));

    // Declared outside the block so that it outlives the store and the window node, which are both
    // destroyed at the closing brace.
    std::unique_ptr<LocalizationNode> group;
    {
        Localization store;
        QVERIFY(store.loadFolder(dir.path()));
        QVERIFY(store.selectLanguage(QStringLiteral("English")));
        const auto window = store.currentLanguage()->findWindow(QStringLiteral("W"));
        QVERIFY(window);
        group = window->findUIElement(QStringLiteral("g"));
    }
    QVERIFY(group);
    // The language name and country code stand on the language element above the group, so the
    // node has to keep the whole document alive and not just its own branch.
    QCOMPARE(group->languageName(), QStringLiteral("English"));
    QCOMPARE(group->countryCode(), QStringLiteral("XX"));
    QCOMPARE(group->elementText(QStringLiteral("b")), QStringLiteral("Kept"));
}

// Loads the lookup data on the first call and reuses it while a language is selected, so each
// lookup test can also run alone. A failed load is reported as null because QVERIFY needs a
// function that returns void. Null also means that the window does not exist, so callers check the
// pointer before using it.
std::unique_ptr<LocalizationNode> TestLocalization::lookupsWindow(const QString &window)
{
    if (!m_fixture.currentLanguage()) {
        const QString folder = QStringLiteral(LORE_LOCALIZATION_TEST_DATA "/lookups");
        if (!m_fixture.loadFolder(folder) || !m_fixture.selectLanguage(QStringLiteral("Testish")))
            return nullptr;
    }
    return m_fixture.currentLanguage()->findWindow(window);
}

void TestLocalization::titleText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");

    // The search covers everything below the window, not just its direct children, so a group's
    // title wins if it comes first. This is why the test of the shipped files demands that the
    // first title belongs to the window itself.
    QTest::newRow("first title in document order wins") << "NestedTitleFirst" << "Nested title";
    QTest::newRow("no title takes the first text") << "NoTitle" << "First text";
    QTest::newRow("neither gives empty") << "Empty" << "";
    QTest::newRow("entities resolved") << "Lookups" << "Lookups & entities";
}

void TestLocalization::titleText()
{
    QFETCH(QString, window);
    QFETCH(QString, title);

    const auto node = lookupsWindow(window);
    QVERIFY2(node, qPrintable(window));
    QCOMPARE(node->titleText(), title);
}

void TestLocalization::elementText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // The search ends at the first element with the given name even if that has no text, so a
    // second okButton further down would not be used.
    QTest::newRow("first match without text stops the search") << "okButton" << "";
    QTest::newRow("markup from entities, character references")
        << "markup" << QStringLiteral("<b>bold</b> \u010Cesky");
    QTest::newRow("white space as written") << "spaced" << "  two  spaces  ";
    QTest::newRow("inside a group") << "actionNew" << "Nested new";
    QTest::newRow("first text below, even a child's") << "deep" << "child text";
    QTest::newRow("case-sensitive") << "case" << "";
    QTest::newRow("no trimming") << "Case " << "";
    QTest::newRow("empty name needs the attribute") << "" << "empty name";
    QTest::newRow("unknown") << "nothing" << "";
    QTest::newRow("UseCase contents are descendants too") << "filterName" << "Band";
}

void TestLocalization::elementText()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    const auto node = lookupsWindow(QStringLiteral("Lookups"));
    QVERIFY(node);
    QCOMPARE(node->elementText(name), text);
}

void TestLocalization::indexedText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    // QString::toInt gives 0 for text that is no number, so a lookup that converted the attribute
    // without checking would take such an element for index 0. This row asks for the exact match.
    QTest::newRow("0 matches only \"0\"") << 0 << "zero";
    QTest::newRow("1") << 1 << "one";
    QTest::newRow("absent") << 2 << "";
    QTest::newRow("negative never matches") << -1 << "";
}

void TestLocalization::indexedText()
{
    QFETCH(int, index);
    QFETCH(QString, text);

    const auto node = lookupsWindow(QStringLiteral("Lookups"));
    QVERIFY(node);
    QCOMPARE(node->indexedText(index), text);
}

void TestLocalization::findersMatchExactNamesInDocumentOrder()
{
    const auto lookups = lookupsWindow(QStringLiteral("Lookups"));
    QVERIFY(lookups);
    // Two windows share the name: the first one in the file is found.
    QCOMPARE(lookups->titleText(), QStringLiteral("Lookups & entities"));
    QCOMPARE(lookups->languageName(), QStringLiteral("Testish"));
    QCOMPARE(lookups->countryCode(), QStringLiteral("TT"));

    // Null means "not found" here and not a failed load, because this test has already got a
    // window from lookupsWindow.
    QVERIFY(!lookupsWindow(QStringLiteral("lookups")));
    QVERIFY(!lookupsWindow(QStringLiteral("Lookups ")));
    QVERIFY(!lookups->findWindow(QStringLiteral("Lookups")));

    const auto useCase = lookups->findUseCase(QStringLiteral("BandPass"));
    QVERIFY(useCase);
    QCOMPARE(useCase->elementText(QStringLiteral("filterName")), QStringLiteral("Band"));
    QVERIFY(!lookups->findUseCase(QStringLiteral("IdealLowPass")));
    // Each finder looks for its own element name only.
    QVERIFY(!lookups->findUIElement(QStringLiteral("BandPass")));
    QVERIFY(!lookups->findUseCase(QStringLiteral("okButton")));

    const auto menuFile = lookups->findUIElement(QStringLiteral("menuFile"));
    QVERIFY(menuFile);
    QCOMPARE(menuFile->elementText(QStringLiteral("actionNew")), QStringLiteral("Nested new"));
    QCOMPARE(menuFile->titleText(), QStringLiteral("Nested new"));
    QCOMPARE(menuFile->elementText(QStringLiteral("okButton")), QString());

    const auto okButton = lookups->findUIElement(QStringLiteral("okButton"));
    QVERIFY(okButton);
    // The element is found although it has no text. titleText and elementText give an empty string
    // both for a missing element and for one without text, so only a finder can tell the two
    // apart.
    QCOMPARE(okButton->titleText(), QString());
}

void TestLocalization::lookupNeverMatchesStartingElement()
{
    const auto lookups = lookupsWindow(QStringLiteral("Lookups"));
    QVERIFY(lookups);
    const auto menuFile = lookups->findUIElement(QStringLiteral("menuFile"));
    QVERIFY(menuFile);
    QVERIFY(!menuFile->findUIElement(QStringLiteral("menuFile")));
    QCOMPARE(menuFile->elementText(QStringLiteral("menuFile")), QString());

    // A same-named child is a descendant and is found.
    const auto outer = lookups->findUIElement(QStringLiteral("group"));
    QVERIFY(outer);
    // The same call gives a different result at each level: lookups finds the outer group, outer
    // finds the inner one, and inner finds nothing, since a search starts below its node.
    const auto inner = outer->findUIElement(QStringLiteral("group"));
    QVERIFY(inner);
    QCOMPARE(inner->titleText(), QStringLiteral("inner group"));
    QVERIFY(!inner->findUIElement(QStringLiteral("group")));

    // The language element is never its own window.
    QVERIFY(!m_fixture.currentLanguage()->findUIElement(QStringLiteral("Testish")));
    // Asked of the language node, titleText searches the whole file and gives the first title in
    // it. m_fixture can be used directly only because lookupsWindow has already loaded it in this
    // test.
    QCOMPARE(m_fixture.currentLanguage()->titleText(), QStringLiteral("Nested title"));
}

void TestLocalization::emptyNodeFindsNothing()
{
    // A default-constructed node has no document behind it, and the lookups on it must still
    // return null or an empty string. QCOMPARE takes a null and an empty QString as equal, so
    // these checks do not tell which of the two comes back.
    const LocalizationNode empty;
    QVERIFY(empty.languageName().isEmpty());
    QVERIFY(empty.countryCode().isEmpty());
    QVERIFY(!empty.findWindow(QStringLiteral("MainWindow")));
    QVERIFY(!empty.findUIElement(QString()));
    QVERIFY(!empty.findUseCase(QStringLiteral("BandPass")));
    QCOMPARE(empty.titleText(), QString());
    QCOMPARE(empty.elementText(QString()), QString());
    QCOMPARE(empty.indexedText(0), QString());
}

// None of these tests needs a window or a display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
