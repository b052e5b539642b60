#include "kits/http/WinHttpRequest.h"

#include "support/ClosedPort.h"
#include "support/TestHttpServer.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <mutex>

using namespace WinHttpHelper;

namespace {

// Keeps the trace.
class CaptureLogger : public LoggerImpl {
public:
    void Write(const QString& text) override
    {
        std::lock_guard lock(mutex_);
        text_ += text;
    }
    QString Text()
    {
        std::lock_guard lock(mutex_);
        return text_;
    }
    // The status names written, in order.
    QStringList Statuses()
    {
        QStringList names;
        for (const QString& line : Text().split(u'\n')) {
            if (line.startsWith(QStringLiteral("WINHTTP_CALLBACK_STATUS_")))
                names.append(line.mid(24));
        }
        return names;
    }

private:
    std::mutex mutex_;
    QString text_;
};

// The simplest request class: keeps the answer and the completion step's result.
class TestRequest : public Request<TestRequest> {
public:
    QByteArray body;
    HRESULT result = 1; // 1: the completion step has not run
    std::atomic<int> readsStarted{0};

    void OnResponseComplete(HRESULT r) { result = r; }
    void AppendBody(const std::uint8_t* data, std::size_t length)
    {
        body.append(reinterpret_cast<const char*>(data), qsizetype(length));
    }
    // Counts the reads that are pending once the common reaction has run.
    HRESULT OnReadComplete(HINTERNET request, const void* data, std::uint32_t length)
    {
        const HRESULT r = Request::OnReadComplete(request, data, length);
        if (length > 0 && r == S_OK)
            ++readsStarted;
        return r;
    }
};

class WinHttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetLogger() = std::make_unique<CaptureLogger>();
        log = static_cast<CaptureLogger*>(GetLogger().get());
        varnel::http::SetTrustedCaFile(TestHttpServer::CaFile());
        ASSERT_EQ(session.Initialize(QStringLiteral("Varnel Graph 1.16.0 (JPN)"), {}), S_OK);
    }
    void TearDown() override
    {
        session.Close();
        varnel::http::SetTrustedCaFile({});
        GetLogger() = std::make_unique<LoggerImpl>();
    }

    // Connects, opens and sends as the client's owners do, then polls `completed`.
    void Run(TestRequest& request, quint16 port, const QString& path = QStringLiteral("/"),
             std::uint32_t flags = 0, const QString& server = QStringLiteral("127.0.0.1"))
    {
        ASSERT_EQ(connection.Initialize(session, server, port), S_OK);
        ASSERT_EQ(request.Initialize(connection, QStringLiteral("GET"), path, flags), S_OK);
        ASSERT_EQ(request.SendRequest({}, 0, 0), S_OK);
        ASSERT_TRUE(QTest::qWaitFor([&] { return request.completed == 1; }, kDeadlineMs));
    }

    CaptureLogger* log = nullptr;
    Session session;
    Connection connection;
};

