#include "core/io/MessagePump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(WaitWithMessagePump, WaitsTheTimeWhileTheThreadsEventsRun)
{
    // A call that another thread queues to this one and waits for: it runs during the wait.
    std::atomic<bool> ran{false};
    std::atomic<bool> calling{false};
    std::thread other([&] {
        calling = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::BlockingQueuedConnection);
    });
    while (!calling)
        std::this_thread::yield();
    int timerShots = 0;
    QTimer::singleShot(0, [&] { ++timerShots; });

    QElapsedTimer clock;
    clock.start();
    WaitWithMessagePump(100);
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_LT(clock.elapsed(), 1000);
    other.join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(timerShots, 1);

    clock.restart();
    WaitWithMessagePump(0);  // one round
    EXPECT_GE(clock.elapsed(), 40);
}

}  // namespace
