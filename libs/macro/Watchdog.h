#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vnmacro {

// Measures a script's time on a thread of its own and calls `onExpired` (on that thread, once)
// when the script has run for `limit`. Time between Pause and Resume (a callback that waits for
// the user) does not count. Made when the script starts; the destructor stops the thread.
class Watchdog {
public:
    Watchdog(std::chrono::steady_clock::duration limit, std::function<void()> onExpired);
    ~Watchdog();

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Pause();
    void Resume();
    bool Expired() const;

    // Pause for the life of the object.
    class UserWait {
    public:
        explicit UserWait(Watchdog& watchdog) : m_watchdog(watchdog) { m_watchdog.Pause(); }
        ~UserWait() { m_watchdog.Resume(); }
        UserWait(const UserWait&) = delete;
        UserWait& operator=(const UserWait&) = delete;

    private:
        Watchdog& m_watchdog;
    };

private:
    void Watch();

    using Clock = std::chrono::steady_clock;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Clock::duration m_remaining;
    Clock::time_point m_resumedAt;
    int m_pauses = 0;  // nested user waits
    bool m_stop = false;
    bool m_expired = false;
    std::function<void()> m_onExpired;
    std::thread m_thread;  // last: starts when the rest is ready
};

}  // namespace vnmacro
