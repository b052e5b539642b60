#pragma once

// Waiting in tests for what happens on threads and in the event loop.

#include "support/Deadline.h"

#include <QObject>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Handles events until a timer of `periodMs`, started now, has ticked `ticks` times: every timer of
// that period or a shorter one that still runs has had its turn meanwhile. How a test shows that
// something did not happen.
inline bool LetTimersTick(int periodMs, int ticks = 3)
{
    QTimer timer;
    int ticked = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticked] { ++ticked; });
    timer.start(periodMs);
    return QTest::qWaitFor([&ticked, ticks] { return ticked >= ticks; }, kDeadlineMs);
}

// Runs `work` on a thread of its own while this thread handles events, until it has returned.
// False when it had not by the deadline: the test has failed, and the thread is left to itself.
inline bool RunOnWorker(std::function<void()> work)
{
    const auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([work = std::move(work), done] {
        work();
        *done = true;
    });
    if (!QTest::qWaitFor([&done] { return done->load(); }, kDeadlineMs)) {
        worker.detach();
        return false;
    }
    worker.join();
    return true;
}
