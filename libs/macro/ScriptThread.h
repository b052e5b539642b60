#pragma once

#include <atomic>
#include <functional>
#include <thread>

class QAbstractEventDispatcher;

namespace vnmacro {

// The thread of one run's script. Its body hands the run back to the host (calls the function it
// is given, once) when the host has all it needs of it, and may then go on with work that the
// host does not wait for: releasing the script's engine, which must happen on the thread that
// made it and can take as long as the script took to fill it. Each of the two steps wakes the
// host's thread (its event dispatcher), which watches HandedBack and Ended while it handles its
// events. The destructor waits for the end.
class ScriptThread {
public:
    using Body = std::function<void(const std::function<void()>& handBack)>;

    ScriptThread(QAbstractEventDispatcher& host, Body body);
    ~ScriptThread();

    ScriptThread(const ScriptThread&) = delete;
    ScriptThread& operator=(const ScriptThread&) = delete;

    bool HandedBack() const { return m_handedBack; }
    bool Ended() const { return m_ended; }

private:
    void Set(std::atomic<bool>& flag);

    QAbstractEventDispatcher& m_host;
    std::atomic<bool> m_handedBack{false};
    std::atomic<bool> m_ended{false};
    std::thread m_thread;  // last: starts when the rest is ready
};

}  // namespace vnmacro
