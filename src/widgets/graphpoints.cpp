/*
 * Reads and writes graph points in two storage forms: a plain QCPGraph holds them in its own
 * container, while a bound EnvelopeGraph reads key and value vectors in place. The readers that
 * serve both forms ask boundGraph first and turn to the container only when it returns null. For a
 * plain graph, plotsVectorsOf decides whether the signal's cached vectors can stand in for the
 * container, which spares copying the points out.
 */
#include "graphpoints.h"

#include "envelopegraph.h"
#include "hugepagehint.h"
#include "sampledsignal.h"

#include <algorithm>

namespace Lore {

namespace {

// Equal neighbouring keys still count as ascending.
bool isAscending(const QVector<double> &keys)
{
    return std::is_sorted(keys.cbegin(), keys.cend());
}

// The keys or the values of the graph's points, in their order.
QVector<double> graphColumn(const QCPGraph *graph, double QCPGraphData::*column)
{
    QVector<double> entries;
    entries.reserve(graph->data()->size());
    for (auto point = graph->data()->constBegin(); point != graph->data()->constEnd(); ++point)
        entries.append((*point).*column);
    return entries;
}

// The graph when it plots vectors it reads in place.
EnvelopeGraph *boundGraph(QCPGraph *graph)
{
    // The cast gives null for a plain QCPGraph, and an EnvelopeGraph that currently plots no
    // vectors is treated like one.
    auto *envelope = qobject_cast<EnvelopeGraph *>(graph);
    return envelope && envelope->plotsVectors() ? envelope : nullptr;
}

const EnvelopeGraph *boundGraph(const QCPGraph *graph)
{
    // The const is cast away only to reuse the lookup above, and the result is const again.
    return boundGraph(const_cast<QCPGraph *>(graph));
}

} // namespace

void fillGraphPoints(QCPGraphDataContainer &data, const QVector<double> &keys,
                     const QVector<double> &values)
{
    const int count = std::min(keys.size(), values.size());
    QVector<QCPGraphData> points;
    // Reserve, hint, then fill: the hint covers the reserved capacity and has to come before the
    // first write, and the appends below stay within that capacity.
    points.reserve(count);
    preferHugePages(points);
    QCPGraphData point;
    for (int i = 0; i < count; ++i) {
        point.key = keys[i];
        point.value = values[i];
        points.append(point);
    }
    // The container finds points by binary search, so it may skip sorting only when the keys
    // really ascend. Keys beyond the shorter vector are tested too; at worst that costs a needless
    // sort.
    data.set(points, isAscending(keys));
}

void setGraphPoints(QCPGraph *graph, const QVector<double> &keys, const QVector<double> &values)
{
    fillGraphPoints(*graph->data(), keys, values);
}

void rewriteGraphPoints(QCPGraph *graph, const QVector<double> &keys,
                        const QVector<double> &values)
{
    QCPGraphDataContainer &data = *graph->data();
    // Writing through iterators doesn't sort the container again, so only ascending keys may be
    // written in place, and the counts have to agree for one walk to cover both vectors and all
    // points.
    if (data.size() != keys.size() || keys.size() != values.size() || !isAscending(keys)) {
        setGraphPoints(graph, keys, values);
        return;
    }
    auto point = data.begin();
    for (int i = 0; i < keys.size(); ++i, ++point) {
        point->key = keys[i];
        point->value = values[i];
    }
}

QVector<double> graphKeys(const QCPGraph *graph)
{
    return graphColumn(graph, &QCPGraphData::key);
}

QVector<double> graphValues(const QCPGraph *graph)
{
    return graphColumn(graph, &QCPGraphData::value);
}

bool plotsVectorsOf(const QCPGraph *graph, const Signal &signal)
{
    // Addresses are compared, not contents: a copy of the signal with equal numbers doesn't match.
    if (const EnvelopeGraph *bound = boundGraph(graph))
        return bound->boundKeys() == &signal.keys && bound->boundValues() == &signal.values;
    const QCPGraphDataContainer &data = *graph->data();
    const QVector<double> &keys = signal.keys;
    // Looks only at the counts and the two end keys, so the cost doesn't grow with the signal. The
    // empty test keeps first(), last() and the iterators from being read without points.
    return keys.size() == data.size() && signal.values.size() == data.size()
           && (keys.isEmpty()
               || (data.constBegin()->key == keys.first()
                   && (data.constEnd() - 1)->key == keys.last()));
}

QVector<double> plottedKeys(const QCPGraph *graph, const Signal &signal)
{
    if (const EnvelopeGraph *bound = boundGraph(graph))
        return *bound->boundKeys();
    // Returning the signal's vector only shares its storage, whereas graphKeys builds a new one.
    return plotsVectorsOf(graph, signal) ? signal.keys : graphKeys(graph);
}

QVector<double> plottedValues(const QCPGraph *graph, const Signal &signal)
{
    if (const EnvelopeGraph *bound = boundGraph(graph))
        return *bound->boundValues();
    return plotsVectorsOf(graph, signal) ? signal.values : graphValues(graph);
}

double plottedValueAt(const QCPGraph *graph, int position)
{
    // The position isn't checked here, so it has to be that of an existing point.
    if (const EnvelopeGraph *bound = boundGraph(graph))
        return (*bound->boundValues())[position];
    return (graph->data()->constBegin() + position)->value;
}

void refreshPlottedValues(QCPGraph *graph, const Signal &signal,
                          const QVector<QPair<int, double>> &samples)
{
    EnvelopeGraph *bound = boundGraph(graph);
    // The graph reads these very vectors, so the new values are already in place and it only needs
    // to be told.
    if (bound && plotsVectorsOf(graph, signal)) {
        bound->valuesChanged();
        return;
    }
    if (!plotsVectorsOf(graph, signal)) {
        setGraphPoints(graph, signal.keys, signal.values);
        return;
    }
    // The samples of one period, and so the distance between copies of a sample: with 4 samples in
    // 3 blocks, sample 1 is rewritten at 1, 5 and 9. The values come from the cached vector, not
    // from the list, so the cache must be updated before this call.
    const int count = signal.samples.size();
    const QVector<double> &values = signal.values;
    const auto begin = graph->data()->begin();
    for (const auto &sample : samples) {
        for (int position = sample.first; position < values.size(); position += count)
            (begin + position)->value = values[position];
    }
}

} // namespace Lore
