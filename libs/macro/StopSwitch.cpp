/*
 * Keeps the first stop reason under a mutex and passes the interruption to whichever engine is
 * attached, now or later.
 */
#include "libs/macro/StopSwitch.h"

#include <QJSEngine>

namespace vnmacro {

void StopSwitch::Stop(Reason reason)
{
    std::lock_guard lock(m_mutex);
    if (m_stopped)
        return;
    m_stopped = true;
    m_reason = reason;
    if (m_engine)
        m_engine->setInterrupted(true);
}

bool StopSwitch::Stopped(Reason& reason) const
{
    std::lock_guard lock(m_mutex);
    reason = m_reason;
    return m_stopped;
}

void StopSwitch::Attach(QJSEngine& engine)
{
    std::lock_guard lock(m_mutex);
    m_engine = &engine;
    // A stop that came before the engine was attached still reaches it here.
    if (m_stopped)
        m_engine->setInterrupted(true);
}

void StopSwitch::Detach()
{
    std::lock_guard lock(m_mutex);
    m_engine = nullptr;
}

}  // namespace vnmacro
