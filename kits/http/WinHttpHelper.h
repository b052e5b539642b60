#pragma once

// A thin asynchronous HTTP client: a session for the process, a connection per exchange and
// request classes built on WinHttpHelper::Request (WinHttpRequest.h). Every operation that calls
// the network layer answers 0 or a negative HRESULT, after writing the failure to the trace.

#include "kits/http/WinHttpLogger.h"
#include "platform/http/WinHttp.h"

#include <QString>

namespace WinHttpHelper {

// Owns one handle of the network layer (null when closed).
class Handle {
public:
    Handle() = default;
    virtual ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HINTERNET GetHandle() const { return handle; }
    bool IsOpen() const { return handle != nullptr; }
    // Closes the handle when it is open. A request's exchange has ended through its callback
    // (REQUEST_ERROR when a call was pending, then HANDLE_CLOSING) when this returns.
    void Close();

protected:
    HINTERNET handle = nullptr;
};

class Session : public Handle {
public:
    // Opens an asynchronous session. An empty proxy text connects directly; else it names the
    // HTTP proxy ("host:port").
    HRESULT Initialize(const QString& agent, const QString& proxy);
};

// A connection to one server and port, for one exchange.
class Connection : public Handle {
public:
    HRESULT Initialize(const Session& session, const QString& serverName, int portNumber);
};

// A text of the response's headers (WINHTTP_QUERY_LOCATION, WINHTTP_QUERY_RAW_HEADERS_CRLF, ...)
// once they have arrived; empty when there is none.
QString QueryHeaderText(HINTERNET request, std::uint32_t infoLevel);

} // namespace WinHttpHelper
