/*
 * Runs a session's requests on one libcurl multi handle, driven by a thread that the constructor
 * starts. The caller-facing calls set fields of a Transfer and wake the thread. Run then starts or
 * resumes easy handles, lets libcurl perform, and records transfers that ended. After that it
 * turns at most one transfer's state per pass into a status, which it hands to that request's
 * callback with LayerMutex released. libcurl's header, body, upload and pre-request callbacks run
 * inside curl_multi_perform or curl_easy_pause, so they hold the lock while they fill a Transfer's
 * buffers and flags. A transfer leaves the map only after its HANDLE_CLOSING callback has
 * returned, and that is the moment Close waits for.
 */
#include "platform/http/SessionEngine.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <cstring>

namespace varnel::http {

namespace {

// Reply bytes kept for the caller before the transfer pauses until the caller reads.
constexpr qsizetype kBufferedReply = 64 * 1024;
// The longest the thread sleeps without a reason to wake.
constexpr int kIdleWaitMs = 1000;

// Gives the API constant that a REQUEST_ERROR reports in dwResult, chosen by the call that failed;
// None names no call and gives 0.
std::uintptr_t ApiOf(PendingCall call)
{
    switch (call) {
    case PendingCall::Send: return API_SEND_REQUEST;
    case PendingCall::Write: return API_WRITE_DATA;
    case PendingCall::Receive: return API_RECEIVE_RESPONSE;
    case PendingCall::Read: return API_READ_DATA;
    case PendingCall::None: break;
    }
    return 0;
}

// The TLS and certificate codes that ErrorOf folds into the single SECURE_FAILURE error; they are
// tested before its other cases.
bool IsSecureFailure(CURLcode code)
{
    switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
        return true;
    default:
        return false;
    }
}

// A write error with replyTooLong set comes from OnBody's reply limit and counts as a bad server
// response; any other write error is internal.
std::uint32_t ErrorOf(CURLcode code, const Transfer& t)
{
    if (IsSecureFailure(code))
        return ERROR_WINHTTP_SECURE_FAILURE;
    switch (code) {
    case CURLE_OK: return 0;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_WINHTTP_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_WINHTTP_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_WINHTTP_TIMEOUT;
    case CURLE_OUT_OF_MEMORY: return ERROR_NOT_ENOUGH_MEMORY;
    case CURLE_WRITE_ERROR:
        return t.replyTooLong ? ERROR_WINHTTP_INVALID_SERVER_RESPONSE : ERROR_WINHTTP_INTERNAL_ERROR;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING: return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_PROXY: return ERROR_WINHTTP_CONNECTION_ERROR;
    default: return ERROR_WINHTTP_INTERNAL_ERROR;
    }
}

// The SECURE_FAILURE flags of a failed secure transfer. `verifyResult` is the certificate check's
// result code (0 = passed, 9/10 = not yet or no longer valid, 62/64 = name or address mismatch).
std::uint32_t SecureFlagsOf(CURLcode code, long verifyResult)
{
    // Only a failed peer verification has a certificate result worth reading; every other TLS
    // failure is reported as a channel error.
    if (code != CURLE_PEER_FAILED_VERIFICATION)
        return WINHTTP_CALLBACK_STATUS_FLAG_SECURITY_CHANNEL_ERROR;
    switch (verifyResult) {
    case 0: // the certificate chained, the host name did not match
    case 62:
    case 64: return WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID;
    case 9:
    case 10: return WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID;
    default: return WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CA;
    }
}

// Says whether the pending call is held up only by the peer, which is when its time-out may run. A
// write waits until libcurl has taken every queued byte, a receive until the final header block
// ends, a read until body bytes arrive.
bool WaitsOnNetwork(const Transfer& t)
{
    switch (t.pending) {
    case PendingCall::Write: return t.bodyTaken < t.bodyQueue.size();
    case PendingCall::Receive: return !t.headersDone;
    case PendingCall::Read: return t.received.isEmpty();
    default: return false; // a send waits on libcurl's connect time-out
    }
}

// A pending write uses the send time-out and every other call uses the receive time-out, though
// WaitsOnNetwork keeps a send from ever expiring this way.
int TimeoutOf(const Transfer& t)
{
    return t.pending == PendingCall::Write ? t.timeouts.send : t.timeouts.receive;
}

} // namespace

