/*
 * Replays short text commands such as "drag magnitude 1 0.2" on a SignalPipeline and on a
 * deliberately plain model of it, then compares the two after each command. A row's words go
 * through run() to runOnExpected() and runOnPipeline(), which work on the members `expected` and
 * `pipeline`; init() replaces both before a row starts. The model takes analysis, synthesis and
 * filter gains from the library itself, so the comparison concerns state, history and
 * announcements rather than the transform's arithmetic. Further tests drive the pipeline directly,
 * checking exact restoration, storage shared with undo steps, file errors, refused operations and
 * the sample rate.
 */
#include "filtergain.h"
#include "sampledsignal.h"
#include "signalfile.h"
#include "signalfilelines.h"
#include "signalpipeline.h"
#include "spectrum.h"
#include "spectrumdrag.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

using namespace Lore;
using LoreTest::setMirrored;
using LoreTest::valuesOf;
using Mode = SignalPipeline::Mode;
using Samples = Lore::SampleMap; // the container of Signal::samples

namespace {

// An even and an odd count, because the two mirror differently. With eight coefficients, number 4
// is its own partner (8 - 4 = 4); with three, numbers 1 and 2 form a pair and only number 0 stands
// alone. The values are multiples of 0.25, which a double holds exactly.
const QVector<double> eightValues = {0.5, 1.0, -0.25, 0.75, 0.0, -1.0, 0.25, 0.5};
const QVector<double> threeValues = {0.5, -0.5, 1.0};

QVector<double> keysOf(const Signal &signal)
{
    // The named list gives both iterators one container; two calls of keys() could hand out
    // iterators of two different lists.
    const QList<double> keys = signal.samples.keys();
    return QVector<double>(keys.cbegin(), keys.cend());
}

// Samples at x = 0, step, 2 step, ...
Signal spacedSignal(const QVector<double> &ys, double step)
{
    // Multiplying rounds once for each x, while adding the step repeatedly would let the error
    // grow along the signal for a step such as 1/8000.
    QVector<double> xs;
    for (int i = 0; i < ys.size(); ++i)
        xs.append(step * i);
    return Signal(xs, ys);
}

Signal signalOf(const Samples &samples)
{
    // Builds a new Signal from the bare points, so nothing else an earlier Signal held is carried
    // along. Keys and values have to come out in the same order, or the points would be paired
    // wrongly.
    return Signal(samples.keys().toVector(), samples.values().toVector());
}

QByteArray describe(const QVector<double> &values)
{
    // Seventeen significant digits tell any two different doubles apart, so a message from a
    // bit-exact check shows the difference: 0.1 prints as 0.10000000000000001.
    QByteArray text;
    for (double value : values)
        text += QByteArray::number(value, 'g', 17) + ' ';
    return text;
}

// The same doubles to the last bit.
bool sameBits(const QVector<double> &a, const QVector<double> &b)
{
    // The sizes are compared first because memcmp reads a.size() doubles from both vectors. Unlike
    // ==, the byte comparison tells 0.0 from -0.0.
    return a.size() == b.size()
        && std::memcmp(a.constData(), b.constData(), sizeof(double) * std::size_t(a.size())) == 0;
}

bool nearlyEqual(const QVector<double> &a, const QVector<double> &b, double tolerance)
{
    // The allowance is absolute near zero and relative for large values: with a tolerance of 1e-9,
    // an expected 0 allows 1e-9 and an expected 99 allows 1e-7. `b` is the expected side, since
    // the scale is taken from it.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > tolerance * (1.0 + std::abs(b[i])))
            return false;
    }
    return true;
}

// The edit canvas's left click: the gap to the drawn points fills with zeros.
void drawPoint(Samples &samples, double x, double y, double spacing)
{
    // An empty map has no first or last key to start from, so the first point goes in alone.
    // Otherwise the spacing must be above zero, or the loops would not end. For keys 0 to 7,
    // spacing 1 and x = 9, zeros go in at 8 and 9, and the insert after the loops replaces the
    // zero at 9 with y.
    if (!samples.isEmpty()) {
        while (x > samples.lastKey())
            samples.insert(samples.lastKey() + spacing, 0.0);
        while (samples.firstKey() > x)
            samples.insert(samples.firstKey() - spacing, 0.0);
    }
    samples.insert(x, y);
}

// The edit canvas's right click: an end point goes, an inner one becomes 0.
void erasePoint(Samples &samples, double x)
{
    // Needs at least one sample, which the callers ensure by ignoring an erase on an empty canvas.
    // Setting an inner point to 0 keeps the spacing even, where removing it would leave a gap.
    // Erasing 2, 1 and 0 in that order from keys 0 to 2 empties the map, as each is the last key
    // by then.
    if (x == samples.firstKey() || x == samples.lastKey())
        samples.remove(x);
    else
        samples.insert(x, 0.0);
}

// A spectrum and the signal it belongs to.
struct Spectrum
{
    // Indexed by coefficient number: entry k belongs to x = k of the pipeline's magnitude signal,
    // and `phase` runs parallel to it.
    QVector<double> magnitude;
    QVector<double> phase;
    // Held in every recorded state because a cut changes the original together with its spectrum;
    // undoing the cut has to bring back both.
    Signal original;
};

Spectrum freshAnalysis(const Signal &signal)
{
    // Edits and filters made earlier have no influence here, so calling this is also how the model
    // drops them.
    Signal magnitude, phase;
    analyse(signal, magnitude, phase);
    return {valuesOf(magnitude), valuesOf(phase), signal};
}

// The samples of `signal` with x from `lowest` to `highest`.
Samples samplesWithin(const Signal &signal, double lowest, double highest)
{
    // Both limits count as inside: 2 to 5 on keys 0 to 7 keeps the four samples at 2, 3, 4 and 5.
    // Limits that fall between two samples give an empty map.
    Samples kept;
    for (auto it = signal.samples.cbegin(); it != signal.samples.cend(); ++it) {
        if (it.key() >= lowest && it.key() <= highest)
            kept.insert(it.key(), it.value());
    }
    return kept;
}

// The history kept the plainest way: every state on one time line with a
// cursor. A change drops what lies ahead of the cursor; undo and redo move it.
template<typename State>
struct TimeLine
{
    // Oldest state first. It is empty until reset() is called, and then canUndo(), canRedo() and
    // move() all answer false.
    QVector<State> states;
    // Index of the state now shown. After reset() it stays within 0 and states.size() - 1; entries
    // before it are the undo side, those after it the redo side.
    int at = 0;

    void reset(const State &state)
    {
        states = {state};
        at = 0;
    }
    void change(const State &state)
    {
        // With states A, B, C and the cursor on A, a change to D first cuts the list to A and then
        // gives A, D with the cursor on D. Without the resize, redo would still lead to B.
        states.resize(at + 1);
        states.append(state);
        ++at;
    }
    // A change that leaves no step of its own (the first point on an empty canvas).
    void replace(const State &state)
    {
        // The redo side goes here too, but the current state is overwritten instead of kept, so
        // undo cannot return to it.
        states.resize(at + 1);
        states[at] = state;
    }
    bool move(int step)
    {
        // A step past either end is refused and leaves the cursor where it is; the caller must
        // then leave the rest of the model alone as well.
        if (at + step < 0 || at + step >= states.size())
            return false;
        at += step;
        return true;
    }
    bool canUndo() const { return at > 0; }
    bool canRedo() const { return at + 1 < states.size(); }
};

