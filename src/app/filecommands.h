#ifndef LORE_FILECOMMANDS_H
#define LORE_FILECOMMANDS_H

#include "commandstates.h"
#include "signalfileloader.h"
#include "soundfilereader.h"

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QByteArray;
class QDragEnterEvent;
class QDropEvent;
class QWidget;

namespace Lore {

class DisplaySignalWidget;
class Localization;
class LocalizationNode;
class RecentFiles;
class Signal;
class SignalPipeline;

// The commands that bring a signal file or a sound file in or write a
// signal file out: File > Open with its dialog, a file named on the command
// line or dropped on the window, and File > Save of the filtered signal. A long file is read and
// analysed on the worker behind a progress dialog, and so is a long signal
// that Edit > Revert analyses afresh; meanwhile the worker also prepares the
// graphs' periodic copies, which the graphs then only take in. Failures are
// told in a warning over the window, in the current language.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    // The graphs that take in what the worker prepares for them.
    struct Graphs
    {
        DisplaySignalWidget *original;
        DisplaySignalWidget *magnitude;
        DisplaySignalWidget *phase;
    };

    // `open` is File > Open: while it is unavailable no file is opened,
    // whichever way it comes. The loader of long files is made as a child of
    // `window`.
    FileCommands(QWidget *window, SignalPipeline *pipeline, const QAction *open, Graphs graphs,
                 const Localization &localization, QObject *parent = nullptr);
    ~FileCommands() override;

    // Dialogs start in the folder last used; files opened and saved are
    // listed as recent ones.
    void useRecentFiles(RecentFiles *recentFiles) { recent = recentFiles; }
    // Asked before a command replaces a modified signal: false keeps it
    // and abandons the command (the user cancelled, or a save failed).
    void setDiscardCheck(std::function<bool()> check) { mayDiscard = std::move(check); }

    // File > Open: asks for a signal or sound file and opens it.
    void openSignalFile();
    // Opens a signal or sound file as File > Open does, with its warning on
    // failure; nothing while File > Open is unavailable, or when the discard
    // check keeps the signal shown. A signal file of
    // SignalFileLoader::backgroundBytes or more, and a sound of
    // SignalFileLoader::backgroundSamples or more, is loaded on the worker.
    // A sound of several channels asks which one to take.
    void openFile(const QString &path);
    // The most samples read of a sound; maxSignalSamples unless a test
    // makes it smaller.
    void setSoundLengthLimit(qint64 samples) { soundLengthLimit = samples; }
    // Loads `path` at once, without a warning or a question; true when it
    // was loaded.
    bool load(const QByteArray &path, SignalFileStatus *status = nullptr);
    // File > Save: writes the filtered signal where the user chooses; false
    // when it was cancelled or failed.
    bool saveFilteredSignal();
    // File > Save original as: writes the original signal.
    bool saveOriginalSignal();
    // Edit > Revert to original, after the discard check when the signal
    // is modified (Undo cannot walk back over a revert); a long signal is
    // analysed on the worker.
    void revertToOriginal();

    // A drag that carries one local file may drop it while File > Open is
    // available; the drop opens it.
    void dragEnter(QDragEnterEvent *event) const;
    void drop(QDropEvent *event);

signals:
    // A signal file was loaded and its signal is shown.
    void signalLoaded();
    // The signal shown was opened from `path` or saved there.
    void fileChanged(const QString &path);
    // Work on the worker began or ended: the window sets its commands.
    void momentReached(Lore::CommandStates::Moment moment);
    // A passing notice for the status bar: how a CSV file was read, or that
    // only the first part of a sound was opened.
    void noticeGiven(const QString &text);

private:
    struct PreparedGraphCopies;

    void finishBackgroundLoad();
    void finishAnalysis(std::shared_ptr<PreparedGraphCopies> prepared);
    SignalFileLoader::Preparation graphCopiesPreparation();
    void offerGraphCopies(const PreparedGraphCopies *prepared);
    void tellCsvLayout(const SignalFileStatus &status);
    void warnOpenNotices(const QString &path, const SignalFileStatus &status);
    void warnOpenFailure(const QString &path, const SignalFileStatus &status);
    void openSound(const QString &path);
    bool askSoundChannel(const QString &path, int channels, int *channel);
    void startSoundOnWorker(const QString &path, int channel);
    void showSound(const QString &path, const SoundFileStatus &status);
    void warnSoundFailure(const QString &path, const SoundFileStatus &status);
    void becameCurrent(const QString &path);
    using FailureText = QString (*)(const QString &path, const LocalizationNode *warnings);
    QString saveSignal(const Signal &signal, const QString &title, FailureText failureText);

    QWidget *window;
    SignalPipeline *pipeline;
    const QAction *open;
    Graphs graphs;
    const Localization &localization;
    SignalFileLoader *loader;
    RecentFiles *recent = nullptr;
    std::function<bool()> mayDiscard = [] { return true; };
    // What the worker prepared for the graphs while it loads or analyses.
    std::shared_ptr<PreparedGraphCopies> preparedCopies;
    // How the sound read on the worker went; null while it reads a signal text.
    std::shared_ptr<SoundFileStatus> workerSound;
    qint64 soundLengthLimit = maxSignalSamples;
};

} // namespace Lore

#endif // LORE_FILECOMMANDS_H