// The mutex is a function-local static, so every thread that calls this gets the same one, made on
// the first call.
std::mutex& LayerMutex()
{
    static std::mutex* mutex = new std::mutex; // never destroyed: handles may close at exit
    return *mutex;
}

// One notification ready for a callback. DeliverOne uses `code` to choose which field it passes as
// the info pointer; `result` is filled only for REQUEST_ERROR.
struct SessionEngine::Status {
    std::uint32_t code = 0;
    std::uint32_t length = 0;  // READ_COMPLETE: bytes copied into the caller's buffer
    void* readBuffer = nullptr;
    std::uint32_t number = 0;  // WRITE_COMPLETE: bytes written; SECURE_FAILURE: flags
    WINHTTP_ASYNC_RESULT result;
};

// The thread starts only when the multi handle exists. Otherwise IsValid answers false, no thread
// runs, and the destructor skips the join.
SessionEngine::SessionEngine(QByteArray agent, QByteArray proxy)
    : agent_(std::move(agent)), proxy_(std::move(proxy)), multi_(curl_multi_init())
{
    if (multi_)
        thread_ = std::thread([this] { Run(); });
}

// The join returns only once Run has left its loop, which needs stopping_ set and an empty map, so
// Stop must run before destruction.
SessionEngine::~SessionEngine()
{
    if (thread_.joinable())
        thread_.join();
    // The multi handle is freed after the join, because the thread uses it until Run returns.
    if (multi_)
        curl_multi_cleanup(multi_);
}

// The key is the handle id that Register gave the transfer. Add does not wake the thread; Begin's
// Wake makes the thread notice the transfer.
void SessionEngine::Add(const std::shared_ptr<Transfer>& transfer)
{
    transfers_.emplace(transfer->id, transfer);
}

// Cuts short the curl_multi_poll in Run, so the thread looks at the transfers again without
// waiting out the computed time.
void SessionEngine::Wake()
{
    curl_multi_wakeup(multi_);
}

// The thread then detaches the easy handle, cancels any pending call and delivers HANDLE_CLOSING.
// Other threads wait on closed_, which releases the lock while waiting, until DeliverOne sets
// finished. On the engine thread, that is inside a callback, waiting would never end, so Close
// returns at once and the closing status follows once the callback returns.
void SessionEngine::Close(const std::shared_ptr<Transfer>& transfer, std::unique_lock<std::mutex>& lock)
{
    transfer->closing = true;
    Wake();
    if (!OnEngineThread())
        closed_.wait(lock, [&] { return transfer->finished; });
}

// The lock is released during the join, because the thread needs it to deliver every
// HANDLE_CLOSING and leave Run. It is taken again so that the caller's lock is held on return, as
// it was on entry.
void SessionEngine::Stop(std::unique_lock<std::mutex>& lock)
{
    for (auto& [id, transfer] : transfers_)
        transfer->closing = true;
    stopping_ = true;
    Wake();
    lock.unlock();
    thread_.join();
    lock.lock();
}

// The loop ends only when stopping_ is set and every transfer has delivered its closing and left
// the map.
void SessionEngine::Run()
{
    std::unique_lock lock(LayerMutex());
    for (;;) {
        for (auto& [id, transfer] : transfers_)
            StartAndResume(*transfer);
        int running = 0;
        curl_multi_perform(multi_, &running);
        CollectFinished();
        // A delivery released the lock around a callback, which may have made new calls or closed
        // handles, so the pass starts over without sleeping.
        if (DeliverOne(lock))
            continue;
        if (stopping_ && transfers_.empty())
            break;
        // The wait is worked out under the lock. The lock is then released for the poll so that
        // caller threads can make their calls, and Wake ends the poll early.
        const int wait = WaitMilliseconds(Clock::now());
        lock.unlock();
        curl_multi_poll(multi_, nullptr, 0, wait, nullptr);
        lock.lock();
    }
}

