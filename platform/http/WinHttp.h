#pragma once

// The asynchronous HTTP calls of the system's network interface, over libcurl.
//
// A session (WinHttpOpen) owns one transfer engine: a thread of its own that runs every request of
// the session and calls the status callbacks, one at a time, in this order per request:
//   SENDREQUEST_COMPLETE (connected; the request goes out)  <- WinHttpSendRequest
//   WRITE_COMPLETE (a block of the body taken)               <- WinHttpWriteData
//   HEADERS_AVAILABLE (the final header block has arrived)   <- WinHttpReceiveResponse
//   READ_COMPLETE (bytes copied into the caller's buffer; 0 bytes at the end of the body)
//                                                            <- WinHttpReadData
//   REQUEST_ERROR (the pending call failed; nothing but HANDLE_CLOSING follows), preceded by
//   SECURE_FAILURE when the server's certificate or the secure channel failed
//   HANDLE_CLOSING (always the last status of a request)     <- WinHttpCloseHandle
// Each status answers the one call that is pending; a second call while one is pending fails with
// ERROR_WINHTTP_INCORRECT_HANDLE_STATE. Callbacks may call the functions here (they never block).
//
// Closing a request aborts its transfer at once: a pending call ends with REQUEST_ERROR
// (ERROR_WINHTTP_OPERATION_CANCELLED), then HANDLE_CLOSING. WinHttpCloseHandle returns only after
// that last callback has returned (unless it is called from a callback), so the callback's
// context may be destroyed as soon as it returns. The handle is invalid from the moment it is
// being closed: calls on it fail with ERROR_INVALID_HANDLE.
//
// What the layer always does: redirects are never followed (a 3xx answer is an answer); the
// server's certificate and host name are verified against the system's trust store (or the CA
// file of SetTrustedCaFile), and no call turns that off; HTTP/1.1 only; a reply body beyond the
// request's limit (SetReplyLimit, 1 MiB by default) ends the exchange as a read error.
// Time-outs (WinHttpSetTimeouts): 60 s to connect (name resolution and the secure handshake
// included), 30 s without progress while a send, write, receive or read waits on the network.
//
// Failed calls return false (or null) and set the thread's last error (GetLastError).

#include <QString>

#include <cstdint>

// A session, connection or request handle; null = none. Handles are never reused within a
// process, so a stale handle is reported as invalid instead of reaching another request.
using HINTERNET = void*;

// (handle, context given to WinHttpSendRequest, status, status information, its length in bytes)
using WINHTTP_STATUS_CALLBACK = void (*)(HINTERNET, std::uintptr_t, std::uint32_t, void*,
                                         std::uint32_t);
inline const WINHTTP_STATUS_CALLBACK WINHTTP_INVALID_STATUS_CALLBACK =
    reinterpret_cast<WINHTTP_STATUS_CALLBACK>(std::intptr_t(-1));

// Status information of REQUEST_ERROR: the call that failed (API_*) and the error code.
struct WINHTTP_ASYNC_RESULT {
    std::uintptr_t dwResult = 0;
    std::uint32_t dwError = 0;
};
inline constexpr std::uintptr_t API_RECEIVE_RESPONSE = 1;
inline constexpr std::uintptr_t API_QUERY_DATA_AVAILABLE = 2;
inline constexpr std::uintptr_t API_READ_DATA = 3;
inline constexpr std::uintptr_t API_WRITE_DATA = 4;
inline constexpr std::uintptr_t API_SEND_REQUEST = 5;

// Callback statuses. The layer delivers SENDREQUEST_COMPLETE, WRITE_COMPLETE, HEADERS_AVAILABLE,
// READ_COMPLETE, REQUEST_ERROR, SECURE_FAILURE and HANDLE_CLOSING; the others are named for logs.
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_RESOLVING_NAME = 0x00000001;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_NAME_RESOLVED = 0x00000002;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_CONNECTING_TO_SERVER = 0x00000004;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_CONNECTED_TO_SERVER = 0x00000008;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_SENDING_REQUEST = 0x00000010;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_REQUEST_SENT = 0x00000020;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_RECEIVING_RESPONSE = 0x00000040;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_RESPONSE_RECEIVED = 0x00000080;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_CLOSING_CONNECTION = 0x00000100;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_CONNECTION_CLOSED = 0x00000200;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_HANDLE_CREATED = 0x00000400;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING = 0x00000800;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_DETECTING_PROXY = 0x00001000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_REDIRECT = 0x00004000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_INTERMEDIATE_RESPONSE = 0x00008000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_SECURE_FAILURE = 0x00010000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE = 0x00020000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE = 0x00040000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_READ_COMPLETE = 0x00080000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE = 0x00100000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_REQUEST_ERROR = 0x00200000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE = 0x00400000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_GETPROXYFORURL_COMPLETE = 0x01000000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_CLOSE_COMPLETE = 0x02000000;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_SHUTDOWN_COMPLETE = 0x04000000;

