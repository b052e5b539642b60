#pragma once

#include "VnGraphMacro.h"

#include <mutex>

class QJSEngine;

namespace vnmacro {

// Ends a run's script from any thread: the watchdog's limits and the user's stop come here. The
// first reason wins; the script's engine, while one is attached, is interrupted at once, and one
// attached later starts interrupted.
class StopSwitch {
public:
    using Reason = VnGraphMacroEngine::ErrorKind;

    void Stop(Reason reason);
    // The reason of the first Stop; false before.
    bool Stopped(Reason& reason) const;

    // The engine that runs the script, from its thread; Detach before it goes.
    void Attach(QJSEngine& engine);
    void Detach();

private:
    mutable std::mutex m_mutex;
    bool m_stopped = false;
    Reason m_reason = Reason::ScriptError;
    QJSEngine* m_engine = nullptr;
};

}  // namespace vnmacro