// A closing transfer only gives up its easy handle. A sent transfer gets a handle once; `done`
// stops a transfer that has ended, whose handle Detach cleared, from being started again.
void SessionEngine::StartAndResume(Transfer& t)
{
    if (t.closing) {
        Detach(t);
        return;
    }
    // A failed Start marks the transfer as ended with an internal error, and NextStatus then
    // reports that as the send's failure.
    if (t.sendCalled && !t.easy && !t.done && !Start(t)) {
        t.done = true;
        t.error = ERROR_WINHTTP_INTERNAL_ERROR;
        return;
    }
    if (!t.easy)
        return;
    // Reading resumes once the caller has drained the kept reply below 64 KiB. Sending resumes
    // once WinHttpWriteData has queued bytes that libcurl has not taken yet.
    const bool resumeReceive = t.receivePaused && t.received.size() < kBufferedReply;
    const bool resumeSend = t.sendPaused && t.bodyTaken < t.bodyQueue.size();
    if (resumeReceive || resumeSend) {
        // Unpausing may hand over kept reply bytes at once; the callbacks pause again if need be.
        t.receivePaused = t.sendPaused = false;
        curl_easy_pause(t.easy, CURLPAUSE_CONT);
    }
}

// Builds the easy handle from the transfer and the engine's settings, then adds it to the multi
// handle. The Transfer's address is stored as PRIVATE and as every callback's data, so the
// Transfer has to outlive the handle. A connect time-out of 0 becomes INT_MAX milliseconds. If any
// step fails, the partly built handle is freed and t.easy is left null.
bool SessionEngine::Start(Transfer& t)
{
    CURL* easy = curl_easy_init();
    if (!easy)
        return false;
    t.easy = easy;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, t.url.constData()) == CURLE_OK;
    // After the first failure the later options are skipped, so ok stays true only if every option
    // took.
    const auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    set(CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    // A CA file, when one is set, takes the place of the default store for both the server and the
    // proxy. Clearing CAPATH stops libcurl from also trusting certificates from a directory.
    if (const std::string& caFile = TrustedCaFile(); !caFile.empty()) {
        set(CURLOPT_CAINFO, caFile.c_str());
        set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        set(CURLOPT_PROXY_CAINFO, caFile.c_str());
        set(CURLOPT_PROXY_CAPATH, static_cast<const char*>(nullptr));
    }
    // An empty proxy text also keeps libcurl from reading the environment's proxy variables.
    set(CURLOPT_PROXY, proxy_.constData());
    // An empty NOPROXY list sends every host through the named proxy, whatever the environment's
    // no_proxy says.
    if (!proxy_.isEmpty())
        set(CURLOPT_NOPROXY, "");
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (!agent_.isEmpty())
        set(CURLOPT_USERAGENT, agent_.constData());
    set(CURLOPT_CONNECTTIMEOUT_MS, long(t.timeouts.connect > 0 ? t.timeouts.connect : INT_MAX));
    set(CURLOPT_HTTPHEADER, t.headerList);
    set(CURLOPT_HEADERFUNCTION, &SessionEngine::OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&t));
    set(CURLOPT_WRITEFUNCTION, &SessionEngine::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_PREREQFUNCTION, &SessionEngine::OnConnected);
    set(CURLOPT_PREREQDATA, static_cast<void*>(&t));
    // HEAD asks for no body. POST, or any verb with a declared body length, uploads through
    // OnReadBody with the exact size, so libcurl sends a Content-Length header instead of
    // chunking. A POST with length 0 sends an empty body.
    if (t.verb == "HEAD") {
        set(CURLOPT_NOBODY, 1L);
    } else if (t.verb == "POST" || t.totalLength > 0) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.totalLength));
        set(CURLOPT_READFUNCTION, &SessionEngine::OnReadBody);
        set(CURLOPT_READDATA, static_cast<void*>(&t));
    }
    // Any other verb replaces the method word and keeps the body setup above. For example, PUT
    // with totalLength 10 uploads 10 bytes under the word PUT.
    if (t.verb != "GET" && t.verb != "HEAD" && t.verb != "POST")
        set(CURLOPT_CUSTOMREQUEST, t.verb.constData());
    ok = ok && curl_multi_add_handle(multi_, easy) == CURLM_OK;
    if (!ok) {
        curl_easy_cleanup(easy);
        t.easy = nullptr;
    }
    return ok;
}

