/*
 * Runs the body on a thread of its own; its hand-back raises one flag and its return the other,
 * and each wakes the host's dispatcher.
 */
#include "libs/macro/ScriptThread.h"

#include <QAbstractEventDispatcher>

namespace vnmacro {

ScriptThread::ScriptThread(QAbstractEventDispatcher& host, Body body)
    : m_host(host), m_thread([this, body = std::move(body)] {
          body([this] { Set(m_handedBack); });
          Set(m_ended);
      })
{
}

ScriptThread::~ScriptThread()
{
    m_thread.join();
}

void ScriptThread::Set(std::atomic<bool>& flag)
{
    flag = true;
    m_host.wakeUp();
}

}  // namespace vnmacro
