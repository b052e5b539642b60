#include "libs/macro/MacroEngine.h"

#include "libs/macro/HostThread.h"
#include "libs/macro/ProcessMemory.h"
#include "libs/macro/ScriptApi.h"
#include "libs/macro/ScriptHost.h"
#include "libs/macro/ScriptThread.h"
#include "libs/macro/StopSwitch.h"
#include "libs/macro/Watchdog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace vnmacro {

namespace {

std::atomic<std::chrono::steady_clock::duration::rep> g_limit{
    std::chrono::duration_cast<std::chrono::steady_clock::duration>(MacroEngine::kScriptTimeLimit).count()};
std::atomic<std::uint64_t> g_memoryBound{0};  // 0: DefaultMemoryBound
// Each run copies it as it starts, on the host's thread: the script's thread reads only its copy.
std::function<void()> g_beforeEngineRelease;

// A run's engine. The hook runs first in the destructor, while the engine still holds the
// script's memory, so that it sees every release, wherever the engine's scope ends.
class ScriptEngine : public QJSEngine {
public:
    explicit ScriptEngine(std::function<void()> beforeRelease) : m_beforeRelease(std::move(beforeRelease)) {}
    ~ScriptEngine() override
    {
        if (m_beforeRelease)
            m_beforeRelease();
    }

private:
    std::function<void()> m_beforeRelease;
};

// The API's globals into the engine's global object.
bool InstallApi(QJSEngine& engine, ScriptHost& host)
{
    QJSEngine::setObjectOwnership(&host, QJSEngine::CppOwnership);
    const QJSValue make = engine.evaluate(ScriptApiSource(), QStringLiteral("api.js"));
    const QJSValue globals = make.call({engine.newQObject(&host)});
    if (globals.isError() || !globals.isObject())
        return false;
    QJSValue global = engine.globalObject();
    for (const char* name : {"app", "alert", "confirm", "messageBox", "Buttons", "Icon", "Answer"})
        global.setProperty(QString::fromLatin1(name), globals.property(QString::fromLatin1(name)));
    return true;
}

// How the script's evaluation ended, worked out in the script's thread.
struct Outcome {
    bool thrown = false;
    // The evaluation's value is an error: also what an interrupted script ends with, without a
    // stack.
    bool errorValue = false;
    int line = 0;        // 0: unknown
    QString column;      // empty: unknown
    QString message;
};

// `stack`: each entry "function:line:column:file:name", the innermost frame first (a column
// below 1 is unknown); empty when nothing was thrown.
Outcome Describe(const QJSValue& result, const QStringList& stack, const QString& name)
{
    Outcome outcome;
    outcome.errorValue = result.isError();
    if (stack.isEmpty())
        return outcome;
    // The place is the script's innermost frame: an error the API throws stands in its own code.
    static const QRegularExpression frame(QStringLiteral("^[^:]*:(-?\\d+):(-?\\d+):"));
    int line = 0;
    int column = 0;
    for (const QString& entry : stack) {
        const QRegularExpressionMatch where = frame.match(entry);
        if (where.hasMatch() && entry.endsWith(name)) {
            line = where.captured(1).toInt();
            column = where.captured(2).toInt();
            break;
        }
    }
    outcome.thrown = true;
    outcome.line = std::max(line, 0);
    outcome.column = column > 0 ? QString::number(column) : QString();
    outcome.message = result.toString();
    if (result.isError())
        outcome.message = result.property(QStringLiteral("name")).toString() + QStringLiteral(": ") +
                          result.property(QStringLiteral("message")).toString();
    return outcome;
}

// Runs the program in `engine`, new and made in this thread (the script's), the callbacks
// reached through `host`.
Outcome Evaluate(QJSEngine& engine, const QString& program, const QString& name, VnGraphMacroCallbacks& callbacks,
                 HostThread& host, StopSwitch& stop)
{
    engine.installExtensions(QJSEngine::ConsoleExtension);
    stop.Attach(engine);
    Outcome outcome;
    {
        const std::uint64_t bound = g_memoryBound.load();
        Watchdog watchdog(std::chrono::steady_clock::duration(g_limit.load()), bound ? bound : DefaultMemoryBound(),
                          [&stop](Watchdog::Limit limit) { stop.Stop(limit); });
        ScriptHost scriptHost(engine, callbacks, host, watchdog, stop);
        if (InstallApi(engine, scriptHost)) {
            QStringList stack;
            const QJSValue result = engine.evaluate(program, name, 1, &stack);
            outcome = Describe(result, stack, name);
        } else {
            outcome.thrown = true;
            outcome.message = QStringLiteral("The script API could not be installed.");
        }
    }
    stop.Detach();
    return outcome;
}

// The threads of deleted engines' last runs (MacroEngine::KeepUntilEnded).
std::vector<std::unique_ptr<ScriptThread>> g_kept;

void HandleEventsUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

MacroEngine::MacroEngine(VnGraphMacroCallbacks& callbacks) : m_callbacks(callbacks) {}

MacroEngine::~MacroEngine() = default;

std::unique_ptr<ScriptThread> MacroEngine::TakeScriptThread()
{
    return std::move(m_script);
}

void MacroEngine::KeepUntilEnded(std::unique_ptr<ScriptThread> thread)
{
    if (thread)
        g_kept.push_back(std::move(thread));
}

void MacroEngine::JoinKeptThreads()
{
    g_kept.clear();
}

bool MacroEngine::EarlierRunsReleased() const
{
    return (!m_script || m_script->Ended()) &&
           std::all_of(g_kept.begin(), g_kept.end(), [](const auto& thread) { return thread->Ended(); });
}

void MacroEngine::SetScriptTimeLimitForTest(std::chrono::steady_clock::duration limit)
{
    g_limit = limit.count();
}

void MacroEngine::SetMemoryBoundForTest(std::uint64_t bytes)
{
    g_memoryBound = bytes;
}

void MacroEngine::SetBeforeEngineReleaseForTest(std::function<void()> hook)
{
    g_beforeEngineRelease = std::move(hook);
}

void MacroEngine::Fail(ErrorKind kind, int line, const QString& column, const QString& message)
{
    m_hasError = true;
    m_errorKind = kind;
    m_errorLine = line;
    m_errorColumn = column;
    m_errorMessage = message;
}

void MacroEngine::Stop()
{
    if (m_stop)
        m_stop->Stop(Stopped);
}

void MacroEngine::Run(const QString& path, int)
{
    m_hasError = false;
    m_errorKind = ScriptError;
    m_errorLine = 0;
    m_errorColumn.clear();
    m_errorMessage.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(Unreadable, 0, QString(), file.errorString());
    const QString program = QString::fromUtf8(file.readAll());
    file.close();

    // The script's callbacks arrive as events of this thread: without its event loop the run
    // could not take them.
    QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return Fail(ScriptError, 0, QString(), QStringLiteral("The macro needs the event loop of the program."));
    StopSwitch stop;
    m_stop = &stop;
    // No two runs' engines fill the memory at once; a stop while the earlier ones are released
    // ends the run before its script starts.
    ErrorKind reason = ScriptError;
    HandleEventsUntil([&] { return stop.Stopped(reason) || EarlierRunsReleased(); });
    if (stop.Stopped(reason)) {
        m_stop = nullptr;
        return Fail(reason, 0, QString(), QString());
    }
    m_script.reset();
    g_kept.clear();

    HostThread host;
    Outcome outcome;
    m_script = std::make_unique<ScriptThread>(
        *dispatcher, [&outcome, &callbacks = m_callbacks, &host, &stop, program,
                      name = QUrl::fromLocalFile(path).toString(),
                      beforeRelease = g_beforeEngineRelease](const std::function<void()>& handBack) {
            // Released after the hand-back, when nothing of the run is touched any more: the host
            // may have gone on.
            ScriptEngine engine(beforeRelease);
            outcome = Evaluate(engine, program, name, callbacks, host, stop);
            handBack();
        });
    HandleEventsUntil([this] { return m_script->HandedBack(); });
    m_stop = nullptr;

    // A stop that came as the script ended on its own leaves the run whole.
    if (stop.Stopped(reason) && (outcome.thrown || outcome.errorValue))
        return Fail(reason, outcome.line, outcome.column, QString());
    if (outcome.thrown)
        Fail(ScriptError, outcome.line, outcome.column, outcome.message);
}

}  // namespace vnmacro
