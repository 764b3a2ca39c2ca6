#ifndef LORE_SIGNALFILELOADER_H
#define LORE_SIGNALFILELOADER_H

#include "signalfile.h"
#include "signalpipeline.h"

#include <QObject>
#include <QPointer>
#include <QSemaphore>
#include <QString>

#include <atomic>
#include <functional>

class QProgressDialog;
class QWidget;

namespace Lore {

// Reads and analyses one signal file at a time on a worker thread, so that
// the window goes on painting and answering while a long file loads; a long
// signal already in memory is analysed there the same way. A
// window-modal progress dialog with Cancel appears once the work has taken
// longer than a moment; Cancel stops the worker at its next progress report
// and the result is then dropped, so nothing of the window changes.
//
// The worker is one thread that lives as long as the program: the
// transform's working buffers, which each thread keeps for itself, then
// serve every load rather than being allocated afresh for each.
class SignalFileLoader : public QObject
{
    Q_OBJECT

public:
    // Files of at least this many bytes (about 40,000 samples) are loaded
    // on the worker; smaller ones take no longer than a moment.
    static constexpr qint64 backgroundBytes = qint64(1) << 20;
    // Signals of at least this many samples are analysed on the worker
    // (startAnalysis); smaller ones take no longer than a moment.
    static constexpr int backgroundSamples = 1 << 18;
    // How long a load runs before its progress dialog appears.
    static constexpr int dialogDelayMs = 400;

    // `window` parents the progress dialog.
    explicit SignalFileLoader(QWidget *window);
    // Stops a running load and waits until the worker has let go of it.
    ~SignalFileLoader() override;

    bool isRunning() const;
    // Work done on the worker, still behind the dialog, with a signal
    // loaded and analysed or analysed alone, before finished() is sent;
    // skipped after a Cancel. `original` runs on a thread of its own beside
    // the analysis, given the signal read; `spectrum` once the analysis is
    // done.
    struct Preparation
    {
        std::function<void(const Signal &original)> original;
        std::function<void(const AnalysedSignal &result)> spectrum;
    };
    // How a file other than a signal text is read on the worker: into
    // `result` (its original and its sample rate), telling `progress` how far
    // it has come; a failure other than Cancelled is the reading's own to tell.
    using Reading =
        std::function<SignalFileStatus(AnalysedSignal &result, const SignalFileProgress &progress)>;
    // Starts loading `path`, the progress dialog showing `labelText` and a
    // button `cancelText`; finished() follows, after a Cancel too. The file
    // is read as a signal text, or by `read` when one is given. Ignored
    // while a load is running.
    void start(const QString &path, const QString &labelText, const QString &cancelText,
               const Preparation &prepare = {}, const Reading &read = {});

    // Starts analysing `signal`, which takes long at millions of samples,
    // behind the same dialog; finished() follows as after a load, the
    // result's original being `signal`.
    void startAnalysis(const Signal &signal, const QString &labelText,
                       const QString &cancelText, const Preparation &prepare = {});

    enum class Job { File, Analysis };
    // What the work that finished last was.
    Job job() const { return m_job; }
    // The outcome of the load that finished last (Cancelled after a Cancel).
    QString path() const { return m_path; }
    SignalFileStatus status() const { return m_status; }
    // Its signal and spectrum; empty after the first call.
    AnalysedSignal takeResult();

    // Called on the worker thread with each progress report before the
    // report is passed on, so that a test can hold the worker at a known
    // point. Empty by default.
    using WorkerHook = std::function<void(qint64 done, qint64 total)>;
    static void setWorkerHook(WorkerHook hook);

signals:
    void finished();
    // From the worker, queued to the dialog: parsing has come this far.
    void progressed(int percent);

private:
    void begin(const QString &labelText, const QString &cancelText,
               const std::function<void()> &work);
    void run();
    void runAnalysis();
    void analyseAndPrepare(AnalysedSignal &result, const std::function<void()> &analysed);
    void finish();

    QWidget *m_window;
    bool m_running = false;
    // Released by the worker once it is done with this loader.
    QSemaphore m_workerDone;
    QPointer<QProgressDialog> m_dialog;
    QString m_path;
    Job m_job = Job::File;
    Preparation m_prepare;
    Reading m_read;
    SignalFileStatus m_status;
    AnalysedSignal m_result;
    std::atomic<bool> m_cancelled{false};
    int m_reported = 0; // the dialog starts at 0
};

} // namespace Lore

#endif // LORE_SIGNALFILELOADER_H
