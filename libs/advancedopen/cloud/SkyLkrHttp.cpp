/*
 * Implements the handle wrappers and the request's notification loop on top of the asynchronous
 * WinHTTP layer. SendRequest passes the request's address as context, and StatusCallback uses it
 * to route each notification through Dispatch to a handler slot. A negative result ends the
 * exchange: OnResponseComplete runs and then the done flag is set. The normal order is:
 * SENDREQUEST_COMPLETE calls OnWriteData until it reports 1, which starts WinHttpReceiveResponse.
 * HEADERS_AVAILABLE then checks for status 200 and starts reading. Each READ_COMPLETE hands its
 * piece to OnReadComplete and reads again, until a zero-length read completes the exchange with 0.
 */
#include "libs/advancedopen/cloud/SkyLkrHttp.h"

#include <chrono>
#include <thread>

namespace varnel::WinHttp {

namespace {

// Size of each piece asked for by ReadNext.
constexpr std::uint32_t kReadBufferSize = 8192;

// Names the call that failed in an asynchronous result; unknown calls give an empty name.
QString ApiName(std::uintptr_t api)
{
    switch (api) {
    case API_RECEIVE_RESPONSE:
        return QStringLiteral("API_RECEIVE_RESPONSE");
    case API_QUERY_DATA_AVAILABLE:
        return QStringLiteral("API_QUERY_DATA_AVAILABLE");
    case API_READ_DATA:
        return QStringLiteral("API_READ_DATA");
    case API_WRITE_DATA:
        return QStringLiteral("API_WRITE_DATA");
    case API_SEND_REQUEST:
        return QStringLiteral("API_SEND_REQUEST");
    default:
        return {};
    }
}

int LastErrorCode()
{
    return CodeOfError(std::int32_t(GetLastError()));
}

} // namespace

std::int32_t CodeOfError(std::int32_t error)
{
    // Values of 0 or less pass unchanged. Larger ones keep only their low 16 bits, e.g. 0x12345
    // becomes 0x80072345.
    return error <= 0 ? error : std::int32_t(0x80070000u | (std::uint32_t(error) & 0xFFFFu));
}

Handle::Impl::~Impl()
{
    Close();
}

void Handle::Impl::Close()
{
    // The exchange makes exactly one caller close the handle even if two threads race; afterwards
    // Get returns null.
    if (HINTERNET handle = m_handle.exchange(nullptr, std::memory_order_acq_rel))
        WinHttpCloseHandle(handle);
}

Handle::~Handle() = default;

void Handle::Close()
{
    if (m_impl)
        m_impl->Close();
}

Session::Session(const QString& agent, const QString& proxy)
{
    // The asynchronous flag makes every result arrive through the status callback; an empty proxy
    // text uses the default proxy setting.
    Reset(proxy.isEmpty() ? WinHttpOpen(agent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, {}, {}, WINHTTP_FLAG_ASYNC)
                          : WinHttpOpen(agent, WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxy, {}, WINHTTP_FLAG_ASYNC));
}

Connection::Connection(const Session& session, const QString& serverName, int port)
{
    // Passing the session as parent keeps the session's handle open as long as this connection's
    // handle lives.
    Reset(WinHttpConnect(session.Get(), serverName, port), &session);
}

Request::~Request()
{
    // No notification may reach a request that is going away.
    Close();
}

void Request::Initialize(const Connection& connection, const QString& path)
{
    Reset(WinHttpOpenRequest(connection.Get(), QStringLiteral("POST"), path, WINHTTP_FLAG_SECURE), &connection);
    // Installed before any send so that no notification of the exchange is missed.
    if (WinHttpSetStatusCallback(Get(), &Request::StatusCallback, WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS)
        == WINHTTP_INVALID_STATUS_CALLBACK)
        throw Exception{LastErrorCode(), {}};
    // ReadNext reads into this buffer, so it must exist before the first HEADERS_AVAILABLE.
    m_buffer.assign(kReadBufferSize, 0);
    m_done.store(0, std::memory_order_release);
}

void Request::SendRequest(const QString& headers, std::uint32_t headersLength, std::uint32_t totalLength)
{
    // Clears the results of an earlier exchange before the layer can call back, so the same
    // request can be sent again.
    m_done.store(0, std::memory_order_release);
    m_statusCode = 0;
    m_lastStatus = 0;
    // The context value is the only way StatusCallback finds this request. No body is passed here;
    // the body is written later through OnWriteData.
    if (!WinHttpSendRequest(Get(), headers, headersLength, nullptr, 0, totalLength,
                            reinterpret_cast<std::uintptr_t>(this)))
        throw Exception{LastErrorCode(), {}};
}

void Request::Abort()
{
    // Closing returns after the last notification, so the fields are settled.
    Close();
    // Marking done after Close lets WaitUntilDone return even when no handler ended the exchange.
    SetDone();
}

void Request::WaitUntilDone() const
{
    while (!IsDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

void Request::SetReplyLimit(std::uint64_t bytes)
{
    varnel::http::SetReplyLimit(Get(), bytes);
}

int Request::ReadNext()
{
    // With no byte-count pointer, the result arrives as a READ_COMPLETE notification.
    if (!WinHttpReadData(Get(), m_buffer.data(), std::uint32_t(m_buffer.size()), nullptr))
        return LastErrorCode();
    return 0;
}

QString Request::QueryHeaderText(std::uint32_t infoLevel) const
{
    std::uint32_t length = 0;
    // The first query only asks for the length; success without a buffer, or a length of 0, means
    // there is no text.
    if (WinHttpQueryHeaders(Get(), infoLevel, nullptr, &length, nullptr) || length == 0)
        return {};
    // The length is in bytes; one extra unit leaves room for a terminator.
    std::vector<char16_t> text(length / sizeof(char16_t) + 1, 0);
    if (!WinHttpQueryHeaders(Get(), infoLevel, text.data(), &length, nullptr))
        return {};
    return QString::fromUtf16(text.data(), qsizetype(length / sizeof(char16_t)));
}

int Request::OnSecureFailure()
{
    // The layer always follows with the request error, which ends the exchange; ending it here
    // would let the waiting thread read what that error is still writing.
    return 0;
}

int Request::OnHeadersAvailable()
{
    std::uint32_t code = 0;
    std::uint32_t length = sizeof code;
    if (!WinHttpQueryHeaders(Get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, &code, &length, nullptr))
        return LastErrorCode();
    m_statusCode = code;
    // Any other status ends the exchange, while StatusCode still reports what the server sent.
    if (code != 200)
        return kE_FAIL;
    // Starts the read loop that READ_COMPLETE continues.
    return ReadNext();
}

// The default ignores the body; derived requests consume the pieces here.
int Request::OnReadComplete(const std::uint8_t*, std::uint32_t)
{
    return 0;
}

int Request::OnWriteComplete()
{
    // Each finished write returns to OnSendRequestComplete, which asks OnWriteData for the next
    // piece.
    return OnSendRequestComplete();
}

int Request::OnRequestError(const WINHTTP_ASYNC_RESULT& result)
{
    // Kept for the waiting thread, which may read it once the done flag is set.
    m_errorText = QStringLiteral("%1 (error code = %2)").arg(ApiName(result.dwResult)).arg(result.dwError);
    return kE_FAIL;
}

int Request::OnSendRequestComplete()
{
    // OnWriteData returns 1 when the whole body has been written; only then is the response
    // received. Any other value is passed on: 0 waits for the next WRITE_COMPLETE and a negative
    // value ends the exchange. The default kE_NOTIMPL therefore ends it.
    const int written = OnWriteData();
    if (written != 1)
        return written;
    if (!WinHttpReceiveResponse(Get()))
        return LastErrorCode();
    return 0;
}

void Request::OnResponseComplete(int)
{
}

void Request::StatusCallback(HINTERNET, std::uintptr_t context, std::uint32_t status, void* information,
                             std::uint32_t length)
{
    // Notifications without a request context are ignored, and HANDLE_CLOSING never reaches a
    // handler, so a request being destroyed is not called.
    if (context == 0 || status == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING)
        return;
    auto* request = reinterpret_cast<Request*>(context);
    // Recorded for every notification so that a caller can see where a failed exchange stopped.
    request->m_lastStatus = status;
    // Only negative results end the exchange; 0, and the 1 returned for unhandled statuses, are
    // ignored.
    if (const int result = request->Dispatch(status, information, length); result < 0) {
        request->OnResponseComplete(result);
        request->SetDone();
    }
}

int Request::Dispatch(std::uint32_t status, void* information, std::uint32_t length)
{
    switch (status) {
    case WINHTTP_CALLBACK_STATUS_RESOLVING_NAME:
        return OnResolvingName();
    case WINHTTP_CALLBACK_STATUS_NAME_RESOLVED:
        return OnNameResolved();
    case WINHTTP_CALLBACK_STATUS_CONNECTING_TO_SERVER:
        return OnConnectingToServer();
    case WINHTTP_CALLBACK_STATUS_CONNECTED_TO_SERVER:
        return OnConnectedToServer();
    case WINHTTP_CALLBACK_STATUS_SENDING_REQUEST:
        return OnSendingRequest();
    case WINHTTP_CALLBACK_STATUS_REQUEST_SENT:
        return OnRequestSent();
    case WINHTTP_CALLBACK_STATUS_RECEIVING_RESPONSE:
        return OnReceivingResponse();
    case WINHTTP_CALLBACK_STATUS_RESPONSE_RECEIVED:
        return OnResponseReceived();
    case WINHTTP_CALLBACK_STATUS_CLOSING_CONNECTION:
        return OnClosingConnection();
    case WINHTTP_CALLBACK_STATUS_CONNECTION_CLOSED:
        return OnConnectionClosed();
    case WINHTTP_CALLBACK_STATUS_HANDLE_CREATED:
        return OnHandleCreated();
    case WINHTTP_CALLBACK_STATUS_DETECTING_PROXY:
        return OnDetectingProxy();
    case WINHTTP_CALLBACK_STATUS_REDIRECT:
        return OnRedirect();
    case WINHTTP_CALLBACK_STATUS_INTERMEDIATE_RESPONSE:
        return OnIntermediateResponse();
    case WINHTTP_CALLBACK_STATUS_SECURE_FAILURE:
        return OnSecureFailure();
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
        return OnHeadersAvailable();
    case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
        return OnDataAvailable();
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
        // A zero-length read marks the end of the body and completes the exchange successfully.
        if (length > 0) {
            if (const int result = OnReadComplete(static_cast<const std::uint8_t*>(information), length))
                return result;
            return ReadNext();
        }
        OnResponseComplete(0);
        SetDone();
        return 0;
    case WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE:
        return OnWriteComplete();
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
        // For this status the information points at the asynchronous result of the failed call.
        return OnRequestError(*static_cast<const WINHTTP_ASYNC_RESULT*>(information));
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        return OnSendRequestComplete();
    default:
        // Statuses without a handler return 1, which StatusCallback ignores.
        return 1;
    }
}

} // namespace varnel::WinHttp
