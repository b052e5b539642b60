/*
 * Exercises the project's WinHttp functions end to end against a local TestHttpServer, through the
 * same asynchronous callback flow the client uses. Exchange ties one connection and request to a
 * status callback that writes the body, starts the response, reads it to its end and records every
 * status, byte count written and error under a mutex. WaitEnded blocks the test thread until that
 * callback marks the end. The WinHttpTest fixture opens an asynchronous session for each test and
 * points the library at the test server's CA file. The tests check status order, what the server
 * received, header queries, argument and state errors, closing and time-outs.
 */
#include "platform/http/WinHttp.h"

#include "support/TestHttpServer.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Short names for the callback statuses, so the expected status sequences below fit on one line.
constexpr auto SENDREQUEST_COMPLETE = WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE;
constexpr auto WRITE_COMPLETE = WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE;
constexpr auto HEADERS_AVAILABLE = WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE;
constexpr auto READ_COMPLETE = WINHTTP_CALLBACK_STATUS_READ_COMPLETE;
constexpr auto REQUEST_ERROR = WINHTTP_CALLBACK_STATUS_REQUEST_ERROR;
constexpr auto HANDLE_CLOSING = WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING;

// One exchange driven from the callback as the client's request classes drive it: the body is
// written in blocks after SENDREQUEST_COMPLETE, then the response is received and read to its end.
class Exchange {
public:
    // Each step runs only if the one before it gave a handle, so a failed connect leaves both
    // connection and request null and no callback is set.
    Exchange(HINTERNET session, quint16 port, const QString& verb, const QString& path,
             std::uint32_t flags = 0, const QString& host = QStringLiteral("127.0.0.1"))
    {
        connection = WinHttpConnect(session, host, port);
        request = connection ? WinHttpOpenRequest(connection, verb, path, flags) : nullptr;
        if (request)
            WinHttpSetStatusCallback(request, &Exchange::Callback,
                                     WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS);
    }
    // The request is closed before the connection it was opened on.
    ~Exchange()
    {
        Close();
        WinHttpCloseHandle(connection);
    }

    // Send passes this object as the request context, which is how the static Callback finds it;
    // the total length is the body size, so the server sees a Content-Length of exactly that many
    // bytes.
    bool Send(const QByteArray& body = {}, const QString& headers = {}, std::uint32_t block = 1000)
    {
        // body_ and block_ are set before the send starts, since the callback reads them as soon
        // as SENDREQUEST_COMPLETE arrives.
        body_ = body;
        block_ = block;
        return WinHttpSendRequest(request, headers, 0xFFFFFFFF, nullptr, 0,
                                  std::uint32_t(body.size()), reinterpret_cast<std::uintptr_t>(this));
    }

    // Until the body has been read or the exchange failed (or, with stopAtHeaders, the headers).
    bool WaitEnded(int ms = kDeadlineMs)
    {
        std::unique_lock lock(mutex_);
        // The predicate covers an end that came before the wait began; false means the deadline
        // passed with the exchange still running.
        return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return ended_; });
    }

    void Close()
    {
        // Nulling the handle makes Close safe to call again, as the destructor does after a test
        // has already closed the request.
        if (request)
            WinHttpCloseHandle(request);
        request = nullptr;
    }

    // Statuses, Body and Error return copies taken under the mutex, because the callback keeps
    // appending to these members from the library's own thread.
    std::vector<std::uint32_t> Statuses()
    {
        std::lock_guard lock(mutex_);
        return statuses_;
    }
    QByteArray Body()
    {
        std::lock_guard lock(mutex_);
        return received_;
    }
    WINHTTP_ASYNC_RESULT Error()
    {
        std::lock_guard lock(mutex_);
        return error_;
    }

    HINTERNET connection = nullptr;
    HINTERNET request = nullptr;
    // When set, HEADERS_AVAILABLE ends the exchange without reading the body, leaving the request
    // waiting at its headers.
    bool stopAtHeaders = false;
    // Tests read written only after WaitEnded; e.g. a 5022-byte body sent in 2048-byte blocks
    // gives {2048, 2048, 926}.
    std::vector<std::uint32_t> written; // WRITE_COMPLETE counts
    // Atomic so the test thread can poll it without taking the mutex, as the session-closing test
    // does.
    std::atomic<bool> receiving{false}; // WinHttpReceiveResponse is pending

