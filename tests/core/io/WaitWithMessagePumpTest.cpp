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

// The wait lasts while its condition holds, events delivered meanwhile (here the one that ends
// it); a wait whose condition does not hold delivers nothing.
TEST(WaitWithMessagePump, WaitsWhileItsConditionHolds)
{
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    WaitWithMessagePumpWhile([] { return false; });
    EXPECT_FALSE(delivered);

    int asked = 0;
    WaitWithMessagePumpWhile([&] {
        ++asked;
        return !delivered;
    }, 1);
    EXPECT_TRUE(delivered);
    EXPECT_GE(asked, 2);
}