// Notification flags of WinHttpSetStatusCallback: a status is delivered when its bit is set.
inline constexpr std::uint32_t WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS = 0xFFFFFFFF;

// Status information of SECURE_FAILURE (a 32-bit set of these flags).
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_FLAG_CERT_REV_FAILED = 0x00000001;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CERT = 0x00000002;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_FLAG_CERT_REVOKED = 0x00000004;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CA = 0x00000008;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID = 0x00000010;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID = 0x00000020;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_FLAG_CERT_WRONG_USAGE = 0x00000040;
inline constexpr std::uint32_t WINHTTP_CALLBACK_STATUS_FLAG_SECURITY_CHANNEL_ERROR = 0x80000000;

// Access types of WinHttpOpen. The default is a direct connection: the environment's proxy
// variables are not read.
inline constexpr std::uint32_t WINHTTP_ACCESS_TYPE_DEFAULT_PROXY = 0;
inline constexpr std::uint32_t WINHTTP_ACCESS_TYPE_NO_PROXY = 1;
inline constexpr std::uint32_t WINHTTP_ACCESS_TYPE_NAMED_PROXY = 3;

// Session flags; sessions are asynchronous only.
inline constexpr std::uint32_t WINHTTP_FLAG_ASYNC = 0x10000000;
// Request flags: HTTPS instead of HTTP.
inline constexpr std::uint32_t WINHTTP_FLAG_SECURE = 0x00800000;

// Port 0 of WinHttpConnect: 80, or 443 for a secure request.
inline constexpr int INTERNET_DEFAULT_PORT = 0;

// WinHttpQueryHeaders: what to query, optionally with WINHTTP_QUERY_FLAG_NUMBER (a 32-bit number
// instead of text).
inline constexpr std::uint32_t WINHTTP_QUERY_STATUS_CODE = 19;
inline constexpr std::uint32_t WINHTTP_QUERY_RAW_HEADERS_CRLF = 22;
inline constexpr std::uint32_t WINHTTP_QUERY_CONTENT_ENCODING = 29;
inline constexpr std::uint32_t WINHTTP_QUERY_LOCATION = 33;
inline constexpr std::uint32_t WINHTTP_QUERY_FLAG_NUMBER = 0x20000000;

// WinHttpSetOption: the one option the callers set.
inline constexpr std::uint32_t WINHTTP_OPTION_DISABLE_FEATURE = 63;
inline constexpr std::uint32_t WINHTTP_DISABLE_REDIRECTS = 0x00000002;

// Error codes (GetLastError, WINHTTP_ASYNC_RESULT::dwError).
inline constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
inline constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr std::uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr std::uint32_t ERROR_WINHTTP_TIMEOUT = 12002;
inline constexpr std::uint32_t ERROR_WINHTTP_INTERNAL_ERROR = 12004;
inline constexpr std::uint32_t ERROR_WINHTTP_INVALID_URL = 12005;
inline constexpr std::uint32_t ERROR_WINHTTP_NAME_NOT_RESOLVED = 12007;
inline constexpr std::uint32_t ERROR_WINHTTP_INVALID_OPTION = 12009;
inline constexpr std::uint32_t ERROR_WINHTTP_OPERATION_CANCELLED = 12017;
inline constexpr std::uint32_t ERROR_WINHTTP_INCORRECT_HANDLE_TYPE = 12018;
inline constexpr std::uint32_t ERROR_WINHTTP_INCORRECT_HANDLE_STATE = 12019;
inline constexpr std::uint32_t ERROR_WINHTTP_CANNOT_CONNECT = 12029;
inline constexpr std::uint32_t ERROR_WINHTTP_CONNECTION_ERROR = 12030;
inline constexpr std::uint32_t ERROR_WINHTTP_HEADER_NOT_FOUND = 12150;
// Also a reply body beyond the request's limit.
inline constexpr std::uint32_t ERROR_WINHTTP_INVALID_SERVER_RESPONSE = 12152;
inline constexpr std::uint32_t ERROR_WINHTTP_SECURE_FAILURE = 12175;

// The calling thread's last error, set by every call here that fails.
std::uint32_t GetLastError();
void SetLastError(std::uint32_t code);

// The message text of an error code set by this layer (network errors in libcurl's words); an
// empty text for other codes.
QString WinHttpErrorText(std::uint32_t code);

