#ifndef LORE_SAVEFILECHOICE_H
#define LORE_SAVEFILECHOICE_H

#include <QString>
#include <QStringList>

class QWidget;

namespace Lore {

class LocalizationNode;
class RecentFiles;

// A file name chosen in a save dialog and the file type chosen beside it;
// both empty when the dialog was cancelled. Every command that writes a file
// asks for it this way.
struct SaveFileChoice
{
    QString path;
    QString filter;

    bool isEmpty() const { return path.isEmpty(); }

    // Asks over `window`, titled `caption` followed by "...", offering the
    // file types `filters`. A name typed without a suffix gets
    // `defaultSuffix`, or where none is given the suffix of the chosen file
    // type; the path chosen always carries that suffix. Before it names a
    // file that exists, the dialog asks whether to replace it, in the words
    // of `fileDialogs`, the current language's "fileDialogs" group of the
    // main window (null: English); "No" keeps the dialog open. With
    // `recent`, the dialog starts in the folder last used, and the folder
    // chosen becomes the last one used.
    static SaveFileChoice ask(QWidget *window, const QString &caption, const QStringList &filters,
                              const QString &defaultSuffix = QString(),
                              const LocalizationNode *fileDialogs = nullptr,
                              RecentFiles *recent = nullptr);
};

} // namespace Lore

#endif // LORE_SAVEFILECHOICE_H
