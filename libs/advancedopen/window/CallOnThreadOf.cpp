#include "libs/advancedopen/window/CallOnThreadOf.h"

#include <QObject>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace vnadvopen {

namespace {

// The event queue orders a posting before its call through locks that the thread checkers cannot
// see. This lock, held while posting and taken first by the posted call, orders them visibly (the
// call cannot take it before the posting thread has let it go).
std::mutex& PostingLock()
{
    static std::mutex posting;
    return posting;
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

bool CallOnThreadOf(QObject* context, const std::function<void()>& call)
{
    if (QThread::currentThread() == context->thread()) {
        call();
        return true;
    }
    struct Done {
        std::mutex mutex;
        std::condition_variable signalled;
        bool done = false;
    };
    const auto done = std::make_shared<Done>();
    const bool queued = PostToThreadOf(context, [call, done] {
        call();
        const std::lock_guard lock(done->mutex);
        done->done = true;
        done->signalled.notify_one();
    });
    if (!queued)
        return false;
    std::unique_lock lock(done->mutex);
    done->signalled.wait(lock, [&] { return done->done; });
    return true;
}

}  // namespace vnadvopen
