#pragma once

// The HTTP client's trace: a process-wide logger slot and the texts written to it.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>

// 0 for success, negative for failure.
using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = HRESULT(0x80004005);

namespace WinHttpHelper {

// Receives the trace. This base writes nothing. Calls come from any thread and without a lock,
// so a logger that writes somewhere must accept concurrent calls.
class LoggerImpl {
public:
    virtual ~LoggerImpl() = default;
    virtual void Write(const QString& text);
    virtual void Flush();
    // Whether the texts written are kept anywhere: a text as large as a whole answer is built
    // only for a logger that keeps it. This base keeps nothing.
    virtual bool KeepsTrace() const { return false; }
};

// The process-wide slot: a base LoggerImpl until the application puts its own logger in (at
// start-up, before any request); the object in the slot is destroyed at process exit.
std::unique_ptr<LoggerImpl>& GetLogger();

namespace detail {
inline QByteArray LogArg(const QString& text) { return text.toUtf8(); }
template <typename T>
    requires std::is_arithmetic_v<T> || std::is_pointer_v<T>
T LogArg(T value) { return value; }
inline const char* CArg(const QByteArray& text) { return text.constData(); }
template <typename T>
T CArg(T value) { return value; }
} // namespace detail

// Writes the text of a C format (%s takes a QString or a C string, read as UTF-8).
template <typename... Args>
void LogFormat(LoggerImpl* logger, const char* format, const Args&... args)
{
    // Without arguments the format's only conversion is "%%"; no C formatting needed.
    if constexpr (sizeof...(Args) == 0)
        logger->Write(QString::fromUtf8(format).replace(QStringLiteral("%%"), QStringLiteral("%")));
    else
        logger->Write(QString::asprintf(format, detail::CArg(detail::LogArg(args))...));
}

// Writes the message text of an error code and "\n"; answers the code as an HRESULT: the code
// itself when it is below 1 (as a signed number), else 0x80070000 with the code's low 16 bits.
HRESULT LogWin32Error(std::uint32_t code);

} // namespace WinHttpHelper

// The name of a callback status for the trace ("WINHTTP_CALLBACK_STATUS_READ_COMPLETE").
QString WinHttpStatusName(std::uint32_t status);
