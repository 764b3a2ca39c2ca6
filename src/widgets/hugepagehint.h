#ifndef LORE_HUGEPAGEHINT_H
#define LORE_HUGEPAGEHINT_H

#include <QVector>

#include <cstddef>

namespace Lore {

// Asks the system to back `bytes` of reserved storage from `start`, not yet
// written, with huge pages: the periodic copies of a long signal and their
// plotted points fill tens of megabytes at once, and faulting them in one
// small page at a time costs more than writing them. Only a hint for buffers
// of 4 MiB and more; elsewhere, or refused, nothing changes.
void preferHugePages(const void *start, std::size_t bytes);

// The same for the whole reserved capacity of `buffer`.
template <typename T>
void preferHugePages(const QVector<T> &buffer)
{
    preferHugePages(buffer.constData(), std::size_t(buffer.capacity()) * sizeof(T));
}

} // namespace Lore

#endif // LORE_HUGEPAGEHINT_H
