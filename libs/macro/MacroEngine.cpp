#include "libs/macro/MacroEngine.h"

#include "libs/macro/ScriptApi.h"
#include "libs/macro/ScriptHost.h"
#include "libs/macro/Watchdog.h"

#include <QFile>
#include <QJSEngine>
#include <QRegularExpression>
#include <QUrl>

#include <atomic>

namespace vnmacro {

namespace {

std::atomic<std::chrono::steady_clock::duration::rep> g_limit{
    std::chrono::duration_cast<std::chrono::steady_clock::duration>(MacroEngine::kScriptTimeLimit).count()};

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

}  // namespace

MacroEngine::MacroEngine(VnGraphMacroCallbacks& callbacks) : m_callbacks(callbacks) {}

MacroEngine::~MacroEngine() = default;

void MacroEngine::SetScriptTimeLimitForTest(std::chrono::steady_clock::duration limit)
{
    g_limit = limit.count();
}

void MacroEngine::Fail(int line, const QString& column, const QString& message)
{
    m_hasError = true;
    m_errorLine = line;
    m_errorColumn = column;
    m_errorMessage = message;
}

void MacroEngine::Run(const QString& path, int)
{
    m_hasError = false;
    m_errorLine = 0;
    m_errorColumn.clear();
    m_errorMessage.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(0, QString(), QStringLiteral("The macro file cannot be read: ") + file.errorString());
        return;
    }
    const QString program = QString::fromUtf8(file.readAll());
    file.close();

    QJSEngine engine;
    engine.installExtensions(QJSEngine::ConsoleExtension);
    Watchdog watchdog(std::chrono::steady_clock::duration(g_limit.load()), [&engine] { engine.setInterrupted(true); });
    ScriptHost host(engine, m_callbacks, watchdog);
    if (!InstallApi(engine, host)) {
        Fail(0, QString(), QStringLiteral("The script API could not be installed."));
        return;
    }

    // Each entry: "function:line:column:file:name", the innermost frame first; a column below 1
    // is unknown. Empty when nothing was thrown.
    QStringList stack;
    const QString name = QUrl::fromLocalFile(path).toString();
    const QJSValue result = engine.evaluate(program, name, 1, &stack);
    if (watchdog.Expired()) {
        Fail(0, QString(), QStringLiteral("The macro ran longer than %1 s and was stopped.")
                               .arg(std::chrono::duration_cast<std::chrono::seconds>(kScriptTimeLimit).count()));
        return;
    }
    if (stack.isEmpty())
        return;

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
    QString message = result.toString();
    if (result.isError())
        message = result.property(QStringLiteral("name")).toString() + QStringLiteral(": ") +
                  result.property(QStringLiteral("message")).toString();
    Fail(std::max(line, 0), column > 0 ? QString::number(column) : QString(), message);
}

}  // namespace vnmacro
