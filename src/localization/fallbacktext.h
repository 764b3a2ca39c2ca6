#ifndef LORE_FALLBACKTEXT_H
#define LORE_FALLBACKTEXT_H

#include <QString>

namespace Lore {

// The rule for every translated item: a language file's text, or the item's
// built-in text when the file gives none or an empty one.
inline QString textOrFallback(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

} // namespace Lore

#endif // LORE_FALLBACKTEXT_H
