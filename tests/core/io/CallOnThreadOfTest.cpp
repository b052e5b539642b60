#include "core/io/CallOnThreadOf.h"
#include "core/io/WaitWithMessagePump.h"
#include "support/Deadline.h"
#include "support/Waits.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <thread>

namespace {

// A thread that, once let go, asks the thread of `context` to run `call` and keeps the answer.
class Caller {
public:
    Caller(QObject& context, std::function<void()> call)
        : m_thread([this, &context, call = std::move(call)] {
              m_go.wait();
              answer = CallOnThreadOf(&context, call);
              ended = true;
          })
    {
    }
    ~Caller()
    {
        Go();
        if (m_thread.joinable())
            m_thread.join();
    }
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

    void Go()
    {
        if (!m_gone) {
            m_gone = true;
            m_go.count_down();
        }
    }
    // Waits for the thread's end as a window's thread waits for its worker: events dispatched,
    // the thread's calls given up meanwhile. Lets the thread go first when it waits still.
    void WaitForEnd()
    {
        {
            const CallsGivenUp givenUp(m_thread.get_id());
            Go();
            WaitWithMessagePumpWhile([this] { return !ended; });
        }
        m_thread.join();
    }

    std::atomic<bool> answer{false};
    std::atomic<bool> ended{false};

private:
    std::latch m_go{1};
    bool m_gone = false;
    std::thread m_thread;
};

// Waits for the caller as the caller's call comes to be delivered on the context's thread, before
// it runs: the call has been queued for certain, and the wait gives it up.
class WaitWhenTheCallComes : public QObject {
public:
    explicit WaitWhenTheCallComes(Caller& caller) : m_caller(caller) {}

    bool waited = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall && !waited) {
            waited = true;
            m_caller.WaitForEnd();
        }
        return false;
    }

private:
    Caller& m_caller;
};

// A call runs on the thread of its context: at once from that thread, else queued there while the
// caller waits; the caller is told that it ran.
TEST(CallOnThreadOf, RunsTheCallOnTheThreadOfItsContext)
{
    const Watchdog watchdog("a call on the thread of its context");
    QObject context;
    bool ranHere = false;
    EXPECT_TRUE(CallOnThreadOf(&context, [&ranHere] { ranHere = true; }));
    EXPECT_TRUE(ranHere);

    std::atomic<QThread*> ranOn{nullptr};
    Caller caller(context, [&ranOn] { ranOn = QThread::currentThread(); });
    caller.Go();
    ASSERT_TRUE(QTest::qWaitFor([&caller] { return caller.ended.load(); }, kDeadlineMs));
    EXPECT_TRUE(caller.answer);
    EXPECT_EQ(ranOn.load(), context.thread());
}

// A thread that waits for the caller (CallsGivenUp) never hangs on a call the caller waits to
// have run there, whatever the call's state: one made during the wait is refused, one queued
// before it never runs, and one that runs already (the wait lies above it on the stack) lets the
// caller go on. The caller learns each time that its call did not run to its end.
TEST(CallOnThreadOf, AWaitForTheCallerGivesUpItsCalls)
{
    const Watchdog watchdog("a wait for a thread that calls the waiting thread");
    QObject context;
    const auto runs = std::make_shared<std::atomic<int>>(0);
    const auto count = [runs] { ++*runs; };

    Caller during(context, count);
    during.WaitForEnd();
    EXPECT_FALSE(during.answer);
    ASSERT_TRUE(LetTimersTick(1));
    EXPECT_EQ(*runs, 0);

    Caller queued(context, count);
    WaitWhenTheCallComes waitThen(queued);
    context.installEventFilter(&waitThen);
    queued.Go();
    ASSERT_TRUE(QTest::qWaitFor([&waitThen] { return waitThen.waited; }, kDeadlineMs));
    context.removeEventFilter(&waitThen);
    EXPECT_TRUE(queued.ended);
    EXPECT_FALSE(queued.answer);
    ASSERT_TRUE(LetTimersTick(1));
    EXPECT_EQ(*runs, 0);

    Caller* self = nullptr;
    Caller running(context, [&self, runs] {
        self->WaitForEnd();
        ++*runs;
    });
    self = &running;
    running.Go();
    ASSERT_TRUE(QTest::qWaitFor([runs] { return *runs == 1; }, kDeadlineMs));
    EXPECT_FALSE(running.answer);
}

}  // namespace
