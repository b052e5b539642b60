// The Log Hub calls against the loopback Log Hub server: redirects, retries, request errors,
// cancel, bounds, gzip, and a chart fetched page by page.

#include "libs/advancedopen/loghub/HubApiChartList.h"
#include "libs/advancedopen/loghub/HubApiChartValue.h"
#include "libs/advancedopen/loghub/HubApiEnv.h"
#include "support/ClosedPort.h"
#include "support/TestLogHubServer.h"

#include <gtest/gtest.h>


#include <memory>
#include <mutex>
#include <thread>

using namespace vnadvopen;

namespace {

// Fixture giving each test one WinHttpHelper session and one loopback TestLogHubServer; SetUp
// stops the test at once if the session does not initialize with the test user agent and an empty
// second argument.
class LogHubExecuteTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(session.Initialize(QStringLiteral("VG-Test/1.0"), QString()), S_OK); }

    // Aim fills the session, server, port and path members that every call type used here shares;
    // a port of 0 means the hub's own port, so only a test that passes another port, such as a
    // closed one, leaves the loopback server.
    template <class Call>
    void Aim(Call& call, const char* path, quint16 port = 0)
    {
        call.session = &session;
        call.server = QStringLiteral("127.0.0.1");
        call.port = port ? port : hub.Port();
        call.path = QString::fromLatin1(path);
    }

    QByteArray Location(const char* path) const
    {
        return "http://127.0.0.1:" + QByteArray::number(hub.Port()) + path;
    }

    WinHttpHelper::Session session;
    TestLogHubServer hub;
};

// Builds a chart with channels 1 and 2, each holding count records 10 apart starting at from;
// record i of channel n has value 1000*n+i. With from 1000 and count 5, channel 2 has times
// 1000..1040 and values 2000..2004, so a test can tell channel and position from a value.
TestHubChart Chart(std::uint32_t serial, QByteArray key, int type, std::uint32_t from, int count)
{
    TestHubChart chart;
    chart.serial = serial;
    chart.key = std::move(key);
    chart.model = QStringLiteral("VR-71");
    chart.name = QStringLiteral("倉庫A");
    chart.type = type;
    for (int number : {1, 2}) {
        TestHubChannel ch;
        ch.number = number;
        ch.name = number == 1 ? QStringLiteral("温度") : QStringLiteral("湿度");
        ch.interval = 10;
        for (int i = 0; i < count; ++i)
            ch.records.push_back({from + std::uint32_t(10 * i), std::uint16_t(1000 * number + i)});
        chart.channels.push_back(ch);
    }
    return chart;
}

}  // namespace

