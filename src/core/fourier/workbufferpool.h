#ifndef LORE_WORKBUFFERPOOL_H
#define LORE_WORKBUFFERPOOL_H

#include <complex>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Lore {

// Working space for transforms, lent for one use at a time from a pool that
// every thread shares. A long signal is analysed on a worker thread and then
// synthesised on the window's thread at every drag step: borrowing from one
// pool, the first drag step writes into the very pages the worker already
// faulted in, and a million-sample signal holds its 16 MB buffers once
// rather than once per thread that ever transformed it.
class WorkBufferPool
{
public:
    using Buffer = std::vector<std::complex<double>>;

    // A borrowed buffer, given back to its pool when the lease ends.
    class Lease
    {
    public:
        Lease(WorkBufferPool *pool, Buffer buffer);
        Lease(Lease &&other) noexcept;
        Lease &operator=(Lease &&other) = delete;
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        ~Lease();

        std::complex<double> *data() { return m_buffer.data(); }
        std::size_t size() const { return m_buffer.size(); }

    private:
        WorkBufferPool *m_pool;
        Buffer m_buffer;
    };

    WorkBufferPool() = default;
    WorkBufferPool(const WorkBufferPool &) = delete;
    WorkBufferPool &operator=(const WorkBufferPool &) = delete;

    // At least `size` values, their content left from the last use: the
    // smallest idle buffer that is large enough. Without one, the largest
    // idle buffer is let go of and a new one made in its place, so the pool
    // keeps no more buffers than were ever in use at once.
    Lease borrow(std::size_t size);
    int idleCount() const;

    // The pool the transforms, the analysis and the synthesis share.
    static WorkBufferPool &shared();

private:
    void giveBack(Buffer buffer);

    mutable std::mutex m_mutex;
    std::vector<Buffer> m_idle;
};

} // namespace Lore

#endif // LORE_WORKBUFFERPOOL_H
