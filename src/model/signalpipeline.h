#ifndef LORE_SIGNALPIPELINE_H
#define LORE_SIGNALPIPELINE_H

#include "filtergain.h"
#include "sampledsignal.h"
#include "signalfile.h"
#include "snapshothistory.h"

#include <QFlags>
#include <QObject>

#include <optional>

namespace Lore {

struct SignalFileStatus;

// A signal and its magnitude and phase spectrum, worked out away from the
// pipeline (on any thread) and handed to it whole.
struct AnalysedSignal
{
    Signal original;
    Signal magnitude;
    Signal phase;
    // Samples per second when the original was sampled in time (a sound file
    // or a recording: x in seconds); 0 when its x has no unit.
    double sampleRate = 0;
};

// Reads the signal file at `path` (UTF-8) into `result.original` and
// analyses it. Pure: no GUI and no shared state, so it may run on a worker
// thread. `progress` is told how far parsing has come and may stop it
// (SignalFileError::Cancelled); on any failure `result` is left as it was.
SignalFileStatus readAndAnalyse(const QByteArray &path, AnalysedSignal &result,
                                const SignalFileProgress &progress = {});

// What one operation of the pipeline changed, so a view redraws only that.
enum class PipelineChange : unsigned {
    Original = 0x01,       // the original signal was replaced: rebind it
    Spectrum = 0x02,       // magnitude and phase were replaced: rebind both
    SpectrumValues = 0x04, // a view changed magnitude or phase in place: redraw both
    Filtered = 0x08,       // the filtered signal was replaced: rebind it
    EditSignal = 0x10,     // the signal being drawn was replaced: rebind the canvas
    Mode = 0x20,           // no signal / a signal / edit mode
    History = 0x40,        // what Undo and Redo can do
    ShowShadow = 0x80,     // with Spectrum and Filtered: keep the previous curves as shadows
    Modified = 0x100       // the signal came to differ from what was saved, or back
};
Q_DECLARE_FLAGS(PipelineChanges, PipelineChange)

// The working state behind the window and every operation on it: the loaded
// (or drawn) signal, its magnitude and phase spectrum, the filtered signal
// synthesised from that spectrum, the signal being drawn in edit mode, and
// the undo and redo history of the spectrum and of the drawing.
//
// While the magnitude and phase are exactly those analysed from a signal
// (after an undo, a redo, a revert, a filter or a drag that put them back),
// the filtered signal is that signal itself, bit for bit: a synthesis would
// give it back only up to rounding.
//
// Views keep non-owning pointers to these signals and may change some of
// them in place: the spectrum graphs drag magnitude and phase points, the
// edit canvas draws into the edit signal, and every graph adds periodic
// copies while it scrolls. A view announces a change with
// recordCurrentState() or recordEditModeState() before it and reports it
// with spectrumEdited() or editSignalDrawn() after it; each operation ends
// with one changed() signal naming what a view has to redraw.
//
// The pipeline also knows whether its signal differs from what was last
// opened or saved: the original (or the drawing, in edit mode) and the
// spectrum are compared with those of that moment, so an undo back to it
// counts as unmodified again.
class SignalPipeline : public QObject
{
    Q_OBJECT

public:
    enum class Mode { NoSignal, SignalLoaded, Editing };
    // What edit mode starts: a drawing of the signal shown, or a new signal
    // that has never been saved (File > New).
    enum class EditStart { SameSignal, NewSignal };

    explicit SignalPipeline(QObject *parent = nullptr);

    const Signal &original() const { return originalSignal; }
    const Signal &magnitude() const { return magnitudeSignal; }
    const Signal &phase() const { return phaseSignal; }
    const Signal &filtered() const { return filteredSignal; }
    const Signal &editSignal() const { return drawnSignal; }

    // The same signals for views that draw them and may change them in place.
    Signal *originalForView() { return &originalSignal; }
    Signal *magnitudeForView() { return &magnitudeSignal; }
    Signal *phaseForView() { return &phaseSignal; }
    Signal *filteredForView() { return &filteredSignal; }
    Signal *editSignalForView() { return &drawnSignal; }

    Mode mode() const { return currentMode; }
    bool canUndo() const;
    bool canRedo() const;
    // The signal or its spectrum differ from what was last opened or saved;
    // a recovered signal counts as modified until it is saved.
    bool isModified() const { return modified; }
    // Samples per second of a signal from a sound file or a recording (x in
    // seconds), kept through filters and undo; 0 for every other signal and
    // for a new drawing. It changes only with the original (Original).
    double sampleRate() const { return rate; }
    // The magnitude and phase are exactly those analysed from the original:
    // the filtered signal is the original itself.
    bool spectrumIsAnalysed() const;
    // What is shown now has been saved.
    void markSaved();