// Three charts: k-a spans 1000..1040 and k-b spans 5000..5040, both on serial 1A2B3C4D with type
// 0, and k-c on another serial with type 1; the list cases filter among these.
TEST_F(LogHubExecuteTest, EnvironmentAndChartListOfTheServer)
{
    hub.AddChart(Chart(0x1A2B3C4D, "k-a", 0, 1000, 5));
    hub.AddChart(Chart(0x1A2B3C4D, "k-b", 0, 5000, 5));
    hub.AddChart(Chart(0x00000042, "k-c", 1, 1000, 5));

    HubApiEnv env;
    Aim(env, "/api/env/");
    EXPECT_EQ(env.Execute(), 0);
    EXPECT_EQ(env.resultCode, 200);
    EXPECT_EQ(env.hostName, QStringLiteral("vr-hub-01"));
    // With no host name on the server, the same call object gives result code -10 while errorText
    // stays empty, so the failure shows only in resultCode.
    hub.SetHostName(std::nullopt);
    EXPECT_EQ(env.Execute(), 0);
    EXPECT_EQ(env.resultCode, -10);
    EXPECT_EQ(env.errorText, QString());
    // The env request is a POST with an empty body and no Accept-Encoding value, unlike the
    // chart-list request checked at the end.
    const TestHttpRequest envRequest = hub.RequestsTo("/api/env/").first();
    EXPECT_EQ(envRequest.method, "POST");
    EXPECT_EQ(envRequest.body, "");
    EXPECT_EQ(envRequest.Header("Accept-Encoding"), "");

    HubApiChartList list;
    Aim(list, "/api/chart-list/");
    // Each row sets the four request fields and gives the expected keys in answer order; a first
    // of 2000 keeps only k-b, a last of 2000 keeps only k-a, and type 1 keeps only k-c.
    const struct {
        int merge;
        std::int64_t first, last;
        int type;
        std::vector<QByteArray> keys; // serial text for merged records
    } cases[] = {
        {0, 0, 0, 0, {"k-a", "k-b"}},
        {0, 2000, 0, 0, {"k-b"}},
        {0, 0, 2000, 0, {"k-a"}},
        {0, 0, 0, 1, {"k-c"}},
        {1, 0, 0, 0, {"1A2B3C4D"}},
    };
    for (const auto& c : cases) {
        list.merge = c.merge;
        list.first = c.first;
        list.last = c.last;
        list.type = c.type;
        EXPECT_EQ(list.Execute(), 0);
        EXPECT_EQ(list.resultCode, 200);
        std::vector<QByteArray> keys;
        for (const auto& chart : list.charts) {
            // Merged records are compared by serial as uppercase hex, e.g. 0x1A2B3C4D gives
            // "1A2B3C4D"; every returned chart must also carry the requested type.
            keys.push_back(c.merge ? QByteArray::number(chart->serial, 16).toUpper() : chart->key);
            EXPECT_EQ(chart->type, c.type);
        }
        EXPECT_EQ(keys, c.keys) << c.merge << " " << c.first << " " << c.last;
    }
    // The merged record spans the logger's charts.
    EXPECT_EQ(list.charts.front()->first, 1000u);
    // 5040 is k-b's last record, 5000 + 10*4, so the merged record runs from k-a's first time to
    // k-b's last.
    EXPECT_EQ(list.charts.front()->last, 5040u);
    // The last request is the merge row; its first, last and type were zero and do not appear in
    // the body.
    const TestHttpRequest listRequest = hub.RequestsTo("/api/chart-list/").last();
    EXPECT_EQ(listRequest.body, R"({"merge":true})");
    EXPECT_EQ(listRequest.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(listRequest.Header("Accept"), "application/json, text/plain, */*");
    EXPECT_EQ(listRequest.Header("Accept-Encoding"), "gzip, deflate");
}

TEST_F(LogHubExecuteTest, ChartIsFetchedPageByPageNewestFirst)
{
    // 25 records per channel from 1000 to 1240, four records per page.
    hub.AddChart(Chart(0x00ABCDEF, "", 0, 1000, 25));
    // Runs once with gzip answers and once with plain ones; before excludes the first round's
    // requests from the second round's count.
    for (const bool gzip : {true, false}) {
        hub.SetGzip(gzip);
        const int before = int(hub.RequestsTo("/api/chart-value/").size());
        HubApiChartValue call;
        call.chart.serial = 0x00ABCDEF;
        call.chart.first = 1000;
        call.chart.last = 1240;
        // Each page runs StartPage, then RunWorker on its own thread joined at once, then
        // JudgePage, which gives NextPage until the chart is done.
        call.StartChart(&session, QStringLiteral("127.0.0.1"), hub.Port(), 4);
        int handed = 0;
        HubPageStep step = HubPageStep::NextPage;
        while (step == HubPageStep::NextPage) {
            call.StartPage();
            std::thread worker([&] { call.RunWorker(); });
            worker.join();
            ASSERT_EQ(call.running, 0);
            // The handler gets the page bytes, which must equal call.answer, and returns 0 to go
            // on.
            step = call.JudgePage([&](const std::vector<std::uint8_t>& bytes) {
                EXPECT_EQ(bytes, call.answer);
                ++handed;
                return 0;
            });
        }
        EXPECT_EQ(step, HubPageStep::Complete);
        EXPECT_EQ(handed, 7);
        // Every record arrived once, oldest first in each channel.
        for (const auto& ch : call.mergedChart->channels) {
            std::vector<std::uint8_t> data;
            for (const auto& block : ch->blocks)
                data.insert(data.end(), block->data.begin(), block->data.end());
            // 25 records of two bytes each give 50 bytes per channel; values are read low byte
            // first, so bytes 0..1 hold the record at 1000 (1000*n) and bytes 48..49 record 24
            // (1000*n+24), oldest first though pages came newest first.
            ASSERT_EQ(data.size(), 50u);
            EXPECT_EQ(ch->blocks.front()->first, 1000);
            EXPECT_EQ(data[0] | data[1] << 8, 1000 * ch->chNumber);
            EXPECT_EQ(data[48] | data[49] << 8, 1000 * ch->chNumber + 24);
        }
        // 25 records at 4 per page take 7 requests.
        const QList<TestHttpRequest> requests = hub.RequestsTo("/api/chart-value/").mid(before);
        ASSERT_EQ(requests.size(), 7);
        EXPECT_EQ(requests[0].body, R"({"first":1000,"format":"rawdata","last":1240,"limit":4,"serial":"00ABCDEF"})");
        // The first page returned 1240, 1230, 1220 and 1210, so the next request ends at 1210 - 1
        // = 1209; the serial is written as eight uppercase hex digits and the keys appear in
        // alphabetical order.
        EXPECT_EQ(requests[1].body, R"({"first":1000,"format":"rawdata","last":1209,"limit":4,"serial":"00ABCDEF"})");
    }
}

// Each queued 301 carries one Location; "a loop" returns to /api/old/ on the third answer, which
// gives kHubRedirectLoop after 3 requests, while https, relative and missing locations each fail
// with kHubBadRedirect on the first answer and send nothing more.
TEST_F(LogHubExecuteTest, RedirectsAreFollowedOnlyToPlainHttp)
{
    const struct {
        const char* what;
        QList<QByteArray> locations;
        int result;
        int requests;
    } cases[] = {
        {"another path", {Location("/api/env/")}, 0, 2},
        {"a loop", {Location("/api/old/"), Location("/api/older/"), Location("/api/old/")}, kHubRedirectLoop, 3},
        {"https", {"https://127.0.0.1:" + QByteArray::number(hub.Port()) + "/api/env/"}, kHubBadRedirect, 1},
        {"a relative location", {"/api/env/"}, kHubBadRedirect, 1},
        {"no location", {""}, kHubBadRedirect, 1},
    };
    for (const auto& c : cases) {
        // Counts the recorded requests before the case so each case sees only its own.
        const int before = int(hub.Http().Requests().size());
        for (const QByteArray& location : c.locations)
            hub.Http().Enqueue(MakeReply(301, {}, location.isEmpty() ? TestHttpHeaders() : TestHttpHeaders{{"Location", location}}));
        HubApiEnv env;
        Aim(env, "/api/moved/");
        EXPECT_EQ(env.Execute(), c.result) << c.what;
        EXPECT_EQ(hub.Http().Requests().size() - before, c.requests) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(env.hostName, QStringLiteral("vr-hub-01"));
            EXPECT_EQ(hub.Http().Requests().last().target, "/api/env/");
        }
    }
}

