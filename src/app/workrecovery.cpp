#include "workrecovery.h"

#include "signalpipeline.h"
#include "unsavedworkquestions.h"

#include <utility>

namespace Lore {

namespace {

// What the recovery file holds of `signal`, for the worker: the samples are
// shared, not copied. The window's views write samples in place only through
// SampleMap::valueData() and QVector's own non-const access, which copy a
// vector that is shared first, so this copy never changes under the worker.
// The plot-ready vectors are left out: holding them would make the next view
// that writes over them copy every periodic copy of the signal.
Signal samplesOf(const Signal &signal)
{
    Signal copy;
    copy.samples = signal.samples;
    copy.spacing = signal.spacing;
    copy.minValue = signal.minValue;
    copy.maxValue = signal.maxValue;
    return copy;
}

} // namespace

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
        if (copyMayExist)
            writer.discard();
        copyMayExist = false;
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
    work.document = {samplesOf(drawing ? pipeline->editSignal() : pipeline->original()),
                     samplesOf(pipeline->magnitude()), samplesOf(pipeline->phase())};
    work.sourcePath = sourcePath;
    work.keptAt = QDateTime::currentDateTimeUtc();
    writer.keep(std::move(work));
    copyMayExist = true;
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
        writer.waitForDone();
        RecoveryStore::remove(orphan);
        return;
    }
}

void WorkRecovery::discard()
{
    keepTimer.stop();
    writer.discard();
    writer.waitForDone();
    copyMayExist = false;
}

} // namespace Lore
