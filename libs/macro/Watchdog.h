#pragma once

#include "VnGraphMacro.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace vnmacro {

// Watches a script on a thread of its own and calls `onExceeded` (on that thread, once) with
// TimeLimit when the script has run for `timeLimit`, or with MemoryLimit when the process's
// resident size has grown by more than `memoryBound` bytes since the watchdog was made (looked
// at every kMemoryPoll). Time between Pause and Resume (a callback that waits for the user) does
// not count, and the size is not looked at meanwhile. Made when the script starts; the destructor
// stops the thread.
class Watchdog {
public:
    using Clock = std::chrono::steady_clock;
    using Limit = VnGraphMacroEngine::ErrorKind;

    static constexpr std::chrono::milliseconds kMemoryPoll{20};

    Watchdog(Clock::duration timeLimit, std::uint64_t memoryBound, std::function<void(Limit)> onExceeded);
    ~Watchdog();

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Pause();
    void Resume();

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

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Clock::duration m_remaining;
    Clock::time_point m_resumedAt;
    int m_pauses = 0;  // nested user waits
    bool m_stop = false;
    const std::uint64_t m_memoryBound;
    const std::uint64_t m_residentAtStart;
    std::function<void(Limit)> m_onExceeded;
    std::thread m_thread;  // last: starts when the rest is ready
};

}  // namespace vnmacro
