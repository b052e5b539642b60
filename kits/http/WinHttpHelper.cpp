/*
 * Wraps WinHTTP handles: Handle closes its handle when closed or destroyed, Session opens an
 * asynchronous session, Connection opens one through a session, and QueryHeaderText reads a
 * response header as text. Each Initialize traces its inputs, closes any earlier handle and
 * returns S_OK or the logged Win32 error.
 */
#include "kits/http/WinHttpHelper.h"

#include <vector>

namespace WinHttpHelper {

namespace {

// A proxy text as the trace shows it: without the user and password a URL may carry.
QString ProxyForLog(const QString& proxy)
{
    const qsizetype at = proxy.lastIndexOf(u'@');
    if (at < 0)
        return proxy;
    const qsizetype scheme = proxy.indexOf(QStringLiteral("://"));
    const qsizetype start = scheme >= 0 && scheme < at ? scheme + 3 : 0;
    return proxy.left(start) + proxy.mid(at + 1);
}

} // namespace

Handle::~Handle()
{
    Close();
}

void Handle::Close()
{
    if (handle) {
        WinHttpCloseHandle(handle);
        handle = nullptr;
    }
}

HRESULT Session::Initialize(const QString& agent, const QString& proxy)
{
    LoggerImpl* log = GetLogger().get();
    LogFormat(log, "Session::Initialize\n");
    LogFormat(log, "\tagent = \"%s\"\n", agent);
    LogFormat(log, "\tproxy_addr = \"%s\"\n", ProxyForLog(proxy));
    // Releases the previous handle so a second Initialize does not leak it.
    Close();
    handle = WinHttpOpen(agent,
                         proxy.isEmpty() ? WINHTTP_ACCESS_TYPE_DEFAULT_PROXY
                                         : WINHTTP_ACCESS_TYPE_NAMED_PROXY,
                         proxy, QString(), WINHTTP_FLAG_ASYNC);
    return handle ? S_OK : LogWin32Error(GetLastError());
}

HRESULT Connection::Initialize(const Session& session, const QString& serverName, int portNumber)
{
    LoggerImpl* log = GetLogger().get();
    LogFormat(log, "Connection::Initialize\n");
    LogFormat(log, "\tserverName = \"%s\"\n", serverName);
    LogFormat(log, "\tportNumber = %d\n", portNumber);
    Close();
    handle = WinHttpConnect(session.GetHandle(), serverName, portNumber);
    return handle ? S_OK : LogWin32Error(GetLastError());
}

QString QueryHeaderText(HINTERNET request, std::uint32_t infoLevel)
{
    std::uint32_t bytes = 0;
    // Called without a buffer only to learn the size in bytes; 0 means no text to read.
    WinHttpQueryHeaders(request, infoLevel, nullptr, &bytes, nullptr);
    if (bytes == 0)
        return {};
    // One spare unit beyond the reported size; 10 bytes give 6 units.
    std::vector<char16_t> text(bytes / sizeof(char16_t) + 1);
    if (!WinHttpQueryHeaders(request, infoLevel, text.data(), &bytes, nullptr))
        return {};
    return QString::fromUtf16(text.data(), bytes / sizeof(char16_t));
}

} // namespace WinHttpHelper
