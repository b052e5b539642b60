#pragma once

#include <QMetaObject>
#include <QObject>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace vnmacro {

// Runs calls on the thread that made it (the host's) for another thread (the script's), which
// waits for each. The host's thread must handle its events meanwhile. An exception of a call is
// thrown again in the waiting thread.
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
    template <class Work>
    void Deliver(Work&& work, std::exception_ptr& error)
    {
        QMetaObject::invokeMethod(
            &m_context,
            [&] {
                try {
                    work();
                } catch (...) {
                    error = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
    }

    QObject m_context;  // lives in the host's thread: the calls are its events
};

}  // namespace vnmacro