// Does nothing when there is no easy handle, so completion, time-out and closing may each call it
// in any order.
void SessionEngine::Detach(Transfer& t)
{
    if (!t.easy)
        return;
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

// Reads libcurl's messages for transfers that have ended. The error and the certificate result
// must be read while the easy handle still exists, before Detach frees it.
void SessionEngine::CollectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* data = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &data);
        // The Transfer comes back from the PRIVATE pointer that Start stored.
        Transfer& t = *static_cast<Transfer*>(data);
        const CURLcode code = message->data.result;
        t.done = true;
        t.error = ErrorOf(code, t);
        if (t.error == ERROR_WINHTTP_SECURE_FAILURE) {
            long verifyResult = 0;
            curl_easy_getinfo(t.easy, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
            t.secureFlags = SecureFlagsOf(code, verifyResult);
        }
        Detach(t);
    }
}

// Ends a transfer whose pending call has waited on the peer for longer than its time-out since
// lastProgress; Begin and every libcurl callback refresh that time. Example: with a receive
// time-out of 30000 ms and the last header line at t=0, a pass at t=30000 ms detaches the
// transfer, and the receive fails with TIMEOUT.
void SessionEngine::ExpireIfIdle(Transfer& t, Clock::time_point now)
{
    if (t.done || t.closing || !WaitsOnNetwork(t))
        return;
    const int timeout = TimeoutOf(t);
    // A time-out of 0 means wait for ever, so such a transfer never expires here.
    if (timeout > 0 && now - t.lastProgress >= std::chrono::milliseconds(timeout)) {
        Detach(t);
        t.done = true;
        t.error = ERROR_WINHTTP_TIMEOUT;
    }
}

// A secure failure first yields one SECURE_FAILURE status carrying the flags and leaves the call
// pending, so the next pass delivers the REQUEST_ERROR. The REQUEST_ERROR clears the pending call
// and sets failed, after which FindIdleRequest refuses every further call.
SessionEngine::Status SessionEngine::Fail(Transfer& t, std::uint32_t error)
{
    Status status;
    if (error == ERROR_WINHTTP_SECURE_FAILURE && !t.secureFailureDelivered) {
        t.secureFailureDelivered = true;
        status.code = WINHTTP_CALLBACK_STATUS_SECURE_FAILURE;
        status.number = t.secureFlags;
        return status;
    }
    status.code = WINHTTP_CALLBACK_STATUS_REQUEST_ERROR;
    status.result.dwResult = ApiOf(t.pending);
    status.result.dwError = error;
    t.pending = PendingCall::None;
    t.failed = true;
    return status;
}

// Chooses the one status that is due now for the pending call, or none while the call still waits.
// Each case reports success first and reports the end of the transfer only when success can no
// longer come. Every status except SECURE_FAILURE clears pending, either here at the end or in
// Fail.
std::optional<SessionEngine::Status> SessionEngine::NextStatus(Transfer& t)
{
    // Closing overrides every other state. A pending call is cancelled first, and on the next
    // pass, with pending cleared, HANDLE_CLOSING follows.
    if (t.closing) {
        if (t.pending != PendingCall::None)
            return Fail(t, ERROR_WINHTTP_OPERATION_CANCELLED);
        Status closing;
        closing.code = WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING;
        return closing;
    }
    Status status;
    switch (t.pending) {
    case PendingCall::None:
        return std::nullopt;
    case PendingCall::Send:
        if (t.connected) {
            t.sendCompleteDelivered = true;
            status.code = WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE;
            break;
        }
        // A transfer that ended with error 0 before it connected is reported as a connection
        // error.
        if (t.done)
            return Fail(t, t.error ? t.error : ERROR_WINHTTP_CONNECTION_ERROR);
        return std::nullopt;
    case PendingCall::Write:
        // The write is complete once libcurl has taken every queued byte. The queue is emptied so
        // that the next write starts again at offset 0.
        if (t.bodyTaken == t.bodyQueue.size()) {
            t.bodyQueue.clear();
            t.bodyTaken = 0;
            status.code = WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE;
            status.number = t.writeLength;
            break;
        }
        if (t.done)
            return Fail(t, t.error ? t.error : ERROR_WINHTTP_CONNECTION_ERROR);
        return std::nullopt;
    case PendingCall::Receive:
        if (t.headersDone) {
            t.headersDelivered = true;
            status.code = WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE;
            break;
        }
        if (t.done)
            return Fail(t, t.error ? t.error : ERROR_WINHTTP_INVALID_SERVER_RESPONSE);
        return std::nullopt;
    case PendingCall::Read:
        // Bytes that arrived are handed over before the error that ended the transfer.
        if (!t.received.isEmpty() || (t.done && t.error == 0)) {
            // At most readSize bytes are copied. Example: with 100 bytes kept and readSize 64, 64
            // are copied and 36 stay for the next read. A transfer that ended cleanly with nothing
            // left gives n = 0, a zero-length READ_COMPLETE that marks the end of the body.
            const qsizetype n = std::min<qsizetype>(t.received.size(), t.readSize);
            std::memcpy(t.readBuffer, t.received.constData(), size_t(n));
            t.received.remove(0, n);
            status.code = WINHTTP_CALLBACK_STATUS_READ_COMPLETE;
            status.readBuffer = t.readBuffer;
            status.length = std::uint32_t(n);
            break;
        }
        // Reached only when the transfer has ended with an error and no bytes are left.
        if (t.done)
            return Fail(t, t.error);
        return std::nullopt;
    }
    t.pending = PendingCall::None;
    return status;
}

