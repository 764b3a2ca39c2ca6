#ifndef LORE_TEXTTABLE_H
#define LORE_TEXTTABLE_H

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class QWidget;

namespace Lore {

class LocalizationNode;

// The texts of a window, each written once: what shows it, where a language
// file keeps it under the window's node (found from the object names), its
// built-in English form and the English form that stands in for a text a
// language file leaves out or leaves empty. The two differ only where a
// fallback is given apart.
class TextTable
{
public:
    // An entry of a menu; `fallback`, where given, differs from `english`.
    struct Entry
    {
        QAction *action;
        const char *english;
        const char *fallback = nullptr;
    };

    // The window's own title: the title of its node.
    void addTitle(QWidget *window, const char *english);
    // A menu of the menu bar: its title and its entries, from the group named
    // after the menu inside the group "menuBar".
    void addMenu(QMenu *menu, const char *title, std::initializer_list<Entry> entries);
    // The tool tips of the buttons of `bar`, from the group named after it.
    void addToolTips(QToolBar *bar, std::initializer_list<Entry> entries);
    // The page captions of `tabs`, by index, from the group named after it.
    void addPages(QTabWidget *tabs, std::initializer_list<const char *> captions);
    // A label or a button: the element named after it, directly in the window.
    void addElement(QLabel *label, const char *english);
    void addElement(QAbstractButton *button, const char *english);

    // Every text in its built-in English form.
    void applyDefaults() const;
    // Every text from `window`, a language's node of this window; one that it
    // leaves out or leaves empty takes its fallback.
    void apply(const LocalizationNode &window) const;

private:
    enum class Source { Title, Element, Page };
    struct Text
    {
        QStringList groups; // from the window's node down to the one holding the text
        Source source;
        QString name;  // of an element
        int page;      // of a page
        std::function<void(const QString &)> show;
        const char *english;
        const char *fallback;
    };

    static QString lookUp(const LocalizationNode &window, const Text &text);
    // Each entry's text from the element named after its action in `groups`.
    void addActionTexts(const QStringList &groups, std::initializer_list<Entry> entries,
                        void (QAction::*set)(const QString &));

    std::vector<Text> texts;
};

} // namespace Lore

#endif // LORE_TEXTTABLE_H