TEST_F(LogHubExecuteTest, ServerErrorsAreTriedTenTimes)
{
    // Ten queued 500 answers use up every try: Execute gives kHubNoAnswer after exactly 10
    // requests and leaves errorText empty.
    for (int i = 0; i < 10; ++i)
        hub.Http().Enqueue(MakeReply(500, "{}"));
    HubApiEnv env;
    Aim(env, "/api/env/");
    EXPECT_EQ(env.Execute(), kHubNoAnswer);
    EXPECT_EQ(hub.Http().Requests().size(), 10);
    EXPECT_EQ(env.errorText, QString());

    // The eleventh answer would have been good: a 500 before it is tried again.
    hub.Http().Enqueue(MakeReply(500, "{}"));
    EXPECT_EQ(env.Execute(), 0);
    EXPECT_EQ(env.resultCode, 200);
}

TEST_F(LogHubExecuteTest, ClosedPortNamesTheFailedCall)
{
    // Execute still returns 0 against a closed port; only errorText names the failed step and its
    // error code.
    const ClosedPort closed;
    ASSERT_TRUE(closed.IsReady());
    HubApiChartList list;
    Aim(list, "/api/chart-list/", closed.Port());
    EXPECT_EQ(list.Execute(), 0);
    EXPECT_EQ(list.errorText, QStringLiteral("API_SEND_REQUEST (error code = 12029)"));
}

