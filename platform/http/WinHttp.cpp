/*
 * Offers an asynchronous HTTP client API with WinHttp-style calls, built on SessionEngine. Handles
 * are integer ids, cast to HINTERNET and kept in one registry under LayerMutex. A session handle
 * owns an engine, and its connections and requests share that engine. A connection holds a URL
 * host and port, and a request holds its Transfer. Each request call checks the handle's kind and
 * the request's state, records its arguments in the Transfer, marks the call pending and wakes the
 * engine, whose thread later reports completion through the request's status callback. Failures
 * set a thread-local last-error code that GetLastError reads.
 */
#include "platform/http/WinHttp.h"

#include "platform/http/SessionEngine.h"

#include <QUrl>

#include <arpa/inet.h>

#include <cstring>
#include <unordered_map>

using varnel::http::Clock;
using varnel::http::LayerMutex;
using varnel::http::PendingCall;
using varnel::http::SessionEngine;
using varnel::http::Transfer;

namespace {

// Thread-local, so each calling thread reads the error of its own last failed call.
thread_local std::uint32_t lastError = 0;

enum class Kind { Session, Connection, Request };

struct HandleRecord {
    Kind kind = Kind::Session;
    std::shared_ptr<SessionEngine> engine;
    QByteArray host; // connections: as it goes into a URL
    int port = 0;
    std::shared_ptr<Transfer> transfer; // requests
};

// Guarded by LayerMutex(). Never destroyed: handles may be closed during the process's exit.
struct Registry {
    std::unordered_map<std::uintptr_t, HandleRecord> handles;
    // Ids only grow, starting above zero, so no handle value is null.
    std::uintptr_t nextId = 0x1000;
    std::string caFile;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// Sets the thread's last error and returns the given result, so that each failure path is a single
// return.
template <typename T>
T Failure(std::uint32_t error, T result)
{
    lastError = error;
    return result;
}

bool Failure(std::uint32_t error)
{
    return Failure(error, false);
}

// A request learns its id here. The engine uses that id as its map key and passes it back to
// callbacks as the handle.
HINTERNET Register(HandleRecord record)
{
    Registry& registry = TheRegistry();
    const std::uintptr_t id = registry.nextId++;
    if (record.transfer)
        record.transfer->id = id;
    registry.handles.emplace(id, std::move(record));
    return reinterpret_cast<HINTERNET>(id);
}

// The record of an open handle of the given kind, or null with the last error set.
HandleRecord* Find(HINTERNET handle, Kind kind)
{
    auto& handles = TheRegistry().handles;
    const auto it = handles.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == handles.end())
        return Failure(ERROR_INVALID_HANDLE, nullptr);
    if (it->second.kind != kind)
        return Failure(ERROR_WINHTTP_INCORRECT_HANDLE_TYPE, nullptr);
    return &it->second;
}

// A request whose next call may start now: sent or not as asked, nothing pending, not failed.
Transfer* FindIdleRequest(HINTERNET request, bool sent)
{
    HandleRecord* record = Find(request, Kind::Request);
    if (!record)
        return nullptr;
    Transfer& t = *record->transfer;
    // failed is set once REQUEST_ERROR has been delivered; from then on only closing the handle is
    // allowed.
    if (t.sendCalled != sent || t.pending != PendingCall::None || t.failed)
        return Failure(ERROR_WINHTTP_INCORRECT_HANDLE_STATE, nullptr);
    return &t;
}

// lastProgress starts the call's time-out clock now. The handle has just been found by the caller,
// so at() finds it.
void Begin(HINTERNET request, Transfer& t, PendingCall call)
{
    t.pending = call;
    t.lastProgress = Clock::now();
    TheRegistry().handles.at(reinterpret_cast<std::uintptr_t>(request)).engine->Wake();
}

// The server name as a URL carries it, or empty when it is no host name or address.
QByteArray UrlHost(const QString& serverName)
{
    // A colon marks an IPv6 literal, with or without brackets. It is parsed and printed back in
    // canonical form, for example with leading zeros dropped and a run of zero groups shortened to
    // "::".
    if (serverName.contains(u':')) {
        QByteArray address = serverName.toLatin1();
        if (address.startsWith('[') && address.endsWith(']'))
            address = address.mid(1, address.size() - 2);
        in6_addr binary{};
        char text[INET6_ADDRSTRLEN] = {};
        if (inet_pton(AF_INET6, address.constData(), &binary) != 1
            || !inet_ntop(AF_INET6, &binary, text, sizeof text))
            return {};
        return '[' + QByteArray(text) + ']';
    }
    // Characters that would end or reshape the authority part of the URL are refused. QUrl::toAce
    // turns an internationalised name into its ASCII form, and WinHttpConnect rejects an empty
    // result.
    for (const QChar c : serverName) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || QStringView(u"/\\?#@[]%").contains(c))
            return {};
    }
    return QUrl::toAce(serverName);
}

