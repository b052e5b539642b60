#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <set>
#include <vector>

namespace vnadvopen::Extract {

// A first-in first-out queue that takes no item twice during one index update: an item is
// appended only when no equal item was ever queued. Items are equal when their keys
// (KeyOf<T>::Key(item)) are. Every operation takes the queue's lock; PendingCount may be read
// without it.
template <typename T, typename KeyOf>
class UniqueQueue {
public:
    struct Counts {
        std::size_t pending = 0;
        std::size_t done = 0;
    };

    // Appends every item of the batch that is neither pending nor done.
    void AddUnique(const std::vector<T>& batch)
    {
        const std::lock_guard lock(m_mutex);
        for (const T& item : batch)
            if (m_queued.insert(KeyOf::Key(item)).second)
                m_pending.push_back(item);
        m_pendingCount = m_pending.size();
    }

    // A copy of the first pending item; an empty item when none is pending.
    T Front() const
    {
        const std::lock_guard lock(m_mutex);
        return m_pending.empty() ? T{} : m_pending.front();
    }

    // The first pending item is done.
    void PopFront()
    {
        const std::lock_guard lock(m_mutex);
        if (m_pending.empty())
            return;
        m_pending.pop_front();
        ++m_done;
        m_pendingCount = m_pending.size();
    }

    Counts GetCounts() const
    {
        const std::lock_guard lock(m_mutex);
        return {m_pending.size(), m_done};
    }

    std::size_t PendingCount() const { return m_pendingCount.load(); }

private:
    mutable std::mutex m_mutex;
    std::deque<T> m_pending;
    std::set<typename KeyOf::KeyType> m_queued;  // the keys of every item pending or done
    std::size_t m_done = 0;
    std::atomic<std::size_t> m_pendingCount{0};
};

}  // namespace vnadvopen::Extract