TEST_F(LogHubExecuteTest, CancelEndsASilentExchangeAtOnce)
{
    // SilentReply takes the request and never answers, so only the cancel can end the exchange.
    hub.Http().Enqueue(SilentReply());
    HubApiChartValue call;
    call.chart.serial = 1;
    call.StartChart(&session, QStringLiteral("127.0.0.1"), hub.Port(), 0);
    call.StartPage();
    bool completed = false;
    call.completion = [&] { completed = true; };
    std::thread worker([&] { call.RunWorker(); });
    // Waiting for the first request makes sure the cancel lands while the worker waits for the
    // answer, not before it sends.
    ASSERT_TRUE(hub.Http().WaitForRequests(1));
    call.cancel = 1;
    worker.join();
    EXPECT_TRUE(completed);
    EXPECT_EQ(call.exchangeResult, 0);
    // Cut off by the cancel (12017), not by a time-out, and not tried again.
    EXPECT_EQ(call.errorText, QStringLiteral("API_RECEIVE_RESPONSE (error code = 12017)"));
    EXPECT_EQ(hub.Http().Requests().size(), 1);
    // After a cancelled exchange JudgePage reports Failed.
    EXPECT_EQ(call.JudgePage([](const auto&) { return 0; }), HubPageStep::Failed);
}

// The answer goes into the trace as text only for a logger that keeps what it is given.
TEST_F(LogHubExecuteTest, TheAnswerIsTracedOnlyForALoggerThatKeepsIt)
{
    // Trace capture; Write and Trace lock the same mutex so appends and reads of m_trace never
    // overlap.
    class Capture : public WinHttpHelper::LoggerImpl {
    public:
        explicit Capture(bool keeps) : m_keeps(keeps) {}
        void Write(const QString& text) override
        {
            const std::lock_guard lock(m_mutex);
            m_trace += text;
        }
        bool KeepsTrace() const override { return m_keeps; }
        QString Trace()
        {
            const std::lock_guard lock(m_mutex);
            return m_trace;
        }

    private:
        const bool m_keeps;
        std::mutex m_mutex;
        QString m_trace;
    };
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "kept" : "not kept");
        auto capture = std::make_unique<Capture>(keeps);
        Capture* trace = capture.get();
        // The global logger takes ownership of the capture; trace stays usable until 278 replaces
        // it with a plain LoggerImpl for the next round and later tests.
        WinHttpHelper::GetLogger() = std::move(capture);
        HubApiEnv env;
        Aim(env, "/api/env/");
        EXPECT_EQ(env.Execute(), 0);
        EXPECT_EQ(env.hostName, QStringLiteral("vr-hub-01"));
        // The completion line appears whatever KeepsTrace says; only the answer text, holding the
        // host name, depends on it.
        EXPECT_TRUE(trace->Trace().contains(QStringLiteral("HubApiEnvRequest::OnResponseComplete(0x00000000)")));
        EXPECT_EQ(trace->Trace().contains(QStringLiteral("vr-hub-01")), keeps);
        WinHttpHelper::GetLogger() = std::make_unique<WinHttpHelper::LoggerImpl>();
    }
}

