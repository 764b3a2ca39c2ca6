/*
 * Creates the actions once as children of the graph widget and keeps them as long as it lives,
 * while each popup builds a throwaway menu around the same actions. Check marks, enabled state and
 * connections therefore carry over from one menu to the next. The constructor sets no texts, so
 * applyDefaultTexts or applyLocalization has to run before the first popup. The edit mode action
 * may be null, and code that touches it has to allow for that.
 */
#include "graphcontextmenu.h"

#include "fallbacktext.h"
#include "localizationnode.h"

#include <QAction>
#include <QMenu>

namespace Lore {

namespace {

QString defaultScaleText() { return QStringLiteral("Default scale in this graph"); }
QString displayLinesText() { return QStringLiteral("Display with lines in this graph"); }
QString autoScalingText() { return QStringLiteral("Automatic scaling"); }
QString editModeText() { return QStringLiteral("Open edit mode"); }
QString savePictureText() { return QStringLiteral("Save picture…"); }

// The object name is also the key under which localize looks up the text, so it must match the
// element name in the language file.
QAction *namedAction(QWidget *parent, const char *name)
{
    auto *action = new QAction(parent);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction *checkableAction(QWidget *parent, const char *name, bool checked)
{
    QAction *action = namedAction(parent, name);
    // Made checkable first, since a check state only takes effect on a checkable action.
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// The action's text from the language file's element of the same name.
void localize(QAction *action, const LocalizationNode &node, const QString &fallback)
{
    // Null for the edit mode action of a graph built without it.
    if (action)
        action->setText(textOrFallback(node.elementText(action->objectName()), fallback));
}

} // namespace

GraphContextMenu::GraphContextMenu(QWidget *graph, bool withEditModeAction, bool withSavePicture)
    : graph(graph)
    , withSavePicture(withSavePicture)
    , actionDefaultScale(namedAction(graph, "actionDefaultScale"))
    , actionDisplayLines(checkableAction(graph, "actionDisplayLines", false))
    , actionAutoScaling(checkableAction(graph, "actionAutoScaling", true))
    , actionSavePicture(namedAction(graph, "actionSavePicture"))
{
    if (withEditModeAction)
        actionEditMode = namedAction(graph, "actionEditMode");
}

void GraphContextMenu::setEnabled(bool on)
{
    actionDefaultScale->setEnabled(on);
    actionDisplayLines->setEnabled(on);
    actionAutoScaling->setEnabled(on);
    actionSavePicture->setEnabled(on);
}

void GraphContextMenu::applyDefaultTexts()
{
    actionDefaultScale->setText(defaultScaleText());
    actionDisplayLines->setText(displayLinesText());
    actionAutoScaling->setText(autoScalingText());
    actionSavePicture->setText(savePictureText());
    if (actionEditMode)
        actionEditMode->setText(editModeText());
}

void GraphContextMenu::applyLocalization(const LocalizationNode *node)
{
    if (!node) {
        applyDefaultTexts();
        return;
    }
    localize(actionDefaultScale, *node, defaultScaleText());
    localize(actionDisplayLines, *node, displayLinesText());
    localize(actionAutoScaling, *node, autoScalingText());
    localize(actionSavePicture, *node, savePictureText());
    localize(actionEditMode, *node, editModeText());
}

void GraphContextMenu::popup(const QPoint &globalPosition)
{
    // popup() returns while the menu is still open, so the menu lives on the heap and deletes
    // itself on closing. It doesn't own the actions added to it, so they survive for the next
    // popup.
    auto *menu = new QMenu(graph);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(actionDefaultScale);
    menu->addAction(actionDisplayLines);
    menu->addAction(actionAutoScaling);
    if (actionEditMode)
        menu->addAction(actionEditMode);
    // The action exists either way; the flag only decides whether the menu lists it.
    if (withSavePicture) {
        menu->addSeparator();
        menu->addAction(actionSavePicture);
    }
    menu->popup(globalPosition);
}

} // namespace Lore