TEST_F(WinHttpRequestTest, OkAnswerIsReadWhole)
{
    TestHttpServer server;
    const QByteArray answer = QByteArray("{\"status\":200}").repeated(2000);
    server.Enqueue(MakeReply(200, answer));
    TestRequest request;
    Run(request, server.Port(), QStringLiteral("/api/updateinfo?id=1"));
    EXPECT_EQ(request.httpStatus, 200u);
    EXPECT_EQ(request.body, answer);
    EXPECT_EQ(request.result, S_OK);
    EXPECT_TRUE(request.errorText.isEmpty());
    EXPECT_EQ(request.readBuffer.size(), 8192u);
    request.Close();
    EXPECT_EQ(request.lastStatus, WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING);

    const QStringList statuses = log->Statuses();
    ASSERT_GE(statuses.size(), 5);
    EXPECT_EQ(statuses.mid(0, 2), QStringList({"SENDREQUEST_COMPLETE", "HEADERS_AVAILABLE"}));
    EXPECT_EQ(statuses.mid(2, statuses.size() - 3),
              QStringList(statuses.size() - 3, QStringLiteral("READ_COMPLETE")));
    EXPECT_EQ(statuses.last(), QStringLiteral("HANDLE_CLOSING"));
    const QString trace = log->Text();
    for (const char* line :
         {"Session::Initialize\n\tagent = \"Varnel Graph 1.16.0 (JPN)\"\n\tproxy_addr = \"\"\n",
          "Connection::Initialize\n\tserverName = \"127.0.0.1\"\n",
          "Request::Initialize\n\tpath = \"/api/updateinfo?id=1\"\n\tverb = GET\n"
          "\tdwFlags = 0x00000000(0)\n\tconnection = 0x",
          "Request::SendRequest\n\theaders = \"\"\n\theadersLength = 0\n"
          "\toptional = 0x00000000(0)\n\toptionalLength = 0\n\ttotalLength = 0\n"})
        EXPECT_TRUE(trace.contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(server.Requests().value(0).Header("User-Agent"), "Varnel Graph 1.16.0 (JPN)");
}

TEST_F(WinHttpRequestTest, MovedAnswerEndsAtItsHeaders)
{
    TestHttpServer server;
    server.Enqueue(MakeReply(301, "moved", {{"Location", "https://127.0.0.1/next?x=1"}}));
    TestRequest request;
    Run(request, server.Port());
    EXPECT_EQ(request.httpStatus, 301u);
    EXPECT_TRUE(request.body.isEmpty());
    EXPECT_EQ(request.result, E_FAIL);
    EXPECT_TRUE(request.errorText.isEmpty());
    // The owner reads the new address after the exchange has ended: length first, then the text.
    std::uint32_t bytes = 0;
    EXPECT_FALSE(WinHttpQueryHeaders(request.GetHandle(), WINHTTP_QUERY_LOCATION, nullptr, &bytes,
                                     nullptr));
    std::vector<char16_t> location(bytes / 2);
    ASSERT_TRUE(WinHttpQueryHeaders(request.GetHandle(), WINHTTP_QUERY_LOCATION, location.data(),
                                    &bytes, nullptr));
    EXPECT_EQ(QString::fromUtf16(location.data(), bytes / 2),
              QStringLiteral("https://127.0.0.1/next?x=1"));
    EXPECT_FALSE(log->Statuses().contains(QStringLiteral("READ_COMPLETE")));
}

TEST_F(WinHttpRequestTest, ClosedPortNamesTheSendAndTheConnectError)
{
    const ClosedPort closed;
    ASSERT_TRUE(closed.IsReady());
    TestRequest request;
    Run(request, closed.Port());
    EXPECT_EQ(request.errorText, QStringLiteral("API_SEND_REQUEST (error code = 12029)"));
    EXPECT_EQ(request.httpStatus, 0u);
    EXPECT_EQ(request.result, 1);
    EXPECT_TRUE(log->Text().contains(
        QStringLiteral("\tdwError  = 0x00002EFD(12029)\n\tdwResult = 0x00000005(5)\n")));
}

TEST_F(WinHttpRequestTest, ClosingDuringAReadEndsWithARequestErrorThenHandleClosing)
{
    TestHttpServer server;
    TestHttpReply reply = MakeReply(200, QByteArray(100000, 'd'));
    reply.stallAfter = 10;
    server.Enqueue(reply);
    TestRequest request;
    ASSERT_EQ(connection.Initialize(session, QStringLiteral("127.0.0.1"), server.Port()), S_OK);
    ASSERT_EQ(request.Initialize(connection, QStringLiteral("GET"), QStringLiteral("/"), 0), S_OK);
    ASSERT_EQ(request.SendRequest({}, 0, 0), S_OK);
    ASSERT_TRUE(QTest::qWaitFor([&] { return request.readsStarted > 0; }, kDeadlineMs));
    EXPECT_EQ(request.completed, 0);

    request.Close();
    EXPECT_EQ(request.completed, 1);
    EXPECT_EQ(request.lastStatus, WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING);
    EXPECT_EQ(request.errorText, QStringLiteral("API_READ_DATA (error code = 12017)"));
    EXPECT_EQ(request.body, QByteArray(10, 'd'));
    EXPECT_EQ(request.result, 1);
    const QStringList statuses = log->Statuses();
    ASSERT_GE(statuses.size(), 2);
    EXPECT_EQ(statuses.mid(statuses.size() - 2), QStringList({"REQUEST_ERROR", "HANDLE_CLOSING"}));
}

TEST_F(WinHttpRequestTest, SilentServerHitsTheReceiveTimeout)
{
    TestHttpServer server;
    server.Enqueue(SilentReply());
    ASSERT_TRUE(WinHttpSetTimeouts(session.GetHandle(), 0, 2000, 300, 300));
    const auto started = std::chrono::steady_clock::now();
    TestRequest request;
    Run(request, server.Port());
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(request.errorText, QStringLiteral("API_RECEIVE_RESPONSE (error code = 12002)"));
    EXPECT_GE(took, std::chrono::milliseconds(300));
}

TEST_F(WinHttpRequestTest, AnswerBeyondOneMebibyteIsAReadError)
{
    struct Case {
        qsizetype size;
        const char* errorText;
    };
    for (const Case& c : {Case{1 << 20, ""}, Case{(1 << 20) + 1, "API_READ_DATA (error code = 12152)"}}) {
        SCOPED_TRACE(c.size);
        TestHttpServer server;
        server.Enqueue(MakeReply(200, QByteArray(c.size, 'b')));
        TestRequest request;
        Run(request, server.Port());
        EXPECT_EQ(request.errorText, QString::fromUtf8(c.errorText));
        EXPECT_EQ(request.result, c.errorText[0] ? 1 : S_OK);
        EXPECT_LE(request.body.size(), 1 << 20);
        request.Close();
    }
}

TEST_F(WinHttpRequestTest, ServerCertificateMustChainToTheTrustedCa)
{
    struct Case {
        const char* certificate;
        bool testCaTrusted;
        const char* errorText;
    };
    const Case cases[] = {
        {"server", true, ""},
        {"other", true, "API_SEND_REQUEST (error code = 12175)"},
        // The system's trust store does not know the test CA.
        {"server", false, "API_SEND_REQUEST (error code = 12175)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.certificate << ' ' << c.testCaTrusted);
        varnel::http::SetTrustedCaFile(c.testCaTrusted ? TestHttpServer::CaFile() : QString());
        TestHttpServer server(TestHttpServer::Security::Tls, QString::fromUtf8(c.certificate));
        server.Enqueue(MakeReply(200, "secret"));
        GetLogger() = std::make_unique<CaptureLogger>();
        log = static_cast<CaptureLogger*>(GetLogger().get());
        TestRequest request;
        Run(request, server.Port(), QStringLiteral("/"), WINHTTP_FLAG_SECURE);
        EXPECT_EQ(request.errorText, QString::fromUtf8(c.errorText));
        if (c.errorText[0]) {
            EXPECT_TRUE(request.body.isEmpty());
            EXPECT_EQ(log->Statuses(), QStringList({"SECURE_FAILURE", "REQUEST_ERROR"}));
            EXPECT_TRUE(server.Requests().isEmpty());
        } else {
            EXPECT_EQ(request.body, "secret");
        }
        request.Close();
    }
}

TEST_F(WinHttpRequestTest, ProxyTextSendsTheAbsoluteRequestLineAndTunnelsHttps)
{
    TestHttpServer proxy;
    proxy.Enqueue(MakeReply(200, "via proxy"));
    proxy.Enqueue(MakeReply(403));
    session.Close();
    const QString port = QString::number(proxy.Port());
    ASSERT_EQ(session.Initialize(QStringLiteral("agent"),
                                 QStringLiteral("http://user:pw%21@127.0.0.1:") + port),
              S_OK);
    EXPECT_TRUE(log->Text().contains(
        QStringLiteral("\tproxy_addr = \"http://127.0.0.1:%1\"\n").arg(port)));
    EXPECT_FALSE(log->Text().contains(QStringLiteral("pw")));

    TestRequest plain;
    Run(plain, 8080, QStringLiteral("/api?id=1"), 0, QStringLiteral("updates.example"));
    EXPECT_EQ(plain.body, "via proxy");
    TestRequest secure;
    Run(secure, 443, QStringLiteral("/send"), WINHTTP_FLAG_SECURE, QStringLiteral("updates.example"));
    EXPECT_TRUE(secure.errorText.startsWith(QStringLiteral("API_SEND_REQUEST")));

    const QList<TestHttpRequest> requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method + ' ' + requests[0].target,
              "GET http://updates.example:8080/api?id=1");
    EXPECT_EQ(requests[0].Header("Proxy-Authorization"), "Basic dXNlcjpwdyE=");
    EXPECT_EQ(requests[1].method + ' ' + requests[1].target, "CONNECT updates.example:443");
}

TEST_F(WinHttpRequestTest, EmptyProxyTextConnectsDirectlyWhateverTheEnvironmentSays)
{
    TestHttpServer proxy;
    TestHttpServer server;
    const QByteArray proxyUrl = "http://127.0.0.1:" + QByteArray::number(proxy.Port());
    const char* variables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                               "all_proxy", "ALL_PROXY"};
    for (const char* name : variables)
        qputenv(name, proxyUrl);
    TestRequest request;
    Run(request, server.Port());
    for (const char* name : variables)
        qunsetenv(name);
    EXPECT_EQ(request.httpStatus, 200u);
    EXPECT_EQ(server.Requests().size(), 1);
    EXPECT_TRUE(proxy.Requests().isEmpty());
}

