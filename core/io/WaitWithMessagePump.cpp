/*
 * Waits with events delivered, by running a local event loop that a single-shot timer ends, and
 * repeats such waits while a condition holds.
 */
#include "core/io/WaitWithMessagePump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

void WaitWithMessagePump(int milliseconds)
{
    if (QCoreApplication::instance() == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(milliseconds, 0)));
        return;
    }
    QEventLoop loop;
    // Negative times count as zero. The timer quits the loop, which meanwhile delivers this
    // thread's events.
    QTimer::singleShot(std::max(milliseconds, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void WaitWithMessagePumpWhile(const std::function<bool()>& waiting, int roundMs)
{
    while (waiting())
        WaitWithMessagePump(roundMs);
}
