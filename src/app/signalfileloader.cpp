#include "signalfileloader.h"

#include "spectrum.h"

#include <QProgressDialog>
#include <QRunnable>
#include <QThreadPool>

#include <future>
#include <utility>

namespace Lore {

namespace {

SignalFileLoader::WorkerHook &workerHook()
{
    static SignalFileLoader::WorkerHook hook;
    return hook;
}

// Parsing fills the bar up to here; the analysis that follows takes the rest.
constexpr int parsedPercent = 90;

// One thread that never expires: the worker for the life of the program.
class WorkerThread : public QThreadPool
{
public:
    WorkerThread()
    {
        setMaxThreadCount(1);
        setExpiryTimeout(-1);
    }
};

QThreadPool &workerThread()
{
    static WorkerThread pool;
    return pool;
}

} // namespace

SignalFileLoader::SignalFileLoader(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

SignalFileLoader::~SignalFileLoader()
{
    if (m_running) {
        m_cancelled = true;
        m_workerDone.acquire();
    }
    delete m_dialog;
}

bool SignalFileLoader::isRunning() const
{
    return m_running;
}

void SignalFileLoader::setWorkerHook(WorkerHook hook)
{
    workerHook() = std::move(hook);
}

void SignalFileLoader::start(const QString &path, const QString &labelText,
                             const QString &cancelText, const Preparation &prepare,
                             const Reading &read)
{
    if (m_running)
        return;
    m_path = path;
    m_job = Job::File;
    m_prepare = prepare;
    m_read = read;
    begin(labelText, cancelText, [this] { run(); });
}

void SignalFileLoader::startAnalysis(const Signal &signal, const QString &labelText,
                                     const QString &cancelText, const Preparation &prepare)
{
    if (m_running)
        return;
    m_path.clear();
    m_job = Job::Analysis;
    m_prepare = prepare;
    m_result.original = signal;
    begin(labelText, cancelText, [this] { runAnalysis(); });
}

void SignalFileLoader::begin(const QString &labelText, const QString &cancelText,
                             const std::function<void()> &work)
{
    m_status = SignalFileStatus();
    m_cancelled = false;
    m_reported = 0;

    auto *dialog = new QProgressDialog(m_window);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setLabelText(labelText);
    dialog->setCancelButtonText(cancelText);
    // The transform tells nothing of its progress: a busy bar.
    dialog->setRange(0, m_job == Job::File ? 100 : 0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(dialogDelayMs);
    // Shows the dialog once the delay has passed, whatever the progress.
    dialog->setValue(0);
    connect(dialog, &QProgressDialog::canceled, this, [this] { m_cancelled = true; });
    connect(this, &SignalFileLoader::progressed, dialog, &QProgressDialog::setValue);
    m_dialog = dialog;

    m_running = true;
    // The worker's last act is to post finish() to this thread and let the
    // destructor go on; a finish() still queued dies with this object.
    workerThread().start(QRunnable::create([this, work] {
        work();
        QMetaObject::invokeMethod(this, &SignalFileLoader::finish, Qt::QueuedConnection);
        m_workerDone.release();
    }));
}

// On the worker thread: the file read, parsed and analysed; its rate, when it
// has one, comes with it.
void SignalFileLoader::run()
{
    const SignalFileProgress progress = [this](qint64 done, qint64 total) {
        if (const WorkerHook &hook = workerHook())
            hook(done, total);
        const int percent = total > 0 ? static_cast<int>(done * parsedPercent / total) : 0;
        if (percent != m_reported) {
            m_reported = percent;
            emit progressed(percent);
        }
        return !m_cancelled;
    };
    AnalysedSignal result;
    SignalFileStatus status = m_read ? m_read(result, progress)
                                     : loadSignalFile(m_path.toUtf8(), result.original, progress);
    if (status.ok() && !m_cancelled)
        analyseAndPrepare(result, {});
    m_prepare = Preparation();
    m_read = Reading();
    if (m_cancelled)
        status.error = SignalFileError::Cancelled;
    m_status = status;
    m_result = status.ok() ? std::move(result) : AnalysedSignal();
}

// On the worker thread: the spectrum of the signal given, which cannot be
// stopped halfway; after a Cancel it is dropped. The hook hears of it as one
// report, all done, once the spectrum is there.
void SignalFileLoader::runAnalysis()
{
    analyseAndPrepare(m_result, [this] {
        if (const WorkerHook &hook = workerHook()) {
            const qint64 count = m_result.original.samples.size();
            hook(count, count);
        }
    });
    m_prepare = Preparation();
    if (m_cancelled) {
        m_status.error = SignalFileError::Cancelled;
        m_result = AnalysedSignal();
    }
}

// The spectrum of `result.original`, then `analysed`, and the preparation:
// its part for the original, which needs no spectrum, on a thread of its own
// while the worker analyses, for at millions of samples both take long and
// the window's thread leaves the other core idle.
void SignalFileLoader::analyseAndPrepare(AnalysedSignal &result,
                                         const std::function<void()> &analysed)
{
    std::future<void> originalPrepared;
    if (!m_cancelled && m_prepare.original) {
        originalPrepared = std::async(std::launch::async, [this, &result] {
            m_prepare.original(result.original);
        });
    }
    analyse(result.original, result.magnitude, result.phase);
    if (analysed)
        analysed();
    if (!m_cancelled && m_prepare.spectrum)
        m_prepare.spectrum(result);
    if (originalPrepared.valid())
        originalPrepared.get();
}

void SignalFileLoader::finish()
{
    m_workerDone.acquire();
    m_running = false;
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    emit finished();
}

AnalysedSignal SignalFileLoader::takeResult()
{
    AnalysedSignal result = std::move(m_result);
    m_result = AnalysedSignal();
    return result;
}

} // namespace Lore