    // A signal file (path in UTF-8) becomes the original; false, and nothing
    // changes, when it cannot be read (`status` says why, as loadSignalFile
    // gives it) or while a signal is being drawn.
    bool load(const QByteArray &path, SignalFileStatus *status = nullptr);
    // The same for a signal in memory, sampled at `sampleRate` (see
    // AnalysedSignal::sampleRate).
    void setOriginal(const Signal &signal, double sampleRate = 0);
    // The same for a signal already analysed (see readAndAnalyse); ignored
    // while a signal is being drawn.
    void setAnalysed(const AnalysedSignal &analysed);
    // A signal with a spectrum of its own (work kept from a session that
    // ended without saving): the filtered signal follows from the spectrum,
    // and the signal counts as modified. Ignored while a signal is drawn.
    void restore(const AnalysedSignal &document);

    // Before a view changes the spectrum in place (a drag). The state
    // becomes an undo step once spectrumEdited() reports the change.
    void recordCurrentState();
    // After each step of such a change: the filtered signal follows.
    void spectrumEdited();
    // Filters the magnitude: one undo step; the previous curves stay as shadows.
    void applyFilter(FilterKind kind, const FilterParameters &parameters);

    // Edit > Keep visible part: the original becomes its samples with x from
    // `lowest` to `highest` (its spacing and sample rate kept) and is
    // analysed again, as one undo step: Undo brings back the whole original
    // with its spectrum. False, and nothing changes, in edit mode or when the
    // range would keep every sample or none.
    bool keepSamplesWithin(double lowest, double highest);
    // Whether keepSamplesWithin would cut the original now.
    bool cutsSamplesWithin(double lowest, double highest) const;

    // One step back or forward: the spectrum history, or in edit mode the
    // drawing history.
    void undo();
    void redo();
    // The spectrum of the original again; both histories emptied.
    void revertToOriginal();
    // The same with the spectrum already worked out (see analyse): used
    // when `analysed.original` holds the original's samples still, and
    // worked out afresh otherwise.
    void revertToOriginal(const AnalysedSignal &analysed);

    // Edit mode: the user draws a signal, starting from `initial`. A new
    // signal counts as modified once anything is drawn; Cancel brings back
    // the signal shown before, as modified or unmodified as it was.
    void startEditMode(const Signal &initial, EditStart start = EditStart::SameSignal);
    // Before the canvas changes the edit signal; an undo step once
    // editSignalDrawn() reports the change.
    void recordEditModeState();
    // After each drawing change: the drawn signal becomes the original.
    void editSignalDrawn();
    // Keeps the drawn signal and its spectrum; both histories emptied.
    void finishEditMode();
    // Everything as it was when edit mode began, the history included.
    void cancelEditMode();

signals:
    void changed(Lore::PipelineChanges changes);

private:
    // The last signal analysed and the spectrum analyse() gave for it, its
    // samples shared with the current ones until a view writes over them.
    struct Analysis
    {
        Signal signal;
        SampleMap magnitude;
        SampleMap phase;
    };
    // A step of the spectrum history: the spectrum, and the original it
    // belongs to with that original's analysis, which only a cut changes
    // (all three shared with the pipeline's until either side changes).
    struct SpectrumState
    {
        Signal magnitude;
        Signal phase;
        Signal original;
        Analysis analysis;
    };
    // The samples of the signal and the spectrum when last opened or saved.
    struct SavedState
    {
        SampleMap original;
        SampleMap magnitude;
        SampleMap phase;
    };
    // What Cancel puts back.
    struct EditModeBackup
    {
        Signal original;
        SpectrumState spectrum;
        Signal filtered;
        SnapshotHistory<SpectrumState> history;
        Analysis analysis;
        std::optional<SavedState> saved;
        double rate;
    };

    SpectrumState spectrum() const;
    SpectrumState recordedSpectrum() const;
    bool setSpectrum(const SpectrumState &state);
    void analyseSpectrum(const Signal &signal);
    void rememberAnalysis(const Signal &signal);
    void synthesiseFiltered();
    void stepSpectrum(bool forward);
    void showOriginalSpectrum();
    void stepDrawing(bool forward);
    void leaveEditMode();
    SavedState currentState() const;
    bool differsFromSaved() const;
    void announce(PipelineChanges changes);

    Signal originalSignal;
    Signal magnitudeSignal;
    Signal phaseSignal;
    Signal filteredSignal;
    Signal drawnSignal;
    double rate = 0;
    Analysis analysis;
    Mode currentMode = Mode::NoSignal;
    SnapshotHistory<SpectrumState> spectrumHistory;
    SnapshotHistory<Signal> editHistory;
    std::optional<EditModeBackup> editModeBackup;
    // None for a signal that was never saved.
    std::optional<SavedState> saved = SavedState();
    bool modified = false;
    // Drawing on a modified signal: Cancel would bring those changes back,
    // so they still count.
    bool modifiedBeforeDrawing = false;
    Mode announcedMode = Mode::NoSignal;
    bool announcedUndo = false;
    bool announcedRedo = false;
};

} // namespace Lore

Q_DECLARE_OPERATORS_FOR_FLAGS(Lore::PipelineChanges)

#endif // LORE_SIGNALPIPELINE_H
