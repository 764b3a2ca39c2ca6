#include "localizationnode.h"

#include <QDomNode>

namespace Lore {

namespace {

const QString windowTag = QStringLiteral("window");
const QString uiElementTag = QStringLiteral("UIElement");
const QString useCaseTag = QStringLiteral("UseCase");
const QString titleTag = QStringLiteral("title");
const QString textTag = QStringLiteral("text");
const QString nameAttribute = QStringLiteral("name");
const QString indexAttribute = QStringLiteral("index");

// The next element after `current` in a depth-first, document-order walk of
// the subtree below `root`, or null at its end. Iterative, so a deeply
// nested file cannot exhaust the stack.
QDomElement nextInSubtree(const QDomElement &root, const QDomElement &current)
{
    const QDomElement child = current.firstChildElement();
    if (!child.isNull())
        return child;
    for (QDomElement node = current; !node.isNull() && node != root;
         node = node.parentNode().toElement()) {
        const QDomElement sibling = node.nextSiblingElement();
        if (!sibling.isNull())
            return sibling;
    }
    return QDomElement();
}

// The first descendant of `root` (never `root` itself), in document order,
// that is named `tag` and satisfies `accepts`.
template<typename Predicate>
QDomElement firstDescendant(const QDomElement &root, const QString &tag, Predicate accepts)
{
    if (root.isNull())
        return QDomElement();
    for (QDomElement node = nextInSubtree(root, root); !node.isNull();
         node = nextInSubtree(root, node)) {
        if (node.tagName() == tag && accepts(node))
            return node;
    }
    return QDomElement();
}

QDomElement firstDescendant(const QDomElement &root, const QString &tag)
{
    return firstDescendant(root, tag, [](const QDomElement &) { return true; });
}

QDomElement firstWithAttribute(const QDomElement &root, const QString &tag,
                               const QString &attribute, const QString &value)
{
    return firstDescendant(root, tag, [&](const QDomElement &element) {
        return element.hasAttribute(attribute) && element.attribute(attribute) == value;
    });
}

// The text of the first "text" below a UIElement; empty when there is none.
QString textOf(const QDomElement &uiElement)
{
    return firstDescendant(uiElement, textTag).text();
}

} // namespace

LocalizationNode::LocalizationNode(const QString &languageName, const QString &countryCode,
                                   const QDomDocument &document, const QDomElement &element)
    : m_languageName(languageName)
    , m_countryCode(countryCode)
    , m_document(document)
    , m_element(element)
{
}

std::unique_ptr<LocalizationNode> LocalizationNode::findWindow(const QString &name) const
{
    return findNamed(windowTag, name);
}

std::unique_ptr<LocalizationNode> LocalizationNode::findUIElement(const QString &name) const
{
    return findNamed(uiElementTag, name);
}

std::unique_ptr<LocalizationNode> LocalizationNode::findUseCase(const QString &name) const
{
    return findNamed(useCaseTag, name);
}

QString LocalizationNode::titleText() const
{
    const QDomElement title = firstDescendant(m_element, titleTag);
    if (!title.isNull())
        return title.text();
    return firstDescendant(m_element, textTag).text();
}

QString LocalizationNode::elementText(const QString &name) const
{
    return textOf(firstWithAttribute(m_element, uiElementTag, nameAttribute, name));
}

QString LocalizationNode::indexedText(int index) const
{
    // Indices are written as plain unsigned decimals; no element can match a negative one.
    if (index < 0)
        return QString();
    return textOf(firstWithAttribute(m_element, uiElementTag, indexAttribute,
                                     QString::number(index)));
}

std::unique_ptr<LocalizationNode> LocalizationNode::findNamed(const QString &tag,
                                                              const QString &name) const
{
    const QDomElement found = firstWithAttribute(m_element, tag, nameAttribute, name);
    if (found.isNull())
        return nullptr;
    return std::make_unique<LocalizationNode>(m_languageName, m_countryCode, m_document, found);
}

} // namespace Lore
