/*
 * Drives one Worker on its own thread. StartThread launches WorkerProc, which steps until
 * IsFinished and then clears m_running. WaitForEnd and the destructor join that thread.
 */
#include "libs/advancedopen/folderindex/Worker.h"

#include "core/io/CallOnThreadOf.h"
#include "core/io/WaitWithMessagePump.h"

#include <chrono>
#include <system_error>

namespace vnadvopen::Extract {

Worker::~Worker()
{
    Join();
}

bool Worker::StartThread()
{
    if (m_running.load())
        return false;
    // A thread whose procedure has returned is still joinable, and assigning a new std::thread
    // over a joinable one calls std::terminate.
    Join();
    // The flag is set before the thread exists, so IsRunning is true at once and the thread's own
    // clearing is never overwritten.
    m_running = true;
    try {
        m_thread = std::thread(WorkerProc, this);
    } catch (const std::system_error&) {
        m_running = false;
        return false;
    }
    return true;
}

void Worker::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void Worker::WaitForEnd()
{
    {
        const CallsGivenUp givenUp(m_thread.get_id());
        WaitWithMessagePumpWhile([this] { return IsRunning(); });
    }
    Join();
}

void Worker::SleepIdle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void WorkerProc(Worker* worker)
{
    worker->OnBegin();
    // IsFinished is read only between steps.
    while (worker->IsFinished() == 0) {
        if (worker->IsWaiting() != 0)
            Worker::SleepIdle();
        else
            worker->Step();
    }
    worker->OnEnd();
    worker->m_running = false;
}

}  // namespace vnadvopen::Extract
