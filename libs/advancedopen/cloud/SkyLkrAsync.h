#pragma once

// The base of the cloud-storage tasks. A task runs its one main chore in an arena kept for chores
// that wait on the network (at least 16 slots, so that few cores neither serialise nor starve
// them); the chore holds the task, so a task is always owned through a shared pointer. Pages poll
// its state or wait for its completion function, which they make a queued call to their window.

#include <QString>

#include <oneapi/tbb/concurrent_vector.h>
#include <oneapi/tbb/task_arena.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace SkyLkr {

class SkyLkrRequest;

// The arena of the chores that wait on the network.
tbb::task_arena& NetworkArena();

class SkyLkrAsync : public std::enable_shared_from_this<SkyLkrAsync> {
public:
    enum State : int {
        kIdle = 0,
        kRunning = 1,
        kCancelRequested = 2,
        kFinished = 3,
        kFailed = 4,
        kCancelled = 5,
    };
    // (command name, message); the command name is empty for an error that left Run.
    using Error = std::pair<QString, QString>;

    SkyLkrAsync() = default;
    virtual ~SkyLkrAsync() = default;
    SkyLkrAsync(const SkyLkrAsync&) = delete;
    SkyLkrAsync& operator=(const SkyLkrAsync&) = delete;

    // State 1, errors emptied, the main chore scheduled; returns at once. The task must be owned
    // by a shared pointer and must not be running.
    void Start();
    bool IsRunning() const;
    // Running: cancel requested (the chore ends in state 5 where Run looks); otherwise state 5.
    void Cancel();
    int GetState() const { return m_state.load(std::memory_order_acquire); }
    void SetState(int state) { m_state.store(state, std::memory_order_release); }

    // Called on the chore's thread when the task has ended; an empty function does nothing. A
    // receiver that goes away first installs an empty one: once this returns, the old one is
    // not called any more.
    void SetCompletion(std::function<void()> completion);

    // The request's command and its answer message (the parser's text, the status line of a
    // status other than 200, or the code when no answer came), or its error text when there is no
    // message or the transfer failed after a good status.
    void AddError(const SkyLkrRequest& request);
    void AddError(const QString& command, const QString& message);
    // Read after the task has ended.
    const tbb::concurrent_vector<Error>& Errors() const { return m_errors; }
    std::uint32_t Elapsed() const { return m_elapsed.load(std::memory_order_acquire); }

    // The task's work; 0 lets the state follow from cancel and errors, another value becomes it.
    virtual int Run() { return kFinished; }
    virtual void OnCancel() {}
    // Waits for the request's exchange to end; a cancel request closes the request first.
    virtual void WaitRequest(SkyLkrRequest& request);

private:
    void MainChore();

    std::atomic<int> m_state{kIdle};
    tbb::concurrent_vector<Error> m_errors;
    std::mutex m_completionLock;
    std::function<void()> m_completion;
    std::atomic<std::uint32_t> m_elapsed{0};
};

} // namespace SkyLkr
