/*
 * Builds the title from the program title, the file and the pipeline's state: both setters store
 * their value and end in update(), which has to be called again after the signal changes, as
 * nothing here listens for that.
 */
#include "windowtitle.h"

#include "signalpipeline.h"
#include "unsavedworkquestions.h"

#include <QFileInfo>
#include <QMainWindow>

namespace Lore {

WindowTitle::WindowTitle(QMainWindow *window, const SignalPipeline *pipeline,
                         const Localization &localization)
    : window(window)
    , pipeline(pipeline)
    , localization(localization)
{
}

void WindowTitle::setProgramTitle(const QString &title)
{
    programTitle = title;
    update();
}

void WindowTitle::setFile(const QString &path)
{
    currentFile = path;
    update();
}

// Nothing can be modified without a signal, so that title has no mark.
void WindowTitle::update()
{
    window->setWindowFilePath(currentFile);
    if (pipeline->mode() == SignalPipeline::Mode::NoSignal) {
        window->setWindowModified(false);
        window->setWindowTitle(programTitle);
        return;
    }
    QString name = QFileInfo(currentFile).fileName();
    if (name.isEmpty())
        name = UnsavedWorkQuestions(localization).untitledName();
    // The placeholder goes into the title before setWindowModified(), since Qt warns when a title
    // without it is marked modified.
    window->setWindowTitle(name + QStringLiteral("[*] - ") + programTitle);
    window->setWindowModified(pipeline->isModified());
}

} // namespace Lore
