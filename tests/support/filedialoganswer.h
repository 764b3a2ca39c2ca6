#ifndef LORE_TEST_FILEDIALOGANSWER_H
#define LORE_TEST_FILEDIALOGANSWER_H

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <memory>

// Answers the next modal file dialog: enters `path` (after choosing the file
// type `nameFilter`, when one is given) and accepts, or cancels when `path` is
// empty. Polls until the dialog reports exactly that file (it reads its folder
// in the background); gives up after a few seconds so a test can never hang on
// it. The answer is a timer owned by `owner`.
inline void answerFileDialog(QObject *owner, const QString &path, const QString &nameFilter = {})
{
    auto *timer = new QTimer(owner);
    // Owned by the answer: it goes with the timer, whether or not a dialog came.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, path, nameFilter] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        const bool timedOut = clock->elapsed() > 5000;
        if (dialog && !nameFilter.isEmpty() && dialog->selectedNameFilter() != nameFilter)
            dialog->selectNameFilter(nameFilter);
        // A save dialog adds its default suffix to a name typed without one;
        // Qt 5 does not where a dot stands elsewhere in the path.
        const QString suffixed = dialog && QFileInfo(path).suffix().isEmpty()
                                         && !dialog->defaultSuffix().isEmpty()
                                     ? path + QLatin1Char('.') + dialog->defaultSuffix()
                                     : path;
        const QStringList shown = dialog ? dialog->selectedFiles() : QStringList();
        const bool showsPath = shown == QStringList(suffixed)
                               || (path.contains(QLatin1Char('.')) && shown == QStringList(path));
        if (dialog && !path.isEmpty() && !showsPath && !timedOut) {
            // selectFile() leaves a focused file name field alone; type instead.
            if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                field->setText(path);
            return;
        }
        if (!dialog && !timedOut)
            return;
        if (!dialog)
            qWarning("no file dialog appeared");
        else if (path.isEmpty() || timedOut)
            dialog->reject();
        else
            static_cast<QDialog *>(dialog)->accept(); // runs the file dialog's own checks
        if (dialog && dialog->isVisible()) // refused the path: do not hang on it
            dialog->reject();
        timer->stop();
    });
    timer->start(10);
}

// Removes the answers `owner` still holds; true when one of them was still
// waiting for its dialog.
inline bool discardFileDialogAnswers(QObject &owner)
{
    bool answerLeft = false;
    for (QTimer *answer : owner.findChildren<QTimer *>())
        answerLeft = answerLeft || answer->isActive();
    qDeleteAll(owner.findChildren<QTimer *>());
    return answerLeft;
}

#endif // LORE_TEST_FILEDIALOGANSWER_H
