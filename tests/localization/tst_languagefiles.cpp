/*
 * Checks the shipped translation files against a list of the texts the windows read. initTestCase
 * loads the folder into one Localization store that the later tests share, so each of them selects
 * the language it needs before reading currentLanguage. translatedItems describes the texts as
 * Items, and textOf follows an Item from the language node through window and groups to its text.
 * The data functions give one row per language or per file, so a failure names the one it
 * concerns. A text added to a window has to be added to the list as well, or no test here looks
 * for it.
 */
#include "localization.h"
#include "localizationnode.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using Lore::Localization;
using Lore::LocalizationNode;

namespace {

// How a window reads one of its texts from its window node.
enum class Source { Title, Element, Index, UseCase };

struct Item
{
    QString window;
    // Empty when the lookup starts at the window itself. The groups {"menuBar", "menuFile"} keep
    // the menu's actionOpen apart from the one in mainToolBar.
    QStringList groups; // UIElement groups looked up one inside the other
    Source source;
    QString name;       // element name, or UseCase name for Source::UseCase
    int index = 0;      // tab index for Source::Index
};

// Builds the path shown in failure messages, such as MainWindow/menuBar/menuFile/actionNew,
// MainWindow/magPhaseTabWidget/index 1 or FilterDialog/BandPass/filterName. It goes in the same
// order as the lookup in textOf, so a failing item can be traced in the language file.
QString describe(const Item &item)
{
    QStringList path{item.window};
    path += item.groups;
    switch (item.source) {
    case Source::Title: path << QStringLiteral("title"); break;
    case Source::Element: path << item.name; break;
    case Source::Index: path << QStringLiteral("index %1").arg(item.index); break;
    case Source::UseCase: path << item.name << QStringLiteral("filterName"); break;
    }
    return path.join(QLatin1Char('/'));
}

void addElements(QVector<Item> &items, const QString &window, const QStringList &groups,
                 const QStringList &names)
{
    for (const QString &name : names)
        items.append({window, groups, Source::Element, name});
}

// The texts of the main window's open, save and export dialogs; the file types
// among them end in their patterns.
const QStringList fileDialogItems{
    "signalFiles", "allFiles", "supportedFiles", "csvData", "soundFiles", "exportPicture",
    "savePicture", "exportSpectrum", "exportSound", "pngImage", "pngImageDoubleSize", "svgDrawing",
    "pdfDocument", "csvTable", "wavSound", "wavSoundFloat", "replaceQuestion"};

// Every text each window translates, read the way the window reads it.
QVector<Item> translatedItems()
{
    // The window names used here are also the ones fileIsCleanUtf8WithOwnTitlesFirst expects in a
    // file, so a window without an item in this list fails there as unexpected.
    QVector<Item> items;

    const QString main = QStringLiteral("MainWindow");
    items.append({main, {}, Source::Title, {}});
    // Each menu adds its title and one item per action: menuFile gives 1 + 8 = 9 items. An empty
    // action list, as for menuLanguage, adds the title alone.
    const QList<QPair<QString, QStringList>> menus{
        {"menuFile",
         {"actionNew", "actionOpen", "actionOpenPredefined", "actionSave", "actionExportPicture",
          "actionExportSpectrum", "actionExportSound", "actionExit"}},
        {"menuEdit",
         {"actionUndo", "actionRedo", "actionRevertToOriginal", "actionKeepVisiblePart",
          "actionCopyPicture"}},
        {"menuFilters",
         {"actionFilterIdealLowPass", "actionFilterIdealHighPass", "actionFilterBandPass",
          "actionFilterGaussianLowPass", "actionFilterGaussianHighPass",
          "actionFilterButterworthLowPass", "actionFilterButterworthHighPass"}},
        {"menuView",
         {"actionDefaultScale", "actionDisplayLinesAll", "actionAutoScalingAll",
          "actionFullScreen", "actionFrequencyIndex", "actionFrequencyPhysical"}},
        {"menuSound", {"actionPlayOriginal", "actionPlayFiltered", "actionStopSound",
                       "actionRecord"}},
        {"menuLanguage", {}},
        {"menuHelp", {"actionViewHelp", "actionAbout"}},
    };
    for (const auto &menu : menus) {
        const QStringList groups{QStringLiteral("menuBar"), menu.first};
        items.append({main, groups, Source::Title, {}});
        addElements(items, main, groups, menu.second);
    }
    addElements(items, main, {QStringLiteral("mainToolBar")},
                {"actionOpen", "actionSave", "actionUndo", "actionRedo", "actionPlayOriginal",
                 "actionStopSound", "actionExportPicture"});
    for (int tab : {0, 1})
        items.append({main, {QStringLiteral("magPhaseTabWidget")}, Source::Index, {}, tab});
    // With no group, elementText searches everything below the window and stops at the first
    // element of that name in document order. An earlier element of the same name inside a group
    // would be read instead.
    addElements(items, main, {},
                {"frequencySpectrumLabel", "centeringCheckBox", "selectedFrequencyLabel",
                 "normalizedCheckBox", "originalSignalLabel", "filteredSignalLabel",
                 "editModeFinishButton", "editModeCancelButton"});
    const QStringList graphActions{"actionDefaultScale", "actionDisplayLines", "actionAutoScaling",
                                   "actionSavePicture"};
    // Four graphs with 4 actions and 2 captions each make 24 items. The calls after this loop add
    // the texts that just some of the graphs have.
    for (const QString graph : {"magnitudeGraph", "phaseGraph", "originalGraph", "filteredGraph"})
        addElements(items, main, {graph}, graphActions + QStringList{"xCaption", "yCaption"});
    for (const QString graph : {"magnitudeGraph", "phaseGraph"})
        addElements(items, main, {graph}, {"xCaptionHertz", "xCaptionPerUnitOfX"});
    addElements(items, main, {QStringLiteral("originalGraph")}, {"actionEditMode"});
    addElements(items, main, {QStringLiteral("spiralView")}, {"realAxis", "imagAxis", "timeAxis"});
    addElements(items, main, {QStringLiteral("warnings")},
                {"openTitle", "saveTitle", "cannotOpen", "badLine", "formatHint", "openNotices",
                 "trailingText", "repeatedX", "unevenSpacing", "outOfRange", "openIsFolder",
                 "openNotRegularFile", "tooLarge", "saveFailed", "exportFailed", "saveIsFolder",
                 "saveNotRegularFile", "saveNoFolder", "savePermission", "saveWriteFailed",
                 "settingsFolderMissing", "openingFile", "cancelOpening", "noPictureFormat",
                 "csvBadLine", "csvFormatHint", "csvOutOfRange", "csvRead", "csvSemicolon",
                 "csvTab", "csvComma", "csvHeaderSkipped", "csvOneColumn", "csvTwoColumns",
                 "soundUnreadable", "soundNoFrames", "soundEndsEarly", "soundBadValue",
                 "soundShortened"});
    // fileTypesKeepTheirPatterns walks the same list, so a new dialog text in fileDialogItems is
    // covered by both tests.
    addElements(items, main, {QStringLiteral("fileDialogs")}, fileDialogItems);
    addElements(items, main, {QStringLiteral("sound")}, {"noDevice", "deviceFailed"});

    const QString filter = QStringLiteral("FilterDialog");
    items.append({filter, {}, Source::Title, {}});
    addElements(items, filter, {}, {"okButton", "cancelButton"});
    for (const QString kind : {"IdealLowPass", "IdealHighPass", "GaussianLowPass",
                               "GaussianHighPass", "ButterworthLowPass", "ButterworthHighPass",
                               "BandPass"})
        items.append({filter, {}, Source::UseCase, kind});

    const QString help = QStringLiteral("HelpDialog");
    items.append({help, {}, Source::Title, {}});
    addElements(items, help, {}, {"titleLabel", "openInPDFButton", "closeButton"});
    addElements(items, help, {QStringLiteral("text")},
                {"firstParagraph", "secondParagraph", "thirdParagraph", "fourthParagraph",
                 "fifthParagraph", "sixthParagraph", "seventhParagraph", "eightParagraph",
                 "ninthParagraph", "tenthParagraph", "eleventhParagraph", "twelfthParagraph",
                 "thirteenthParagraph"});

    const QString about = QStringLiteral("AboutDialog");
    items.append({about, {}, Source::Title, {}});
    addElements(items, about, {},
                {"labelAuthor", "labelCredits", "labelInstitution", "labelOfficialWebsite"});

    const QString predefined = QStringLiteral("PredefinedSignalsDialog");
    items.append({predefined, {}, Source::Title, {}});
    addElements(items, predefined, {}, {"cancelButton"});

    const QString record = QStringLiteral("RecordDialog");
    items.append({record, {}, Source::Title, {}});
    addElements(items, record, {},
                {"deviceLabel", "levelLabel", "recordButton", "stopButton", "cancelButton", "ready",
                 "recording", "noDevice", "deviceFailed"});

    const QString channels = QStringLiteral("SoundChannelDialog");
    items.append({channels, {}, Source::Title, {}});
    addElements(items, channels, {},
                {"questionLabel", "mixOfChannels", "leftChannel", "rightChannel", "otherChannel",
                 "okButton", "cancelButton"});
    return items;
}

// The item's text in `language`, or a null string when a window, group or
// UseCase on the way is missing.
QString textOf(const LocalizationNode &language, const Item &item)
{
    std::unique_ptr<LocalizationNode> node = language.findWindow(item.window);
    for (const QString &group : item.groups) {
        // A missing step gives a null string instead of a failed check, so everyItemTranslated can
        // gather all missing items and report them together.
        if (!node)
            return QString();
        node = node->findUIElement(group);
    }
    if (!node)
        return QString();
    switch (item.source) {
    case Source::Title: return node->titleText();
    case Source::Element: return node->elementText(item.name);
    case Source::Index: return node->indexedText(item.index);
    case Source::UseCase: {
        const auto useCase = node->findUseCase(item.name);
        return useCase ? useCase->elementText(QStringLiteral("filterName")) : QString();
    }
    }
    return QString();
}

// The %1, %2 ... markers of a text, sorted: a translation must keep them all.
QStringList placeholders(const QString &text)
{
    // Repeats are kept: "%2 of %1, %1" gives %1, %1, %2, so a translation that drops one %1
    // differs, while one that only changes the order compares equal. The digits are taken as a
    // run, so %10 is one marker and not %1 followed by a 0.
    QStringList found;
    QRegularExpressionMatchIterator match =
        QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text);
    while (match.hasNext())
        found << match.next().captured();
    found.sort();
    return found;
}

