/*
 * Keeps a list of rows, each joining a place in a language file to a closure that puts a text on
 * one widget or action. The add methods only append rows and show nothing; applyDefaults() and
 * apply() then run through the list in the order of adding. Object names are read when a row is
 * added, so they must be set before that. The closures hold bare pointers, so the widgets and
 * actions must still exist at every later apply.
 */
#include "texttable.h"

#include "fallbacktext.h"
#include "localizationnode.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

#include <memory>

namespace Lore {

void TextTable::addTitle(QWidget *window, const char *english)
{
    texts.push_back({{}, Source::Title, {}, 0,
                     [window](const QString &text) { window->setWindowTitle(text); }, english,
                     english});
}

void TextTable::addMenu(QMenu *menu, const char *title, std::initializer_list<Entry> entries)
{
    const QStringList groups{QStringLiteral("menuBar"), menu->objectName()};
    texts.push_back({groups, Source::Title, {}, 0,
                     [menu](const QString &text) { menu->setTitle(text); }, title, title});
    addActionTexts(groups, entries, &QAction::setText);
}

void TextTable::addToolTips(QToolBar *bar, std::initializer_list<Entry> entries)
{
    addActionTexts({bar->objectName()}, entries, &QAction::setToolTip);
}

void TextTable::addActionTexts(const QStringList &groups, std::initializer_list<Entry> entries,
                               void (QAction::*set)(const QString &))
{
    // The action pointer is copied out because the entries end with the caller's statement, while
    // the closure is kept. `set` decides whether the row writes the menu text or the tool tip, so
    // one action can have a row for each.
    for (const Entry &entry : entries) {
        QAction *action = entry.action;
        texts.push_back({groups, Source::Element, action->objectName(), 0,
                         [action, set](const QString &text) { (action->*set)(text); },
                         entry.english, entry.fallback ? entry.fallback : entry.english});
    }
}

void TextTable::addPages(QTabWidget *tabs, std::initializer_list<const char *> captions)
{
    // Captions are matched to tabs by position alone: the third caption goes to tab 2 and is
    // looked up under index 2, so their order must follow the tabs.
    int page = 0;
    for (const char *caption : captions) {
        texts.push_back({{tabs->objectName()}, Source::Page, {}, page,
                         [tabs, page](const QString &text) { tabs->setTabText(page, text); },
                         caption, caption});
        ++page;
    }
}

void TextTable::addElement(QLabel *label, const char *english)
{
    texts.push_back({{}, Source::Element, label->objectName(), 0,
                     [label](const QString &text) { label->setText(text); }, english, english});
}

void TextTable::addElement(QAbstractButton *button, const char *english)
{
    texts.push_back({{}, Source::Element, button->objectName(), 0,
                     [button](const QString &text) { button->setText(text); }, english, english});
}

void TextTable::applyDefaults() const
{
    for (const Text &text : texts)
        text.show(QString::fromUtf8(text.english));
}

void TextTable::apply(const LocalizationNode &window) const
{
    for (const Text &text : texts)
        text.show(textOrFallback(lookUp(window, text), QString::fromUtf8(text.fallback)));
}

// The text as the language file gives it; null where a group on the way is
// missing, so that every text of a missing group takes its fallback.
QString TextTable::lookUp(const LocalizationNode &window, const Text &text)
{
    // Owns the group reached last, as `node` is only a bare pointer into it. With groups "menuBar"
    // and "file", the first pass finds "menuBar" under the window and the second finds "file" in
    // it; the old group is released only after that search has returned. Without groups, `node`
    // stays the window itself.
    std::unique_ptr<LocalizationNode> group;
    const LocalizationNode *node = &window;
    for (const QString &name : text.groups) {
        group = node->findUIElement(name);
        if (!group)
            return QString();
        node = group.get();
    }
    switch (text.source) {
    case Source::Title: return node->titleText();
    case Source::Element: return node->elementText(text.name);
    case Source::Page: return node->indexedText(text.page);
    }
    return QString();
}

} // namespace Lore
