/*
 * Deliver stores the call under the lock, posts RunPending as a queued event to m_context, and
 * blocks until RunPending sets m_finished.
 */
#include "libs/macro/HostThread.h"

#include <QMetaObject>

namespace vnmacro {

void HostThread::Deliver(const std::function<void()>& work, std::exception_ptr& error)
{
    std::unique_lock lock(m_mutex);
    m_pending = &work;
    m_error = &error;
    m_finished = false;
    QMetaObject::invokeMethod(&m_context, [this] { RunPending(); }, Qt::QueuedConnection);
    m_done.wait(lock, [this] { return m_finished; });
}

void HostThread::RunPending()
{
    const std::function<void()>* work = nullptr;
    std::exception_ptr* error = nullptr;
    {
        std::lock_guard lock(m_mutex);
        work = std::exchange(m_pending, nullptr);
        error = m_error;
    }
    // A wake-up with no pending call returns without signalling.
    if (!work)
        return;
    try {
        (*work)();
    } catch (...) {
        *error = std::current_exception();
    }
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    // Notified after the lock is released.
    m_done.notify_all();
}

}  // namespace vnmacro
