#include "core/io/CallOnThreadOf.h"

#include <QObject>
#include <QThread>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The event queue orders a posting before its call through locks that the thread checkers cannot
// see. This lock, held while posting and taken first by the posted call, orders them visibly (the
// call cannot take it before the posting thread has let it go).
std::mutex& PostingLock()
{
    static std::mutex posting;
    return posting;
}

enum class CallState { Queued, Running, Done, GivenUp };

struct WaitedCall {
    explicit WaitedCall(std::function<void()> call) : run(std::move(call)) {}
    std::function<void()> run;
    CallState state = CallState::Queued;  // under Calls::mutex
};

// The calls that threads wait for, one per thread, and the threads whose calls are given up
// (with the number of waits that give them up).
struct Calls {
    std::mutex mutex;
    std::condition_variable settled;
    std::map<std::thread::id, std::shared_ptr<WaitedCall>> waited;
    std::map<std::thread::id, int> givenUp;
};

Calls& TheCalls()
{
    static Calls calls;
    return calls;
}

}  // namespace

bool PostToThreadOf(QObject* context, std::function<void()> call)
{
    const std::lock_guard postingLock(PostingLock());
    return QMetaObject::invokeMethod(
        context,
        [call = std::move(call)] {
            { const std::lock_guard posted(PostingLock()); }
            call();
        },
        Qt::QueuedConnection);
}

bool CallOnThreadOf(QObject* context, std::function<void()> call)
{
    if (QThread::currentThread() == context->thread()) {
        call();
        return true;
    }
    Calls& calls = TheCalls();
    const std::thread::id caller = std::this_thread::get_id();
    const auto waited = std::make_shared<WaitedCall>(std::move(call));
    {
        const std::lock_guard lock(calls.mutex);
        if (calls.givenUp.contains(caller))
            return false;
        calls.waited[caller] = waited;
    }
    const bool queued = PostToThreadOf(context, [waited] {
        Calls& calls = TheCalls();
        {
            const std::lock_guard lock(calls.mutex);
            if (waited->state != CallState::Queued)
                return;
            waited->state = CallState::Running;
        }
        waited->run();
        const std::lock_guard lock(calls.mutex);
        if (waited->state == CallState::Running)
            waited->state = CallState::Done;
        calls.settled.notify_all();
    });
    std::unique_lock lock(calls.mutex);
    if (queued) {
        calls.settled.wait(lock, [&] {
            return waited->state == CallState::Done || waited->state == CallState::GivenUp;
        });
    }
    calls.waited.erase(caller);
    return waited->state == CallState::Done;
}

CallsGivenUp::CallsGivenUp(std::thread::id worker) : m_worker(worker)
{
    Calls& calls = TheCalls();
    const std::lock_guard lock(calls.mutex);
    ++calls.givenUp[worker];
    const auto waited = calls.waited.find(worker);
    if (waited == calls.waited.end() || waited->second->state == CallState::Done)
        return;
    waited->second->state = CallState::GivenUp;
    calls.settled.notify_all();
}

CallsGivenUp::~CallsGivenUp()
{
    Calls& calls = TheCalls();
    const std::lock_guard lock(calls.mutex);
    if (--calls.givenUp[m_worker] == 0)
        calls.givenUp.erase(m_worker);
}
