#include "workrecovery.h"

#include "signalpipeline.h"
#include "unsavedworkquestions.h"

namespace Lore {

WorkRecovery::WorkRecovery(const QString &folder, QWidget *window, SignalPipeline *pipeline,
                           const Localization &localization, QObject *parent)
    : QObject(parent)
    , store(folder)
    , window(window)
    , pipeline(pipeline)
    , localization(localization)
{
    keepTimer.setSingleShot(true);
    keepTimer.setInterval(keepDelayMs);
    connect(&keepTimer, &QTimer::timeout, this, &WorkRecovery::keepNow);
    connect(pipeline, &SignalPipeline::changed, this, &WorkRecovery::followPipeline);
}

// The timer is started by the first change after a copy and not restarted
// by the ones that follow, so a long drag is kept while it goes on.
void WorkRecovery::followPipeline()
{
    if (!pipeline->isModified()) {
        keepTimer.stop();
        store.discard();
        return;
    }
    if (!keepTimer.isActive())
        keepTimer.start();
}

void WorkRecovery::keepNow()
{
    if (!pipeline->isModified())
        return;
    const bool drawing = pipeline->mode() == SignalPipeline::Mode::Editing;
    RecoveredWork work;
    work.document = {drawing ? pipeline->editSignal() : pipeline->original(),
                     pipeline->magnitude(), pipeline->phase()};
    work.sourcePath = sourcePath;
    work.keptAt = QDateTime::currentDateTimeUtc();
    store.keep(work);
}

void WorkRecovery::offer()
{
    const UnsavedWorkQuestions questions(localization);
    for (RecoveryStore::Orphan &orphan : store.orphans()) {
        const std::optional<RecoveredWork> work = RecoveryStore::read(orphan);
        if (!work) {
            questions.warnRecoveryDamaged(window, orphan.path, RecoveryStore::moveAside(orphan));
            continue;
        }
        if (!questions.askToRecover(window, work->keptAt, work->sourcePath)) {
            RecoveryStore::remove(orphan);
            continue;
        }
        pipeline->restore(work->document);
        sourcePath = work->sourcePath;
        emit recovered(sourcePath);
        // The work is this program's now: its own copy first, then the old one goes.
        keepTimer.stop();
        keepNow();
        RecoveryStore::remove(orphan);
        return;
    }
}

void WorkRecovery::discard()
{
    keepTimer.stop();
    store.discard();
}

} // namespace Lore
