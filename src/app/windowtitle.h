#ifndef LORE_WINDOWTITLE_H
#define LORE_WINDOWTITLE_H

#include <QString>

class QMainWindow;

namespace Lore {

class Localization;
class SignalPipeline;

// The window's title: "name[*] - program title", where Qt shows the mark
// while the signal is modified and the name is the file the signal was
// opened from or saved to ("Untitled" for a drawing, in the current
// language). Without a signal only the program's title shows. The file is
// also the window's file path.
class WindowTitle
{
public:
    WindowTitle(QMainWindow *window, const SignalPipeline *pipeline,
                const Localization &localization);

    // The title of the current language, as the window's texts set it.
    void setProgramTitle(const QString &title);
    void setFile(const QString &path);
    QString file() const { return currentFile; }

    // Shows the title for the pipeline's signal as it is now.
    void update();

private:
    QMainWindow *window;
    const SignalPipeline *pipeline;
    const Localization &localization;
    QString programTitle;
    QString currentFile;
};

} // namespace Lore

#endif // LORE_WINDOWTITLE_H