// What the pipeline must hold after each operation.
struct Expected
{
    // Stays the previous signal when edit mode starts and follows the drawing from the first
    // canvas change or successful undo or redo on.
    Signal original;
    // The spectrum as shown now. In edit mode it can differ from the entry at the cursor of
    // spectrumLine, which stands still until edit mode is left.
    Spectrum spectrum;
    TimeLine<Spectrum> spectrumLine;
    // Current only in Editing mode; after finish or cancel the old points simply remain until the
    // next start replaces them.
    Samples drawing;
    // Taken once from the signal edit mode starts with, and used for the gaps of all clicks until
    // edit mode starts again.
    double drawingSpacing = 1.0;
    TimeLine<Samples> drawingLine;
    Mode mode = Mode::NoSignal;

    struct Backup
    {
        Signal original;
        Spectrum spectrum;
        TimeLine<Spectrum> spectrumLine;
    };
    // Filled when edit mode starts and emptied by finish and cancel. Cancel dereferences it
    // without a test, so a row may use `cancel` only after `edit` or `new`.
    std::optional<Backup> beforeEditMode;
};

// Everything a view draws, to tell which parts an operation changed.
struct Snapshot
{
    // The signals are held by value, so the snapshot keeps showing the old state while the
    // operation changes the pipeline.
    explicit Snapshot(const SignalPipeline &pipeline)
        : original(pipeline.original()), magnitude(pipeline.magnitude()), phase(pipeline.phase()),
          filtered(pipeline.filtered()), edit(pipeline.editSignal()), mode(pipeline.mode()),
          canUndo(pipeline.canUndo()), canRedo(pipeline.canRedo())
    {
    }

    // Compares the samples alone; extrema, cached values and periodic copies do not count as a
    // change of the signal.
    static bool same(const Signal &a, const Signal &b) { return a.samples == b.samples; }

    Signal original, magnitude, phase, filtered, edit;
    Mode mode;
    bool canUndo, canRedo;
};

} // namespace

// Qt Test runs the private slots as tests, takes rows from the slot with the suffix _data, and
// calls init() and cleanup() around each row. Helpers therefore belong under the plain `private:`
// section, where they are not picked up as tests.
class TestSignalPipeline : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void operationSequences_data();
    void operationSequences();
    void cancelRestoresEverythingExactly();
    void loadingAFile();
    void untouchedSpectrumGivesBackTheFile_data();
    void untouchedSpectrumGivesBackTheFile();
    void operationsOutsideTheirModeChangeNothing_data();
    void operationsOutsideTheirModeChangeNothing();
    void modifiedFollowsWhatWasSaved_data();
    void modifiedFollowsWhatWasSaved();
    void restoredSignalIsModifiedAndExact();
    void undoStepsShareWhatTheyLeftUnchanged_data();
    void undoStepsShareWhatTheyLeftUnchanged();
    void recordedStatesHoldNoPeriodicCopies();
    void sampleRateFollowsTheOriginal();

private:
    void run(const QString &operation);
    void runOnPipeline(const QStringList &words);
    void runOnExpected(const QStringList &words);
    void expectMatches(const QByteArray &where) const;
    void expectChangesAnnounced(const Snapshot &before, PipelineChanges announced,
                                const QString &verb, const QByteArray &where) const;

    // A new object for every row, so no history, mode or saved state leaks from one row into the
    // next.
    std::unique_ptr<SignalPipeline> pipeline;
    Expected expected;
};

void TestSignalPipeline::init()
{
    pipeline = std::make_unique<SignalPipeline>();
    expected = Expected();
}

void TestSignalPipeline::cleanup()
{
    // Tests connect lambdas that capture their local variables by reference. Destroying the sender
    // here ends those connections before another row runs.
    pipeline.reset();
}

