#pragma once

#include "support/Deadline.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// While it lives, ends the test program with a failure once it has lived past the deadline: for a
// fault that blocks the thread under test for good, which no wait of that thread would report.
class Watchdog {
public:
    explicit Watchdog(std::string what)
        : m_thread([this, what = std::move(what)] {
              std::unique_lock lock(m_mutex);
              if (!m_released.wait_for(lock, std::chrono::milliseconds(kDeadlineMs), [this] { return m_done; })) {
                  std::fprintf(stderr, "Watchdog: %s did not end by the deadline\n", what.c_str());
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_released.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_done = false;
    std::thread m_thread;
};
