/*
 * Runs a task's Run on the network arena and settles its final state. Start resets the task and
 * enqueues MainChore; Cancel and MainChore then race on the atomic state through compare-exchange.
 * MainChore records the elapsed time and calls the completion under a lock, and the errors
 * gathered during Run decide between finished and failed.
 */
#include "libs/advancedopen/cloud/SkyLkrAsync.h"

#include "libs/advancedopen/cloud/SkyLkrRequest.h"

#include <oneapi/tbb/global_control.h>

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

namespace SkyLkr {

namespace {

constexpr int kMinNetworkSlots = 16;
constexpr auto kPollStep = std::chrono::milliseconds(15);

} // namespace

tbb::task_arena& NetworkArena()
{
    // For example, 8 cores give 16 slots and 32 cores give 32; these static objects are built only
    // once, on the first call.
    static const int slots = std::max(kMinNetworkSlots, int(std::thread::hardware_concurrency()));
    // The runtime's workers are as many as the cores unless raised: enough for the arena's slots.
    static const tbb::global_control workers(
        tbb::global_control::max_allowed_parallelism,
        std::max(std::size_t(slots) + 1,
                 tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism)));
    // No slots are reserved for external threads, so every slot is a worker slot; this is why the
    // parallelism limit above is set to at least one more than the slot count.
    static tbb::task_arena arena(slots, 0);
    return arena;
}

void SkyLkrAsync::Start()
{
    m_errors.clear();
    m_elapsed.store(0, std::memory_order_release);
    SetState(kRunning);
    // The lambda holds a shared pointer, which keeps the task alive until the chore ends;
    // shared_from_this needs the task to already have an owner.
    NetworkArena().enqueue([self = shared_from_this()] { self->MainChore(); });
}

bool SkyLkrAsync::IsRunning() const
{
    const int state = GetState();
    return state == kRunning || state == kCancelRequested;
}

void SkyLkrAsync::Cancel()
{
    int state = GetState();
    for (;;) {
        // A failed compare-exchange reloads state, so the loop retries with the current value; a
        // repeated cancel calls OnCancel again.
        if (state == kRunning || state == kCancelRequested) {
            if (m_state.compare_exchange_weak(state, kCancelRequested, std::memory_order_acq_rel)) {
                OnCancel();
                return;
            }
        } else if (m_state.compare_exchange_weak(state, kCancelled, std::memory_order_acq_rel)) {
            return;
        }
    }
}

void SkyLkrAsync::SetCompletion(std::function<void()> completion)
{
    const std::lock_guard lock(m_completionLock);
    m_completion = std::move(completion);
}

void SkyLkrAsync::AddError(const SkyLkrRequest& request)
{
    // A transfer that failed after a good status (a reply cut short) has the transport's text;
    // its answer message is only that status line, "HTTP/1.1 200 OK".
    const bool failedAfterGoodStatus = request.StatusCode() == 200 && !request.ErrorText().isEmpty();
    AddError(QString::fromLatin1(request.CommandName()),
             failedAfterGoodStatus || request.AnswerMessage().isEmpty() ? request.ErrorText()
                                                                         : request.AnswerMessage());
}

void SkyLkrAsync::AddError(const QString& command, const QString& message)
{
    m_errors.push_back({command, message});
}

void SkyLkrAsync::WaitRequest(SkyLkrRequest& request)
{
    // The request is polled every 15 ms, so a cancel is noticed within one step; after Abort the
    // method returns without waiting for the request to finish.
    while (!request.IsDone()) {
        if (GetState() == kCancelRequested) {
            request.Abort();
            return;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

void SkyLkrAsync::MainChore()
{
    QElapsedTimer timer;
    timer.start();
    int result = kFailed;
    // Whatever leaves Run ends the task as failed; the completion is still called.
    try {
        result = Run();
    } catch (const varnel::WinHttp::Exception& e) {
        AddError(QString(), e.message);
    } catch (const std::exception& e) {
        AddError(QString(), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        AddError(QString(), QString());
    }
    int state = GetState();
    // A non-zero result is stored directly, even over a pending cancel.
    if (result != 0) {
        SetState(result);
    } else {
        for (;;) {
            // With a zero result, a cancel request gives cancelled; otherwise any recorded error
            // gives failed.
            const int final = state == kCancelRequested ? kCancelled : (m_errors.empty() ? kFinished : kFailed);
            if (m_state.compare_exchange_weak(state, final, std::memory_order_acq_rel))
                break;
        }
    }
    // The elapsed time is stored before the completion runs, so the completion can read it.
    m_elapsed.store(std::uint32_t(timer.elapsed()), std::memory_order_release);
    // The lock is held during the call, so SetCompletion waits until a running completion has
    // returned.
    const std::lock_guard lock(m_completionLock);
    if (m_completion)
        m_completion();
}

} // namespace SkyLkr
