#include "signalpipeline.h"

#include "spectrum.h"

namespace Lore {

SignalFileStatus readAndAnalyse(const QByteArray &path, AnalysedSignal &result,
                                const SignalFileProgress &progress)
{
    AnalysedSignal analysed;
    const SignalFileStatus read = loadSignalFile(path, analysed.original, progress);
    if (!read.ok())
        return read;
    analyse(analysed.original, analysed.magnitude, analysed.phase);
    result = analysed;
    return read;
}

namespace {

// The positions of the first sample with x not below `lowest` and of the
// first with x above `highest`.
std::pair<int, int> indicesWithin(const Signal &signal, double lowest, double highest)
{
    const SampleMap &samples = signal.samples;
    return {samples.lowerBound(lowest).index(), samples.upperBound(highest).index()};
}

// The samples of `signal` with x from `lowest` to `highest`, its spacing kept.
Signal samplesWithin(const Signal &signal, double lowest, double highest)
{
    const auto [first, last] = indicesWithin(signal, lowest, highest);
    Signal kept;
    kept.samples.assignSorted(signal.samples.keyVector().mid(first, last - first),
                              signal.samples.valueVector().mid(first, last - first));
    kept.spacing = signal.spacing;
    kept.updateExtrema();
    kept.rebuildVectors();
    return kept;
}

} // namespace

SignalPipeline::SignalPipeline(QObject *parent)
    : QObject(parent)
{
}

bool SignalPipeline::canUndo() const
{
    return currentMode == Mode::Editing ? editHistory.canUndo() : spectrumHistory.canUndo();
}

bool SignalPipeline::canRedo() const
{
    return currentMode == Mode::Editing ? editHistory.canRedo() : spectrumHistory.canRedo();
}

bool SignalPipeline::load(const QByteArray &path, SignalFileStatus *status)
{
    if (currentMode == Mode::Editing)
        return false;
    AnalysedSignal loaded;
    const SignalFileStatus read = readAndAnalyse(path, loaded);
    if (status)
        *status = read;
    if (!read.ok())
        return false;
    setAnalysed(loaded);
    return true;
}

void SignalPipeline::setOriginal(const Signal &signal, double sampleRate)
{
    if (currentMode == Mode::Editing)
        return;
    AnalysedSignal analysed{signal, {}, {}, sampleRate};
    analyse(analysed.original, analysed.magnitude, analysed.phase);
    setAnalysed(analysed);
}

void SignalPipeline::setAnalysed(const AnalysedSignal &analysed)
{
    if (currentMode == Mode::Editing)
        return;
    originalSignal = analysed.original;
    magnitudeSignal = analysed.magnitude;
    phaseSignal = analysed.phase;
    rate = analysed.sampleRate;
    rememberAnalysis(originalSignal);
    filteredSignal = originalSignal;
    spectrumHistory.clear();
    editHistory.clear();
    // A file without samples still counts as loaded: the same commands apply.
    currentMode = Mode::SignalLoaded;
    saved = currentState();
    announce(PipelineChange::Original | PipelineChange::Spectrum | PipelineChange::Filtered);
}

void SignalPipeline::restore(const AnalysedSignal &document)
{
    if (currentMode == Mode::Editing)
        return;
    originalSignal = document.original;
    originalSignal.rebuildVectors();
    rate = document.sampleRate;
    analyseSpectrum(originalSignal);
    // The filtered signal as the spectrum gives it: the original itself
    // while the spectrum is still the analysed one, bit for bit.
    magnitudeSignal = document.magnitude;
    phaseSignal = document.phase;
    magnitudeSignal.rebuildVectors();
    phaseSignal.rebuildVectors();
    magnitudeSignal.updateExtrema();
    phaseSignal.updateExtrema();
    synthesiseFiltered();
    spectrumHistory.clear();
    editHistory.clear();
    currentMode = Mode::SignalLoaded;
    saved.reset();
    announce(PipelineChange::Original | PipelineChange::Spectrum | PipelineChange::Filtered);
}

void SignalPipeline::markSaved()
{
    saved = currentState();
    modifiedBeforeDrawing = false;
    announce({});
}

void SignalPipeline::recordCurrentState()
{
    spectrumHistory.record(recordedSpectrum());
}

void SignalPipeline::spectrumEdited()
{
    spectrumHistory.commit();
    synthesiseFiltered();
    announce(PipelineChange::SpectrumValues | PipelineChange::Filtered);
}

void SignalPipeline::applyFilter(FilterKind kind, const FilterParameters &parameters)
{
    spectrumHistory.record(recordedSpectrum());
    FilterGain::apply(magnitudeSignal, kind, parameters);
    spectrumHistory.commit();
    synthesiseFiltered();
    announce(PipelineChange::Spectrum | PipelineChange::Filtered | PipelineChange::ShowShadow);
}

bool SignalPipeline::cutsSamplesWithin(double lowest, double highest) const
{
    const auto [first, last] = indicesWithin(originalSignal, lowest, highest);
    return last > first && last - first < originalSignal.samples.size();
}

bool SignalPipeline::keepSamplesWithin(double lowest, double highest)
{
    if (currentMode != Mode::SignalLoaded || !cutsSamplesWithin(lowest, highest))
        return false;
    spectrumHistory.record(recordedSpectrum());
    originalSignal = samplesWithin(originalSignal, lowest, highest);
    analyseSpectrum(originalSignal);
    spectrumHistory.commit();
    synthesiseFiltered();
    announce(PipelineChange::Original | PipelineChange::Spectrum | PipelineChange::Filtered);
    return true;
}

void SignalPipeline::undo()
{
    if (currentMode == Mode::Editing)
        stepDrawing(false);
    else
        stepSpectrum(false);
}

void SignalPipeline::redo()
{
    if (currentMode == Mode::Editing)
        stepDrawing(true);
    else
        stepSpectrum(true);
}

void SignalPipeline::revertToOriginal()
{
    if (currentMode == Mode::Editing)
        return;
    analyseSpectrum(originalSignal);
    showOriginalSpectrum();
}

void SignalPipeline::revertToOriginal(const AnalysedSignal &analysed)
{
    if (currentMode == Mode::Editing)
        return;
    if (analysed.original.samples != originalSignal.samples) {
        revertToOriginal();
        return;
    }
    magnitudeSignal = analysed.magnitude;
    phaseSignal = analysed.phase;
    rememberAnalysis(originalSignal);
    showOriginalSpectrum();
}

// After the spectrum of the original has been put back: the filtered signal
// is the original again and no step is left to undo or redo.
void SignalPipeline::showOriginalSpectrum()
{
    spectrumHistory.clear();
    editHistory.clear();
    originalSignal.rebuildVectors();
    filteredSignal = originalSignal;
    announce(PipelineChange::Spectrum | PipelineChange::Filtered);
}

void SignalPipeline::startEditMode(const Signal &initial, EditStart start)
{
    if (currentMode == Mode::Editing)
        return;
    editModeBackup = EditModeBackup{originalSignal, spectrum(), filteredSignal, spectrumHistory,
                                    analysis,       saved,      rate};
    modifiedBeforeDrawing = start == EditStart::SameSignal && modified;
    if (start == EditStart::NewSignal) {
        saved = SavedState();
        rate = 0;
    }
    drawnSignal = initial;
    drawnSignal.rebuildVectors();
    filteredSignal = drawnSignal;
    analyseSpectrum(drawnSignal);
    editHistory.clear();
    currentMode = Mode::Editing;
    announce(PipelineChange::EditSignal | PipelineChange::Spectrum | PipelineChange::Filtered);
}

void SignalPipeline::recordEditModeState()
{
    if (currentMode == Mode::Editing)
        editHistory.record(drawnSignal);
}

void SignalPipeline::editSignalDrawn()
{
    if (currentMode != Mode::Editing)
        return;
    editHistory.commit();
    analyseSpectrum(drawnSignal);
    drawnSignal.rebuildVectors();
    magnitudeSignal.rebuildVectors();
    phaseSignal.rebuildVectors();
    originalSignal = drawnSignal;
    filteredSignal = originalSignal;
    announce(PipelineChange::Original | PipelineChange::Spectrum | PipelineChange::Filtered);
}

void SignalPipeline::finishEditMode()
{
    if (currentMode != Mode::Editing)
        return;
    // The spectrum and the filtered signal stay those of the last drawing
    // step (or of a filter applied since).
    drawnSignal.updateExtrema();
    originalSignal = drawnSignal;
    filteredSignal.rebuildVectors();
    magnitudeSignal.rebuildVectors();
    phaseSignal.rebuildVectors();
    filteredSignal.updateExtrema();
    phaseSignal.updateExtrema();
    spectrumHistory.clear();
    leaveEditMode();
    announce(PipelineChange::Original | PipelineChange::Spectrum | PipelineChange::Filtered);
}

void SignalPipeline::cancelEditMode()
{
    if (currentMode != Mode::Editing)
        return;
    originalSignal = editModeBackup->original;
    setSpectrum(editModeBackup->spectrum);
    filteredSignal = editModeBackup->filtered;
    spectrumHistory = editModeBackup->history;
    analysis = editModeBackup->analysis;
    saved = editModeBackup->saved;
    rate = editModeBackup->rate;
    leaveEditMode();
    announce(PipelineChange::Original | PipelineChange::Spectrum | PipelineChange::Filtered);
}

// The original without the periodic copies a graph added to it, which a
// step need not keep.
SignalPipeline::SpectrumState SignalPipeline::spectrum() const
{
    SpectrumState state{magnitudeSignal, phaseSignal, originalSignal, analysis};
    state.original.rebuildVectors();
    return state;
}


// The spectrum without the graphs' periodic copies: a recorded state then
// shares only the samples, and a drag writes the live cached values in
// place instead of copying them away from the record. The graphs extend a
// state brought back again.
SignalPipeline::SpectrumState SignalPipeline::recordedSpectrum() const
{
    SpectrumState state = spectrum();
    state.magnitude.rebuildVectors();
    state.phase.rebuildVectors();
    return state;
}

// True when the state brought another original.
bool SignalPipeline::setSpectrum(const SpectrumState &state)
{
    magnitudeSignal = state.magnitude;
    phaseSignal = state.phase;
    if (state.original.samples == originalSignal.samples)
        return false;
    originalSignal = state.original;
    analysis = state.analysis;
    return true;
}

// The earlier analysis is let go of first: while it shares the spectrum's
// values, analyse() would copy them rather than write over them.
void SignalPipeline::analyseSpectrum(const Signal &signal)
{
    analysis = Analysis();
    analyse(signal, magnitudeSignal, phaseSignal);
    rememberAnalysis(signal);
}

// `signal` is the one the current magnitude and phase were analysed from.
// Everything is shared, nothing copied.
void SignalPipeline::rememberAnalysis(const Signal &signal)
{
    analysis = Analysis{signal, magnitudeSignal.samples, phaseSignal.samples};
    analysis.signal.rebuildVectors();
}

// Exactly: the same values, or the very same vectors (then without a look
// at them). Equal values, a zero of either sign included, are the same
// complex spectrum.
bool SignalPipeline::spectrumIsAnalysed() const
{
    return magnitudeSignal.samples == analysis.magnitude && phaseSignal.samples == analysis.phase;
}

void SignalPipeline::synthesiseFiltered()
{
    if (spectrumIsAnalysed()) {
        filteredSignal = analysis.signal;
        return;
    }
    // At the x values of the original's samples, shared, not copied.
    synthesise(magnitudeSignal, phaseSignal, filteredSignal, originalSignal.samples.keyVector());
}

void SignalPipeline::stepSpectrum(bool forward)
{
    SpectrumState state = recordedSpectrum();
    if (!(forward ? spectrumHistory.redo(state) : spectrumHistory.undo(state)))
        return;
    const bool originalChanged = setSpectrum(state);
    synthesiseFiltered();
    announce(PipelineChange::Spectrum | PipelineChange::Filtered
             | (originalChanged ? PipelineChange::Original : PipelineChanges()));
}

// A step of the drawing brings back that drawing, its spectrum and, as the
// filtered signal, the drawing itself.
void SignalPipeline::stepDrawing(bool forward)
{
    Signal drawn = drawnSignal;
    if (!(forward ? editHistory.redo(drawn) : editHistory.undo(drawn)))
        return;
    drawnSignal = drawn;
    originalSignal = drawnSignal;
    analyseSpectrum(drawnSignal);
    synthesiseFiltered();
    announce(PipelineChange::EditSignal | PipelineChange::Original | PipelineChange::Spectrum
             | PipelineChange::Filtered);
}

void SignalPipeline::leaveEditMode()
{
    editHistory.clear();
    editModeBackup.reset();
    currentMode = originalSignal.samples.isEmpty() ? Mode::NoSignal : Mode::SignalLoaded;
}

// While drawing, the drawing stands for the signal: it becomes the original
// only once something is drawn.
SignalPipeline::SavedState SignalPipeline::currentState() const
{
    const Signal &signal = currentMode == Mode::Editing ? drawnSignal : originalSignal;
    return {signal.samples, magnitudeSignal.samples, phaseSignal.samples};
}

// Vectors still shared with the saved ones compare without a look at them.
bool SignalPipeline::differsFromSaved() const
{
    if (!saved || (currentMode == Mode::Editing && modifiedBeforeDrawing))
        return true;
    const SavedState now = currentState();
    return now.original != saved->original || now.magnitude != saved->magnitude
        || now.phase != saved->phase;
}

// Adds Mode and History when the mode or what Undo and Redo can do differ
// from what the last announcement told, and Modified when the signal came
// to differ from what was saved or back.
void SignalPipeline::announce(PipelineChanges changes)
{
    const bool nowModified = differsFromSaved();
    if (nowModified != modified)
        changes |= PipelineChange::Modified;
    modified = nowModified;
    if (currentMode != announcedMode)
        changes |= PipelineChange::Mode;
    if (canUndo() != announcedUndo || canRedo() != announcedRedo)
        changes |= PipelineChange::History;
    announcedMode = currentMode;
    announcedUndo = canUndo();
    announcedRedo = canRedo();
    emit changed(changes);
}

} // namespace Lore