// The path and query as a request line carries them.
QByteArray EncodeObjectName(const QString& objectName)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray path;
    const QByteArray bytes = objectName.toUtf8();
    // A missing leading slash is added, so "index.html" becomes "/index.html".
    if (!bytes.startsWith('/'))
        path += '/';
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Control bytes, space, non-ASCII UTF-8 bytes and the listed characters are
        // percent-encoded, while '%', '?' and '/' pass through, so existing escapes and the query
        // remain as given. Example: "a b" becomes "a%20b", and "é" becomes "%C3%A9".
        if (b <= 0x20 || b >= 0x7F || std::strchr("#\"<>\\^`{|}", c)) {
            path += '%';
            path += kHex[b >> 4];
            path += kHex[b & 0xF];
        } else {
            path += c;
        }
    }
    return path;
}

// A method must be a non-empty run of printable ASCII without separator characters, so "GET"
// passes and "GET /" fails.
bool IsToken(const QString& verb)
{
    for (const QChar c : verb) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || QStringView(u"()<>@,;:\\\"/[]?={}").contains(c))
            return false;
    }
    return !verb.isEmpty();
}

// The value of the first header line named `name` (case-insensitive) in a CR LF header block.
std::optional<QByteArray> HeaderValue(const QByteArray& block, QByteArrayView name)
{
    // Splitting on LF leaves a CR at each line's end, which trimmed() removes. The first match
    // wins, so a repeated header yields only its first value.
    for (const QByteArray& line : block.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && QByteArrayView(line).first(colon).trimmed().compare(
                             name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

// Copies UTF-16 text together with its terminating null. When the buffer is too small or missing,
// the needed size in bytes, null included, goes back with INSUFFICIENT_BUFFER; on success the
// returned length leaves the null out. Example: "200" needs 8 bytes, and 6 comes back.
bool CopyText(const QString& text, void* buffer, std::uint32_t* bufferLength)
{
    const std::uint32_t bytes = std::uint32_t(text.size()) * 2;
    if (!buffer || *bufferLength < bytes + 2) {
        *bufferLength = bytes + 2;
        return Failure(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, text.utf16(), bytes + 2);
    *bufferLength = bytes;
    return true;
}

// -1 and 0 are both accepted and both mean no limit once TimeoutValue maps them; anything below -1
// is refused.
bool ValidTimeout(int ms)
{
    return ms >= -1;
}

int TimeoutValue(int ms)
{
    return ms < 0 ? 0 : ms;
}

} // namespace

std::uint32_t GetLastError()
{
    return lastError;
}

void SetLastError(std::uint32_t code)
{
    lastError = code;
}

// Each of the layer's errors borrows libcurl's message for the closest libcurl code; an unknown
// code gives an empty string.
QString WinHttpErrorText(std::uint32_t code)
{
    const auto curlText = [](CURLcode c) { return QString::fromUtf8(curl_easy_strerror(c)); };
    switch (code) {
    case ERROR_WINHTTP_TIMEOUT: return curlText(CURLE_OPERATION_TIMEDOUT);
    case ERROR_WINHTTP_NAME_NOT_RESOLVED: return curlText(CURLE_COULDNT_RESOLVE_HOST);
    case ERROR_WINHTTP_CANNOT_CONNECT: return curlText(CURLE_COULDNT_CONNECT);
    case ERROR_WINHTTP_OPERATION_CANCELLED: return curlText(CURLE_ABORTED_BY_CALLBACK);
    case ERROR_WINHTTP_SECURE_FAILURE: return curlText(CURLE_PEER_FAILED_VERIFICATION);
    case ERROR_WINHTTP_CONNECTION_ERROR: return curlText(CURLE_RECV_ERROR);
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE: return curlText(CURLE_WEIRD_SERVER_REPLY);
    case ERROR_WINHTTP_INVALID_URL: return curlText(CURLE_URL_MALFORMAT);
    case ERROR_WINHTTP_INTERNAL_ERROR: return curlText(CURLE_FAILED_INIT);
    case ERROR_NOT_ENOUGH_MEMORY: return curlText(CURLE_OUT_OF_MEMORY);
    case ERROR_INVALID_HANDLE: return QStringLiteral("The handle is not open");
    case ERROR_INVALID_PARAMETER: return QStringLiteral("A parameter is not valid");
    case ERROR_INSUFFICIENT_BUFFER: return QStringLiteral("The buffer is too small");
    case ERROR_WINHTTP_INVALID_OPTION: return QStringLiteral("The option is not known");
    case ERROR_WINHTTP_INCORRECT_HANDLE_TYPE:
        return QStringLiteral("The handle is of the wrong kind for this call");
    case ERROR_WINHTTP_INCORRECT_HANDLE_STATE:
        return QStringLiteral("The call does not fit the request's state");
    case ERROR_WINHTTP_HEADER_NOT_FOUND: return QStringLiteral("The header was not found");
    default: return {};
    }
}

// libcurl is set up once per process, on the first open. Only asynchronous sessions without a
// bypass list are accepted. A named proxy must be given, while the default and no-proxy access
// types both leave the engine's proxy empty. Making the engine starts its thread.
HINTERNET WinHttpOpen(const QString& agent, std::uint32_t accessType, const QString& proxy,
                      const QString& proxyBypass, std::uint32_t flags)
{
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const QString proxyText = proxy.trimmed();
    if (!(flags & WINHTTP_FLAG_ASYNC) || !proxyBypass.isEmpty())
        return Failure(ERROR_INVALID_PARAMETER, nullptr);
    QByteArray proxyUrl;
    if (accessType == WINHTTP_ACCESS_TYPE_NAMED_PROXY) {
        if (proxyText.isEmpty())
            return Failure(ERROR_INVALID_PARAMETER, nullptr);
        proxyUrl = proxyText.toUtf8();
    } else if (accessType != WINHTTP_ACCESS_TYPE_DEFAULT_PROXY
               && accessType != WINHTTP_ACCESS_TYPE_NO_PROXY) {
        return Failure(ERROR_INVALID_PARAMETER, nullptr);
    }
    std::lock_guard lock(LayerMutex());
    auto engine = std::make_shared<SessionEngine>(agent.toUtf8(), proxyUrl);
    if (!engine->IsValid())
        return Failure(ERROR_WINHTTP_INTERNAL_ERROR, nullptr);
    return Register(HandleRecord{Kind::Session, std::move(engine), {}, 0, nullptr});
}

// A port equal to INTERNET_DEFAULT_PORT is kept as it is, and WinHttpOpenRequest turns it into 443
// or 80 from the secure flag.
HINTERNET WinHttpConnect(HINTERNET session, const QString& serverName, int port)
{
    std::lock_guard lock(LayerMutex());
    HandleRecord* record = Find(session, Kind::Session);
    if (!record)
        return nullptr;
    if (port < 0 || port > 65535)
        return Failure(ERROR_INVALID_PARAMETER, nullptr);
    QByteArray host = UrlHost(serverName);
    if (host.isEmpty())
        return Failure(ERROR_WINHTTP_INVALID_URL, nullptr);
    return Register(HandleRecord{Kind::Connection, record->engine, std::move(host), port, nullptr});
}

HINTERNET WinHttpOpenRequest(HINTERNET connection, const QString& verb, const QString& objectName,
                             std::uint32_t flags)
{
    std::lock_guard lock(LayerMutex());
    HandleRecord* record = Find(connection, Kind::Connection);
    if (!record)
        return nullptr;
    const QString method = verb.isEmpty() ? QStringLiteral("GET") : verb;
    if (!IsToken(method))
        return Failure(ERROR_INVALID_PARAMETER, nullptr);
    const bool secure = flags & WINHTTP_FLAG_SECURE;
    const int port = record->port != INTERNET_DEFAULT_PORT ? record->port : secure ? 443 : 80;
    auto transfer = std::make_shared<Transfer>();
    transfer->verb = method.toLatin1();
    transfer->url = (secure ? "https://" : "http://") + record->host + ':'
                    + QByteArray::number(port) + EncodeObjectName(objectName);
    transfer->timeouts = record->engine->timeouts;
    const std::shared_ptr<SessionEngine> engine = record->engine;
    HINTERNET request = Register(HandleRecord{Kind::Request, engine, {}, 0, transfer});
    engine->Add(transfer);
    return request;
}

// The callback is held per request. A bad handle returns WINHTTP_INVALID_STATUS_CALLBACK and sets
// the last error.
WINHTTP_STATUS_CALLBACK WinHttpSetStatusCallback(HINTERNET request,
                                                 WINHTTP_STATUS_CALLBACK callback,
                                                 std::uint32_t notificationFlags)
{
    std::lock_guard lock(LayerMutex());
    HandleRecord* record = Find(request, Kind::Request);
    if (!record)
        return WINHTTP_INVALID_STATUS_CALLBACK;
    Transfer& t = *record->transfer;
    const WINHTTP_STATUS_CALLBACK previous = t.callback;
    t.callback = callback;
    t.notificationFlags = notificationFlags;
    return previous;
}

// Each header line is trimmed, blank lines are skipped, and the lines go to libcurl as one list
// that the Transfer frees. A headersLength of all ones takes the whole text; any other value takes
// that many leading characters. The optional bytes start the body queue, totalLength fixes the
// whole body, and the rest must come through WinHttpWriteData.
bool WinHttpSendRequest(HINTERNET request, const QString& headers, std::uint32_t headersLength,
                        const void* optional, std::uint32_t optionalLength,
                        std::uint32_t totalLength, std::uintptr_t context)
{
    std::lock_guard lock(LayerMutex());
    Transfer* t = FindIdleRequest(request, false);
    if (!t)
        return false;
    // Example: optionalLength 10 with totalLength 5 is refused.
    if (optionalLength > totalLength || (optionalLength > 0 && !optional))
        return Failure(ERROR_INVALID_PARAMETER);
    const QString text = headersLength == 0xFFFFFFFF ? headers : headers.left(headersLength);
    curl_slist* list = nullptr;
    // libcurl would otherwise wait for "100 Continue" before a larger body.
    QList<QByteArray> lines = text.toUtf8().split('\n');
    lines.append("Expect:");
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        curl_slist* longer = curl_slist_append(list, line.constData());
        // On allocation failure the partial list is freed and sendCalled stays false, so the send
        // may be tried again.
        if (!longer) {
            curl_slist_free_all(list);
            return Failure(ERROR_NOT_ENOUGH_MEMORY);
        }
        list = longer;
    }
    t->headerList = list;
    t->sendCalled = true;
    t->context = context;
    t->totalLength = totalLength;
    t->bodyQueue = QByteArray(static_cast<const char*>(optional), optionalLength);
    t->bodyGiven = optionalLength;
    Begin(request, *t, PendingCall::Send);
    return true;
}

// Allowed only after SENDREQUEST_COMPLETE and before WinHttpReceiveResponse, and only for bytes
// that fit in totalLength. Example: with totalLength 100 and 40 bytes sent with the request,
// writes may add up to 60 bytes, and a single 61-byte write is refused. *written stays 0, because
// the count comes with WRITE_COMPLETE.
bool WinHttpWriteData(HINTERNET request, const void* buffer, std::uint32_t length,
                      std::uint32_t* written)
{
    if (written)
        *written = 0;
    std::lock_guard lock(LayerMutex());
    Transfer* t = FindIdleRequest(request, true);
    if (!t)
        return false;
    if (!t->sendCompleteDelivered || t->receiveCalled)
        return Failure(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    if (!buffer || length == 0 || t->bodyGiven + length > t->totalLength)
        return Failure(ERROR_INVALID_PARAMETER);
    t->bodyQueue.append(static_cast<const char*>(buffer), length);
    t->bodyGiven += length;
    t->writeLength = length;
    Begin(request, *t, PendingCall::Write);
    return true;
}

// The whole declared body must have been given, so that libcurl's upload can finish. receiveCalled
// makes a second call fail.
bool WinHttpReceiveResponse(HINTERNET request)
{
    std::lock_guard lock(LayerMutex());
    Transfer* t = FindIdleRequest(request, true);
    if (!t)
        return false;
    if (!t->sendCompleteDelivered || t->receiveCalled || t->bodyGiven != t->totalLength)
        return Failure(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    t->receiveCalled = true;
    Begin(request, *t, PendingCall::Receive);
    return true;
}

// Allowed only after HEADERS_AVAILABLE. The buffer must stay valid until READ_COMPLETE, because
// the engine thread copies into it then. *read stays 0; the count comes with READ_COMPLETE, where
// 0 marks the end of the body.
bool WinHttpReadData(HINTERNET request, void* buffer, std::uint32_t size, std::uint32_t* read)
{
    if (read)
        *read = 0;
    std::lock_guard lock(LayerMutex());
    Transfer* t = FindIdleRequest(request, true);
    if (!t)
        return false;
    if (!t->headersDelivered)
        return Failure(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    if (!buffer || size == 0)
        return Failure(ERROR_INVALID_PARAMETER);
    t->readBuffer = buffer;
    t->readSize = size;
    Begin(request, *t, PendingCall::Read);
    return true;
}

bool WinHttpQueryHeaders(HINTERNET request, std::uint32_t infoLevel, void* buffer,
                         std::uint32_t* bufferLength, std::uint32_t* index)
{
    std::lock_guard lock(LayerMutex());
    HandleRecord* record = Find(request, Kind::Request);
    if (!record)
        return false;
    const Transfer& t = *record->transfer;
    // An index argument is refused, so a repeated header cannot be asked for by position.
    if (!bufferLength || index)
        return Failure(ERROR_INVALID_PARAMETER);
    if (!t.headersDelivered)
        return Failure(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    switch (infoLevel) {
    // The numeric form copies a 32-bit code; every other level goes through CopyText as UTF-16
    // text.
    case WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER: {
        const std::uint32_t code = std::uint32_t(t.statusCode);
        if (!buffer || *bufferLength < sizeof code) {
            *bufferLength = sizeof code;
            return Failure(ERROR_INSUFFICIENT_BUFFER);
        }
        std::memcpy(buffer, &code, sizeof code);
        *bufferLength = sizeof code;
        return true;
    }
    case WINHTTP_QUERY_STATUS_CODE:
        return CopyText(QString::number(t.statusCode), buffer, bufferLength);
    case WINHTTP_QUERY_RAW_HEADERS_CRLF:
        // Latin-1 turns each header byte into one character, so no byte is lost.
        return CopyText(QString::fromLatin1(t.headerBlock), buffer, bufferLength);
    case WINHTTP_QUERY_LOCATION:
    case WINHTTP_QUERY_CONTENT_ENCODING:
        if (const auto value = HeaderValue(t.headerBlock, infoLevel == WINHTTP_QUERY_LOCATION
                                                              ? "Location"
                                                              : "Content-Encoding"))
            return CopyText(QString::fromLatin1(*value), buffer, bufferLength);
        return Failure(ERROR_WINHTTP_HEADER_NOT_FOUND);
    default:
        return Failure(ERROR_INVALID_PARAMETER);
    }
}

// The only option accepted is disabling redirects. Start never follows redirects in any case, so
// this call only checks its argument and succeeds.
bool WinHttpSetOption(HINTERNET request, std::uint32_t option, const void* buffer,
                      std::uint32_t length)
{
    std::lock_guard lock(LayerMutex());
    if (!Find(request, Kind::Request))
        return false;
    if (option != WINHTTP_OPTION_DISABLE_FEATURE)
        return Failure(ERROR_WINHTTP_INVALID_OPTION);
    std::uint32_t value = 0;
    if (!buffer || length != sizeof value)
        return Failure(ERROR_INVALID_PARAMETER);
    std::memcpy(&value, buffer, sizeof value);
    if (value != WINHTTP_DISABLE_REDIRECTS)
        return Failure(ERROR_INVALID_PARAMETER);
    return true;
}

bool WinHttpSetTimeouts(HINTERNET handle, int resolveTimeout, int connectTimeout, int sendTimeout,
                        int receiveTimeout)
{
    std::lock_guard lock(LayerMutex());
    // The resolve time-out must be 0 or -1. Session values apply to requests opened later, while
    // request values apply only before sending, and connection handles are refused.
    if ((resolveTimeout != 0 && resolveTimeout != -1) || !ValidTimeout(connectTimeout)
        || !ValidTimeout(sendTimeout) || !ValidTimeout(receiveTimeout))
        return Failure(ERROR_INVALID_PARAMETER);
    const varnel::http::Timeouts timeouts{TimeoutValue(connectTimeout), TimeoutValue(sendTimeout),
                                          TimeoutValue(receiveTimeout)};
    auto& handles = TheRegistry().handles;
    const auto it = handles.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == handles.end())
        return Failure(ERROR_INVALID_HANDLE);
    HandleRecord& record = it->second;
    switch (record.kind) {
    case Kind::Session:
        record.engine->timeouts = timeouts;
        return true;
    case Kind::Request:
        if (record.transfer->sendCalled)
            return Failure(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
        record.transfer->timeouts = timeouts;
        return true;
    case Kind::Connection:
        break;
    }
    return Failure(ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
}

bool WinHttpCloseHandle(HINTERNET handle)
{
    std::unique_lock lock(LayerMutex());
    auto& handles = TheRegistry().handles;
    const auto it = handles.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == handles.end())
        return Failure(ERROR_INVALID_HANDLE);
    // The record is copied because erase destroys the map's copy, and its shared pointers must
    // stay alive through Close and Stop.
    const HandleRecord record = it->second;
    switch (record.kind) {
    case Kind::Connection:
        // A connection only loses its record. Requests opened from it keep working, because they
        // hold the engine and their own URL.
        handles.erase(it);
        return true;
    case Kind::Request:
        // The request leaves the registry first, so later calls on it fail with INVALID_HANDLE
        // while Close waits for its closing.
        handles.erase(it);
        record.engine->Close(record.transfer, lock);
        return true;
    case Kind::Session:
        // The thread cannot wait for its own end.
        if (record.engine->OnEngineThread())
            return Failure(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
        // Every handle sharing this engine goes, and Stop then delivers HANDLE_CLOSING for each of
        // the session's transfers before the thread ends.
        std::erase_if(handles, [&](const auto& entry) { return entry.second.engine == record.engine; });
        record.engine->Stop(lock);
        return true;
    }
    return false;
}

namespace varnel::http {

// Only before sending. OnBody ends the transfer once the total body bytes would pass this limit.
bool SetReplyLimit(HINTERNET request, std::uint64_t bytes)
{
    std::lock_guard lock(LayerMutex());
    HandleRecord* record = Find(request, Kind::Request);
    if (!record)
        return false;
    if (record->transfer->sendCalled)
        return Failure(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    record->transfer->replyLimit = bytes;
    return true;
}

// The path is stored in the local 8-bit encoding for libcurl. Start reads it each time it makes an
// easy handle, so requests started after this call use it.
void SetTrustedCaFile(const QString& path)
{
    std::lock_guard lock(LayerMutex());
    TheRegistry().caFile = path.toLocal8Bit().toStdString();
}

// Returns a reference into the registry, read by Start on the engine thread with the lock held.
const std::string& TrustedCaFile()
{
    return TheRegistry().caFile;
}

} // namespace varnel::http
