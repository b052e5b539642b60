#include "libs/macro/Watchdog.h"

namespace vnmacro {

Watchdog::Watchdog(Clock::duration limit, std::function<void()> onExpired)
    : m_remaining(limit), m_resumedAt(Clock::now()), m_onExpired(std::move(onExpired)),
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

bool Watchdog::Expired() const
{
    std::lock_guard lock(m_mutex);
    return m_expired;
}

void Watchdog::Watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop && !m_expired) {
        if (m_pauses > 0) {
            m_changed.wait(lock);
            continue;
        }
        const Clock::time_point deadline = m_resumedAt + m_remaining;
        if (Clock::now() >= deadline) {
            m_expired = true;
            lock.unlock();
            m_onExpired();
            return;
        }
        m_changed.wait_until(lock, deadline);
    }
}

}  // namespace vnmacro
