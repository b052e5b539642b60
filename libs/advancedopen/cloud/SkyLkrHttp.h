#pragma once

// The HTTPS client of the cloud storage: handles of the platform's asynchronous HTTP layer
// (sessions, connections, requests) and a request whose status notifications arrive as calls of
// its handler slots on the layer's thread. The layer verifies every server, follows no redirect
// and bounds every wait (60 s to connect, 30 s without progress).

#include "platform/http/WinHttp.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace varnel::WinHttp {

// HRESULT-like codes: 0 = go on, negative = failure.
inline constexpr std::int32_t kE_FAIL = std::int32_t(0x80004005);
inline constexpr std::int32_t kE_NOTIMPL = std::int32_t(0x80004001);
inline constexpr std::int32_t kE_INVALIDARG = std::int32_t(0x80070057);
inline constexpr std::int32_t kE_HANDLE = std::int32_t(0x80070006);

// A layer error number as a code: 0 or less unchanged, else 0x80070000 with its low 16 bits.
std::int32_t CodeOfError(std::int32_t error);

// What the client throws for a failed set-up or send.
struct Exception {
    std::int32_t code = 0;
    QString message;
};

// One handle of the layer; copies share it, and the last one closes it.
class Handle {
public:
    // The handle, keeping the handle it was made on (a request's connection, a connection's
    // session) open until it is closed itself.
    class Impl {
    public:
        Impl(HINTERNET handle, std::shared_ptr<Impl> parent)
            : m_handle(handle), m_parent(std::move(parent)) {}
        virtual ~Impl();
        Impl(const Impl&) = delete;
        Impl& operator=(const Impl&) = delete;

        HINTERNET Get() const { return m_handle.load(std::memory_order_acquire); }
        // Closes the handle (once; later calls do nothing). Returns when its last status
        // notification has returned, unless called from one.
        void Close();

    private:
        std::atomic<HINTERNET> m_handle;
        std::shared_ptr<Impl> m_parent;
    };

    Handle() = default;
    virtual ~Handle();
    Handle(const Handle&) = default;
    Handle& operator=(const Handle&) = default;

    HINTERNET Get() const { return m_impl ? m_impl->Get() : nullptr; }
    void Close();

protected:
    void Reset(HINTERNET handle, const Handle* parent = nullptr)
    {
        m_impl = std::make_shared<Impl>(handle, parent ? parent->m_impl : nullptr);
    }

private:
    std::shared_ptr<Impl> m_impl;
};

class Session : public Handle {
public:
    // An asynchronous session with that agent text; a non-empty proxy text names the proxy.
    Session(const QString& agent, const QString& proxy);
};

class Connection : public Handle {
public:
    Connection(const Session& session, const QString& serverName, int port);
};

// One HTTPS POST. The notifications of the exchange arrive on the layer's thread as calls of the
// handlers below; the done flag (released there, acquired by the waiting thread) says the
// exchange has ended, after which the fields the handlers wrote may be read.
class Request : public Handle {
public:
    Request() = default;
    ~Request() override;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // Opens the request on the connection; throws Exception when the notifications cannot be
    // installed.
    void Initialize(const Connection& connection, const QString& path);
    // Starts the exchange with these header lines and a body of `totalLength` bytes (given
    // later by OnWriteData); throws Exception when the layer refuses.
    void SendRequest(const QString& headers, std::uint32_t headersLength, std::uint32_t totalLength);

    // Closes the request; the exchange has ended when this returns.
    void Abort();

    bool IsDone() const { return m_done.load(std::memory_order_acquire) != 0; }
    // Waits in 15 ms steps until the exchange has ended.
    void WaitUntilDone() const;
    std::uint32_t StatusCode() const { return m_statusCode; }
    std::uint32_t LastStatus() const { return m_lastStatus; }
    const QString& ErrorText() const { return m_errorText; }
    std::uint32_t ParseTime() const { return m_parseTime; }

    // Notification handlers; 0 goes on, a negative code ends the exchange.
    virtual int OnResolvingName() { return 0; }
    virtual int OnNameResolved() { return 0; }
    virtual int OnConnectingToServer() { return 0; }
    virtual int OnConnectedToServer() { return 0; }
    virtual int OnSendingRequest() { return 0; }
    virtual int OnRequestSent() { return 0; }
    virtual int OnReceivingResponse() { return 0; }
    virtual int OnResponseReceived() { return 0; }
    virtual int OnClosingConnection() { return 0; }
    virtual int OnConnectionClosed() { return 0; }
    virtual int OnHandleCreated() { return 0; }
    virtual int OnHandleClosing() { return 0; }
    virtual int OnDetectingProxy() { return 0; }
    virtual int OnRedirect() { return 0; }
    virtual int OnIntermediateResponse() { return 0; }
    virtual int OnSecureFailure();
    virtual int OnHeadersAvailable();
    virtual int OnDataAvailable() { return 0; }
    virtual int OnReadComplete(const std::uint8_t* bytes, std::uint32_t count);
    virtual int OnWriteComplete();
    virtual int OnRequestError(const WINHTTP_ASYNC_RESULT& result);
    virtual int OnSendRequestComplete();
    virtual int OnWriteData() { return kE_NOTIMPL; }
    virtual void OnResponseComplete(int hr);

protected:
    // The largest answer body (set before SendRequest).
    void SetReplyLimit(std::uint64_t bytes);
    // Reads the next piece of the body into the read buffer; 0 or the error's code.
    int ReadNext();
    // The response's header text of that query; empty when absent.
    QString QueryHeaderText(std::uint32_t infoLevel) const;
    void SetParseTime(std::uint32_t ms) { m_parseTime = ms; }

private:
    static void StatusCallback(HINTERNET handle, std::uintptr_t context, std::uint32_t status,
                               void* information, std::uint32_t length);
    int Dispatch(std::uint32_t status, void* information, std::uint32_t length);
    void SetDone() { m_done.store(1, std::memory_order_release); }

    std::vector<std::uint8_t> m_buffer;
    std::atomic<int> m_done{0};
    std::uint32_t m_statusCode = 0;
    std::uint32_t m_lastStatus = 0;
    QString m_errorText;
    std::uint32_t m_parseTime = 0;
};

} // namespace varnel::WinHttp
