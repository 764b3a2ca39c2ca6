// Reading signal text files: parsing a text already in memory, and loading a
// file from disk (read, parse, build the signal), at 1,048,576 samples.
// Run it from a Release build:
//   build/bin/wavelore_signalfile_bench
// and compare the CPU column.

#include "sampledsignal.h"
#include "signalfile.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

constexpr int sampleCount = 1 << 20;

// The text Signal::save writes for a sine with round-trip digits.
QByteArray signalText(int count)
{
    QVector<double> xs(count);
    QVector<double> ys(count);
    for (int i = 0; i < count; ++i) {
        xs[i] = i * 0.001;
        ys[i] = std::sin(i * 0.01) / 3.0;
    }
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("signal.txt")).toUtf8();
    if (!Lore::Signal(xs, ys).save(path))
        return {};
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray &sharedText()
{
    static const QByteArray text = signalText(sampleCount);
    return text;
}

void parseText(benchmark::State &state)
{
    const QByteArray &text = sharedText();
    for (auto _ : state) {
        Lore::SignalText parsed;
        const Lore::SignalFileStatus status =
            Lore::parseSignalText(text.constData(), text.constData() + text.size(), parsed);
        if (!status.ok() || parsed.samples.size() != sampleCount)
            state.SkipWithError("the text did not parse");
        benchmark::DoNotOptimize(parsed.samples);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["bytes"] = text.size();
}
BENCHMARK(parseText)->Unit(benchmark::kMillisecond);

void loadFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("signal.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sharedText()) != sharedText().size()) {
        state.SkipWithError("could not write the file");
        return;
    }
    file.close();
    for (auto _ : state) {
        Lore::Signal signal;
        if (!signal.load(path.toUtf8()) || signal.samples.size() != sampleCount)
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(signal.keys);
    }
}
BENCHMARK(loadFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
