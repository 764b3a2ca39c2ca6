#ifndef LORE_HUGEPAGEHINT_H
#define LORE_HUGEPAGEHINT_H

#include <QVector>

#include <algorithm>
#include <cstddef>

namespace Lore {

// Asks the system to back `bytes` of reserved storage from `start`, not yet
// written, with huge pages: the samples, spectra, periodic copies and plotted
// points of a long signal fill tens of megabytes at once, and faulting them
// in one small page at a time costs several times more than writing them.
// Only a hint for buffers of 4 MiB and more; elsewhere, or refused, nothing
// changes.
void preferHugePages(const void *start, std::size_t bytes);

// The same for the whole reserved capacity of `buffer` (a QVector or a
// std::vector).
template <typename Buffer>
void preferHugePages(const Buffer &buffer)
{
    preferHugePages(buffer.data(), std::size_t(buffer.capacity()) * sizeof(buffer[0]));
}

// A buffer of `size` value-initialised elements, its storage offered huge
// pages before it is first written.
template <typename Buffer>
Buffer hugePageBuffer(int size)
{
    Buffer buffer;
    buffer.reserve(size);
    preferHugePages(buffer);
    buffer.resize(size);
    return buffer;
}

// Gives `vector` storage of its own when it shares it, copied into storage
// offered huge pages (QVector's own detach would fault it in page by page).
template <typename T>
void detachOntoHugePages(QVector<T> &vector)
{
    if (vector.isEmpty() || vector.isDetached())
        return;
    QVector<T> own = hugePageBuffer<QVector<T>>(vector.size());
    std::copy(vector.cbegin(), vector.cend(), own.begin());
    vector = std::move(own);
}

} // namespace Lore

#endif // LORE_HUGEPAGEHINT_H
