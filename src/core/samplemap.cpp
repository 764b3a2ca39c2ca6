/*
 * Keeps samples sorted by key in two parallel vectors, where equal positions form a pair. Lookups
 * go through a binary search over the keys, and a missing key is reported as the index size().
 * Single edits change both vectors at the same index, while bulk assignment takes over whole
 * vectors once the keys are known to be strictly ascending. That strict order must survive each
 * change, because the searches depend on it.
 */
#include "samplemap.h"

#include <algorithm>
#include <vector>

namespace Lore {

SampleMap::SampleMap(const QMap<double, double> &map)
{
    // QMap iterates in ascending key order without duplicates, so plain appends already give the
    // strict order.
    reserve(map.size());
    for (auto sample = map.cbegin(); sample != map.cend(); ++sample) {
        m_keys.append(sample.key());
        m_values.append(sample.value());
    }
}

SampleMap::operator QMap<double, double>() const
{
    QMap<double, double> map;
    // Largest first, each at the front: QMap's constant-time insertion.
    for (int i = size() - 1; i >= 0; --i)
        map.insert(map.constBegin(), m_keys[i], m_values[i]);
    return map;
}

void SampleMap::clear()
{
    m_keys.clear();
    m_values.clear();
}

void SampleMap::reserve(int size)
{
    m_keys.reserve(size);
    m_values.reserve(size);
}

SampleMap::iterator SampleMap::insert(double key, double value)
{
    // Appending in ascending order, the usual way a signal is built, needs no search.
    if (isEmpty() || m_keys.last() < key) {
        m_keys.append(key);
        m_values.append(value);
        return {this, size() - 1};
    }
    // The last key is not below `key` here, so the search stops at an existing element and the
    // index can be read without a bounds check.
    const int index = lowerIndex(key);
    if (!(key < m_keys[index])) { // the same key
        m_values[index] = value;
        return {this, index};
    }
    m_keys.insert(index, key);
    m_values.insert(index, value);
    return {this, index};
}

int SampleMap::remove(double key)
{
    const int index = findIndex(key);
    if (index == size())
        return 0;
    m_keys.remove(index);
    m_values.remove(index);
    return 1;
}

bool SampleMap::contains(double key) const
{
    return findIndex(key) != size();
}

double SampleMap::value(double key, double defaultValue) const
{
    const int index = findIndex(key);
    return index == size() ? defaultValue : m_values[index];
}

double &SampleMap::operator[](double key)
{
    const int index = findIndex(key);
    if (index != size())
        return m_values[index];
    // The returned reference points into the value vector, so a later insertion or removal can
    // invalidate it.
    return *insert(key, 0.0);
}

QList<double> SampleMap::keys() const
{
    return QList<double>(m_keys.cbegin(), m_keys.cend());
}

QList<double> SampleMap::values() const
{
    return QList<double>(m_values.cbegin(), m_values.cend());
}

void SampleMap::setValues(const QVector<double> &values)
{
    Q_ASSERT(values.size() == size());
    m_values = values;
}

void SampleMap::assignSorted(const QVector<double> &keys, const QVector<double> &values)
{
    Q_ASSERT(keys.size() == values.size());
    Q_ASSERT(std::adjacent_find(keys.cbegin(), keys.cend(),
                                [](double a, double b) { return !(a < b); })
             == keys.cend());
    m_keys = keys;
    m_values = values;
}

void SampleMap::assignPairs(const QVector<double> &keys, const QVector<double> &values, int count)
{
    Q_ASSERT(count <= keys.size() && count <= values.size());
    const auto keysEnd = keys.cbegin() + count;
    // Equal neighbours count as not ascending, so input with duplicates takes the sorting path
    // below. A count of 0 passes as ascending and empties the map.
    const bool ascending =
        std::adjacent_find(keys.cbegin(), keysEnd, [](double a, double b) { return !(a < b); })
        == keysEnd;
    if (ascending) {
        if (count == keys.size() && count == values.size())
            assignSorted(keys, values);
        else
            assignSorted(keys.mid(0, count), values.mid(0, count));
        return;
    }
    std::vector<int> order = hugePageBuffer<std::vector<int>>(count);
    for (int i = 0; i < count; ++i)
        order[i] = i;
    // Stability keeps equal keys in input order, which lets the later pair win: keys 2, 1, 2 with
    // values 5, 6, 7 give order 1, 0, 2, and so the samples (1, 6), (2, 7).
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    QVector<double> sortedKeys;
    QVector<double> sortedValues;
    sortedKeys.reserve(count);
    sortedValues.reserve(count);
    preferHugePages(sortedKeys);
    preferHugePages(sortedValues);
    for (int i : order) {
        if (!sortedKeys.isEmpty() && !(sortedKeys.last() < keys[i])) {
            sortedValues.last() = values[i]; // the same key, later in the input
            continue;
        }
        sortedKeys.append(keys[i]);
        sortedValues.append(values[i]);
    }
    assignSorted(sortedKeys, sortedValues);
}

int SampleMap::lowerIndex(double key) const
{
    return static_cast<int>(std::lower_bound(m_keys.cbegin(), m_keys.cend(), key) - m_keys.cbegin());
}

int SampleMap::upperIndex(double key) const
{
    return static_cast<int>(std::upper_bound(m_keys.cbegin(), m_keys.cend(), key) - m_keys.cbegin());
}

int SampleMap::findIndex(double key) const
{
    const int index = lowerIndex(key);
    // The size check must come first, since a key above all others yields index size(). With keys
    // 1 and 3, looking up 2 lands on index 1, but 2 < 3 shows it is missing, so the result is 2,
    // the size.
    return index < size() && !(key < m_keys[index]) ? index : size();
}

} // namespace Lore
