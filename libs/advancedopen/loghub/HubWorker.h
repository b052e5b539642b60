#pragma once

#include <QObject>

#include <functional>
#include <thread>

namespace vnadvopen {

// The one worker thread of a Log Hub progress dialog: a new run joins the ended one first, and
// the owner's destruction waits for the last one.
class HubWorker {
public:
    HubWorker() = default;
    ~HubWorker() { Join(); }
    HubWorker(const HubWorker&) = delete;
    HubWorker& operator=(const HubWorker&) = delete;

    void Start(std::function<void()> work)
    {
        Join();
        m_thread = std::thread(std::move(work));
    }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

// A completion function that posts `handler` to `dialog`'s thread: what a worker's last act does.
template <typename Dialog>
std::function<void()> PostTo(Dialog* dialog, void (Dialog::*handler)())
{
    return [dialog, handler] { QMetaObject::invokeMethod(dialog, handler, Qt::QueuedConnection); };
}

}  // namespace vnadvopen
