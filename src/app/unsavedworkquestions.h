#ifndef LORE_UNSAVEDWORKQUESTIONS_H
#define LORE_UNSAVEDWORKQUESTIONS_H

#include <QDateTime>
#include <QString>

#include <memory>

class QWidget;

namespace Lore {

class Localization;
class LocalizationNode;

// The questions about work not yet saved, in the current language: the
// "unsavedWork" group of the main window, each text falling back to its
// built-in English form.
class UnsavedWorkQuestions
{
public:
    enum class Answer { Save, Discard, Cancel };

    explicit UnsavedWorkQuestions(const Localization &localization);
    ~UnsavedWorkQuestions();

    // Before a command replaces or closes a modified signal: Save, Discard
    // or Cancel, standard buttons in the current language.
    Answer askBeforeDiscarding(QWidget *window) const;
    // At start, about work a program left unsaved when it ended: true for
    // Recover, false for Discard. `keptAt` is when it was last kept,
    // `sourcePath` the file the signal came from (empty for a drawing).
    bool askToRecover(QWidget *window, const QDateTime &keptAt, const QString &sourcePath) const;
    // A recovery file that could not be read was moved to `aside` (empty
    // when it could only be removed).
    void warnRecoveryDamaged(QWidget *window, const QString &path, const QString &aside) const;

    // The window title's name for a signal that came from no file.
    QString untitledName() const;

private:
    QString text(const char *name, const char *english) const;

    std::unique_ptr<LocalizationNode> texts;
};

} // namespace Lore

#endif // LORE_UNSAVEDWORKQUESTIONS_H