// Opens a session. accessType NAMED_PROXY takes `proxy` ("host:port", or a URL of an HTTP proxy;
// HTTPS goes through CONNECT); `proxyBypass` must be empty. flags must hold WINHTTP_FLAG_ASYNC.
HINTERNET WinHttpOpen(const QString& agent, std::uint32_t accessType, const QString& proxy,
                      const QString& proxyBypass, std::uint32_t flags);

// A connection to a server (name, IPv4 or IPv6 address) and port (0..65535) of a session. Nothing
// is resolved or connected here. A name with characters no host name has fails with
// ERROR_WINHTTP_INVALID_URL.
HINTERNET WinHttpConnect(HINTERNET session, const QString& serverName, int port);

// A request on a connection. `objectName` is the path and query; characters a URL cannot carry
// (blanks, controls, non-ASCII, '#') are percent-encoded, and a path without a leading "/" gets one.
HINTERNET WinHttpOpenRequest(HINTERNET connection, const QString& verb, const QString& objectName,
                             std::uint32_t flags);

// Installs the status callback of a request; answers the previous one (null at first), or
// WINHTTP_INVALID_STATUS_CALLBACK on failure.
WINHTTP_STATUS_CALLBACK WinHttpSetStatusCallback(HINTERNET request,
                                                 WINHTTP_STATUS_CALLBACK callback,
                                                 std::uint32_t notificationFlags);

// Starts the exchange. `headers`: lines separated by CR LF, of which `headersLength` characters
// are used (0xFFFFFFFF: all). `optional`/`optionalLength`: the first bytes of the body; the rest
// (up to `totalLength`) follows through WinHttpWriteData. `context` is handed to every callback.
// Completes with SENDREQUEST_COMPLETE, or REQUEST_ERROR (API_SEND_REQUEST).
bool WinHttpSendRequest(HINTERNET request, const QString& headers, std::uint32_t headersLength,
                        const void* optional, std::uint32_t optionalLength,
                        std::uint32_t totalLength, std::uintptr_t context);

// Copies `length` bytes of the body (after SENDREQUEST_COMPLETE). Completes with WRITE_COMPLETE
// (status information: the 32-bit count written) or REQUEST_ERROR (API_WRITE_DATA). `written`,
// when given, is set to 0.
bool WinHttpWriteData(HINTERNET request, const void* buffer, std::uint32_t length,
                      std::uint32_t* written);

// Waits for the response's headers once the whole body is written. Completes with
// HEADERS_AVAILABLE or REQUEST_ERROR (API_RECEIVE_RESPONSE).
bool WinHttpReceiveResponse(HINTERNET request);

// Reads up to `size` bytes of the body into `buffer`, which must stay valid until the call
// completes: READ_COMPLETE with `buffer` and the count (0 at the end of the body), or
// REQUEST_ERROR (API_READ_DATA). `read`, when given, is set to 0.
bool WinHttpReadData(HINTERNET request, void* buffer, std::uint32_t size, std::uint32_t* read);

// Queries the response's headers once HEADERS_AVAILABLE has been delivered. Text goes into
// `buffer` as UTF-16 with a terminating zero; `bufferLength` is in bytes: on success the length
// without the terminator, on ERROR_INSUFFICIENT_BUFFER (also for a null buffer) the length
// needed. With WINHTTP_QUERY_FLAG_NUMBER the buffer takes a 32-bit number. `index` must be null.
bool WinHttpQueryHeaders(HINTERNET request, std::uint32_t infoLevel, void* buffer,
                         std::uint32_t* bufferLength, std::uint32_t* index);

// Sets an option of a request. Only WINHTTP_OPTION_DISABLE_FEATURE with WINHTTP_DISABLE_REDIRECTS
// (a 32-bit value) is known, and it changes nothing: redirects are never followed.
bool WinHttpSetOption(HINTERNET request, std::uint32_t option, const void* buffer,
                      std::uint32_t length);

// Time-outs in milliseconds of a session (for the requests it opens afterwards) or of a request
// not yet sent; 0 or -1 wait for ever. Name resolution counts within the connect time-out, so
// `resolveTimeout` must be 0 or -1. `sendTimeout` bounds a write, `receiveTimeout` a receive or
// a read, each from its start or from the last bytes that moved.
bool WinHttpSetTimeouts(HINTERNET handle, int resolveTimeout, int connectTimeout, int sendTimeout,
                        int receiveTimeout);

// Closes any handle. Closing a session closes the requests still open on it and ends its thread.
bool WinHttpCloseHandle(HINTERNET handle);

namespace varnel::http {

// The largest reply body of a request not yet sent, in bytes (1 MiB unless set).
bool SetReplyLimit(HINTERNET request, std::uint64_t bytes);

// The certificates that servers must chain to, for requests sent afterwards: the PEM file at
// `path`, or the system's trust store for an empty path (the default).
void SetTrustedCaFile(const QString& path);

} // namespace varnel::http
