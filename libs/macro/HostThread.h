#pragma once

#include <QObject>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>

namespace vnmacro {

// Runs calls on the thread that made it (the host's) for one other thread (the script's), which
// waits for each. The host's thread must handle its events meanwhile: a call runs from there, in
// whichever of its event loops runs. An exception of a call is thrown again in the waiting
// thread. The call and its result go through this object's own lock, so that the hand-over is
// seen as one by tools that do not see inside the event queue.
class HostThread {
public:
    template <class Work>
    std::invoke_result_t<Work&> Call(Work&& work)
    {
        std::exception_ptr error;
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            Deliver([&] { work(); }, error);
            if (error)
                std::rethrow_exception(error);
        } else {
            std::optional<std::invoke_result_t<Work&>> result;
            Deliver([&] { result.emplace(work()); }, error);
            if (error)
                std::rethrow_exception(error);
            return std::move(*result);
        }
    }

private:
    // Hands the call over and waits until it has run.
    void Deliver(const std::function<void()>& work, std::exception_ptr& error);
    // On the host's thread.
    void RunPending();

    QObject m_context;  // lives in the host's thread: the calls' wake-ups are its events
    std::mutex m_mutex;
    std::condition_variable m_done;
    const std::function<void()>* m_pending = nullptr;
    std::exception_ptr* m_error = nullptr;
    bool m_finished = false;
};

}  // namespace vnmacro
