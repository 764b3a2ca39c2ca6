#ifndef LORE_SAMPLEMAP_H
#define LORE_SAMPLEMAP_H

#include <QList>
#include <QMap>
#include <QVector>

#include "hugepagehint.h"

#include <cstddef>
#include <iterator>

namespace Lore {

// The samples x -> y of a signal, ordered by x: QMap<double, double>'s
// operations and meaning (keys compared with <, so -0.0 and 0.0 are one key;
// inserting an existing key replaces its value), stored as two sorted
// vectors. Walking, copying and reading by position cost what they cost on a
// plain array, and appending in ascending x costs no search; inserting or
// removing elsewhere moves the later samples, which is cheap at the sizes an
// editor inserts at.
//
// Converts to and from QMap<double, double> implicitly, for code that wants a
// map of its own.
class SampleMap
{
public:
    template <bool Constant>
    class Iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = double;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Constant, const double *, double *>;
        using reference = std::conditional_t<Constant, const double &, double &>;
        using Map = std::conditional_t<Constant, const SampleMap, SampleMap>;

        Iterator() = default;
        Iterator(Map *map, int index)
            : m_map(map)
            , m_index(index)
        {
        }
        // An iterator converts to a const_iterator.
        template <bool Other, class = std::enable_if_t<Constant && !Other>>
        Iterator(const Iterator<Other> &other)
            : m_map(other.m_map)
            , m_index(other.m_index)
        {
        }

        double key() const { return m_map->m_keys[m_index]; }
        reference value() const { return valueRef(); }
        reference operator*() const { return valueRef(); }
        pointer operator->() const { return &valueRef(); }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterator &operator++() { ++m_index; return *this; }
        Iterator operator++(int) { Iterator old = *this; ++m_index; return old; }
        Iterator &operator--() { --m_index; return *this; }
        Iterator operator--(int) { Iterator old = *this; --m_index; return old; }
        Iterator &operator+=(difference_type n) { m_index += static_cast<int>(n); return *this; }
        Iterator &operator-=(difference_type n) { m_index -= static_cast<int>(n); return *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator &a, const Iterator &b)
        {
            return a.m_index - b.m_index;
        }
        friend bool operator==(const Iterator &a, const Iterator &b)
        {
            return a.m_map == b.m_map && a.m_index == b.m_index;
        }
        friend bool operator!=(const Iterator &a, const Iterator &b) { return !(a == b); }
        friend bool operator<(const Iterator &a, const Iterator &b) { return a.m_index < b.m_index; }
        friend bool operator>(const Iterator &a, const Iterator &b) { return b < a; }
        friend bool operator<=(const Iterator &a, const Iterator &b) { return !(b < a); }
        friend bool operator>=(const Iterator &a, const Iterator &b) { return !(a < b); }

        // Position in the map, 0 for the first sample.
        int index() const { return m_index; }

    private:
        friend class SampleMap;
        template <bool>
        friend class Iterator;

        reference valueRef() const { return m_map->m_values[m_index]; }

        Map *m_map = nullptr;
        int m_index = 0;
    };

    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using key_type = double;
    using mapped_type = double;
    using size_type = int;

    SampleMap() = default;
    SampleMap(const QMap<double, double> &map);
    operator QMap<double, double>() const;

    int size() const { return m_keys.size(); }
    int count() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    bool empty() const { return m_keys.isEmpty(); }
    void clear();
    void reserve(int size);

    // Replaces the value of an existing key, adds the pair otherwise.
    iterator insert(double key, double value);
    // The same; the position is only a hint, as with QMap.
    iterator insert(const_iterator, double key, double value) { return insert(key, value); }
    // Number of samples removed (0 or 1).
    int remove(double key);
    bool contains(double key) const;

    double value(double key, double defaultValue = 0.0) const;
    // The value of `key`, which is added with value 0 when missing.
    double &operator[](double key);
    double operator[](double key) const { return value(key); }

    double firstKey() const { return m_keys.first(); }
    double lastKey() const { return m_keys.last(); }
    double &first() { return m_values.first(); }
    double first() const { return m_values.first(); }
    double &last() { return m_values.last(); }
    double last() const { return m_values.last(); }

    QList<double> keys() const;
    QList<double> values() const;
    // The keys and values in ascending key order, without a copy.
    const QVector<double> &keyVector() const { return m_keys; }
    const QVector<double> &valueVector() const { return m_values; }
    // Replaces every value, keeping the keys; `values` has size() entries.
    void setValues(const QVector<double> &values);
    // The values, for writing over in place: copied first when another
    // vector still shares them.
    double *valueData()
    {
        detachOntoHugePages(m_values);
        return m_values.data();
    }
    // Replaces the samples by (keys[i], values[i]); `keys` strictly ascending.
    void assignSorted(const QVector<double> &keys, const QVector<double> &values);
    // Replaces the samples by (keys[i], values[i]) for i < count, in any
    // order: what inserting them one by one in that order gives (a later pair
    // replaces an earlier one with the same key), in O(count log count).
    void assignPairs(const QVector<double> &keys, const QVector<double> &values, int count);

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

    // The first sample whose key is not below / is above `key`.
    iterator lowerBound(double key) { return {this, lowerIndex(key)}; }
    const_iterator lowerBound(double key) const { return {this, lowerIndex(key)}; }
    iterator upperBound(double key) { return {this, upperIndex(key)}; }
    const_iterator upperBound(double key) const { return {this, upperIndex(key)}; }
    iterator find(double key) { return {this, findIndex(key)}; }
    const_iterator find(double key) const { return {this, findIndex(key)}; }
    const_iterator constFind(double key) const { return find(key); }

    bool operator==(const SampleMap &other) const
    {
        return m_keys == other.m_keys && m_values == other.m_values;
    }
    bool operator!=(const SampleMap &other) const { return !(*this == other); }
    // Against a plain map too, so that comparing with one is not ambiguous
    // between this and QMap's own operator.
    bool operator==(const QMap<double, double> &other) const { return *this == SampleMap(other); }
    bool operator!=(const QMap<double, double> &other) const { return !(*this == other); }

private:
    int lowerIndex(double key) const;
    int upperIndex(double key) const;
    // The index of `key`, or size() when missing.
    int findIndex(double key) const;

    QVector<double> m_keys;   // strictly ascending
    QVector<double> m_values; // m_values[i] belongs to m_keys[i]
};

} // namespace Lore

#endif // LORE_SAMPLEMAP_H
