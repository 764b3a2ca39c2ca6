#ifndef LORE_LOCALIZATION_H
#define LORE_LOCALIZATION_H

#include "localizationnode.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace Lore {

// The languages found in the localization folder, keyed by language name in
// UTF-16 code-unit order, and the one that is current.
class Localization
{
public:
    // Replaces the store's content with the language files of `folder`,
    // creating the folder when it is missing. True when any file loaded.
    bool loadFolder(const QString &folder);
    // Reads one language file; a language of the same name is replaced.
    bool loadFile(const QString &path);

    QStringList languageNames() const;
    bool selectLanguage(const QString &name);
    // The current language's root node (owned by the store), or null.
    const LocalizationNode *currentLanguage() const { return m_current; }
    bool isLoaded() const { return m_loaded; }

private:
    std::map<QString, std::unique_ptr<LocalizationNode>> m_languages;
    bool m_loaded = false;
    const LocalizationNode *m_current = nullptr;
};

} // namespace Lore

#endif // LORE_LOCALIZATION_H