private:
    // Runs every step of the exchange while holding the mutex and records each status first.
    // SENDREQUEST_COMPLETE and each WRITE_COMPLETE write the next block until the body is used up,
    // then start the response; headers start the first read; each read that returns data starts
    // another. Any call that fails, a zero-length read, an error or the handle closing sets ended_
    // and wakes WaitEnded.
    static void Callback(HINTERNET handle, std::uintptr_t context, std::uint32_t status, void* info,
                         std::uint32_t length)
    {
        // The context is the Exchange that Send passed, so the object has to outlive its request.
        auto& self = *reinterpret_cast<Exchange*>(context);
        std::unique_lock lock(self.mutex_);
        self.statuses_.push_back(status);
        bool end = false;
        switch (status) {
        case SENDREQUEST_COMPLETE:
        case WRITE_COMPLETE:
            if (status == WRITE_COMPLETE)
                self.written.push_back(*static_cast<std::uint32_t*>(info));
            // An empty body, as in every GET here, skips straight to WinHttpReceiveResponse on
            // SENDREQUEST_COMPLETE.
            if (self.offset_ < self.body_.size()) {
                // Each write is one block or whatever remains; with 5022 bytes and 2048-byte
                // blocks the offsets go 0, 2048, 4096, and the third write is 926 bytes.
                const auto n = std::min<qsizetype>(self.block_, self.body_.size() - self.offset_);
                end = !WinHttpWriteData(handle, self.body_.constData() + self.offset_,
                                        std::uint32_t(n), nullptr);
                self.offset_ += n;
            } else {
                end = !WinHttpReceiveResponse(handle);
                self.receiving = !end;
            }
            break;
        case HEADERS_AVAILABLE:
            end = self.stopAtHeaders
                  || !WinHttpReadData(handle, self.buffer_, sizeof self.buffer_, nullptr);
            break;
        case READ_COMPLETE:
            EXPECT_EQ(info, self.buffer_);
            self.received_.append(self.buffer_, length);
            // The data is appended before the next read, which reuses the same buffer; a zero
            // length marks the end of the body.
            end = length == 0 || !WinHttpReadData(handle, self.buffer_, sizeof self.buffer_, nullptr);
            break;
        case REQUEST_ERROR:
            self.error_ = *static_cast<WINHTTP_ASYNC_RESULT*>(info);
            end = true;
            break;
        // The library must name the closing handle in info; ending here also releases a WaitEnded
        // on an exchange that was closed before it finished.
        case HANDLE_CLOSING:
            EXPECT_EQ(*static_cast<HINTERNET*>(info), handle);
            end = true;
            break;
        }
        if (end) {
            self.ended_ = true;
            self.changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::uint32_t> statuses_;
    bool ended_ = false;
    QByteArray body_;
    qsizetype offset_ = 0;
    std::uint32_t block_ = 1000;
    // Each read fills at most these 4096 bytes, so a body of 20000 bytes arrives as several
    // READ_COMPLETE statuses.
    char buffer_[4096];
    QByteArray received_;
    // Set only by REQUEST_ERROR, so it is read only in tests where that status is expected.
    WINHTTP_ASYNC_RESULT error_;
};

class WinHttpTest : public ::testing::Test {
protected:
    // The CA file is set before the session is opened, and TearDown clears it again so later tests
    // start without it.
    void SetUp() override
    {
        varnel::http::SetTrustedCaFile(TestHttpServer::CaFile());
        session = WinHttpOpen(QStringLiteral("VG-Test/1.0"), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, {},
                              {}, WINHTTP_FLAG_ASYNC);
        ASSERT_NE(session, nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(WinHttpCloseHandle(session));
        varnel::http::SetTrustedCaFile({});
    }

    HINTERNET session = nullptr;
};

// Asks first with no buffer, which must fail with ERROR_INSUFFICIENT_BUFFER and give the size in
// bytes; any other outcome returns a marker text that makes the comparison fail. The second call
// must leave bytes at the text without its terminator, which then sits at index bytes / 2.
QString QueryText(HINTERNET request, std::uint32_t level)
{
    std::uint32_t bytes = 0;
    if (WinHttpQueryHeaders(request, level, nullptr, &bytes, nullptr)
        || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return QStringLiteral("<no length>");
    std::vector<char16_t> text(bytes / 2);
    if (!WinHttpQueryHeaders(request, level, text.data(), &bytes, nullptr))
        return QStringLiteral("<failed>");
    EXPECT_EQ(text[bytes / 2], u'\0');
    return QString::fromUtf16(text.data(), bytes / 2);
}

TEST_F(WinHttpTest, GetDeliversStatusesInOrderAndHandleClosingLast)
{
    TestHttpServer server;
    const QByteArray body(20000, 'x');
    // The header names and values keep the case the server sent, which the raw-header check below
    // compares as they stand.
    server.Enqueue(MakeReply(200, body, {{"Location", "/elsewhere"}, {"content-encoding", "GZip"}}));
    Exchange exchange(session, server.Port(), QStringLiteral("GET"), QStringLiteral("/a/b?c=1"));
    ASSERT_TRUE(exchange.Send());
    ASSERT_TRUE(exchange.WaitEnded());
    EXPECT_EQ(exchange.Body(), body);

    std::uint32_t code = 0;
    std::uint32_t size = sizeof code;
    ASSERT_TRUE(WinHttpQueryHeaders(exchange.request,
                                    WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, &code,
                                    &size, nullptr));
    EXPECT_EQ(code, 200u);
    EXPECT_EQ(QueryText(exchange.request, WINHTTP_QUERY_LOCATION), QStringLiteral("/elsewhere"));
    EXPECT_EQ(QueryText(exchange.request, WINHTTP_QUERY_CONTENT_ENCODING), QStringLiteral("GZip"));
    // The raw form lists the headers in the order the server sent them and ends with an empty
    // line.
    EXPECT_EQ(QueryText(exchange.request, WINHTTP_QUERY_RAW_HEADERS_CRLF),
              QStringLiteral("HTTP/1.1 200 OK\r\nLocation: /elsewhere\r\ncontent-encoding: GZip\r\n"
                             "Content-Length: 20000\r\nConnection: close\r\n\r\n"));
    // The request is closed before the statuses are read, and the test expects HANDLE_CLOSING to
    // have been delivered by the time Close returns.
    exchange.Close();

    const std::vector<std::uint32_t> statuses = exchange.Statuses();
    // 20000 bytes through a 4096-byte buffer need at least five reads that return data and one of
    // length zero, so everything between the headers and the close must be READ_COMPLETE.
    ASSERT_GE(statuses.size(), 5u);
    EXPECT_EQ(statuses[0], SENDREQUEST_COMPLETE);
    EXPECT_EQ(statuses[1], HEADERS_AVAILABLE);
    for (std::size_t i = 2; i + 1 < statuses.size(); ++i)
        EXPECT_EQ(statuses[i], READ_COMPLETE);
    EXPECT_EQ(statuses.back(), HANDLE_CLOSING);

    ASSERT_EQ(server.Requests().size(), 1);
    const TestHttpRequest request = server.Requests().first();
    EXPECT_EQ(request.method + ' ' + request.target + ' ' + request.version,
              "GET /a/b?c=1 HTTP/1.1");
    EXPECT_EQ(request.Header("User-Agent"), "VG-Test/1.0");
    EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + QByteArray::number(server.Port()));
}

TEST_F(WinHttpTest, PostWritesTheBodyInBlocksBeforeTheResponse)
{
    TestHttpServer server;
    QByteArray body = "APLID=01&COMMENTS=a+b";
    // The NUL byte inside the body checks that the body is sent by its length and not as a C
    // string.
    body.append('\0');
    body += QByteArray(5000, 'z');
    Exchange exchange(session, server.Port(), QStringLiteral("POST"), QStringLiteral("/send"));
    ASSERT_TRUE(exchange.Send(body, QStringLiteral("Content-Type: application/x-www-form-urlencoded"),
                              2048));
    ASSERT_TRUE(exchange.WaitEnded());
    // 5022 bytes in 2048-byte blocks: two full blocks and 926 bytes, each followed by its own
    // WRITE_COMPLETE before the headers.
    EXPECT_EQ(exchange.written, (std::vector<std::uint32_t>{2048, 2048, 926}));
    const std::vector<std::uint32_t> statuses = exchange.Statuses();
    const std::vector<std::uint32_t> head(statuses.begin(), statuses.begin() + 5);
    EXPECT_EQ(head, (std::vector<std::uint32_t>{SENDREQUEST_COMPLETE, WRITE_COMPLETE, WRITE_COMPLETE,
                                                WRITE_COMPLETE, HEADERS_AVAILABLE}));
    const TestHttpRequest request = server.Requests().value(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.Header("Content-Length"), QByteArray::number(body.size()));
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    // The request must carry no Expect header.
    EXPECT_TRUE(request.Header("Expect").isEmpty());
}

TEST_F(WinHttpTest, ReplyBeyondTheBufferIsReadWhole)
{
    // More than the transfer keeps for a caller that does not read yet: it pauses and resumes.
    TestHttpServer server;
    QByteArray body;
    // 60000 cycling digits repeated five times give 300000 bytes, so a block that is lost,
    // repeated or out of place shows up as a mismatch.
    for (int i = 0; i < 60000; ++i)
        body += QByteArray::number(i % 10);
    body = body.repeated(5);
    server.Enqueue(MakeReply(200, body));
    Exchange exchange(session, server.Port(), QStringLiteral("GET"), QStringLiteral("/"));
    ASSERT_TRUE(exchange.Send());
    ASSERT_TRUE(exchange.WaitEnded());
    EXPECT_EQ(exchange.Body(), body);
}

TEST_F(WinHttpTest, ObjectNameIsEncodedForTheRequestLine)
{
    TestHttpServer server;
    // An empty verb becomes GET, the path gains a leading slash, the space and the non-ASCII
    // character are percent-encoded as UTF-8, and # is encoded as %23 so it stays part of the
    // query.
    Exchange exchange(session, server.Port(), QString(), QStringLiteral("api/a b?q=あ#x"));
    ASSERT_TRUE(exchange.Send());
    ASSERT_TRUE(exchange.WaitEnded());
    const TestHttpRequest request = server.Requests().value(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/api/a%20b?q=%E3%81%82%23x");
}

TEST_F(WinHttpTest, CallsOutOfTurnFailWithoutStartingAnything)
{
    TestHttpServer server;
    Exchange exchange(session, server.Port(), QStringLiteral("GET"), QStringLiteral("/"));
    char buffer[16];
    // Before any send, reading, receiving and header queries fail with
    // ERROR_WINHTTP_INCORRECT_HANDLE_STATE, and a request handle used as a session gives
    // ERROR_WINHTTP_INCORRECT_HANDLE_TYPE.
    EXPECT_FALSE(WinHttpReadData(exchange.request, buffer, sizeof buffer, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    EXPECT_FALSE(WinHttpReceiveResponse(exchange.request));
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    std::uint32_t size = 0;
    EXPECT_FALSE(WinHttpQueryHeaders(exchange.request, WINHTTP_QUERY_RAW_HEADERS_CRLF, nullptr,
                                     &size, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    EXPECT_FALSE(WinHttpConnect(exchange.request, QStringLiteral("127.0.0.1"), 80));
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);

    // Stopping at the headers leaves the request mid-exchange, where a second Send and a change of
    // time-outs must both be refused.
    exchange.stopAtHeaders = true;
    ASSERT_TRUE(exchange.Send());
    EXPECT_FALSE(exchange.Send());
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    ASSERT_TRUE(exchange.WaitEnded());
    EXPECT_FALSE(WinHttpSetTimeouts(exchange.request, 0, 1, 1, 1));
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_STATE);

    // The old handle value is kept so it can be tried after Close, which must report
    // ERROR_INVALID_HANDLE for both reading and closing again.
    const HINTERNET closed = exchange.request;
    exchange.Close();
    EXPECT_FALSE(WinHttpReadData(closed, buffer, sizeof buffer, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(WinHttpCloseHandle(closed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // Exactly one request reached the server, so none of the refused calls started a transfer of
    // its own.
    EXPECT_EQ(server.Requests().size(), 1);
}

TEST_F(WinHttpTest, BadNamesAndArgumentsAreRefused)
{
    struct Case {
        const char* server;
        bool valid;
    };
    // Plain, IPv6 and non-ASCII host names are taken; names with spaces, a path, user info, a
    // query, control characters or a malformed IPv6 address are refused, as is an empty name.
    const Case cases[] = {{"127.0.0.1", true},        {"::1", true},
                          {"[::1]", true},            {"updates.example", true},
                          {"ä.example", true},        {"a b", false},
                          {"evil.example/x", false},  {"user@host", false},
                          {"host?x", false},          {"", false},
                          {"1::2::3", false},         {"host\r\nX: y", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        const HINTERNET connection = WinHttpConnect(session, QString::fromUtf8(c.server), 80);
        EXPECT_EQ(connection != nullptr, c.valid);
        if (!c.valid) {
            EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INVALID_URL);
        }
        WinHttpCloseHandle(connection);
    }
    const HINTERNET connection = WinHttpConnect(session, QStringLiteral("127.0.0.1"), 80);
    // A port beyond 65535, a verb holding a whole request line, a session opened without
    // WINHTTP_FLAG_ASYNC and a named proxy with no proxy name all fail with
    // ERROR_INVALID_PARAMETER.
    EXPECT_EQ(WinHttpConnect(session, QStringLiteral("127.0.0.1"), 65536), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WinHttpOpenRequest(connection, QStringLiteral("GET /x HTTP/1.1\r\n"), {}, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WinHttpOpen({}, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, {}, {}, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WinHttpOpen({}, WINHTTP_ACCESS_TYPE_NAMED_PROXY, {}, {}, WINHTTP_FLAG_ASYNC), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    const HINTERNET request = WinHttpOpenRequest(connection, QStringLiteral("GET"), {}, 0);
    const std::uint32_t redirects = WINHTTP_DISABLE_REDIRECTS;
    EXPECT_TRUE(WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &redirects, 4));
    // Option 3 is refused with ERROR_WINHTTP_INVALID_OPTION, while disabling redirects is taken.
    EXPECT_FALSE(WinHttpSetOption(request, 3, &redirects, 4));
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INVALID_OPTION);
    EXPECT_TRUE(WinHttpCloseHandle(request));
    EXPECT_TRUE(WinHttpCloseHandle(connection));
}

TEST_F(WinHttpTest, ClosingFromTheCallbackEndsTheRequestWithoutWaiting)
{
    TestHttpServer server;
    server.Enqueue(SilentReply());
    // No time-out ends the request: only the close can.
    ASSERT_TRUE(WinHttpSetTimeouts(session, 0, 0, 0, 0));
    struct Closer {
        std::mutex mutex;
        std::condition_variable done;
        std::vector<std::uint32_t> statuses;
        static void Callback(HINTERNET handle, std::uintptr_t context, std::uint32_t status, void*,
                             std::uint32_t)
        {
            // The status is recorded only after WinHttpCloseHandle returns, so the expected order
            // requires REQUEST_ERROR and HANDLE_CLOSING not to be recorded before this callback's
            // own SENDREQUEST_COMPLETE.
            auto& self = *reinterpret_cast<Closer*>(context);
            if (status == SENDREQUEST_COMPLETE) {
                WinHttpReceiveResponse(handle);
                EXPECT_TRUE(WinHttpCloseHandle(handle));
            }
            std::lock_guard lock(self.mutex);
            self.statuses.push_back(status);
            self.done.notify_all();
        }
    } closer;
    const HINTERNET connection = WinHttpConnect(session, QStringLiteral("127.0.0.1"), server.Port());
    const HINTERNET request = WinHttpOpenRequest(connection, QStringLiteral("GET"), {}, 0);
    WinHttpSetStatusCallback(request, &Closer::Callback, WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS);
    ASSERT_TRUE(WinHttpSendRequest(request, {}, 0, nullptr, 0, 0,
                                   reinterpret_cast<std::uintptr_t>(&closer)));
    std::unique_lock lock(closer.mutex);
    // The wait ends only on HANDLE_CLOSING, so a close that never completes fails at the deadline
    // instead of hanging.
    ASSERT_TRUE(closer.done.wait_for(lock, std::chrono::milliseconds(kDeadlineMs), [&] {
        return !closer.statuses.empty() && closer.statuses.back() == HANDLE_CLOSING;
    }));
    EXPECT_EQ(closer.statuses, (std::vector<std::uint32_t>{SENDREQUEST_COMPLETE, REQUEST_ERROR,
                                                           HANDLE_CLOSING}));
    lock.unlock();
    WinHttpCloseHandle(connection);
}

TEST_F(WinHttpTest, ClosingTheSessionClosesItsOpenRequests)
{
    TestHttpServer server;
    server.Enqueue(SilentReply());
    Exchange exchange(session, server.Port(), QStringLiteral("GET"), QStringLiteral("/"));
    ASSERT_TRUE(exchange.Send());
    // Waiting until the response is pending makes the session close cancel WinHttpReceiveResponse,
    // which the error then names as API_RECEIVE_RESPONSE.
    ASSERT_TRUE(QTest::qWaitFor([&] { return exchange.receiving.load(); }, kDeadlineMs));
    ASSERT_TRUE(WinHttpCloseHandle(session));
    EXPECT_EQ(exchange.Statuses(), (std::vector<std::uint32_t>{SENDREQUEST_COMPLETE, REQUEST_ERROR,
                                                              HANDLE_CLOSING}));
    EXPECT_EQ(exchange.Error().dwResult, API_RECEIVE_RESPONSE);
    EXPECT_EQ(exchange.Error().dwError, ERROR_WINHTTP_OPERATION_CANCELLED);
    // The request was closed along with the session, so closing it again must fail.
    EXPECT_FALSE(WinHttpCloseHandle(exchange.request));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // The handles are nulled so the destructor does not close handles the session already closed.
    exchange.request = nullptr;
    exchange.connection = nullptr;
    // A fresh session gives TearDown a live handle to close.
    session = WinHttpOpen({}, WINHTTP_ACCESS_TYPE_NO_PROXY, {}, {}, WINHTTP_FLAG_ASYNC);
}

TEST_F(WinHttpTest, TimeOutsBoundConnectingWritingAndReading)
{
    // A TLS server that never completes the handshake holds the connect phase; a plain one that
    // never answers holds the receive.
    TestHttpServer silent;
    silent.SetDefaultReply(SilentReply());
    ASSERT_TRUE(WinHttpSetTimeouts(session, 0, 400, 300, 300));
    // Only the first time-out may be set, and only to zero; a nonzero value is refused with
    // ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(WinHttpSetTimeouts(session, 5, 400, 300, 300));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    Exchange receive(session, silent.Port(), QStringLiteral("GET"), QStringLiteral("/"));
    // Both exchanges run at once on one session: the secure one stalls in its handshake and times
    // out in the send, the plain one times out waiting for the response.
    Exchange handshake(session, silent.Port(), QStringLiteral("GET"), QStringLiteral("/"),
                       WINHTTP_FLAG_SECURE);
    ASSERT_TRUE(receive.Send());
    ASSERT_TRUE(handshake.Send());
    ASSERT_TRUE(receive.WaitEnded());
    ASSERT_TRUE(handshake.WaitEnded());
    EXPECT_EQ(receive.Error().dwResult, API_RECEIVE_RESPONSE);
    EXPECT_EQ(receive.Error().dwError, ERROR_WINHTTP_TIMEOUT);
    EXPECT_EQ(handshake.Error().dwResult, API_SEND_REQUEST);
    EXPECT_EQ(handshake.Error().dwError, ERROR_WINHTTP_TIMEOUT);
}

TEST_F(WinHttpTest, ErrorTextsComeFromTheTransferLibrary)
{
    EXPECT_EQ(WinHttpErrorText(ERROR_WINHTTP_CANNOT_CONNECT), QStringLiteral("Couldn't connect to server"));
    EXPECT_EQ(WinHttpErrorText(ERROR_WINHTTP_TIMEOUT), QStringLiteral("Timeout was reached"));
    EXPECT_FALSE(WinHttpErrorText(ERROR_INVALID_HANDLE).isEmpty());
    // A code the library has no text for gives an empty text.
    EXPECT_TRUE(WinHttpErrorText(1).isEmpty());
}

} // namespace
