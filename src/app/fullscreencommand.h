#ifndef LORE_FULLSCREENCOMMAND_H
#define LORE_FULLSCREENCOMMAND_H

#include <QObject>

class QAction;
class QWidget;

namespace Lore {

// View > Full screen: the window fills its screen without a frame, and goes
// back to what it was (maximized or normal) when the command is given again.
// The check mark follows the window, however it entered or left full screen.
class FullScreenCommand : public QObject
{
    Q_OBJECT

public:
    // `action` is checkable; both outlive this command, which `window` owns.
    FullScreenCommand(QWidget *window, QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setFullScreen(bool on);

    QWidget *window;
    QAction *action;
    bool maximizedBefore = false;
};

} // namespace Lore

#endif // LORE_FULLSCREENCOMMAND_H