// Each row is a sequence of operations as the window and its graphs run them:
//   load eight|three|half          a signal becomes the original
//   press                          a spectrum point grabbed, released unmoved
//   drag magnitude|phase i v...    one drag of point i through the values v
//   filter kind a [b]              kind's cut-off (or lower edge) a, order (or upper edge) b
//   undo, redo, revert
//   keep a b                       the original cut to x from a to b
//   edit original|empty            edit mode from the original or from nothing
//   draw x y, erase x              left and right clicks on the canvas
//   finish, cancel
void TestSignalPipeline::operationSequences_data()
{
    QTest::addColumn<QStringList>("operations");

    // Three drags put the cursor on 3. The undos and redos take it to 2, 1, 2, 1 and 0, where the
    // next undo is refused, then to 1, 2 and 3, where the last redo is refused.
    QTest::newRow("drags walked back and forth")
        << QStringList{"load eight", "drag magnitude 1 0.2", "drag phase 3 1.0", "drag magnitude 0 2.0",
                       "undo", "undo", "redo", "undo", "undo", "undo", "redo", "redo", "redo", "redo"};
    // Four values in the first drag still make one step, so two undos lead from the phase drag
    // back to the loaded signal.
    QTest::newRow("a drag in several steps is one step")
        << QStringList{"load eight", "drag magnitude 2 0.1 0.4 0.9 1.3", "drag phase 4 -2 -1", "undo",
                       "undo", "redo", "redo"};
    // After two undos the phase drag replaces both magnitude drags on the time line; the redo
    // directly after it must do nothing.
    QTest::newRow("a change after undo clears the redo side")
        << QStringList{"load eight", "drag magnitude 1 0.2", "drag magnitude 2 0.5", "undo", "undo",
                       "drag phase 1 -0.5", "redo", "undo", "redo"};
    // The second press comes while a redo is available and must not clear it: the redo that
    // follows still brings the drag back.
    QTest::newRow("a press that moves nothing leaves no step")
        << QStringList{"load eight", "press", "undo", "drag magnitude 3 0.7", "undo", "press", "redo",
                       "press", "undo"};
    // The second filter is undone along with the drag before it, then one redo restores the drag.
    // Filter 6 now takes the place of filter 4, so the next redo is refused and three undos reach
    // the loaded signal.
    QTest::newRow("filters are steps like drags")
        << QStringList{"load eight", "filter 0 2", "drag magnitude 1 0.3", "filter 4 3 2", "undo",
                       "undo", "redo", "filter 6 1 3", "redo", "undo", "undo", "undo"};
    QTest::newRow("revert empties both sides")
        << QStringList{"load eight", "drag magnitude 1 0.2", "filter 2 1", "undo", "revert", "undo",
                       "redo", "drag magnitude 2 0.4", "undo", "redo"};
    QTest::newRow("loading empties both sides")
        << QStringList{"load eight", "drag magnitude 1 0.2", "drag magnitude 2 0.3", "undo",
                       "load three", "undo", "redo", "drag magnitude 1 0.1", "undo"};
    QTest::newRow("filtered signal keeps the x values")
        << QStringList{"load half", "drag magnitude 1 0.4", "filter 1 2", "undo", "redo", "revert"};
    // The first undo finds no drawing step and must not reach back to the magnitude drag made
    // before edit mode. After finish, undo and redo are both refused, because the drawing starts a
    // new history.
    QTest::newRow("drawing from the original, then finish")
        << QStringList{"load eight", "drag magnitude 1 0.2", "edit original", "undo", "draw 9 1",
                       "draw -1 0.5", "undo", "redo", "undo", "undo", "undo", "redo", "draw 3 -2",
                       "redo", "finish", "undo", "redo"};
    // The first point leaves no step, so the third undo is refused and that point stays on the
    // canvas.
    QTest::newRow("drawing from nothing")
        << QStringList{"edit empty", "draw 0 0.5", "draw 2 -1", "erase 2", "undo", "undo", "undo",
                       "redo", "redo", "draw 1 0.25", "finish", "drag magnitude 1 0.1", "undo"};
    // Edit mode starts with one step to undo and one to redo. The redo right after cancel has to
    // lead to the phase drag, which proves that both sides came back.
    QTest::newRow("cancel brings the history back")
        << QStringList{"load eight", "drag magnitude 1 0.2", "drag phase 2 1", "undo", "edit original",
                       "draw 9 1", "draw 2 0", "undo", "cancel", "redo", "undo", "undo", "redo"};
    QTest::newRow("cancel after a filter in edit mode")
        << QStringList{"load eight", "filter 0 3", "edit original", "draw 1 2", "filter 1 1",
                       "filter 4 2 2", "cancel", "undo", "redo"};
    // The undo passes over the filter and takes back the drawn point; the redo returns the point
    // with a freshly analysed spectrum, without the filter. The second filter is still in force at
    // finish and becomes part of the state the new history starts from.
    QTest::newRow("a filter in edit mode, then undo and finish")
        << QStringList{"load eight", "edit original", "draw 1 2", "filter 0 1", "undo", "redo",
                       "filter 2 1", "finish", "undo"};
    QTest::newRow("cancel from nothing")
        << QStringList{"edit empty", "draw 0 1", "draw 1 1", "cancel", "undo"};
    // The cut takes cursor position 2 after the load and the drag. Undoing past it must return the
    // eight samples with the dragged spectrum, and redoing must return the four samples at 2 to 5
    // with their own analysis.
    QTest::newRow("a cut is one step, spectrum edits before it kept behind it")
        << QStringList{"load eight", "drag magnitude 1 0.2", "keep 2 5", "drag phase 1 0.5",
                       "undo", "undo", "undo", "redo", "redo", "filter 0 1", "keep 3 4", "undo",
                       "undo", "redo", "redo"};
    // The cuts leave six samples, then four. Revert goes back to the analysis of the four-sample
    // cut, not to the loaded eight, because the cut has become the original.
    QTest::newRow("cuts of a cut, then revert")
        << QStringList{"load half", "keep 0.5 3", "keep 1 2.5", "undo", "redo", "revert", "undo"};
    // The ranges cover all eight samples, none beyond the end at 7, and none between 3 and 4.
    QTest::newRow("a cut keeping everything or nothing is no step")
        << QStringList{"load eight", "keep -1 7", "keep 7.5 9", "keep 3.2 3.8", "undo", "redo"};
    QTest::newRow("cancel after a cut brings the cut back")
        << QStringList{"load eight", "keep 1 4", "edit original", "draw 5 1", "cancel", "undo",
                       "redo"};
    // Finishing with an empty drawing ends in NoSignal rather than SignalLoaded, with no step to
    // undo or redo.
    QTest::newRow("finishing with every point erased")
        << QStringList{"load three", "edit original", "erase 2", "erase 1", "erase 0", "finish",
                       "undo", "redo"};
}

