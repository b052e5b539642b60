/*
 * Charges the script's run time against a budget that shrinks at each outermost Pause and restarts
 * its clock at the matching Resume. The watch thread sleeps until the deadline or the next memory
 * poll, whichever is sooner, and calls onExceeded once, outside the lock.
 */
#include "libs/macro/Watchdog.h"

#include "libs/macro/ProcessMemory.h"

#include <algorithm>
#include <optional>

namespace vnmacro {

Watchdog::Watchdog(Clock::duration timeLimit, std::uint64_t memoryBound, std::function<void(Limit)> onExceeded)
    : m_remaining(timeLimit), m_resumedAt(Clock::now()), m_memoryBound(memoryBound),
      m_residentAtStart(ReadProcessMemory().resident), m_onExceeded(std::move(onExceeded)),
      m_thread([this] { Watch(); })
{
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void Watchdog::Pause()
{
    {
        std::lock_guard lock(m_mutex);
        // Only the outermost pause charges the time run since the last resume; nested user waits
        // change only the count.
        if (m_pauses++ == 0)
            m_remaining -= Clock::now() - m_resumedAt;
    }
    m_changed.notify_all();
}

void Watchdog::Resume()
{
    {
        std::lock_guard lock(m_mutex);
        if (--m_pauses == 0)
            m_resumedAt = Clock::now();
    }
    m_changed.notify_all();
}

void Watchdog::Watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (m_pauses > 0) {
            m_changed.wait(lock);
            continue;
        }
        const Clock::time_point now = Clock::now();
        const Clock::time_point deadline = m_resumedAt + m_remaining;
        std::optional<Limit> exceeded;
        if (now >= deadline) {
            exceeded = Limit::TimeLimit;
        } else {
            const std::uint64_t resident = ReadProcessMemory().resident;
            // The first test keeps the unsigned difference from wrapping when the process is
            // smaller than at the start.
            if (resident > m_residentAtStart && resident - m_residentAtStart > m_memoryBound)
                exceeded = Limit::MemoryLimit;
        }
        if (exceeded) {
            // Unlocked before the callback, so a callback that reaches Pause or Resume on this
            // thread does not lock the mutex twice; the thread then ends.
            lock.unlock();
            m_onExceeded(*exceeded);
            return;
        }
        m_changed.wait_until(lock, std::min(deadline, now + kMemoryPoll));
    }
}

}  // namespace vnmacro
