#pragma once

// The transfer engine of one session: a libcurl multi handle driven by a thread of its own, which
// also calls the status callbacks. Everything here is guarded by LayerMutex(); the engine thread
// holds it except while it waits for the network or calls a callback.

#include "platform/http/WinHttp.h"

#include <curl/curl.h>

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace varnel::http {

using Clock = std::chrono::steady_clock;

// The one lock of the layer: handle table, engines and transfers.
std::mutex& LayerMutex();

// Milliseconds; 0 = wait for ever.
struct Timeouts {
    int connect = 60000;
    int send = 30000;
    int receive = 30000;
};

inline constexpr std::uint64_t kDefaultReplyLimit = 1u << 20;

enum class PendingCall { None, Send, Write, Receive, Read };

// One request: what the caller asked for, where the exchange stands and what has arrived.
struct Transfer {
    Transfer() = default;
    ~Transfer() { curl_slist_free_all(headerList); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    std::uintptr_t id = 0;
    QByteArray url;
    QByteArray verb;
    Timeouts timeouts;
    std::uint64_t replyLimit = kDefaultReplyLimit;
    WINHTTP_STATUS_CALLBACK callback = nullptr;
    std::uint32_t notificationFlags = 0;
    std::uintptr_t context = 0;

    // What the caller has called, and the one call waiting for its status.
    bool sendCalled = false;
    bool sendCompleteDelivered = false;
    bool receiveCalled = false;
    bool headersDelivered = false;
    bool failed = false;   // REQUEST_ERROR delivered: only HANDLE_CLOSING follows
    bool closing = false;  // the handle is being closed
    bool finished = false; // HANDLE_CLOSING delivered and returned
    PendingCall pending = PendingCall::None;
    Clock::time_point lastProgress;

    // Request: header lines, body bytes given so far and those libcurl has not taken yet.
    std::uint64_t totalLength = 0;
    std::uint64_t bodyGiven = 0;
    QByteArray bodyQueue;
    qsizetype bodyTaken = 0;
    std::uint32_t writeLength = 0; // of the pending WinHttpWriteData
    curl_slist* headerList = nullptr;

    // Response: the final header block (CR LF lines, blank line included), its status code, and
    // body bytes not yet read by the caller.
    bool connected = false;
    bool headersDone = false;
    QByteArray headerBlock;
    int statusCode = 0;
    QByteArray received;
    std::uint64_t receivedTotal = 0;
    bool replyTooLong = false;
    void* readBuffer = nullptr;
    std::uint32_t readSize = 0;

    // libcurl's side. `done`: the transfer has ended, with `error` 0 or the error code.
    CURL* easy = nullptr;
    bool receivePaused = false;
    bool sendPaused = false;
    bool done = false;
    std::uint32_t error = 0;
    std::uint32_t secureFlags = 0;
    bool secureFailureDelivered = false;
};

class SessionEngine {
public:
    SessionEngine(QByteArray agent, QByteArray proxy);
    ~SessionEngine();
    SessionEngine(const SessionEngine&) = delete;
    SessionEngine& operator=(const SessionEngine&) = delete;

    // false when libcurl could not make the multi handle.
    bool IsValid() const { return multi_ != nullptr; }
    bool OnEngineThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    // The rest is called with LayerMutex() held.

    Timeouts timeouts; // for requests opened afterwards

    void Add(const std::shared_ptr<Transfer>& transfer);
    // Makes the thread look at the transfers again.
    void Wake();
    // Starts closing a transfer and waits until its HANDLE_CLOSING callback has returned, except
    // on the engine's own thread.
    void Close(const std::shared_ptr<Transfer>& transfer, std::unique_lock<std::mutex>& lock);
    // Closes every transfer and ends the thread (not from the engine's own thread).
    void Stop(std::unique_lock<std::mutex>& lock);

private:
    struct Status;

    void Run();
    void StartAndResume(Transfer& t);
    bool Start(Transfer& t);
    void Detach(Transfer& t);
    void CollectFinished();
    void ExpireIfIdle(Transfer& t, Clock::time_point now);
    std::optional<Status> NextStatus(Transfer& t);
    Status Fail(Transfer& t, std::uint32_t error);
    bool DeliverOne(std::unique_lock<std::mutex>& lock);
    int WaitMilliseconds(Clock::time_point now) const;

    static size_t OnHeader(char* data, size_t size, size_t count, void* transfer);
    static size_t OnBody(char* data, size_t size, size_t count, void* transfer);
    static size_t OnReadBody(char* buffer, size_t size, size_t count, void* transfer);
    static int OnConnected(void* transfer, char*, char*, int, int);

    QByteArray agent_;
    QByteArray proxy_; // empty: direct connections
    CURLM* multi_ = nullptr;
    std::map<std::uintptr_t, std::shared_ptr<Transfer>> transfers_;
    std::condition_variable closed_;
    bool stopping_ = false;
    std::thread thread_;
};

// The CA file of SetTrustedCaFile (empty: the system's trust store). Read with LayerMutex() held.
const std::string& TrustedCaFile();

} // namespace varnel::http