// Expires idle transfers, then delivers the first status that is due, going in id order, and
// answers whether it delivered one. The values the callback needs are copied before the lock is
// released, and `keep` holds the Transfer alive across the unlocked callback and past the erase
// below.
bool SessionEngine::DeliverOne(std::unique_lock<std::mutex>& lock)
{
    const Clock::time_point now = Clock::now();
    for (auto& [id, entry] : transfers_) {
        Transfer& t = *entry;
        ExpireIfIdle(t, now);
        std::optional<Status> status = NextStatus(t);
        if (!status)
            continue;
        const std::shared_ptr<Transfer> keep = entry;
        const WINHTTP_STATUS_CALLBACK callback = t.callback;
        const std::uintptr_t context = t.context;
        // The notificationFlags mask only chooses which statuses reach the callback. A status left
        // out still changes state, so a closing transfer still finishes.
        const bool wanted = callback && (t.notificationFlags & status->code);
        // For HANDLE_CLOSING the info pointer points at this local copy of the handle value, which
        // lives only as long as the callback call.
        HINTERNET handle = reinterpret_cast<HINTERNET>(t.id);
        void* info = nullptr;
        std::uint32_t length = 0;
        switch (status->code) {
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            info = status->readBuffer;
            length = status->length;
            break;
        case WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_SECURE_FAILURE:
            info = &status->number;
            length = sizeof status->number;
            break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
            info = &status->result;
            length = sizeof status->result;
            break;
        case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
            info = &handle;
            length = sizeof handle;
            break;
        default:
            break;
        }
        // Callbacks run without the lock, so they may call into the layer again, for instance to
        // start the next call on this same request.
        lock.unlock();
        if (wanted)
            callback(reinterpret_cast<HINTERNET>(keep->id), context, status->code, info, length);
        lock.lock();
        // Only after HANDLE_CLOSING has returned does the transfer leave the map and the waiters
        // in Close wake.
        if (status->code == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) {
            keep->finished = true;
            transfers_.erase(keep->id);
            closed_.notify_all();
        }
        // The erase above invalidates this loop's iterator, and the callback may have changed
        // other transfers, so the caller starts a new pass.
        return true;
    }
    return false;
}

// The poll wait is the shortest of one second, libcurl's own timer, and the time left before the
// next idle time-out. The +1 makes the wait end after a deadline rather than just before it.
// Example: 250.4 ms left is cut to 250, the wait is 251, and ExpireIfIdle then finds the deadline
// passed.
int SessionEngine::WaitMilliseconds(Clock::time_point now) const
{
    long wait = kIdleWaitMs;
    long curlWait = -1;
    // libcurl reports -1 when it has no timer set; the one-second cap then holds.
    if (curl_multi_timeout(multi_, &curlWait) == CURLM_OK && curlWait >= 0)
        wait = std::min(wait, curlWait);
    for (const auto& [id, t] : transfers_) {
        const int timeout = TimeoutOf(*t);
        if (t->done || t->closing || timeout <= 0 || !WaitsOnNetwork(*t))
            continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            t->lastProgress + std::chrono::milliseconds(timeout) - now);
        wait = std::min<long>(wait, std::max<long>(0, long(left.count()) + 1));
    }
    return int(wait);
}