const QString translationFolder = QStringLiteral(LORE_TRANSLATION_DIR);
const QString english = QStringLiteral("English");

QStringList shippedFiles()
{
    // Gives names without the path, and regular files only. There is no suffix filter, so a stray
    // file in the folder changes the count in shipsFiveLanguages and gets a row of its own in the
    // UTF-8 test.
    return QDir(translationFolder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Qt Test runs initTestCase first and the data functions after it, so rows can be built from the
// languages already in m_store. If initTestCase fails, the remaining tests do not run.
class TestLanguageFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shipsFiveLanguages();
    void everyItemTranslated_data();
    void everyItemTranslated();
    void fileIsCleanUtf8WithOwnTitlesFirst_data();
    void fileIsCleanUtf8WithOwnTitlesFirst();
    void menuTitlesHaveDistinctAccessKeys_data();
    void menuTitlesHaveDistinctAccessKeys();
    void fileTypesKeepTheirPatterns_data();
    void fileTypesKeepTheirPatterns();

private:
    Localization m_store;
};

void TestLanguageFiles::initTestCase()
{
    // loadFolder gives true as soon as one language was read, so this catches a wrong folder but
    // not a single broken file. shipsFiveLanguages finds that one.
    QVERIFY2(m_store.loadFolder(translationFolder), qPrintable(translationFolder));
}

void TestLanguageFiles::shipsFiveLanguages()
{
    // Both checks are needed: a file that cannot be read as a language still counts as a file, but
    // its name is absent from the list. The names come sorted by UTF-16 code unit, so English
    // stands before Español (n before s) and Čeština, which starts with U+010C, comes last.
    QCOMPARE(shippedFiles().size(), 5);
    QCOMPARE(m_store.languageNames(),
             (QStringList{QStringLiteral("Deutsch"), english, QStringLiteral("Espa\u00F1ol"),
                          QStringLiteral("Fran\u00E7ais"), QStringLiteral("\u010Ce\u0161tina")}));
}

void TestLanguageFiles::everyItemTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &name : m_store.languageNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestLanguageFiles::everyItemTranslated()
{
    QFETCH(QString, language);
    QVERIFY(m_store.selectLanguage(english));
    // A copy of the node, because the next selectLanguage changes which language is current. In
    // the English row both sides are the same language, so only missing texts can fail there.
    const LocalizationNode reference = *m_store.currentLanguage();
    QVERIFY(m_store.selectLanguage(language));
    const LocalizationNode &translated = *m_store.currentLanguage();

    // Words that read the same in some of our languages, the name of a file
    // format, and the axis captions' mathematical notation, which reads the
    // same in all; any other text equal to the English one is a leftover.
    const QStringList sameInBoth{QStringLiteral("OK"), QStringLiteral("Phase"),
                                 QStringLiteral("CSV"),
                                 QStringLiteral("Real"), QStringLiteral("Imag"),
                                 QStringLiteral("x"), QStringLiteral("f(x)"),
                                 QStringLiteral("ω"), QStringLiteral("|F(ω)|"),
                                 QStringLiteral("arg F(ω) [rad]"), QStringLiteral("f [Hz]"),
                                 QStringLiteral("f [1/x]")};
    QStringList missing;
    QStringList untranslated;
    QStringList markersChanged;
    for (const Item &item : translatedItems()) {
        const QString text = textOf(translated, item);
        // The order of these conditions puts an item in one list at most. A null, empty or blank
        // text counts as missing. A text equal to the English one is accepted only if the whole
        // text is in sameInBoth: an unchanged "OK" passes, an unchanged "OK!" would not.
        if (text.trimmed().isEmpty())
            missing << describe(item);
        else if (placeholders(text) != placeholders(textOf(reference, item)))
            markersChanged << describe(item) + QStringLiteral(" = ") + text;
        else if (language != english && text == textOf(reference, item)
                 && !sameInBoth.contains(text))
            untranslated << describe(item) + QStringLiteral(" = ") + text;
    }
    // QVERIFY2 leaves the test at the first failure, so the two later lists are reported only once
    // the ones before them are empty.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(", "))));
    QVERIFY2(markersChanged.isEmpty(), qPrintable(markersChanged.join(QStringLiteral(", "))));
}

void TestLanguageFiles::fileIsCleanUtf8WithOwnTitlesFirst_data()
{
    QTest::addColumn<QString>("fileName");
    for (const QString &file : shippedFiles())
        QTest::newRow(qPrintable(file)) << file;
}

void TestLanguageFiles::fileIsCleanUtf8WithOwnTitlesFirst()
{
    QFETCH(QString, fileName);
    QFile file(QDir(translationFolder).filePath(fileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The declaration has to be the very first bytes, so a byte order mark in front of it fails
    // too.
    QVERIFY(content.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // fromUtf8 puts U+FFFD in place of bytes it cannot decode, so finding that character points to
    // a bad sequence. A file that holds U+FFFD itself fails as well.
    QVERIFY2(!QString::fromUtf8(content).contains(QChar::ReplacementCharacter),
             "not valid UTF-8");

    QDomDocument document;
    QVERIFY(document.setContent(content, false));
    // Each window the program translates, once.
    QSet<QString> expectedWindows;
    for (const Item &item : translatedItems())
        expectedWindows << item.window;
    const QDomNodeList windows = document.elementsByTagName(QStringLiteral("window"));
    QSet<QString> windowNames;
    for (int i = 0; i < windows.size(); ++i)
        windowNames << windows.item(i).toElement().attribute(QStringLiteral("name"));
    // A set drops repeats, so equal sets alone would let a window occur twice. With the 7 windows
    // listed above, a second AboutDialog leaves the set at 7 but makes the node list 8 long, and
    // the size comparison fails.
    QCOMPARE(windowNames, expectedWindows);
    QCOMPARE(windows.size(), expectedWindows.size());
    for (int i = 0; i < windows.size(); ++i) {
        // titleText takes the first "title" anywhere in the window.
        const QDomElement window = windows.item(i).toElement();
        // If a group with a title comes first, the parent is that group. If the window has no
        // title, item(0) is a null node with a null parent. Both differ from window and fail the
        // check.
        const QDomElement firstTitle =
            window.elementsByTagName(QStringLiteral("title")).item(0).toElement();
        QVERIFY2(firstTitle.parentNode() == window,
                 qPrintable(window.attribute(QStringLiteral("name"))));
    }
}

void TestLanguageFiles::menuTitlesHaveDistinctAccessKeys_data()
{
    everyItemTranslated_data();
}

// Alt and one letter opens each menu: every title marks exactly one letter
// with "&", and no two titles of a language mark the same one.
void TestLanguageFiles::menuTitlesHaveDistinctAccessKeys()
{
    QFETCH(QString, language);
    QVERIFY(m_store.selectLanguage(language));
    const std::unique_ptr<LocalizationNode> window =
        m_store.currentLanguage()->findWindow(QStringLiteral("MainWindow"));
    QVERIFY(window);
    const std::unique_ptr<LocalizationNode> menuBar =
        window->findUIElement(QStringLiteral("menuBar"));
    QVERIFY(menuBar);
    QStringList keys;
    for (const char *menu : {"menuFile", "menuEdit", "menuFilters", "menuView", "menuLanguage",
                             "menuHelp"}) {
        const std::unique_ptr<LocalizationNode> group =
            menuBar->findUIElement(QString::fromLatin1(menu));
        QVERIFY2(group, menu);
        const QString title = group->titleText();
        const int marker = title.indexOf(QLatin1Char('&'));
        // The second search starts behind the first marker: "&File" gives 0 and then -1, while
        // "&Fi&le" or "&&" finds another one and fails.
        QVERIFY2(marker >= 0 && title.indexOf(QLatin1Char('&'), marker + 1) < 0,
                 qPrintable(title));
        // The size is compared before at() is called, because at() needs a valid position. A title
        // that ends in "&" fails here.
        QVERIFY2(marker + 1 < title.size() && title.at(marker + 1).isLetter(), qPrintable(title));
        // Lower case makes the comparison ignore case, so "&File" and "Re&fresh" both give "f" and
        // would clash.
        const QString key = title.mid(marker + 1, 1).toLower();
        QVERIFY2(!keys.contains(key), qPrintable(title + QStringLiteral(" repeats ") + key));
        keys << key;
    }
}

void TestLanguageFiles::fileTypesKeepTheirPatterns_data()
{
    everyItemTranslated_data();
}

// A save dialog adds the suffix of the chosen file type's pattern, so a
// translated type ends in the same "(*.csv)" as the English one.
void TestLanguageFiles::fileTypesKeepTheirPatterns()
{
    QFETCH(QString, language);
    // Takes the bracketed part at the very end if it begins with an asterisk: "Table (*.csv)"
    // gives "(*.csv)". Excluding brackets inside keeps the match within one pair.
    const QRegularExpression pattern(QStringLiteral("\\(\\*[^()]*\\)$"));
    QVERIFY(m_store.selectLanguage(english));
    const LocalizationNode reference = *m_store.currentLanguage();
    QVERIFY(m_store.selectLanguage(language));
    const LocalizationNode &translated = *m_store.currentLanguage();
    // Counts the compared types, so an expression that matches no English text cannot let the test
    // pass. Of the 17 names, 10 are expected to carry a pattern; a new file type in
    // fileDialogItems raises that number.
    int fileTypes = 0;
    for (const QString &name : fileDialogItems) {
        const Item item{QStringLiteral("MainWindow"), {QStringLiteral("fileDialogs")},
                        Source::Element, name};
        const QString englishType = pattern.match(textOf(reference, item)).captured();
        if (englishType.isEmpty())
            continue;
        ++fileTypes;
        const QString text = textOf(translated, item);
        // Only the patterns are compared, so the words in front may differ. A translation without
        // a pattern gives an empty string, which never equals englishType at this point.
        QVERIFY2(pattern.match(text).captured() == englishType,
                 qPrintable(describe(item) + QStringLiteral(" = ") + text
                            + QStringLiteral(", not ending in ") + englishType));
    }
    QCOMPARE(fileTypes, 10); // every file type of the English file was compared
}

// Runs under QCoreApplication, so no display is needed. The .moc include follows because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "tst_languagefiles.moc"
