#pragma once

#include <functional>
#include <thread>

class QObject;

// Runs `call` on the thread of `context` and returns when it has run: at once when that is the
// calling thread, else through the context's event queue while the caller waits. The wait ends
// through a lock of our own, so that the hand-over is visible to the thread checkers too. True
// when the call ran to its end; false when it cannot be queued, or when the thread of `context`
// gave it up (CallsGivenUp) before it ran or while it ran. A call given up while it runs goes on
// after its caller went on: it must own what it uses (captures by value), never the caller's
// locals.
bool CallOnThreadOf(QObject* context, std::function<void()> call);

// Queues `call` to run on the thread of `context` and returns at once; what the caller did before
// is visible to the call, to the thread checkers too. False (nothing queued) when it cannot be
// queued; a call whose context goes first is dropped.
bool PostToThreadOf(QObject* context, std::function<void()> call);

// Made by a thread for as long as it waits for the thread `worker`: meanwhile every call that
// `worker` waits for (CallOnThreadOf) is given up. One still queued never runs, one that runs (on
// the waiting thread, lower on its stack) no longer holds `worker`, and a new one is refused; each
// answers false to `worker`. So that wait never hangs on a call the worker waits to have run.
class CallsGivenUp {
public:
    explicit CallsGivenUp(std::thread::id worker);
    ~CallsGivenUp();
    CallsGivenUp(const CallsGivenUp&) = delete;
    CallsGivenUp& operator=(const CallsGivenUp&) = delete;

private:
    std::thread::id m_worker;
};