// libcurl calls this once for each header line, the status line included. Only the final
// response's block is kept, so header queries never see an interim 1xx block.
size_t SessionEngine::OnHeader(char* data, size_t size, size_t count, void* transfer)
{
    Transfer& t = *static_cast<Transfer*>(transfer);
    const size_t bytes = size * count;
    t.lastProgress = Clock::now();
    if (t.headersDone) // trailers of a chunked body
        return bytes;
    QByteArray line(data, qsizetype(bytes));
    // Line ends are cut off here and written back as CR LF below, so the block has one form
    // whatever the server sent.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith("HTTP/")) {
        // A new response: an interim 1xx block is forgotten once it ends.
        t.headerBlock.clear();
        const QList<QByteArray> words = line.split(' ');
        // The second word of the status line is the code, so "HTTP/1.1 204 No Content" gives 204.
        // A missing or non-numeric word gives 0, which counts as a final response.
        t.statusCode = words.size() > 1 ? words[1].toInt() : 0;
    }
    t.headerBlock += line + "\r\n";
    // The blank line ends a block. A 1xx block is dropped and the next status line starts over;
    // any other status sets headersDone, which completes a pending receive.
    if (line.isEmpty()) {
        if (t.statusCode >= 100 && t.statusCode < 200)
            t.headerBlock.clear();
        else
            t.headersDone = true;
    }
    return bytes;
}

// Takes body bytes into `received` until the total would pass the reply limit. Example: with a
// limit of 1 MiB and 1,048,000 bytes already received, a 1,000-byte chunk makes 1,049,000, which
// is over the limit, and the transfer ends.
size_t SessionEngine::OnBody(char* data, size_t size, size_t count, void* transfer)
{
    Transfer& t = *static_cast<Transfer*>(transfer);
    const size_t bytes = size * count;
    t.lastProgress = Clock::now();
    if (t.receivedTotal + bytes > t.replyLimit) {
        t.replyTooLong = true;
        return 0; // ends the transfer with a write error
    }
    // The size is checked before appending, so `received` can go past 64 KiB by one chunk.
    // StartAndResume lifts the pause once reads have drained the buffer.
    if (t.received.size() >= kBufferedReply) {
        t.receivePaused = true;
        return CURL_WRITEFUNC_PAUSE; // libcurl keeps these bytes and offers them again
    }
    t.received.append(data, qsizetype(bytes));
    t.receivedTotal += bytes;
    return bytes;
}

// Feeds libcurl the queued request body from bodyTaken onward. When the queue runs out before
// totalLength, the upload pauses until WinHttpWriteData queues more and StartAndResume resumes it.
size_t SessionEngine::OnReadBody(char* buffer, size_t size, size_t count, void* transfer)
{
    Transfer& t = *static_cast<Transfer*>(transfer);
    const qsizetype available = t.bodyQueue.size() - t.bodyTaken;
    if (available == 0) {
        t.sendPaused = true;
        return CURL_READFUNC_PAUSE;
    }
    // libcurl's buffer size limits each copy, so one queued write may take several calls.
    const qsizetype n = std::min<qsizetype>(available, qsizetype(size * count));
    std::memcpy(buffer, t.bodyQueue.constData() + t.bodyTaken, size_t(n));
    t.bodyTaken += n;
    t.lastProgress = Clock::now();
    return size_t(n);
}

// libcurl calls this once the connection is made and before the request goes out. NextStatus takes
// `connected` to mean the send has completed.
int SessionEngine::OnConnected(void* transfer, char*, char*, int, int)
{
    Transfer& t = *static_cast<Transfer*>(transfer);
    t.connected = true;
    t.lastProgress = Clock::now();
    return CURL_PREREQFUNC_OK;
}

} // namespace varnel::http
