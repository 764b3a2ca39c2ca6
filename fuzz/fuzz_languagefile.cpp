// Fuzzes the language-file loader through Localization::loadFile, the way
// the program reads its translation folder: every input is written to a real
// file and loaded into a store that already holds a language, the current one.
//
// A rejected file must leave the store exactly as it was. An accepted one
// adds (or replaces) exactly the language it names, keeps the current
// language current, and answers every lookup the windows make, with any name
// the file mentions, without crashing.

#include "fuzzinput.h"
#include "localization.h"
#include "localizationnode.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <memory>

using Lore::Localization;
using Lore::LocalizationNode;
using LoreFuzz::require;

namespace {

const QString earlierName = QStringLiteral("Earlier");

// The language the store holds before the fuzzed file comes.
const QByteArray earlierLanguage =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<WaveloreLocalization languageName=\"Earlier\" countryCode=\"EA\">"
    "<window name=\"MainWindow\"><title>Main</title>"
    "<UIElement name=\"okButton\"><text>OK</text></UIElement>"
    "<UIElement name=\"tabs\"><UIElement index=\"0\"><text>Zero</text></UIElement></UIElement>"
    "</window></WaveloreLocalization>\n";

// What the earlier language answers; unchanged while it stays in the store.
QStringList answersOf(const LocalizationNode &language)
{
    QStringList answers{language.languageName(), language.countryCode(), language.titleText()};
    if (const auto window = language.findWindow(QStringLiteral("MainWindow"))) {
        answers << window->titleText() << window->elementText(QStringLiteral("okButton"));
        if (const auto tabs = window->findUIElement(QStringLiteral("tabs")))
            answers << tabs->indexedText(0);
    }
    return answers;
}

// The names a fuzzed file gives its elements, and a few the windows ask for.
QStringList namesMentioned(const QByteArray &content)
{
    static const QRegularExpression nameValue(QStringLiteral("name\\s*=\\s*[\"']([^\"'<>]{0,64})[\"']"));
    QSet<QString> names{QStringLiteral("MainWindow"), QStringLiteral("okButton"), QString()};
    QRegularExpressionMatchIterator matches = nameValue.globalMatch(QString::fromUtf8(content));
    while (matches.hasNext() && names.size() < 12)
        names.insert(matches.next().captured(1));
    return names.values();
}

// Every lookup on `node` with every name, and the same one level down.
void lookUpEverything(const LocalizationNode &node, const QStringList &names, int depth)
{
    (void)node.titleText();
    for (int index = -1; index < 4; ++index)
        (void)node.indexedText(index);
    for (const QString &name : names) {
        (void)node.elementText(name);
        const std::unique_ptr<LocalizationNode> found[] = {
            node.findWindow(name), node.findUIElement(name), node.findUseCase(name)};
        for (const auto &child : found) {
            if (child && depth > 0)
                lookUpEverything(*child, names, depth - 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The earlier language alone in a folder of its own, which the store
    // loads first: only a loaded folder lets a language be made current.
    static const QString earlierFolder = [] {
        const QString folder = LoreFuzz::scratchPath("earlier");
        require(QDir().mkpath(folder), "the earlier language's folder exists");
        LoreFuzz::writeInput(folder + QStringLiteral("/earlier.xml"),
                             reinterpret_cast<const std::uint8_t *>(earlierLanguage.constData()),
                             std::size_t(earlierLanguage.size()));
        return folder;
    }();
    static const QString inputPath = LoreFuzz::scratchPath("input.xml");
    LoreFuzz::writeInput(inputPath, data, size);

    // One store for the whole run, put back to the earlier language alone
    // whenever a file was accepted.
    static Localization store;
    static bool holdsEarlierAlone = false;
    if (!holdsEarlierAlone) {
        require(store.loadFolder(earlierFolder) && store.selectLanguage(earlierName),
                "the earlier language loads and becomes current");
        holdsEarlierAlone = true;
    }
    const LocalizationNode *current = store.currentLanguage();
    const QStringList answersBefore = answersOf(*current);

    if (!store.loadFile(inputPath)) {
        require(store.languageNames() == QStringList{earlierName} && store.currentLanguage() == current
                    && answersOf(*current) == answersBefore,
                "a rejected file leaves the store as it was");
        return 0;
    }

    holdsEarlierAlone = false;
    const QStringList names = store.languageNames();
    QString added = earlierName;
    if (names.size() == 2) {
        require(names.contains(earlierName), "the earlier language stays beside a new one");
        added = names.at(names.at(0) == earlierName ? 1 : 0);
        require(store.currentLanguage() == current && answersOf(*current) == answersBefore,
                "the current language stays current and unchanged");
    } else {
        // A file that names the earlier language replaces it, and stays current.
        require(names == QStringList{earlierName}, "an accepted file adds one language or replaces one");
        require(store.currentLanguage() && store.currentLanguage()->languageName() == earlierName,
                "a replaced current language stays current");
    }

    require(store.selectLanguage(added) && store.currentLanguage()->languageName() == added,
            "the added language can be chosen");
    lookUpEverything(*store.currentLanguage(), namesMentioned(QByteArray::fromRawData(
                                                   reinterpret_cast<const char *>(data), int(size))),
                     1);
    return 0;
}
