#pragma once

#include <atomic>
#include <thread>

namespace vnadvopen::Extract {

// A job that one thread drives: OnBegin, then, until IsFinished, Step (or SleepIdle while
// IsWaiting), then OnEnd. IsFinished is asked only between steps, so a step runs to its end.
// The owner ends the job through its own flags and joins the thread before the worker goes.
class Worker {
public:
    virtual ~Worker();

    virtual int IsFinished() = 0;
    virtual int IsWaiting() = 0;
    virtual void OnBegin() {}
    virtual void Step() = 0;
    virtual void OnEnd() {}

    // Starts WorkerProc on a new thread; false when a thread of this worker still runs or none
    // can be started.
    bool StartThread();
    // Whether the thread procedure has not yet returned.
    bool IsRunning() const { return m_running.load(); }
    // Waits for the thread to end.
    void Join();
    // Waits for the thread to end while the calling thread's events are dispatched, the calls the
    // job waits to have run there given up meanwhile (CallsGivenUp): the owner's wait on its
    // user-interface thread, which never hangs on such a call.
    void WaitForEnd();

protected:
    // Sleeps 100 ms: how long a job that has nothing to do waits before it looks again.
    static void SleepIdle();

private:
    friend void WorkerProc(Worker* worker);

    std::thread m_thread;
    std::atomic<bool> m_running{false};
};

// The thread procedure of every worker; clears the running flag as its last act.
void WorkerProc(Worker* worker);

}  // namespace vnadvopen::Extract
