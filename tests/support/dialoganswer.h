#ifndef LORE_TEST_DIALOGANSWER_H
#define LORE_TEST_DIALOGANSWER_H

#include "filterdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Acts on the next modal dialog of type T with `act`, then closes it if it is
// still open. Gives up after a few seconds so a test can never hang on it.
// The answer is a timer owned by `owner`.
template <typename T>
void answerDialog(QObject *owner, std::function<void(T *)> act)
{
    auto *timer = new QTimer(owner);
    // Owned by the answer: it goes with the timer, whether or not a dialog came.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog && clock->elapsed() < 5000)
            return;
        timer->stop();
        if (!dialog) {
            qWarning("the dialog did not appear");
            return;
        }
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start(10);
}

// Answers the next filter dialog: types `cutOff` into its first value field
// and presses OK. `chosen` receives the cut-off the dialog then held.
inline void answerFilterDialog(QObject *owner, int cutOff, int *chosen)
{
    answerDialog<Lore::FilterDialog>(owner, [cutOff, chosen](Lore::FilterDialog *dialog) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("valueField1"));
        field->selectAll();
        QTest::keyClicks(field, QString::number(cutOff));
        *chosen = dialog->parameters().cutOff;
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
}

// Answers the next question about unsaved changes with `button` (Save,
// Discard or Cancel). `asked` (when given) receives the question's text.
inline void answerSaveChangesQuestion(QObject *owner, QMessageBox::StandardButton button,
                                      QString *asked = nullptr)
{
    answerDialog<QMessageBox>(owner, [button, asked](QMessageBox *box) {
        if (asked)
            *asked = box->text();
        box->button(button)->click();
    });
}

#endif // LORE_TEST_DIALOGANSWER_H