TEST_F(LogHubExecuteTest, AnswersBeyondTheirBoundEndTheExchange)
{
    const QString tooLong = QStringLiteral("API_READ_DATA (error code = 12152)");
    // A plain environment answer beyond 1 MiB, cut by the network layer.
    hub.Http().Enqueue(MakeReply(200, "{\"hostName\":\"" + QByteArray(1 << 20, 'h') + "\"}"));
    HubApiEnv env;
    Aim(env, "/api/env/");
    EXPECT_EQ(env.Execute(), 0);
    EXPECT_EQ(env.errorText, tooLong);
    EXPECT_EQ(env.hostName, QString());

    // A small gzip chart list that expands beyond 16 MiB.
    const QByteArray huge = "{\"status\":200,\"result\":[],\"pad\":\"" + QByteArray(16 << 20, ' ') + "\"}";
    const QByteArray packed = TestLogHubServer::Gzip(huge);
    // The packed body stays under 1 MiB, so the failure that follows comes from the expanded size,
    // not the transferred one.
    ASSERT_LT(packed.size(), 1 << 20);
    hub.Http().Enqueue(MakeReply(200, packed, {{"Content-Encoding", "gzip"}}));
    HubApiChartList list;
    Aim(list, "/api/chart-list/");
    EXPECT_EQ(list.Execute(), 0);
    EXPECT_EQ(list.errorText, tooLong);
    EXPECT_NE(list.resultCode, 200);

    // A plain chart list beyond the network layer's default bound of 1 MiB is read.
    hub.Http().Enqueue(MakeReply(200, "{\"status\":200,\"result\":[],\"pad\":\"" + QByteArray(2 << 20, ' ') + "\"}"));
    EXPECT_EQ(list.Execute(), 0);
    EXPECT_EQ(list.errorText, QString());
    EXPECT_EQ(list.resultCode, 200);

    // A gzip answer just within the bound is read.
    const QByteArray within = "{\"status\":200,\"result\":[],\"pad\":\"" + QByteArray((16 << 20) - 40, ' ') + "\"}";
    ASSERT_LE(within.size(), 16 << 20);
    hub.Http().Enqueue(MakeReply(200, TestLogHubServer::Gzip(within), {{"Content-Encoding", "gzip"}}));
    EXPECT_EQ(list.Execute(), 0);
    EXPECT_EQ(list.errorText, QString());
    EXPECT_EQ(list.resultCode, 200);
}

TEST_F(LogHubExecuteTest, OnlyGzipIsDecoded)
{
    const QByteArray answer = R"({"status":200,"result":[]})";
    const struct {
        QByteArray encoding;
        QByteArray body;
        int resultCode;
    } cases[] = {
        {"GZIP", TestLogHubServer::Gzip(answer), 200},
        {"gzip", answer, -400},
        {"deflate", TestLogHubServer::Gzip(answer), -400},
        {"", answer, 200},
    };
    for (const auto& c : cases) {
        hub.Http().Enqueue(MakeReply(200, c.body, c.encoding.isEmpty() ? TestHttpHeaders() : TestHttpHeaders{{"Content-Encoding", c.encoding}}));
        HubApiChartList list;
        Aim(list, "/api/chart-list/");
        EXPECT_EQ(list.Execute(), 0) << c.encoding.constData();
        EXPECT_EQ(list.resultCode, c.resultCode) << c.encoding.constData();
    }
    // The environment answer is never decoded.
    hub.Http().Enqueue(MakeReply(200, TestLogHubServer::Gzip(R"({"hostName":"x"})"), {{"Content-Encoding", "gzip"}}));
    HubApiEnv env;
    Aim(env, "/api/env/");
    EXPECT_EQ(env.Execute(), 0);
    EXPECT_EQ(env.resultCode, -3);
}
