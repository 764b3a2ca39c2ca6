#ifndef LORE_WORKRECOVERY_H
#define LORE_WORKRECOVERY_H

#include "recoverystore.h"
#include "recoverywriter.h"

#include <QObject>
#include <QTimer>

class QWidget;

namespace Lore {

class Localization;
class SignalPipeline;

// Keeps a recovery copy of the window's signal while it is modified, so that
// a crash or a power cut loses at most the last few seconds: the copy is
// written a moment after a change (never more than keepDelayMs after it,
// however long a drag goes on) and removed once the signal is saved or
// given up. The copy is written on a worker thread (see RecoveryWriter), so
// a long signal does not hold up a drag. At start it offers the work of
// programs that ended without removing theirs.
class WorkRecovery : public QObject
{
    Q_OBJECT

public:
    static constexpr int keepDelayMs = 2000;

    // The copies live in `folder`; questions and warnings appear over `window`.
    WorkRecovery(const QString &folder, QWidget *window, SignalPipeline *pipeline,
                 const Localization &localization, QObject *parent = nullptr);

    // The file the window's signal came from, kept with the copy.
    void setSourcePath(const QString &path) { sourcePath = path; }
    QString copyPath() const { return store.copyPath(); }

    // Asks about each copy left behind, newest first, until one is
    // recovered; a damaged copy is moved aside with a warning.
    void offer();
    // A clean end: the copy goes, also one being written, and is gone when
    // this returns.
    void discard();

signals:
    // A copy was recovered into the pipeline; the signal came from `sourcePath`.
    void recovered(const QString &sourcePath);

private:
    void followPipeline();
    void keepNow();

    RecoveryStore store;
    RecoveryWriter writer{store}; // after the store, which it writes to
    QWidget *window;
    SignalPipeline *pipeline;
    const Localization &localization;
    QString sourcePath;
    QTimer keepTimer;
    bool copyMayExist = false; // a copy was asked for since the last removal
};

} // namespace Lore

#endif // LORE_WORKRECOVERY_H