void TestSignalPipeline::operationSequences()
{
    QFETCH(QStringList, operations);

    // Flags are gathered over all signals of one operation, so a drag that announces its values
    // one by one is judged by their union.
    PipelineChanges announced;
    int announcements = 0;
    connect(pipeline.get(), &SignalPipeline::changed, this, [&](PipelineChanges changes) {
        announced |= changes;
        ++announcements;
    });

    for (int i = 0; i < operations.size(); ++i) {
        const QByteArray where = QByteArray::number(i + 1) + " (" + operations[i].toUtf8() + ")";
        // Has to be taken before run(), as the announcements are checked against the difference
        // between this snapshot and a later one.
        const Snapshot before(*pipeline);
        announced = {};
        announcements = 0;
        run(operations[i]);
        // A failed QVERIFY2 or QFAIL returns only from the function it stands in. Without this
        // test the loop would go on with a model and a pipeline that no longer agree.
        if (QTest::currentTestFailed())
            return;
        expectMatches(where);
        if (QTest::currentTestFailed())
            return;
        expectChangesAnnounced(before, announced, operations[i].section(' ', 0, 0), where);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestSignalPipeline::run(const QString &operation)
{
    // The model does not read the pipeline, so neither influences the other's result. Verbs
    // without a branch in the model, such as `press` and `save`, leave it as it is; a misspelt
    // verb is reported by runOnPipeline().
    const QStringList words = operation.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    runOnExpected(words);
    runOnPipeline(words);
}

void TestSignalPipeline::runOnPipeline(const QStringList &words)
{
    // value() gives an empty string for a word that is not there, and that converts to 0: "filter
    // 0 2" runs with order and upper edge 0.
    const QString verb = words.value(0);
    if (verb == "load") {
        const QString name = words.value(1);
        pipeline->setOriginal(name == "three"  ? spacedSignal(threeValues, 1.0)
                              : name == "half" ? spacedSignal(eightValues, 0.5)
                                               : spacedSignal(eightValues, 1.0));
    } else if (verb == "press") {
        // A grab records the state before anyone knows whether the point will move. No edit
        // follows here, so the model expects no change at all.
        pipeline->recordCurrentState();
    } else if (verb == "drag") {
        // The state is recorded once before the loop, and then every value is written and
        // announced, as during a mouse move. In "drag magnitude 2 0.1 0.4 0.9 1.3" the words from
        // index 3 on are the values, so four edits share one undo step.
        const bool onPhase = words.value(1) == "phase";
        pipeline->recordCurrentState();
        for (int i = 3; i < words.size(); ++i) {
            Signal *shown = onPhase ? pipeline->phaseForView() : pipeline->magnitudeForView();
            setMirrored(*shown, words.value(2).toInt(), words.value(i).toDouble(), onPhase);
            pipeline->spectrumEdited();
        }
    } else if (verb == "filter") {
        // The second number of a row fills both the cut-off and the lower edge, the third both the
        // order and the upper edge, so one syntax serves every kind. Kinds are written as
        // enumerator numbers: reordering FilterKind would silently change which filters the rows
        // test.
        FilterParameters parameters;
        parameters.cutOff = parameters.lowerEdge = words.value(2).toInt();
        parameters.order = parameters.upperEdge = words.value(3).toInt();
        pipeline->applyFilter(static_cast<FilterKind>(words.value(1).toInt()), parameters);
    } else if (verb == "keep") {
        pipeline->keepSamplesWithin(words.value(1).toDouble(), words.value(2).toDouble());
    } else if (verb == "undo") {
        pipeline->undo();
    } else if (verb == "redo") {
        pipeline->redo();
    } else if (verb == "revert") {
        pipeline->revertToOriginal();
    } else if (verb == "edit") {
        pipeline->startEditMode(words.value(1) == "original" ? pipeline->original() : Signal());
    } else if (verb == "new") {
        pipeline->startEditMode(Signal(), SignalPipeline::EditStart::NewSignal);
    } else if (verb == "save") {
        pipeline->markSaved();
    } else if (verb == "draw" || verb == "erase") {
        // Recording has to come before the samples change, since undo must return to the state
        // without the click. The first point on an empty canvas is not recorded. The samples are
        // then changed directly through the pointer, so the extrema are refreshed and the pipeline
        // is told last, when the signal is complete.
        Signal *canvas = pipeline->editSignalForView();
        if (verb == "erase" && canvas->samples.isEmpty())
            return; // the canvas ignores it
        if (verb == "erase" || !canvas->samples.isEmpty())
            pipeline->recordEditModeState();
        if (verb == "draw")
            drawPoint(canvas->samples, words.value(1).toDouble(), words.value(2).toDouble(),
                      canvas->spacing);
        else
            erasePoint(canvas->samples, words.value(1).toDouble());
        canvas->updateExtrema();
        pipeline->editSignalDrawn();
    } else if (verb == "finish") {
        pipeline->finishEditMode();
    } else if (verb == "cancel") {
        pipeline->cancelEditMode();
    } else {
        QFAIL(qPrintable("unknown operation " + words.join(' ')));
    }
}

void TestSignalPipeline::runOnExpected(const QStringList &words)
{
    Expected &e = expected;
    const QString verb = words.value(0);
    const bool editing = e.mode == Mode::Editing;
    // Chooses the mode by looking at e.original, so the caller has to set that first. It also
    // discards the backup, so cancel must have copied everything out of it before calling this.
    const auto leaveEditMode = [&e] {
        e.mode = e.original.samples.isEmpty() ? Mode::NoSignal : Mode::SignalLoaded;
        e.beforeEditMode.reset();
    };

    if (verb == "load") {
        const QString name = words.value(1);
        e.original = name == "three"  ? spacedSignal(threeValues, 1.0)
                     : name == "half" ? spacedSignal(eightValues, 0.5)
                                      : spacedSignal(eightValues, 1.0);
        e.spectrum = freshAnalysis(e.original);
        e.spectrumLine.reset(e.spectrum);
        e.mode = Mode::SignalLoaded;
    } else if (verb == "drag") {
        // The values are applied one after another but the time line changes once, after the loop.
        // The spectrum's `original` stays as it was, so the new state still knows its signal.
        const bool onPhase = words.value(1) == "phase";
        for (int i = 3; i < words.size(); ++i)
            setMirrored(onPhase ? e.spectrum.phase : e.spectrum.magnitude, words.value(2).toInt(),
                        words.value(i).toDouble(), onPhase);
        e.spectrumLine.change(e.spectrum);
    } else if (verb == "filter") {
        const auto kind = static_cast<FilterKind>(words.value(1).toInt());
        FilterParameters parameters;
        parameters.cutOff = parameters.lowerEdge = words.value(2).toInt();
        parameters.order = parameters.upperEdge = words.value(3).toInt();
        // Coefficients k and count - k describe the same frequency, so both get the gain of the
        // smaller number: with eight, number 6 is filtered like 2 and number 5 like 3, while 4 is
        // its own partner. Using k directly would break the symmetry. Phases stay untouched.
        const int count = e.spectrum.magnitude.size();
        for (int k = 0; k < count; ++k)
            e.spectrum.magnitude[k] *= FilterGain::gain(kind, std::min(k, count - k), parameters);
        if (!editing) // in edit mode Undo walks the drawing only
            e.spectrumLine.change(e.spectrum);
    } else if ((verb == "undo" || verb == "redo") && editing) {
        // The drawing steps hold points without spectra, so the spectrum is analysed anew, and a
        // filter applied in edit mode disappears with the first successful move.
        if (e.drawingLine.move(verb == "undo" ? -1 : 1)) {
            e.drawing = e.drawingLine.states[e.drawingLine.at];
            e.original = signalOf(e.drawing);
            e.spectrum = freshAnalysis(e.original);
        }
    } else if (verb == "undo" || verb == "redo") {
        // The recorded spectrum is taken back as it was instead of being analysed again, since it
        // may contain drags and filters. Its `original` differs from the present one when the step
        // was a cut.
        if (e.spectrumLine.move(verb == "undo" ? -1 : 1)) {
            e.spectrum = e.spectrumLine.states[e.spectrumLine.at];
            e.original = e.spectrum.original;
        }
    } else if (verb == "keep") {
        // A cut counts only if it leaves something and removes something: 2 to 5 keeps four of
        // eight, while -1 to 7 keeps eight of eight and is ignored. The new state starts from the
        // analysis of the kept samples; earlier spectrum edits remain reachable through undo.
        const Samples kept =
            samplesWithin(e.original, words.value(1).toDouble(), words.value(2).toDouble());
        if (!editing && !kept.isEmpty() && kept.size() < e.original.samples.size()) {
            e.original = signalOf(kept);
            e.spectrum = freshAnalysis(e.original);
            e.spectrumLine.change(e.spectrum);
        }
    } else if (verb == "revert") {
        // e.original is the current signal, which after a cut means the shortened one.
        e.spectrum = freshAnalysis(e.original);
        e.spectrumLine.reset(e.spectrum);
    } else if (verb == "edit" || verb == "new") {
        // The backup is made before the lines below overwrite the spectrum. e.original is left
        // alone, so until the first canvas change the original is still the old signal although
        // the spectrum already belongs to the canvas.
        e.beforeEditMode = Expected::Backup{e.original, e.spectrum, e.spectrumLine};
        const Signal initial = words.value(1) == "original" ? e.original : Signal();
        e.drawing = initial.samples;
        e.drawingSpacing = initial.spacing;
        e.drawingLine.reset(e.drawing);
        e.spectrum = freshAnalysis(initial);
        e.mode = Mode::Editing;
    } else if (verb == "draw" || verb == "erase") {
        if (verb == "erase" && e.drawing.isEmpty())
            return;
        // Has to be decided before the point is drawn; afterwards the drawing is no longer empty
        // and the first point would count as a step.
        const bool recorded = verb == "erase" || !e.drawing.isEmpty();
        if (verb == "draw")
            drawPoint(e.drawing, words.value(1).toDouble(), words.value(2).toDouble(), e.drawingSpacing);
        else
            erasePoint(e.drawing, words.value(1).toDouble());
        // The first point overwrites the empty starting state, any later click adds one.
        recorded ? e.drawingLine.change(e.drawing) : e.drawingLine.replace(e.drawing);
        e.original = signalOf(e.drawing);
        e.spectrum = freshAnalysis(e.original);
    } else if (verb == "finish") {
        // The spectrum is kept as shown, not analysed again, so a filter applied after the last
        // drawing step survives. The history then starts over with this single state.
        e.original = signalOf(e.drawing);
        e.spectrumLine.reset(e.spectrum);
        leaveEditMode();
    } else if (verb == "cancel") {
        // The three parts are copied back first, because leaveEditMode() reads the restored
        // original to choose the mode and then drops the backup they come from.
        e.original = e.beforeEditMode->original;
        e.spectrum = e.beforeEditMode->spectrum;
        e.spectrumLine = e.beforeEditMode->spectrumLine;
        leaveEditMode();
    }
}

void TestSignalPipeline::expectMatches(const QByteArray &where) const
{
    const Expected &e = expected;
    // The original's points are compared exactly, because they are only passed on. The spectrum is
    // allowed a small rounding difference.
    QVERIFY2(pipeline->mode() == e.mode, where + ": mode");
    QVERIFY2(keysOf(pipeline->original()) == keysOf(e.original), where + ": original keys");
    QVERIFY2(valuesOf(pipeline->original()) == valuesOf(e.original),
             where + ": original " + describe(valuesOf(pipeline->original())));
    QVERIFY2(nearlyEqual(valuesOf(pipeline->magnitude()), e.spectrum.magnitude, 1e-12),
             where + ": magnitude " + describe(valuesOf(pipeline->magnitude())) + "\n expected "
                 + describe(e.spectrum.magnitude));
    QVERIFY2(nearlyEqual(valuesOf(pipeline->phase()), e.spectrum.phase, 1e-12),
             where + ": phase " + describe(valuesOf(pipeline->phase())) + "\n expected "
                 + describe(e.spectrum.phase));

    // The filtered signal is the synthesis of the spectrum shown, at the x
    // values of the signal it belongs to (after a load or a drawing step it
    // is that signal itself, the same up to rounding).
    const bool editing = e.mode == Mode::Editing;
    // In edit mode the x values come from the drawing because the original can lag behind it:
    // after "edit empty" it is still the signal loaded before.
    const QVector<double> xs = keysOf(editing ? signalOf(e.drawing) : e.original);
    Signal synthesised;
    // synthesise() takes signals, so the plain vectors are given the coefficient numbers 0, 1, 2
    // and so on as x. The looser limit of 1e-9 below leaves room for the rounding of a whole sum
    // of terms.
    synthesise(spacedSignal(e.spectrum.magnitude, 1.0), spacedSignal(e.spectrum.phase, 1.0),
               synthesised, xs);
    QVERIFY2(keysOf(pipeline->filtered()) == keysOf(synthesised),
             where + ": filtered keys " + describe(keysOf(pipeline->filtered())));
    QVERIFY2(nearlyEqual(valuesOf(pipeline->filtered()), valuesOf(synthesised), 1e-9),
             where + ": filtered " + describe(valuesOf(pipeline->filtered())) + "\n expected "
                 + describe(valuesOf(synthesised)));
    // While the spectrum is exactly the analysis of that signal, the filtered
    // signal is that signal itself, not its synthesis up to rounding.
    const Signal analysed = editing ? signalOf(e.drawing) : e.original;
    // The exact comparison that follows works because the model's spectrum came from the same
    // analyse() on the same samples. It holds after a load or after undoing all edits, and also
    // when a filter's gains were all 1.
    const Spectrum analysis = freshAnalysis(analysed);
    if (e.spectrum.magnitude == analysis.magnitude && e.spectrum.phase == analysis.phase)
        QVERIFY2(sameBits(valuesOf(pipeline->filtered()), valuesOf(analysed)),
                 where + ": filtered " + describe(valuesOf(pipeline->filtered()))
                     + "\n not the analysed signal " + describe(valuesOf(analysed)));
    if (editing)
        QVERIFY2(pipeline->editSignal().samples == e.drawing, where + ": drawing");

    // The mode decides which history the buttons stand for; while drawing, steps of the spectrum
    // must not show.
    QVERIFY2(pipeline->canUndo() == (editing ? e.drawingLine.canUndo() : e.spectrumLine.canUndo()),
             where + ": can undo");
    QVERIFY2(pipeline->canRedo() == (editing ? e.drawingLine.canRedo() : e.spectrumLine.canRedo()),
             where + ": can redo");
}

// A view redraws only what the announcement names, so whatever changed must
// be named; Mode and History exactly when they changed.
void TestSignalPipeline::expectChangesAnnounced(const Snapshot &before, PipelineChanges announced,
                                                const QString &verb, const QByteArray &where) const
{
    const Snapshot after(*pipeline);
    // The test is one-sided: naming a part that stayed the same is allowed. QVERIFY2 leaves only
    // the lambda, so the checks after a failure still run, and operationSequences() notices the
    // failure afterwards.
    const auto expectNamed = [&](bool changed, PipelineChanges flags, const char *part) {
        if (changed)
            QVERIFY2(announced & flags, where + ": " + part + " changed unannounced");
    };
    expectNamed(!Snapshot::same(before.original, after.original), PipelineChange::Original, "original");
    // Either of the two flags is enough, since the mask test succeeds when one of them was
    // announced.
    expectNamed(!Snapshot::same(before.magnitude, after.magnitude)
                    || !Snapshot::same(before.phase, after.phase),
                PipelineChange::Spectrum | PipelineChange::SpectrumValues, "spectrum");
    expectNamed(!Snapshot::same(before.filtered, after.filtered), PipelineChange::Filtered, "filtered");
    // The canvas changes the drawing itself; anything else replaces it.
    if (verb != "draw" && verb != "erase")
        expectNamed(!Snapshot::same(before.edit, after.edit), PipelineChange::EditSignal, "drawing");
    QVERIFY2(announced.testFlag(PipelineChange::Mode) == (before.mode != after.mode),
             where + ": mode announcement");
    // History means whether undo and redo are available, not how many steps there are. A second
    // drag in a row leaves canUndo true and canRedo false, so it must not announce History.
    const bool historyChanged = before.canUndo != after.canUndo || before.canRedo != after.canRedo;
    QVERIFY2(announced.testFlag(PipelineChange::History) == historyChanged,
             where + ": history announcement");
}

// Each operation is followed by the state the window's title shows: 1 for
// modified, 0 for as opened or saved. Besides the verbs of
// operationSequences: `save` (the window saved the signal) and `new`
// (File > New: edit mode from nothing, for a signal never saved).
void TestSignalPipeline::modifiedFollowsWhatWasSaved_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QString>("modified");

    // The digits read: loaded 0, two drags 1 1, first undo 1 because one drag remains, second undo
    // 0, redo 1, undo 0.
    QTest::newRow("undo back to the opened state")
        << QStringList{"load eight", "drag magnitude 1 0.2", "drag phase 2 1", "undo", "undo",
                       "redo", "undo"}
        << "0111010";
    // Saving moves the clean state to the dragged one: the first undo returns to it and gives 0,
    // the second goes past it to the opened signal and gives 1, and the redo gives 0 again.
    QTest::newRow("undo back to the saved state")
        << QStringList{"load eight", "drag magnitude 1 0.2", "save", "filter 0 2", "undo", "undo",
                       "redo"}
        << "0101010";
    QTest::newRow("a press that moves nothing")
        << QStringList{"load eight", "press", "drag magnitude 1 0.5 0.2"} << "001";
    // The first revert reaches the clean state. After the save that state is the dragged spectrum,
    // so the second revert leads away from it and counts as modified.
    QTest::newRow("revert to the opened signal")
        << QStringList{"load eight", "filter 2 1", "revert", "drag magnitude 3 0.1", "save",
                       "revert"}
        << "010101";
    QTest::newRow("loading another file") << QStringList{"load eight", "filter 0 1", "load three"}
                                          << "010";
    // Still 1 after cancel, because the filter applied before edit mode comes back unsaved.
    QTest::newRow("drawing on the opened signal, then cancel")
        << QStringList{"load eight", "filter 0 2", "edit original", "draw 9 1", "cancel"}
        << "01111";
    QTest::newRow("drawing undone, then finish")
        << QStringList{"load three", "edit original", "draw 3 1", "undo", "finish"} << "00100";
    // Starting a new signal is not yet a modification, drawing its first point is, and finishing
    // does not save it.
    QTest::newRow("a new signal counts once drawn")
        << QStringList{"load eight", "new", "draw 0 1", "draw 1 -1", "finish", "save",
                       "drag magnitude 1 0.3"}
        << "0011101";
    // Erasing the one point returns to the empty canvas, so the 1 after the draw falls back to 0.
    QTest::newRow("a new signal left empty")
        << QStringList{"new", "finish", "new", "draw 0 1", "erase 0", "finish"} << "000100";
    // The last undo removes the phase drag restored by cancel and so reaches the opened state
    // again.
    QTest::newRow("cancel of a new signal brings back the modified one")
        << QStringList{"load eight", "drag phase 1 1", "new", "draw 0 1", "cancel", "undo"}
        << "010110";
}

void TestSignalPipeline::modifiedFollowsWhatWasSaved()
{
    QFETCH(QStringList, operations);
    QFETCH(QString, modified);
    // The loop below indexes the digits by operation number, so each operation needs exactly one.
    QCOMPARE(modified.size(), operations.size());

    PipelineChanges announced;
    connect(pipeline.get(), &SignalPipeline::changed, this,
            [&](PipelineChanges changes) { announced |= changes; });
    // A fresh pipeline counts as unmodified, so loading the first signal must not announce
    // Modified.
    bool wasModified = false;
    for (int i = 0; i < operations.size(); ++i) {
        const QByteArray where = QByteArray::number(i + 1) + " (" + operations[i].toUtf8() + ")";
        announced = {};
        run(operations[i]);
        const bool nowModified = modified[i] == QLatin1Char('1');
        QVERIFY2(pipeline->isModified() == nowModified, where + ": modified");
        // Checked in both directions: a missing announcement fails, and so does one made while the
        // state stayed the same.
        QVERIFY2(announced.testFlag(PipelineChange::Modified) == (nowModified != wasModified),
                 where + ": modified announcement");
        wasModified = nowModified;
    }
}

// Work kept from an earlier session comes back with its own spectrum: the
// filtered signal as that spectrum gives it, bit for bit, and the original
// itself while the spectrum is the analysed one.
void TestSignalPipeline::restoredSignalIsModifiedAndExact()
{
    // Values like 0.1 and 1/3 have no exact binary form, so rounding in a needless synthesis can
    // show up in the bit comparison.
    const Signal original = spacedSignal({0.1, 1.0 / 3.0, 0.001, -2.5, 7.0}, 0.25);
    pipeline->setOriginal(original);
    // A copy taken before the drag, later compared with the result of restoring the analysed
    // spectrum.
    const Signal analysedFiltered = pipeline->filtered();
    // Fetched before recordCurrentState() and written through afterwards, so the pointer has to
    // stay valid across the recording.
    Signal *magnitude = pipeline->magnitudeForView();
    pipeline->recordCurrentState();
    setMirrored(*magnitude, 1, 0.75, false);
    pipeline->spectrumEdited();
    const AnalysedSignal edited{pipeline->original(), pipeline->magnitude(), pipeline->phase()};
    const Signal editedFiltered = pipeline->filtered();

    // The first pass restores the dragged spectrum, the second replaces it with a fresh analysis,
    // which must give back the original instead of a synthesis.
    for (const bool analysedSpectrum : {false, true}) {
        SignalPipeline restored;
        AnalysedSignal document = edited;
        if (analysedSpectrum)
            analyse(document.original, document.magnitude, document.phase);
        // Restored work has not been saved anywhere by this pipeline, so it counts as modified
        // from the start and becomes unmodified through markSaved().
        restored.restore(document);
        QVERIFY(restored.isModified());
        QCOMPARE(restored.mode(), Mode::SignalLoaded);
        QVERIFY(sameBits(valuesOf(restored.original()), valuesOf(original)));
        QVERIFY(sameBits(valuesOf(restored.magnitude()), valuesOf(document.magnitude)));
        QVERIFY(sameBits(valuesOf(restored.phase()), valuesOf(document.phase)));
        const Signal &expectedFiltered = analysedSpectrum ? analysedFiltered : editedFiltered;
        QVERIFY(sameBits(valuesOf(restored.filtered()), valuesOf(expectedFiltered)));
        const QVector<double> magnitudes = valuesOf(document.magnitude);
        QCOMPARE(restored.magnitude().maxValue,
                 *std::max_element(magnitudes.cbegin(), magnitudes.cend()));
        restored.markSaved();
        QVERIFY(!restored.isModified());
    }
}

void TestSignalPipeline::undoStepsShareWhatTheyLeftUnchanged_data()
{
    QTest::addColumn<bool>("dragPhase");
    QTest::newRow("magnitude dragged") << false;
    QTest::newRow("phase dragged") << true;
}

// An undo step keeps the spectrum as it was before a drag; the half the drag
// left alone is the very storage the pipeline goes on showing, not a copy,
// before the undo and after it.
void TestSignalPipeline::undoStepsShareWhatTheyLeftUnchanged()
{
    QFETCH(bool, dragPhase);
    pipeline->setOriginal(spacedSignal(eightValues, 0.5));
    // Comparing addresses shows real sharing, which equal values could not. constData() is needed
    // because a mutable data() would detach and itself create the copy the test looks for.
    const auto storageOf = [this](bool phase) {
        const Signal &signal = phase ? pipeline->phase() : pipeline->magnitude();
        return signal.samples.valueVector().constData();
    };
    // Noted before the recording, so a copy made by recording, dragging, undoing or redoing would
    // show as a different address.
    const double *untouched = storageOf(!dragPhase);
    const QVector<double> draggedBefore = valuesOf(dragPhase ? pipeline->phase()
                                                             : pipeline->magnitude());

    pipeline->recordCurrentState();
    Signal *dragged = dragPhase ? pipeline->phaseForView() : pipeline->magnitudeForView();
    setMirrored(*dragged, 2, 0.4, dragPhase);
    pipeline->spectrumEdited();
    QCOMPARE(storageOf(!dragPhase), untouched);

    pipeline->undo();
    QCOMPARE(storageOf(!dragPhase), untouched);
    QCOMPARE(valuesOf(dragPhase ? pipeline->phase() : pipeline->magnitude()), draggedBefore);
    pipeline->redo();
    QCOMPARE(storageOf(!dragPhase), untouched);
}

// The graphs extend the shown magnitude with periodic copies; a recorded
// state holds none of them, so the drag that follows writes the shown cached
// values where they are, and undo brings the samples back exactly.
void TestSignalPipeline::recordedStatesHoldNoPeriodicCopies()
{
    pipeline->setOriginal(spacedSignal(eightValues, 0.5));
    Signal *magnitude = pipeline->magnitudeForView();
    magnitude->extendLeft();
    magnitude->extendRight();
    const Signal before = *magnitude;
    // `before` shares the cached values with the shown signal, so the next write would move them.
    // Detaching now gives the shown signal a buffer of its own; if its address still changes
    // during the drag, the recorded state was holding on to it.
    magnitude->values.detach();
    const double *storage = magnitude->values.constData();

    pipeline->recordCurrentState();
    setMirrored(*magnitude, 2, 0.4, false);
    pipeline->spectrumEdited();
    QCOMPARE(magnitude->values.constData(), storage);
    // One period of eight values was added on the left, so sample 2 stands at index 10 of the
    // extended values.
    QCOMPARE(magnitude->values[2 + 8], 0.4);

    pipeline->undo();
    // After undo the periodic copies are gone, and the cached values are just the eight samples
    // again.
    QCOMPARE(pipeline->magnitude().samples.valueVector(), before.samples.valueVector());
    QCOMPARE(pipeline->magnitude().leftPeriods + pipeline->magnitude().rightPeriods, 0);
    QCOMPARE(pipeline->magnitude().values, before.samples.valueVector());
}

void TestSignalPipeline::cancelRestoresEverythingExactly()
{
    // The filter and the drag make two steps, and one undo leaves the filter to undo and the drag
    // to redo, so a cancel that lost either side would be noticed.
    pipeline->setOriginal(spacedSignal(eightValues, 0.5));
    FilterParameters lowPass;
    lowPass.cutOff = 2;
    pipeline->applyFilter(FilterKind::IdealLowPass, lowPass);
    pipeline->recordCurrentState();
    setMirrored(*pipeline->magnitudeForView(), 1, 0.3, false);
    pipeline->spectrumEdited();
    pipeline->undo(); // one step on each side
    const Snapshot before(*pipeline);
    QVERIFY(before.canUndo && before.canRedo);

    pipeline->startEditMode(pipeline->original());
    pipeline->recordEditModeState();
    // The point goes in directly, without the zero at 4.0 that drawPoint() would put after the
    // last x of 3.5. The two filters that follow change the spectrum as well, so cancel has more
    // than a drawing to take back.
    pipeline->editSignalForView()->samples.insert(4.5, 2.0);
    pipeline->editSignalDrawn();
    pipeline->applyFilter(FilterKind::GaussianHighPass, lowPass);
    pipeline->applyFilter(FilterKind::IdealHighPass, lowPass);
    pipeline->cancelEditMode();

    const Snapshot after(*pipeline);
    QCOMPARE(after.mode, Mode::SignalLoaded);
    QCOMPARE(after.original.samples, before.original.samples);
    QCOMPARE(after.magnitude.samples, before.magnitude.samples);
    QCOMPARE(after.phase.samples, before.phase.samples);
    QCOMPARE(after.filtered.samples, before.filtered.samples);
    QCOMPARE(after.canUndo, true);
    QCOMPARE(after.canRedo, true);

    // The restored history still leads to the states it led to.
    pipeline->redo();
    // Redo leads to the drag, the first undo back to the filtered state, the second to the plain
    // analysis, where nothing is left to undo.
    QCOMPARE(pipeline->magnitude().samples.value(1), 0.3);
    pipeline->undo();
    pipeline->undo();
    QCOMPARE(valuesOf(pipeline->magnitude()), freshAnalysis(spacedSignal(eightValues, 0.5)).magnitude);
    QVERIFY(!pipeline->canUndo());
}

void TestSignalPipeline::loadingAFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString good = folder.filePath("good.txt");
    const QString bad = folder.filePath("bad.txt");
    // The good file has a comment line and two samples; in the bad one the second line has no
    // number for y. Each QFile closes at the end of its pass, so the texts are written out before
    // loading.
    for (const auto &[path, text] : {std::pair{good, QByteArray("# two\n0 1\n1 -1\n")},
                                     std::pair{bad, QByteArray("0 1\n1 oops\n")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    int announcements = 0;
    connect(pipeline.get(), &SignalPipeline::changed, this, [&announcements] { ++announcements; });

    QVERIFY(pipeline->load(good.toUtf8()));
    // Loading changes the mode and all signals but must tell the views once, with everything in a
    // single announcement.
    QCOMPARE(announcements, 1);
    QCOMPARE(valuesOf(pipeline->original()), QVector<double>({1, -1}));
    QCOMPARE(valuesOf(pipeline->filtered()), QVector<double>({1, -1}));
    QCOMPARE(pipeline->mode(), Mode::SignalLoaded);

    // The three failures have distinct causes: a line that cannot be read, counted from 1, a path
    // that does not exist, and a folder in place of a file. None may announce anything or touch
    // the signal loaded before, hence the unchanged count at the end.
    SignalFileStatus status;
    QVERIFY(!pipeline->load(bad.toUtf8(), &status));
    QCOMPARE(status.error, SignalFileError::BadLine);
    QCOMPARE(status.line, 2);
    QVERIFY(!pipeline->load(folder.filePath("missing.txt").toUtf8(), &status));
    QCOMPARE(status.error, SignalFileError::CannotOpen);
    QVERIFY(!pipeline->load(folder.path().toUtf8(), &status));
    QCOMPARE(status.error, SignalFileError::Folder);
    QCOMPARE(announcements, 1);
    QCOMPARE(valuesOf(pipeline->original()), QVector<double>({1, -1}));
}

// A file of values that no synthesis gives back exactly, then operations
// that bring the spectrum back to its analysis (operations as in
// operationSequences): the filtered signal is the file's signal to the last
// bit, and saving it writes the numbers the file held.
void TestSignalPipeline::untouchedSpectrumGivesBackTheFile_data()
{
    QTest::addColumn<QStringList>("operations");

    QTest::newRow("nothing done") << QStringList{};
    // The undo analyses the drawing again, so the spectrum equals the file's analysis although
    // edit mode has been entered and finished.
    QTest::newRow("a click in edit mode, undone, finished")
        << QStringList{"edit original", "draw 1 0.5", "undo", "finish"};
    QTest::newRow("two clicks undone, redone, undone, finished")
        << QStringList{"edit original", "draw 1 0.5", "draw 3 2", "undo", "undo", "redo", "undo",
                       "finish"};
    QTest::newRow("edit mode left without a click")
        << QStringList{"edit original", "finish"};
    QTest::newRow("a click, then cancel") << QStringList{"edit original", "draw 0 -1", "cancel"};
    QTest::newRow("a drag, undone") << QStringList{"drag magnitude 1 0.2 0.35 0.5", "undo"};
    QTest::newRow("a phase drag, undone") << QStringList{"drag phase 1 1.5", "undo"};
    QTest::newRow("a filter, undone") << QStringList{"filter 2 1", "undo"};
    QTest::newRow("a filter and a drag, undone, redone, undone again")
        << QStringList{"filter 4 1 2", "drag magnitude 0 0.4", "undo", "undo", "redo", "redo",
                       "undo", "undo"};
    // Nothing is undone here: with gains of 1 throughout, the spectrum stays equal to its
    // analysis, so the filtered signal must still be the file's own samples.
    QTest::newRow("a filter that keeps every coefficient") << QStringList{"filter 3 0"};
    QTest::newRow("drags and a filter, then revert")
        << QStringList{"drag magnitude 1 0.2", "filter 0 0", "revert"};
    // The filter leaves no step in edit mode; the undo of the drawn point has to remove its effect
    // as well.
    QTest::newRow("a drawing step undone after a filter in edit mode")
        << QStringList{"edit original", "draw 1 0.5", "filter 1 1", "undo", "finish"};
}

void TestSignalPipeline::untouchedSpectrumGivesBackTheFile()
{
    QFETCH(QStringList, operations);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray opened = folder.filePath("opened.txt").toUtf8();
    QFile file(QString::fromUtf8(opened));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The 17 digits read back as the same double as 1.0 / 3.0, which the bit comparison below
    // depends on.
    file.write("0 0.1\n1 0.33333333333333331\n2 0.001\n");
    // Closing writes out the buffered text; load() opens the file by its path while this object
    // still exists.
    file.close();
    const QVector<double> values{0.1, 1.0 / 3.0, 0.001};

    QVERIFY(pipeline->load(opened));
    QVERIFY(sameBits(valuesOf(pipeline->original()), values));
    for (const QString &operation : operations) {
        // The commands go to the pipeline alone, because the model knows nothing of the loaded
        // file and nothing is compared with it here.
        runOnPipeline(operation.split(QLatin1Char(' ')));
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(pipeline->mode(), Mode::SignalLoaded);
    QVERIFY(sameBits(valuesOf(pipeline->original()), values));
    QCOMPARE(keysOf(pipeline->filtered()), QVector<double>({0, 1, 2}));
    QVERIFY2(sameBits(valuesOf(pipeline->filtered()), values),
             "filtered " + describe(valuesOf(pipeline->filtered())));
    // The cached values are checked besides the samples, as both have to hold the file's numbers.
    QVERIFY(sameBits(pipeline->filtered().values, values));

    const QByteArray saved = folder.filePath("saved.txt").toUtf8();
    QVERIFY(pipeline->filtered().save(saved));
    // 1/3 comes out with 16 digits, which is enough to read back the same double, so the 17-digit
    // text of the opened file is not repeated literally.
    QCOMPARE(LoreTest::signalFileDataLines(QString::fromUtf8(saved)),
             QByteArrayList({"0 0.1", "1 0.3333333333333333", "2 0.001"}));
}

void TestSignalPipeline::operationsOutsideTheirModeChangeNothing_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("operation");

    // Undo and redo belong here because a freshly loaded signal has no steps; the other three need
    // edit mode.
    for (const char *operation : {"finish", "cancel", "drawn", "undo", "redo"})
        QTest::addRow("%s with a signal", operation) << false << operation;
    // The range 0 to 0.5 would be a real cut in SignalLoaded mode, leaving one sample, so its
    // refusal comes from the mode and not from the range.
    for (const char *operation : {"load", "edit", "revert", "undo", "redo", "keep 0 0.5"})
        QTest::addRow("%s while drawing", operation) << true << operation;
    QTest::newRow("keep of every sample") << false << "keep -0.5 7.5";
    QTest::newRow("keep of none") << false << "keep 7.5 9";
}

void TestSignalPipeline::operationsOutsideTheirModeChangeNothing()
{
    QFETCH(bool, editing);
    QFETCH(QString, operation);

    // Setup comes before the snapshot and the connection; otherwise its own announcements would be
    // counted.
    pipeline->setOriginal(spacedSignal(eightValues, 1.0));
    if (editing)
        pipeline->startEditMode(Signal({0, 1}, {3, 4}));
    const Snapshot before(*pipeline);
    int announcements = 0;
    connect(pipeline.get(), &SignalPipeline::changed, this, [&announcements] { ++announcements; });

    if (operation == "finish")
        pipeline->finishEditMode();
    else if (operation == "cancel")
        pipeline->cancelEditMode();
    else if (operation == "drawn")
        pipeline->editSignalDrawn();
    else if (operation == "undo")
        pipeline->undo();
    else if (operation == "redo")
        pipeline->redo();
    else if (operation == "load")
        pipeline->setOriginal(spacedSignal(threeValues, 1.0));
    else if (operation == "edit")
        pipeline->startEditMode(Signal());
    else if (operation == "revert")
        pipeline->revertToOriginal();
    else if (operation.startsWith("keep"))
        QVERIFY(!pipeline->keepSamplesWithin(operation.section(' ', 1, 1).toDouble(),
                                             operation.section(' ', 2, 2).toDouble()));

    // Silence is not enough on its own: an operation could change something without telling, so
    // the state is compared as well.
    QCOMPARE(announcements, 0);
    const Snapshot after(*pipeline);
    QCOMPARE(after.mode, before.mode);
    QCOMPARE(after.original.samples, before.original.samples);
    QCOMPARE(after.magnitude.samples, before.magnitude.samples);
    QCOMPARE(after.edit.samples, before.edit.samples);
}

// A recording's rate stays through what keeps its samples in time (filters,
// undo, drawing over it, a cancelled new drawing) and goes with a new signal.
void TestSignalPipeline::sampleRateFollowsTheOriginal()
{
    // The rate is handed over separately from the x values; a spacing of 1/8000 without it would
    // leave the rate at 0, as the last load in this test shows for a spacing of 0.5.
    pipeline->setOriginal(spacedSignal(eightValues, 1.0 / 8000), 8000);
    QCOMPARE(pipeline->sampleRate(), 8000.0);
    FilterParameters lowPass;
    lowPass.cutOff = 2;
    pipeline->applyFilter(FilterKind::IdealLowPass, lowPass);
    pipeline->undo();
    QCOMPARE(pipeline->sampleRate(), 8000.0);
    // A cut keeps the rate and the step between samples.
    QVERIFY(pipeline->keepSamplesWithin(2.0 / 8000, 5.0 / 8000));
    QCOMPARE(pipeline->sampleRate(), 8000.0);
    // A cut must not work out the spacing anew with a rounding difference, so this comparison is
    // for the step the signal came with.
    QCOMPARE(pipeline->original().spacing, 1.0 / 8000);
    pipeline->undo();
    QCOMPARE(pipeline->sampleRate(), 8000.0);

    // Finishing without a click keeps the same samples in time, and so the rate.
    pipeline->startEditMode(pipeline->original());
    pipeline->finishEditMode();
    QCOMPARE(pipeline->sampleRate(), 8000.0);

    // A new signal has no rate, shown as 0, from the moment drawing starts. Cancel brings back
    // 8000, while finishing the second new signal below makes the 0 permanent.
    pipeline->startEditMode(Signal(), SignalPipeline::EditStart::NewSignal);
    QCOMPARE(pipeline->sampleRate(), 0.0);
    pipeline->cancelEditMode();
    QCOMPARE(pipeline->sampleRate(), 8000.0);

    pipeline->startEditMode(Signal(), SignalPipeline::EditStart::NewSignal);
    pipeline->finishEditMode();
    QCOMPARE(pipeline->sampleRate(), 0.0);

    // The second load gives no rate, and the 44100 of the signal before it must not linger.
    pipeline->setOriginal(spacedSignal(eightValues, 1.0 / 44100), 44100);
    pipeline->setOriginal(spacedSignal(eightValues, 0.5));
    QCOMPARE(pipeline->sampleRate(), 0.0);
}

// Creates a main() with a QCoreApplication, so the tests run without a display. The moc file has
// to be included after the class because its Q_OBJECT stands in a source file rather than a
// header.
QTEST_GUILESS_MAIN(TestSignalPipeline)
#include "tst_signalpipeline.moc"
