#include "app/shell/TerminationSignals.h"
#include "support/Deadline.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <vector>

namespace {

// Two signals that came before the event loop looked make one call that counts both; a signal that
// comes while a call runs an event loop of its own (a question the call asks) arrives in that loop.
// The signals go to the test's own process, which CTest runs for this test alone (OWN_PROCESS in
// CMakeLists.txt).
TEST(TerminationSignalsTest, CountsTheSignalsAndReachesANestedEventLoop)
{
    std::vector<int> calls;
    QEventLoop question;
    TerminationSignals signals([&](int count) {
        calls.push_back(count);
        if (calls.size() > 1) {
            question.quit();
            return;
        }
        ASSERT_EQ(std::raise(SIGINT), 0);
        QTimer::singleShot(kDeadlineMs, &question, &QEventLoop::quit);
        question.exec();
        EXPECT_EQ(calls.size(), 2u) << "the second signal did not reach the nested loop";
    });
    ASSERT_TRUE(signals.IsInstalled());

    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() == 2; }, kDeadlineMs));
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
}

}  // namespace
