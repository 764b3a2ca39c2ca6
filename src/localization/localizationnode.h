#ifndef LORE_LOCALIZATIONNODE_H
#define LORE_LOCALIZATIONNODE_H

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <memory>

namespace Lore {

// A handle on one element of a loaded language file: the language element
// itself, a "window", a "UseCase" or a "UIElement". Every lookup searches the
// element's descendants depth first in document order, never the element
// itself. A default-constructed node is empty: its lookups find nothing and
// its texts are empty. A node keeps its parsed document alive.
class LocalizationNode
{
public:
    LocalizationNode() = default;
    LocalizationNode(const QString &languageName, const QString &countryCode,
                     const QDomDocument &document, const QDomElement &element);

    QString languageName() const { return m_languageName; }
    QString countryCode() const { return m_countryCode; }

    // The first descendant "window" / "UIElement" / "UseCase" whose "name"
    // attribute equals `name` exactly, or null.
    std::unique_ptr<LocalizationNode> findWindow(const QString &name) const;
    std::unique_ptr<LocalizationNode> findUIElement(const QString &name) const;
    std::unique_ptr<LocalizationNode> findUseCase(const QString &name) const;

    // Text of the first "title" descendant, else of the first "text", else "".
    QString titleText() const;
    // Text of the first "text" inside the first UIElement named `name`.
    QString elementText(const QString &name) const;
    // As elementText, for the first UIElement whose "index" is `index` in decimal.
    QString indexedText(int index) const;

private:
    std::unique_ptr<LocalizationNode> findNamed(const QString &tag, const QString &name) const;

    QString m_languageName;
    QString m_countryCode;
    QDomDocument m_document;
    QDomElement m_element;
};

} // namespace Lore

#endif // LORE_LOCALIZATIONNODE_H
