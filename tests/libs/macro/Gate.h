#pragma once

// A gate that a worker thread waits at until the test opens it. The wait gives up at the
// deadline, so that a test that fails before it opens the gate leaves no thread waiting for ever;
// the worker shares the gate (a shared_ptr), which may outlive the test.

#include "support/Deadline.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace macrotest {

class Gate {
public:
    void Open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }

    // False when the deadline came first.
    bool Wait()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kDeadlineMs), [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

}  // namespace macrotest
