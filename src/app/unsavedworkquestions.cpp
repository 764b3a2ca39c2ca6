/*
 * Asks the user what to do with unsaved work and tells of a damaged recovery file, in modal
 * message boxes that live only for the call. Each wording goes through text(), which pairs a name
 * in the language group held by the object with its English form. The methods only report an
 * answer; saving, discarding or recovering is left to the caller.
 */
#include "unsavedworkquestions.h"

#include "commandtexts.h"
#include "fallbacktext.h"
#include "localizationnode.h"
#include "warningtexts.h"

#include <QMessageBox>
#include <QPushButton>

namespace Lore {

namespace {

const char programName[] = "Wavelore";

} // namespace

// The group is fetched once and kept; `localization` itself is not stored, so later calls work
// from this group alone.
UnsavedWorkQuestions::UnsavedWorkQuestions(const Localization &localization)
    : texts(mainWindowGroup(localization, "unsavedWork"))
{
}

// Defined here because the header only declares LocalizationNode, and unique_ptr needs the
// complete type to delete it.
UnsavedWorkQuestions::~UnsavedWorkQuestions() = default;

QString UnsavedWorkQuestions::text(const char *name, const char *english) const
{
    return groupText(texts.get(), name, english);
}

UnsavedWorkQuestions::Answer UnsavedWorkQuestions::askBeforeDiscarding(QWidget *window) const
{
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(programName),
                    text("saveChanges", "Save changes to the signal?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window);
    box.setObjectName(QStringLiteral("saveChangesQuestion"));
    // Only the captions change: the buttons stay standard ones, so exec() still returns their
    // codes whatever the language.
    box.button(QMessageBox::Save)->setText(text("save", "Save"));
    box.button(QMessageBox::Discard)->setText(text("discard", "Discard"));
    box.button(QMessageBox::Cancel)->setText(text("cancel", "Cancel"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::Cancel;
    }
}

bool UnsavedWorkQuestions::askToRecover(QWidget *window, const QDateTime &keptAt,
                                        const QString &sourcePath) const
{
    // The time is shown in the local zone: work kept at 12:30 UTC reads 14:30:00 where clocks are
    // two hours ahead.
    QString question =
        text("recoverText",
             "Wavelore ended before the signal was saved. Its state of %1 can be recovered.")
            .arg(keptAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The path is added after the time has been filled in, so a "%1" within a file name is not
    // taken for the time's place.
    if (!sourcePath.isEmpty())
        question += QLatin1Char('\n')
            + text("recoverSource", "The signal came from \"%1\".").arg(sourcePath);
    QMessageBox box(QMessageBox::Question, text("recoverTitle", "Recover unsaved work"), question,
                    QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("recoverQuestion"));
    QPushButton *recover = box.addButton(text("recover", "Recover"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(text("discard", "Discard"), QMessageBox::DestructiveRole);
    recover->setObjectName(QStringLiteral("recoverButton"));
    discard->setObjectName(QStringLiteral("discardButton"));
    box.setDefaultButton(recover);
    box.setEscapeButton(recover); // closing the box loses nothing
    box.exec();
    // These buttons have no standard codes, so the clicked one is compared by pointer. Everything
    // but an explicit Discard counts as Recover.
    return box.clickedButton() != discard;
}

void UnsavedWorkQuestions::warnRecoveryDamaged(QWidget *window, const QString &path,
                                               const QString &aside) const
{
    const QString where = aside.isEmpty()
        ? text("recoveryRemoved", "It was removed.")
        : text("recoveryMovedAside", "It was moved aside as \"%1\".").arg(aside);
    showWarning(window, text("recoverTitle", "Recover unsaved work"),
                text("recoveryDamaged", "Unsaved work kept in \"%1\" could not be read: the file "
                                        "is damaged.")
                        .arg(path)
                    + QLatin1Char(' ') + where);
}

QString UnsavedWorkQuestions::untitledName() const
{
    return text("untitled", "Untitled");
}

} // namespace Lore
