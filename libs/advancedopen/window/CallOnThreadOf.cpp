#include "libs/advancedopen/window/CallOnThreadOf.h"

#include <QObject>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace vnadvopen {

bool CallOnThreadOf(QObject* context, const std::function<void()>& call)
{
    if (QThread::currentThread() == context->thread()) {
        call();
        return true;
    }
    // The event queue orders the posting before the call through locks that the thread checkers
    // cannot see. This lock, held while posting and taken first by the posted call, orders them
    // visibly (the call cannot take it before the posting thread has let it go).
    static std::mutex posting;
    struct Done {
        std::mutex mutex;
        std::condition_variable signalled;
        bool done = false;
    };
    const auto done = std::make_shared<Done>();
    {
        const std::lock_guard postingLock(posting);
        const bool queued = QMetaObject::invokeMethod(
            context,
            [call, done] {
                { const std::lock_guard posted(posting); }
                call();
                const std::lock_guard lock(done->mutex);
                done->done = true;
                done->signalled.notify_one();
            },
            Qt::QueuedConnection);
        if (!queued)
            return false;
    }
    std::unique_lock lock(done->mutex);
    done->signalled.wait(lock, [&] { return done->done; });
    return true;
}

}  // namespace vnadvopen
