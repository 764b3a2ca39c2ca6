/*
 * Lends buffers that travel by move: out of the idle list into a Lease, and back again when the
 * Lease is destroyed. The mutex guards only the idle list, since a lent buffer belongs to its
 * Lease alone. The pool must outlive its leases, which hold a plain pointer to it.
 */
#include "workbufferpool.h"

#include "hugepagehint.h"

#include <algorithm>
#include <utility>

namespace Lore {

WorkBufferPool::Lease::Lease(WorkBufferPool *pool, Buffer buffer)
    : m_pool(pool)
    , m_buffer(std::move(buffer))
{
}

// Clearing the source's pool pointer keeps its destructor from giving back a buffer it no longer
// owns.
WorkBufferPool::Lease::Lease(Lease &&other) noexcept
    : m_pool(std::exchange(other.m_pool, nullptr))
    , m_buffer(std::move(other.m_buffer))
{
}

WorkBufferPool::Lease::~Lease()
{
    if (m_pool)
        m_pool->giveBack(std::move(m_buffer));
}

WorkBufferPool::Lease WorkBufferPool::borrow(std::size_t size)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto bySize = [](const Buffer &a, const Buffer &b) { return a.size() < b.size(); };
        // Ascending order makes the first fit the smallest and the back the largest: with 8, 32
        // and 16 idle, a request for 10 gets 16.
        std::sort(m_idle.begin(), m_idle.end(), bySize);
        const auto fitting = std::find_if(m_idle.begin(), m_idle.end(),
                                          [size](const Buffer &idle) { return idle.size() >= size; });
        if (fitting != m_idle.end()) {
            Buffer buffer = std::move(*fitting);
            m_idle.erase(fitting);
            return Lease(this, std::move(buffer));
        }
        if (!m_idle.empty())
            m_idle.pop_back(); // the largest, too small all the same
    }
    // Made outside the lock: faulting in a long buffer holds up no one.
    return Lease(this, hugePageBuffer<Buffer>(static_cast<int>(size)));
}

int WorkBufferPool::idleCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_idle.size());
}

WorkBufferPool &WorkBufferPool::shared()
{
    static WorkBufferPool pool;
    return pool;
}

void WorkBufferPool::giveBack(Buffer buffer)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_idle.push_back(std::move(buffer));
}

} // namespace Lore
