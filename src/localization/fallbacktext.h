#ifndef LORE_FALLBACKTEXT_H
#define LORE_FALLBACKTEXT_H

#include "localizationnode.h"

#include <QString>

namespace Lore {

// The rule for every translated item: a language file's text, or the item's
// built-in text when the file gives none or an empty one.
inline QString textOrFallback(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

// The text of the UIElement `name` in `group`, or the built-in `english`
// when there is no group (null) or it gives none.
inline QString groupText(const LocalizationNode *group, const char *name, const char *english)
{
    const QString translated = group ? group->elementText(QString::fromLatin1(name)) : QString();
    return textOrFallback(translated, QString::fromUtf8(english));
}

} // namespace Lore

#endif // LORE_FALLBACKTEXT_H
