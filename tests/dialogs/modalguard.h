#ifndef LORE_TEST_MODALGUARD_H
#define LORE_TEST_MODALGUARD_H

#include <QDialog>
#include <QTimer>

// Ends a modal loop that the test's own action failed to close, with a result
// no dialog gives itself, so a broken test fails instead of hanging.
constexpr int unclosedResult = -1;
constexpr int modalGuardDelay = 10000; // ms

inline void closeIfStillOpenLater(QDialog &dialog)
{
    QTimer::singleShot(modalGuardDelay, &dialog, [&dialog] { dialog.done(unclosedResult); });
}

#endif // LORE_TEST_MODALGUARD_H
