#include "localization.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

namespace Lore {

namespace {

const QString languageTag = QStringLiteral("WaveloreLocalization");
const QString languageNameAttribute = QStringLiteral("languageName");
const QString countryCodeAttribute = QStringLiteral("countryCode");

// A complete language file is a few tens of kilobytes; anything far larger is
// not one, and is refused before it is parsed.
constexpr qint64 maxFileSize = 4 * 1024 * 1024; // bytes
// Real files nest a handful of levels; a hostile one nested millions deep
// would overflow the stack while the DOM tree is torn down.
constexpr int maxNestingDepth = 256; // elements

// Reads the whole file in text mode, or nothing when it cannot be opened or
// is too large to be a language file. The buffer grows with what the file
// holds, a chunk at a time, rather than being sized for the largest file
// allowed: loading a folder of small files stays cheap.
bool readLanguageFile(const QString &path, QByteArray &content)
{
    constexpr qint64 chunkSize = 64 * 1024; // bytes
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    if (!file.isSequential() && file.size() > maxFileSize)
        return false;
    content.clear();
    while (content.size() <= maxFileSize) {
        const QByteArray chunk = file.read(std::min(chunkSize, maxFileSize + 1 - content.size()));
        if (chunk.isEmpty())
            break;
        content += chunk;
    }
    return content.size() <= maxFileSize && file.error() == QFileDevice::NoError;
}

bool isNestedWithinLimit(const QByteArray &content)
{
    QXmlStreamReader reader(content);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > maxNestingDepth)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return !reader.hasError();
}

// Parses without namespace processing. The stream reader never fetches an
// external entity or DTD, so a file cannot make the parser reach outside it.
bool parseLanguageDocument(const QByteArray &content, QDomDocument &document)
{
    if (!isNestedWithinLimit(content))
        return false;
    QXmlStreamReader reader(content);
    return document.setContent(&reader, false);
}

} // namespace

bool Localization::loadFolder(const QString &folder)
{
    m_current = nullptr;
    m_loaded = false;
    m_languages.clear();

    const QDir dir(folder);
    if (!dir.exists()) {
        QDir().mkpath(folder);
        return false;
    }

    bool anyLoaded = false;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileInfo().isFile() && loadFile(entries.fileInfo().absoluteFilePath()))
            anyLoaded = true;
    }
    m_current = nullptr;
    m_loaded = anyLoaded;
    return anyLoaded;
}

bool Localization::loadFile(const QString &path)
{
    QByteArray content;
    QDomDocument document;
    if (!readLanguageFile(path, content) || !parseLanguageDocument(content, document))
        return false;

    const QDomNodeList languages = document.elementsByTagName(languageTag);
    if (languages.size() != 1)
        return false;
    const QDomElement language = languages.item(0).toElement();
    if (!language.hasAttribute(languageNameAttribute))
        return false;

    const QString name = language.attribute(languageNameAttribute);
    auto root = std::make_unique<LocalizationNode>(
        name, language.attribute(countryCodeAttribute), document, language);
    std::unique_ptr<LocalizationNode> &slot = m_languages[name];
    // A replaced language that was current stays current under its new content.
    const bool wasCurrent = slot && slot.get() == m_current;
    slot = std::move(root);
    if (wasCurrent)
        m_current = slot.get();
    return true;
}

QStringList Localization::languageNames() const
{
    QStringList names;
    for (const auto &language : m_languages)
        names.append(language.first);
    return names;
}

bool Localization::selectLanguage(const QString &name)
{
    if (!m_loaded)
        return false;
    const auto found = m_languages.find(name);
    if (found == m_languages.end())
        return false;
    m_current = found->second.get();
    return true;
}

} // namespace Lore
