// A long editing session on the signal pipeline: many thousand spectrum drags
// walked back and forth with Undo and Redo, the state checked at intervals
// against a fresh analysis and synthesis, and the memory the history held
// given back once the history is cleared.

#include "sampledsignal.h"
#include "signalpipeline.h"
#include "spectrum.h"
#include "spectrumdrag.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LORE_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LORE_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef LORE_HEAP_FROM_SANITIZER
// From the sanitizer runtime (GCC and Clang alike); GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace Lore;
using LoreTest::setMirrored;
using LoreTest::valuesOf;

namespace {

// Bytes the program holds on the heap right now.
std::size_t heapInUse()
{
#ifdef LORE_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

QByteArray mebibytes(double bytes)
{
    return QByteArray::number(bytes / (1024.0 * 1024.0), 'f', 2) + " MiB";
}

// The spectrum as the session expects it, kept apart from the pipeline: the
// two value vectors and each drag as the values it replaced and put in.
class SpectrumModel
{
public:
    explicit SpectrumModel(const Signal &original)
    {
        Signal magnitude, phase;
        analyse(original, magnitude, phase);
        values[0] = valuesOf(magnitude);
        values[1] = valuesOf(phase);
    }

    const QVector<double> &magnitude() const { return values[0]; }
    const QVector<double> &phase() const { return values[1]; }
    int undoDepth() const { return static_cast<int>(undoSide.size()); }
    int redoDepth() const { return static_cast<int>(redoSide.size()); }

    // A finished drag of point `index` that ended at `value`.
    void drag(bool onPhase, int index, double value)
    {
        QVector<double> &target = values[onPhase ? 1 : 0];
        // Only the point and its mirror change (the same point for 0 and N/2).
        const int mirror = index == 0 ? 0 : target.size() - index;
        Change change{onPhase, index, mirror, {target[index], target[mirror]}, {}};
        setMirrored(target, index, value, onPhase);
        change.after = {target[index], target[mirror]};
        undoSide.push_back(change);
        redoSide.clear();
    }

    bool undo() { return step(undoSide, redoSide, false); }
    bool redo() { return step(redoSide, undoSide, true); }

private:
    struct Change
    {
        bool onPhase;
        int index;
        int mirror;
        std::array<double, 2> before; // at index and at mirror
        std::array<double, 2> after;
    };

    bool step(std::vector<Change> &from, std::vector<Change> &to, bool forward)
    {
        if (from.empty())
            return false;
        const Change change = from.back();
        from.pop_back();
        QVector<double> &target = values[change.onPhase ? 1 : 0];
        const std::array<double, 2> &put = forward ? change.after : change.before;
        // The mirror first: for a point that is its own mirror, the point wins.
        target[change.mirror] = put[1];
        target[change.index] = put[0];
        to.push_back(change);
        return true;
    }

    QVector<double> values[2];
    std::vector<Change> undoSide;
    std::vector<Change> redoSide;
};

// N samples spaced 0.25 apart from x = -2, values drawn from `random`.
Signal randomSignal(int count, std::mt19937 &random)
{
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    QVector<double> xs, ys;
    for (int i = 0; i < count; ++i) {
        xs.append(-2.0 + 0.25 * i);
        ys.append(value(random));
    }
    return Signal(xs, ys);
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The first value whose bits differ, or "none".
QByteArray firstDifference(const QVector<double> &actual, const QVector<double> &expected)
{
    if (actual.size() != expected.size())
        return "size " + QByteArray::number(actual.size()) + " expected "
            + QByteArray::number(expected.size());
    for (int i = 0; i < actual.size(); ++i)
        if (!sameBits(actual[i], expected[i]))
            return "at " + QByteArray::number(i) + ": " + QByteArray::number(actual[i], 'g', 17)
                + " expected " + QByteArray::number(expected[i], 'g', 17);
    return "none";
}

} // namespace

class TestPipelineSession : public QObject
{
    Q_OBJECT

private slots:
    void longSession_data();
    void longSession();

private:
    void runSession(SignalPipeline &pipeline, int steps, int checkEvery, std::mt19937 &random);
    void expectState(const SignalPipeline &pipeline, const SpectrumModel &model,
                     const QByteArray &where);
    void expectFiltered(const SignalPipeline &pipeline, const SpectrumModel &model,
                        const QByteArray &where);
};

void TestPipelineSession::longSession_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("checkEvery");

    // The sanitizer build runs every step several times slower; it walks
    // fewer steps of the same session.
#ifdef LORE_HEAP_FROM_SANITIZER
    const int scale = 10;
#else
    const int scale = 1;
#endif
    QTest::addRow("N=32") << 32 << 100000 / scale << 1000 / scale;
    QTest::addRow("N=4096") << 4096 << 1000 / scale << 50 / scale;
}

// Drags, undos and redos in a seeded random order (more drags than undos, so
// the history keeps growing), then every step undone, then the history
// cleared: the state is exact throughout and the heap returns to where it
// started.
void TestPipelineSession::longSession()
{
    QFETCH(int, count);
    QFETCH(int, steps);
    QFETCH(int, checkEvery);

    std::mt19937 random(20261215u + static_cast<unsigned>(count));
    SignalPipeline pipeline;
    const Signal original = randomSignal(count, random);
    pipeline.setOriginal(original);
    // One drag and a revert first, so that the transform's plans and
    // scratch space are in place before the heap is measured.
    pipeline.recordCurrentState();
    setMirrored(*pipeline.magnitudeForView(), 1, 0.5, false);
    pipeline.spectrumEdited();
    pipeline.revertToOriginal();
    const std::size_t start = heapInUse();

    runSession(pipeline, steps, checkEvery, random);
    if (QTest::currentTestFailed())
        return;

    const std::size_t held = heapInUse();
    pipeline.revertToOriginal();
    QVERIFY(!pipeline.canUndo() && !pipeline.canRedo());
    // As after a load: the spectrum analysed afresh, the original itself as
    // the filtered signal.
    expectState(pipeline, SpectrumModel(original), "after the history was cleared");
    QVERIFY(pipeline.filtered().samples == original.samples);
    const std::size_t end = heapInUse();

    qInfo().noquote() << QString("N=%1, %2 steps: heap %3 at the start, %4 with the history, %5 "
                                 "after it was cleared")
                             .arg(count)
                             .arg(steps)
                             .arg(QString::fromLatin1(mebibytes(start)))
                             .arg(QString::fromLatin1(mebibytes(held)))
                             .arg(QString::fromLatin1(mebibytes(end)));
    // Every step the history holds keeps at least its own copy of N values;
    // a measurement that missed them would prove nothing below.
    QVERIFY2(held > start + std::size_t(count) * sizeof(double) * std::size_t(steps / 10),
             "the history does not show in the heap: " + mebibytes(held - start));
    // Back to the starting level, give or take allocator bookkeeping.
    const std::size_t slack = 64 * 1024;
    QVERIFY2(end <= start + slack, "the heap kept " + mebibytes(double(end) - double(start)));
}

void TestPipelineSession::runSession(SignalPipeline &pipeline, int steps, int checkEvery,
                                     std::mt19937 &random)
{
    const int count = pipeline.original().samples.size();
    SpectrumModel model(pipeline.original());
    std::uniform_int_distribution<int> action(0, 99);
    std::uniform_int_distribution<int> point(0, count - 1);
    std::uniform_int_distribution<int> moves(1, 3);
    std::uniform_real_distribution<double> magnitude(0.0, 2.0);
    std::uniform_real_distribution<double> phase(-M_PI, M_PI);

    int drags = 0, undos = 0, redos = 0, presses = 0;
    for (int stepNumber = 1; stepNumber <= steps; ++stepNumber) {
        const int roll = action(random);
        if (roll < 50) {
            // A drag as the graph makes it: announced, moved in a few steps
            // (each reported), one undo step in the end.
            const bool onPhase = roll < 15;
            const int index = point(random);
            pipeline.recordCurrentState();
            double value = 0.0;
            for (int move = moves(random); move > 0; --move) {
                value = onPhase ? phase(random) : magnitude(random);
                Signal *shown = onPhase ? pipeline.phaseForView() : pipeline.magnitudeForView();
                setMirrored(*shown, index, value, onPhase);
                pipeline.spectrumEdited();
            }
            model.drag(onPhase, index, value);
            ++drags;
        } else if (roll < 52) {
            // A point pressed and let go where it was: no step.
            pipeline.recordCurrentState();
            ++presses;
        } else if (roll < 85) {
            pipeline.undo();
            undos += model.undo();
        } else {
            pipeline.redo();
            redos += model.redo();
        }

        if (stepNumber % checkEvery == 0 || stepNumber == steps) {
            const QByteArray where = "step " + QByteArray::number(stepNumber);
            expectState(pipeline, model, where);
            expectFiltered(pipeline, model, where);
            if (QTest::currentTestFailed())
                return;
        }
    }
    qInfo().noquote() << QString("N=%1: %2 drags, %3 undos, %4 redos, %5 presses; %6 steps to undo, "
                                 "%7 to redo")
                             .arg(count)
                             .arg(drags)
                             .arg(undos)
                             .arg(redos)
                             .arg(presses)
                             .arg(model.undoDepth())
                             .arg(model.redoDepth());
    QVERIFY2(model.undoDepth() > steps / 20, "the session left too short a history to test");

    // Every step back to the analysis of the original, exactly.
    while (model.undo())
        pipeline.undo();
    expectState(pipeline, model, "after every step was undone");
    expectFiltered(pipeline, model, "after every step was undone");
    QVERIFY(!pipeline.canUndo());
    const SpectrumModel fresh(pipeline.original());
    QVERIFY2(model.magnitude() == fresh.magnitude() && model.phase() == fresh.phase(),
             "undoing every step does not lead back to the analysis of the original");
}

// The spectrum is exactly the model's, its plot vectors match its samples,
// and Undo and Redo are offered exactly when the model has a step.
void TestPipelineSession::expectState(const SignalPipeline &pipeline, const SpectrumModel &model,
                                      const QByteArray &where)
{
    const QVector<double> magnitude = valuesOf(pipeline.magnitude());
    const QVector<double> phase = valuesOf(pipeline.phase());
    QVERIFY2(magnitude == model.magnitude(),
             where + ": magnitude differs " + firstDifference(magnitude, model.magnitude()));
    QVERIFY2(phase == model.phase(), where + ": phase differs " + firstDifference(phase, model.phase()));
    QVERIFY2(pipeline.magnitude().values == magnitude, where + ": magnitude plot vector");
    QVERIFY2(pipeline.phase().values == phase, where + ": phase plot vector");

    QVERIFY2(pipeline.canUndo() == (model.undoDepth() > 0), where + ": can undo");
    QVERIFY2(pipeline.canRedo() == (model.redoDepth() > 0), where + ": can redo");
}

// The filtered signal, its plot vector included, bit for bit: the original
// itself while the model's spectrum is exactly the analysis of the original,
// otherwise a fresh synthesis of the model's spectrum at the original's x
// values.
void TestPipelineSession::expectFiltered(const SignalPipeline &pipeline, const SpectrumModel &model,
                                         const QByteArray &where)
{
    const QList<double> keys = pipeline.original().samples.keys();
    const SpectrumModel analysed(pipeline.original());
    QVector<double> expected;
    if (model.magnitude() == analysed.magnitude() && model.phase() == analysed.phase()) {
        expected = valuesOf(pipeline.original());
    } else {
        QVector<double> indices;
        for (int k = 0; k < model.magnitude().size(); ++k)
            indices.append(k);
        Signal synthesised;
        synthesise(Signal(indices, model.magnitude()), Signal(indices, model.phase()), synthesised,
                   QVector<double>(keys.cbegin(), keys.cend()));
        expected = valuesOf(synthesised);
    }
    QVERIFY2(pipeline.filtered().samples.keys() == keys, where + ": filtered keys");
    const QByteArray difference = firstDifference(valuesOf(pipeline.filtered()), expected);
    QVERIFY2(difference == "none", where + ": filtered differs " + difference);
    QVERIFY2(firstDifference(pipeline.filtered().values, expected) == "none",
             where + ": filtered plot vector");
}

QTEST_GUILESS_MAIN(TestPipelineSession)
#include "tst_pipelinesession.moc"
