#include "core/io/WaitWithMessagePump.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

TEST(WaitWithMessagePump, DeliversEventsAndReturnsAfterTheTime)
{
    int delivered = 0;
    QTimer::singleShot(0, [&] { ++delivered; });
    QTimer::singleShot(20, [&] { ++delivered; });
    QElapsedTimer clock;
    clock.start();
    WaitWithMessagePump(100);
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_EQ(delivered, 2);
}
