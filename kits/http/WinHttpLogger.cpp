/*
 * Provides the trace's process-wide logger slot, the step that writes an error code's message text
 * and turns the code into an HRESULT, and the lookup of a callback status's name. The slot starts
 * with a base logger that writes nothing, so until the application puts in its own logger a trace
 * call costs only the building of its text.
 */
#include "kits/http/WinHttpLogger.h"

#include "platform/http/WinHttp.h"

namespace WinHttpHelper {

void LoggerImpl::Write(const QString&) {}

void LoggerImpl::Flush() {}

std::unique_ptr<LoggerImpl>& GetLogger()
{
    // A function-local static is created on the first call and destroyed at exit. Callers get the
    // slot itself, so a logger put into it serves every later call.
    static std::unique_ptr<LoggerImpl> slot = std::make_unique<LoggerImpl>();
    return slot;
}

HRESULT LogWin32Error(std::uint32_t code)
{
    GetLogger()->Write(WinHttpErrorText(code) + u'\n');
    // Zero, and codes whose high bit is set, already read as HRESULTs and are answered unchanged.
    // Any other code is mapped, for example 5 becomes 0x80070005.
    if (std::int32_t(code) < 1)
        return HRESULT(code);
    return HRESULT(0x80070000u | (code & 0xFFFFu));
}

} // namespace WinHttpHelper

QString WinHttpStatusName(std::uint32_t status)
{
    struct Name {
        std::uint32_t status;
        const char* text;
    };
#define VG_STATUS(name) Name{WINHTTP_CALLBACK_STATUS_##name, "WINHTTP_CALLBACK_STATUS_" #name}
    static constexpr Name kNames[] = {
        VG_STATUS(RESOLVING_NAME),         VG_STATUS(NAME_RESOLVED),
        VG_STATUS(CONNECTING_TO_SERVER),   VG_STATUS(CONNECTED_TO_SERVER),
        VG_STATUS(SENDING_REQUEST),        VG_STATUS(REQUEST_SENT),
        VG_STATUS(RECEIVING_RESPONSE),     VG_STATUS(RESPONSE_RECEIVED),
        VG_STATUS(CLOSING_CONNECTION),     VG_STATUS(CONNECTION_CLOSED),
        VG_STATUS(HANDLE_CREATED),         VG_STATUS(HANDLE_CLOSING),
        VG_STATUS(DETECTING_PROXY),        VG_STATUS(REDIRECT),
        VG_STATUS(INTERMEDIATE_RESPONSE),  VG_STATUS(SECURE_FAILURE),
        VG_STATUS(HEADERS_AVAILABLE),      VG_STATUS(DATA_AVAILABLE),
        VG_STATUS(READ_COMPLETE),          VG_STATUS(WRITE_COMPLETE),
        VG_STATUS(REQUEST_ERROR),          VG_STATUS(SENDREQUEST_COMPLETE),
        VG_STATUS(GETPROXYFORURL_COMPLETE), VG_STATUS(CLOSE_COMPLETE),
        VG_STATUS(SHUTDOWN_COMPLETE),
    };
#undef VG_STATUS
    for (const Name& name : kNames) {
        if (name.status == status)
            return QString::fromLatin1(name.text);
    }
    return QString::asprintf("WINHTTP_CALLBACK_STATUS  UNKOWN code = 0x%08X (%d)", status, status);
}
