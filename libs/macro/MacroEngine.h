#pragma once

#include "VnGraphMacro.h"

#include <chrono>

namespace vnmacro {

// The engine: each Run evaluates the script file in a new QJSEngine that holds only the script
// API (libs/macro/README.md) and the console, so no run sees another's globals and no script
// reaches files, processes or the network. A watchdog interrupts a script after the script time
// limit; that, a syntax error and an exception the script does not catch end the run with an
// error.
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

    // Tests only: the limit of the runs that start from now on (kScriptTimeLimit again with it).
    static void SetScriptTimeLimitForTest(std::chrono::steady_clock::duration limit);

private:
    void Fail(int line, const QString& column, const QString& message);

    VnGraphMacroCallbacks& m_callbacks;
    bool m_hasError = false;
    int m_errorLine = 0;
    QString m_errorColumn;
    QString m_errorMessage;
};

}  // namespace vnmacro
