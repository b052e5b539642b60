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
    // A call that another thread queues to this one runs during the wait.
    std::atomic<bool> ran{false};
    std::thread other([&] { QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection); });
    other.join();
    int timerShots = 0;
    QTimer::singleShot(0, [&] { ++timerShots; });

    QElapsedTimer clock;
    clock.start();
    WaitWithMessagePump(100);
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(ran);
    EXPECT_EQ(timerShots, 1);

    clock.restart();
    WaitWithMessagePump(0);  // one round
    EXPECT_GE(clock.elapsed(), 40);
}

}  // namespace