TEST(WinHttpLoggerTest, ErrorsBecomeResultsAndTexts)
{
    GetLogger() = std::make_unique<CaptureLogger>();
    auto* log = static_cast<CaptureLogger*>(GetLogger().get());
    EXPECT_EQ(LogWin32Error(ERROR_WINHTTP_CANNOT_CONNECT), HRESULT(0x80072EFD));
    EXPECT_EQ(LogWin32Error(ERROR_INVALID_HANDLE), HRESULT(0x80070006));
    EXPECT_EQ(LogWin32Error(0), S_OK);
    EXPECT_EQ(LogWin32Error(0x80004005), E_FAIL);
    EXPECT_TRUE(log->Text().startsWith(QStringLiteral("Couldn't connect to server\n")));
    LogFormat(log, "%s=%d 0x%08X %s\n", QStringLiteral("あ"), -5, 255u, "c");
    EXPECT_TRUE(log->Text().endsWith(QStringLiteral("あ=-5 0x000000FF c\n")));
    GetLogger() = std::make_unique<LoggerImpl>();

    EXPECT_EQ(WinHttpStatusName(WINHTTP_CALLBACK_STATUS_READ_COMPLETE),
              QStringLiteral("WINHTTP_CALLBACK_STATUS_READ_COMPLETE"));
    EXPECT_EQ(WinHttpStatusName(WINHTTP_CALLBACK_STATUS_REQUEST_ERROR),
              QStringLiteral("WINHTTP_CALLBACK_STATUS_REQUEST_ERROR"));
    EXPECT_EQ(WinHttpStatusName(3), QStringLiteral("WINHTTP_CALLBACK_STATUS  UNKOWN code = 0x00000003 (3)"));
}

} // namespace
