#include "Gate.h"
#include "libs/macro/ScriptThread.h"
#include "support/Deadline.h"

#include <QAbstractEventDispatcher>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace {

using macrotest::Gate;
using vnmacro::ScriptThread;

// The host goes on from the hand-back while the body still works (as it releases a script
// engine); the end comes when the body returns.
TEST(ScriptThread, TheHostGoesOnFromTheHandBack)
{
    const auto gate = std::make_shared<Gate>();
    std::atomic<bool> openedInTime{false};
    {
        ScriptThread thread(*QAbstractEventDispatcher::instance(),
                            [gate, &openedInTime](const std::function<void()>& handBack) {
                                handBack();
                                openedInTime = gate->Wait();
                            });
        EXPECT_TRUE(QTest::qWaitFor([&thread] { return thread.HandedBack(); }, kDeadlineMs));
        EXPECT_FALSE(thread.Ended());
        gate->Open();
        EXPECT_TRUE(QTest::qWaitFor([&thread] { return thread.Ended(); }, kDeadlineMs));
    }
    EXPECT_TRUE(openedInTime);
}

}  // namespace
