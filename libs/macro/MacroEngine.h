#pragma once

#include "VnGraphMacro.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace vnmacro {

class ScriptThread;
class StopSwitch;

// The engine: each Run evaluates the script file in a new QJSEngine on a thread of its own, which
// holds only the script API (libs/macro/README.md) and the console, so no run sees another's
// globals and no script reaches files, processes or the network. Meanwhile the host's thread
// handles its events and the script's callbacks. A watchdog stops a script after the script time
// limit or when the process grows by more than the memory bound; that, Stop, a syntax error and
// an exception the script does not catch end the run with an error.
// The run ends for the host when the script has ended: the QJSEngine, whose memory can take as
// long to free as the script took to fill it, is then released on the script's thread while the
// host goes on. Before its script starts, a run waits for the release of every earlier run's
// engine (handling the host's events; Stop ends the wait and the run), so that no two fill the
// memory; the destructor waits for the release of the last run's.
class MacroEngine : public VnGraphMacroEngine {
public:
    // Script time a run may take (callbacks that wait for the user not counted).
    static constexpr std::chrono::seconds kScriptTimeLimit{60};

    explicit MacroEngine(VnGraphMacroCallbacks& callbacks);
    ~MacroEngine() override;

    void Run(const QString& path, int reserved) override;
    bool HasError() const override { return m_hasError; }
    int GetErrorLine() const override { return m_errorLine; }
    QString GetErrorColumn() const override { return m_errorColumn; }
    QString GetErrorMessage() const override { return m_errorMessage; }
    ErrorKind GetErrorKind() const override { return m_errorKind; }
    void Stop() override;

    // The last run's thread, which may still release its script engine; null when there is none.
    std::unique_ptr<ScriptThread> TakeScriptThread();
    // Keeps the thread of a run whose engine is deleted until it has ended: every run waits for
    // the threads kept here, and JoinKeptThreads for all of them. The host's thread only.
    static void KeepUntilEnded(std::unique_ptr<ScriptThread> thread);
    static void JoinKeptThreads();

    // Tests only: the limits of the runs that start from now on (back with kScriptTimeLimit, and
    // with a bound of 0 for DefaultMemoryBound).
    static void SetScriptTimeLimitForTest(std::chrono::steady_clock::duration limit);
    static void SetMemoryBoundForTest(std::uint64_t bytes);
    // Tests only: each run that starts from now on calls the hook on its script's thread as its
    // script engine is about to be released, and the release waits for it; empty: none. Set it on
    // the host's thread only.
    static void SetBeforeEngineReleaseForTest(std::function<void()> hook);

private:
    void Fail(ErrorKind kind, int line, const QString& column, const QString& message);
    // Whether the engines of this engine's last run and of the kept threads have been released.
    bool EarlierRunsReleased() const;

    VnGraphMacroCallbacks& m_callbacks;
    StopSwitch* m_stop = nullptr;  // the running script's, during Run
    std::unique_ptr<ScriptThread> m_script;  // the last run's
    bool m_hasError = false;
    int m_errorLine = 0;
    QString m_errorColumn;
    QString m_errorMessage;
    ErrorKind m_errorKind = ScriptError;
};

}  // namespace vnmacro
