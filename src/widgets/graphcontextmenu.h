#ifndef LORE_GRAPHCONTEXTMENU_H
#define LORE_GRAPHCONTEXTMENU_H

class QAction;
class QPoint;
class QWidget;

namespace Lore {

class LocalizationNode;

// The context menu of a graph and its actions: default scale, display with
// lines and automatic scaling (both checkable), open edit mode (on request)
// and save picture, with their texts in the chosen language. The graph
// connects the actions to what they do.
class GraphContextMenu
{
public:
    // The actions become children of `graph`, named as the language files
    // name them; the menu pops up over it.
    GraphContextMenu(QWidget *graph, bool withEditModeAction, bool withSavePicture);

    QAction *defaultScaleAction() const { return actionDefaultScale; }
    QAction *displayLinesAction() const { return actionDisplayLines; }
    QAction *autoScalingAction() const { return actionAutoScaling; }
    QAction *editModeAction() const { return actionEditMode; }  // null without
    QAction *savePictureAction() const { return actionSavePicture; }

    // Every action but "Open edit mode".
    void setEnabled(bool on);
    void applyDefaultTexts();
    // Texts from a graph group of a language file; null gives the defaults.
    void applyLocalization(const LocalizationNode *node);
    void popup(const QPoint &globalPosition);

private:
    QWidget *graph;
    bool withSavePicture;
    QAction *actionDefaultScale;
    QAction *actionDisplayLines;
    QAction *actionAutoScaling;
    QAction *actionEditMode = nullptr;
    QAction *actionSavePicture;
};

} // namespace Lore

#endif // LORE_GRAPHCONTEXTMENU_H
