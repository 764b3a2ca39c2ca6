// Fuzzes the signal file reader (signal text, or CSV when the text is none)
// through loadSignalFile, the way the window opens a file: every input is
// written to a real file and loaded over a signal that already holds
// something.
//
// A rejected file must leave that signal exactly as it was and name a line
// the file has, one that is not empty and, in a signal text, no comment. An accepted signal
// must be finite and ascending, with plot vectors that match its samples,
// extremes around every sample, the spacing of its two smallest x values,
// a finite period, value range and spectrum; and it must save and load back
// bit for bit.

#include "fuzzinput.h"
#include "sampledsignal.h"
#include "signalfile.h"
#include "spectrum.h"

#include <cmath>
#include <cstring>
#include <iterator>

using Lore::Signal;
using LoreFuzz::require;

namespace {

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameBits(const QVector<double> &a, const QVector<double> &b)
{
    return a.size() == b.size()
        && (a.isEmpty() || std::memcmp(a.constData(), b.constData(), sizeof(double) * a.size()) == 0);
}

bool sameSamples(const Signal &a, const Signal &b)
{
    if (a.samples.size() != b.samples.size())
        return false;
    for (auto i = a.samples.cbegin(), j = b.samples.cbegin(); i != a.samples.cend(); ++i, ++j)
        if (!sameBits(i.key(), j.key()) || !sameBits(i.value(), j.value()))
            return false;
    return true;
}

bool identical(const Signal &a, const Signal &b)
{
    return sameSamples(a, b) && sameBits(a.keys, b.keys) && sameBits(a.values, b.values)
        && sameBits(a.minValue, b.minValue) && sameBits(a.maxValue, b.maxValue)
        && a.leftPeriods == b.leftPeriods && a.rightPeriods == b.rightPeriods
        && sameBits(a.spacing, b.spacing);
}

// What a signal holds before a file is loaded over it: periodic copies on
// both sides and extremes that no file would give.
Signal earlierSignal()
{
    Signal signal({0.5, 1.5, 2.5}, {3.0, -2.0, 7.0});
    signal.extendRight();
    signal.extendLeft();
    signal.minValue = -100.0;
    signal.maxValue = 100.0;
    return signal;
}

// The file's lines as the reader counts them: split at line feeds, one
// carriage return before the feed not part of the line.
QList<QByteArray> linesOf(const QByteArray &content)
{
    QList<QByteArray> lines = content.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

void checkRejected(const Signal &signal, const QByteArray &content, int failedLine, bool csv)
{
    require(identical(signal, earlierSignal()), "a rejected file leaves the signal as it was");
    const QList<QByteArray> lines = linesOf(content);
    require(failedLine >= 1 && failedLine <= lines.size(), "a rejected file names a line it has");
    const QByteArray &line = lines.at(failedLine - 1);
    require(!line.isEmpty() && (csv || !line.startsWith('#')), "the line named is a data line");
}

void checkShape(const Signal &signal)
{
    require(signal.leftPeriods == 0 && signal.rightPeriods == 0, "no periodic copies after a load");
    require(signal.keys.size() == signal.samples.size() && signal.values.size() == signal.samples.size(),
            "plot vectors as long as the samples");
    int i = 0;
    double previous = -INFINITY;
    for (auto sample = signal.samples.cbegin(); sample != signal.samples.cend(); ++sample, ++i) {
        require(std::isfinite(sample.key()) && std::isfinite(sample.value()), "finite samples");
        require(sample.key() > previous, "ascending x");
        previous = sample.key();
        require(sameBits(signal.keys[i], sample.key()) && sameBits(signal.values[i], sample.value()),
                "plot vectors hold the samples");
        require(signal.minValue <= sample.value() && sample.value() <= signal.maxValue,
                "extremes around every sample");
    }

    if (signal.samples.isEmpty()) {
        require(signal.minValue == -1.0 && signal.maxValue == 1.0 && signal.spacing == 1.0,
                "an empty signal has extremes -1 and 1 and spacing 1");
        return;
    }
    if (signal.samples.size() == 1) {
        require(signal.spacing == 1.0, "a single sample has spacing 1");
    } else {
        const double step = std::next(signal.samples.cbegin()).key() - signal.samples.firstKey();
        require(sameBits(signal.spacing, step), "spacing of the two smallest x values");
    }
    require(std::isfinite(signal.spacing) && signal.spacing > 0.0, "a finite, positive spacing");
    require(std::isfinite(signal.samples.lastKey() - signal.samples.firstKey() + signal.spacing),
            "a finite period");
    require(std::isfinite(signal.maxValue - signal.minValue), "a finite value range");

    Signal magnitude, phase;
    Lore::analyse(signal, magnitude, phase);
    for (double m : magnitude.samples)
        require(std::isfinite(m), "a finite spectrum magnitude");
    for (double p : phase.samples)
        require(std::isfinite(p), "a finite phase");
}

// Saves the signal and loads the file back: the same samples, bit for bit.
// The reloaded file has no repeated x, so its extremes are exact.
void checkRoundTrip(const Signal &signal)
{
    static const QByteArray savedPath = LoreFuzz::scratchPath("saved.txt").toUtf8();
    require(signal.save(savedPath), "an accepted signal saves");
    Signal reloaded;
    int failedLine = -1;
    require(reloaded.load(savedPath, &failedLine), "a saved signal loads");
    require(sameSamples(reloaded, signal) && sameBits(reloaded.spacing, signal.spacing),
            "a saved signal loads back bit for bit");
    if (!reloaded.samples.isEmpty()) {
        double lowest = INFINITY, highest = -INFINITY;
        for (double y : reloaded.samples) {
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        require(sameBits(reloaded.minValue, lowest) && sameBits(reloaded.maxValue, highest),
                "exact extremes without repeated x");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString inputPath = LoreFuzz::scratchPath("input.txt");
    LoreFuzz::writeInput(inputPath, data, size);
    const QByteArray content(reinterpret_cast<const char *>(data), int(size));

    Signal signal = earlierSignal();
    const Lore::SignalFileStatus status = Lore::loadSignalFile(inputPath.toUtf8(), signal);
    if (!status.ok()) {
        checkRejected(signal, content, status.line, status.csv.has_value());
        return 0;
    }
    checkShape(signal);
    checkRoundTrip(signal);
    return 0;
}
