/*
 * Tests the cloud request classes and the SkyLkrAsync task base. ParametersAndGates checks form
 * bodies, headers and the input checks of the data requests without any network. The SkyLkrClient
 * fixture trusts the test server's CA and registers one user, so each test can Initialize a
 * request with a login, send it and wait until IsDone. Other tests cover gzip handling, failure
 * messages, reply size limits and cancelling a request that is never answered. The last test
 * checks how a task's state and errors follow from what its Run does.
 */
#include "support/ClosedPort.h"
#include "support/Deadline.h"
#include "support/TestLogHubServer.h"
#include "support/TestSkyLockerServer.h"

#include "libs/advancedopen/cloud/SkyLkrAsync.h"
#include "libs/advancedopen/cloud/SkyLkrRequests.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>

namespace {

using namespace SkyLkr;
using varnel::WinHttp::Exception;

constexpr char kUser[] = "hillside";
constexpr char kPassword[] = "Brook-7781";
// Serials whose model codes (bits 17 to 23) are 9, a KS4hx device, and 22, a KS6 device.
constexpr std::uint32_t kHx4Serial = (9u << 17) | 0x1234;
constexpr std::uint32_t kKs6Serial = (22u << 17) | 0x5678;

// Every endpoint at that host.
PrmLogin LoginAt(const QString& host, const QString& userId = QString::fromLatin1(kUser))
{
    // The API table gets host for all four endpoints, and Select picks the set for userId; its
    // apis and kinds go into the login along with the test password.
    PrmSLSUser set;
    SkyLkrApiTable(host, host, host, host).Select(userId, set);
    PrmLogin login;
    login.user_id = userId;
    login.pwd = QString::fromLatin1(kPassword);
    login.apis = set.apis;
    login.kinds = set.kinds;
    return login;
}

// Sends the request and waits for its end.
void Exchange(SkyLkrRequest& request, const PrmLogin& login, const std::function<void()>& send = {})
{
    // Initialize comes before any send. send takes the place of the plain SendRequest for request
    // types whose Send takes more arguments. A timed-out wait returns only from this helper.
    request.Initialize(login);
    if (send)
        send();
    else
        request.SendRequest(login.user_id, login.pwd);
    ASSERT_TRUE(QTest::qWaitFor([&request] { return request.IsDone(); }, kDeadlineMs));
}

class SkyLkrClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test server's CA file is trusted for each test; TearDown sets it back to empty so
        // later tests do not keep it.
        varnel::http::SetTrustedCaFile(TestHttpServer::CaFile());
        server.AddUser(QString::fromLatin1(kUser), kPassword);
    }
    void TearDown() override { varnel::http::SetTrustedCaFile({}); }

    TestSkyLockerServer server;
};

// A task of the test's own work.
class Task final : public SkyLkrAsync {
public:
    // Run calls the stored function with the task itself, so a case can call AddError, WaitRequest
    // or GetState from inside Run.
    explicit Task(std::function<int(Task&)> run) : m_run(std::move(run)) {}
    int Run() override { return m_run(*this); }

private:
    std::function<int(Task&)> m_run;
};

bool WaitEnded(const SkyLkrAsync& task)
{
    return QTest::qWaitFor([&task] { return !task.IsRunning(); }, kDeadlineMs);
}

TEST(SkyLkrRequests, ParametersAndGates)
{
    LISTRequest list;
    // Send on a request that was never Initialized throws and leaves the parameters empty.
    EXPECT_THROW(list.Send(QString::fromLatin1(kUser), {}, QStringLiteral("KMX")), Exception);
    EXPECT_EQ(list.GetParameters(), "");
    EXPECT_EQ(list.GetHeaders(), "Content-Type: application/x-www-form-urlencoded");

    FGETRequest fget;
    // 4294967295, the largest 32-bit id, is written out in full; the XML kind gets no data=
    // prefix.
    fget.SetFileIds({7, 4294967295u, 12});
    const std::pair<int, std::string> fgetCases[] = {
        {kDataKindKmx, "data=kmx/7,4294967295,12"}, {kDataKindKmp, "data=kmp/7,4294967295,12"}, {kDataKindXml, "/7,4294967295,12"}};
    for (const auto& [kind, parameters] : fgetCases) {
        fget.SetDataKind(kind);
        EXPECT_EQ(fget.GetParameters(), parameters);
    }
    EXPECT_EQ(fget.GetHeaders(), "Content-Type: application/x-www-form-urlencoded\r\nAccept-Encoding: gzip, deflate");
    EXPECT_EQ(HX4RINFORequest().GetParameters(), "limit=4hx");
    EXPECT_EQ(KS6RINFORequest().GetParameters(), "limit=all");

    HX4DLISTRequest dlist;
    EXPECT_EQ(dlist.GetParameters(), "data=0/9999999999");
    dlist.SetBounds(1700000000, 1700086399);
    EXPECT_EQ(dlist.GetParameters(), "data=1700000000/1700086399");

    // The gates throw E_INVALIDARG with no text; a request that passes them reaches the handle
    // check of an uninitialised request.
    struct Case {
        bool hx4;
        std::uint32_t serial;
        std::int64_t first;
        std::int64_t last;
        bool passes;
    };
    // In these cases the hx4 request accepts model codes 9, 26 and 31 and rejects 22; the ks6
    // request accepts 22 and 34 and rejects 9 and 25. A first time equal to the last one passes,
    // and a first time after the last one fails.
    const Case cases[] = {
        {true, kHx4Serial, 100, 200, true},   {true, kKs6Serial, 100, 200, false},
        {false, kKs6Serial, 100, 200, true},  {false, kHx4Serial, 100, 200, false},
        {true, kHx4Serial, 150, 150, true},   {true, kHx4Serial, 151, 150, false},
        {true, 26u << 17, 0, 0, true},        {true, 31u << 17, 0, 0, true},
        {false, 34u << 17, 0, 0, true},       {false, 25u << 17, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.serial << ' ' << c.first << ' ' << c.last);
        HX4DLDATARequest hx4;
        KS6DLDATARequest ks6;
        try {
            if (c.hx4)
                hx4.Send(QString::fromLatin1(kUser), {}, c.first, c.last, c.serial);
            else
                ks6.Send(QString::fromLatin1(kUser), {}, c.first, c.last, c.serial);
            ADD_FAILURE() << "sent without a handle";
        } catch (const Exception& e) {
            // A gate failure throws E_INVALIDARG with an empty message. A case that passes the
            // gates fails next on the missing handle, and that exception has a message.
            EXPECT_EQ(e.code, c.passes ? varnel::WinHttp::kE_HANDLE : varnel::WinHttp::kE_INVALIDARG);
            EXPECT_EQ(e.message.isEmpty(), !c.passes);
        }
    }
    HX4DLDATARequest small;
    EXPECT_THROW(small.Send(QString::fromLatin1(kUser), {}, 5, 9, kHx4Serial), Exception);
    // The parameters are built before Send throws on the handle. 9 << 17 | 0x1234 is 0x121234,
    // written as eight hex digits, then come the bounds and limit=65535.
    EXPECT_EQ(small.GetParameters(), "data=00121234/5/9&limit=65535");
}

TEST_F(SkyLkrClient, CommandsAgainstTheServer)
{
    const QString user = QString::fromLatin1(kUser);
    // The kmx layout has 21 fields: owner, file id, file name, ... .
    const auto record = [](const QString& owner, const char* id, const char* name) {
        QStringList fields(21, QStringLiteral("0"));
        fields[0] = owner;
        fields[1] = QString::fromLatin1(id);
        fields[2] = QString::fromLatin1(name);
        return fields;
    };
    server.AddListRecord("kmx", record(user, "31", "vr-hall.kmx"));
    // This record belongs to another owner, so the list returns only the first record to this
    // user.
    server.AddListRecord("kmx", record(QStringLiteral("riverside"), "32", "vr-river.kmx"));
    server.AddEntry("hx4", kHx4Serial, 1000, 2000);
    server.AddEntry("hx4", kHx4Serial, 5000, 6000);
    // With a page size of 2, the three samples split over two pages; the third sample's value "x"
    // cannot be read and comes back as kRawNoData.
    server.AddSamples("hx4", kHx4Serial, {{1000, 1, "25.3", "60"}, {1600, 2, "25.4", "61"}, {2200, 3, "x", "62"}});
    server.SetPageSize(2);
    server.AddFile(41, QByteArray(3000, 'k'));
    // The process's table, built from the host settings.
    server.PointHostSettings();
    SkyLkrApiTable::Rebuild(QString());
    const PrmLogin login = *MakeLogin(user, QString::fromLatin1(kPassword), QString());
    TestSkyLockerServer::ClearHostSettings();
    SkyLkrApiTable::Rebuild(QString());

    LISTRequest list;
    Exchange(list, login, [&] { list.Send(login.user_id, login.pwd, QStringLiteral("kmx")); });
    EXPECT_EQ(list.Success(), 1);
    EXPECT_EQ(list.AnswerMessage(), QStringLiteral("OK"));
    ASSERT_EQ(list.Values().size(), 1u);
    EXPECT_EQ(list.Values()[0]->fileName, QStringLiteral("vr-hall.kmx"));
    const QMap<QByteArray, QByteArray> form = TestSkyLockerServer::FormOf(server.RequestsOf("list").first());
    EXPECT_EQ(form.value("data"), "kmx");
    EXPECT_EQ(server.RequestsOf("list").first().Header("User-Agent"), "varnel/1.0");

    HX4DLISTRequest dlist;
    // With a start of 1500 and an end of -1, both entries come back, 1000 to 2000 and 5000 to
    // 6000.
    dlist.SetBounds(1500, -1);
    Exchange(dlist, login);
    EXPECT_EQ(dlist.Success(), 1);
    EXPECT_EQ(dlist.Values().size(), 2u);

    // Pages follow the continuation.
    HX4DLDATARequest first;
    Exchange(first, login, [&] { first.Send(login.user_id, login.pwd, 0, 9999, kHx4Serial); });
    EXPECT_EQ(first.Success(), 1);
    // The data page arrives gzip-coded. With two records per page, Next gives 2200, the time of
    // the third sample, where the second request resumes.
    EXPECT_TRUE(first.IsGzip());
    EXPECT_EQ(first.Records().size(), 2u);
    EXPECT_EQ(first.Next(), 2200u);
    HX4DLDATARequest second;
    Exchange(second, login, [&] { second.Send(login.user_id, login.pwd, std::int64_t(first.Next()), 9999, kHx4Serial); });
    ASSERT_EQ(second.Records().size(), 1u);
    EXPECT_EQ(second.Records()[0].value1, kRawNoData);
    // A Next of 0 marks the last page.
    EXPECT_EQ(second.Next(), 0u);

    FGETRequest fget;
    fget.SetDataKind(kDataKindKmx);
    fget.SetFileIds({41});
    Exchange(fget, login);
    EXPECT_EQ(fget.Success(), 1);
    ASSERT_EQ(fget.Values().size(), 1u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(fget.Values()[0]->data), fget.Values()[0]->size),
              QByteArray(3000, 'k'));

    // A wrong password: the service's status word and message.
    PrmLogin wrong = login;
    // The password differs only in letter case, so the server answers with its auth-failed status,
    // and the message names the command and the code.
    wrong.pwd = QStringLiteral("brook-7781");
    HX4RINFORequest info;
    Exchange(info, wrong);
    EXPECT_EQ(info.Success(), 0);
    EXPECT_EQ(info.AnswerCode(), TestSkyLockerServer::kStatusAuthFailed);
    EXPECT_EQ(info.AnswerMessage(), QStringLiteral("SLRI (error code = 4010)"));
}

// The service reads the form's raw bytes: an id with "@" reaches it as it is and logs in; an id
// with "&" arrives escaped and leaves the form's fields whole.
TEST_F(SkyLkrClient, UserIdsReachTheServiceAsTheyAre)
{
    server.AddUser(QStringLiteral("demo@01"), kPassword);
    server.AddListRecord("kmx", TestSkyLockerServer::KmxRecord(QStringLiteral("demo@01"), 31, 0x5A2C0001,
                                                               QStringLiteral("Hall"), 540, 1600000000, 60, 3));
    LISTRequest list;
    const PrmLogin at = LoginAt(server.Host(), QStringLiteral("demo@01"));
    Exchange(list, at, [&] { list.Send(at.user_id, at.pwd, QStringLiteral("kmx")); });
    EXPECT_EQ(list.AnswerMessage(), QStringLiteral("OK"));
    EXPECT_EQ(list.Success(), 1);
    EXPECT_EQ(list.Values().size(), 1u);

    LISTRequest ampersand;
    const PrmLogin with = LoginAt(server.Host(), QStringLiteral("demo&01"));
    Exchange(ampersand, with, [&] { ampersand.Send(with.user_id, with.pwd, QStringLiteral("kmx")); });
    const auto requests = server.RequestsOf("list");
    ASSERT_EQ(requests.size(), 2);
    const QMap<QByteArray, QByteArray> form = TestSkyLockerServer::FormOf(requests[1]);
    // The "&" is sent as %26, so the form still has exactly three fields and auth begins with the
    // escaped id.
    EXPECT_EQ(form.keys(), (QList<QByteArray>{"auth", "cmd", "data"}));
    EXPECT_TRUE(form.value("auth").startsWith("demo%2601/")) << form.value("auth").constData();
    EXPECT_EQ(form.value("data"), "kmx");
}

TEST_F(SkyLkrClient, OnlyAnExactGzipCodingIsInflated)
{
    const QByteArray answer = TestSkyLockerServer::Answer("SLLT", 2000, 0);
    const QByteArray packed = TestLogHubServer::Gzip(answer);
    struct Case {
        QByteArray coding;
        QByteArray expected;
    };
    // Only a Content-Encoding equal to gzip, in any letter case, makes the request inflate. No
    // header, or a list that also names deflate, leaves the packed bytes as the answer data.
    const Case cases[] = {{"", packed}, {"gzip", answer}, {"GZip", answer}, {"gzip, deflate", packed}};
    const PrmLogin login = LoginAt(server.Host());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coding.toStdString());
        // Each case queues its own reply, which the server sends ahead of its own answers.
        server.Http().Enqueue(MakeReply(200, packed, c.coding.isEmpty() ? TestHttpHeaders{}
                                                                         : TestHttpHeaders{{"Content-Encoding", c.coding}}));
        SkyLkrRequest request("list", "varnel/1.0");
        Exchange(request, login);
        EXPECT_EQ(request.Success(), 1);
        const std::vector<std::uint8_t>& data = request.AnswerData();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())), c.expected);
    }
}

// The request keeps the status line or the code as its message; the task's error entry shows the
// transport's text for a reply cut short after its good status line.
TEST_F(SkyLkrClient, FailuresEndWithTheStatusLineOrTheCode)
{
    const ClosedPort closed;
    ASSERT_TRUE(closed.IsReady());
    const quint16 closedPort = closed.Port();
    // A TLS server whose certificate does not chain to the CA trusted in SetUp, so the handshake
    // fails and the server must see no request, as checked at the end.
    TestHttpServer stranger(TestHttpServer::Security::Tls, QStringLiteral("other"));
    TestHttpReply cut = MakeReply(200, TestSkyLockerServer::Answer("SLRI", 2000, 1, 0, QByteArray(500, 'x')));
    // The reply is cut short after its 200 status line has gone out, so the status line reads OK
    // but reading the body fails.
    cut.cutAfter = 100;

    struct Case {
        const char* name;
        QString host;
        std::optional<TestHttpReply> reply;
        QString message;
        QString errorText;
        QString entry;
    };
    // HTTP errors keep the status line as the message and leave ErrorText empty. Transport
    // failures keep a code as the message, and ErrorText names the call and its error. Only the
    // cut-short case, whose status was 200, gets ErrorText as its task entry; the others keep the
    // message, even when ErrorText is set.
    const Case cases[] = {
        {"404", server.Host(), MakeReply(404, "missing"), QStringLiteral("HTTP/1.1 404 Status"), QString(),
         QStringLiteral("HTTP/1.1 404 Status")},
        {"redirect", server.Host(), MakeReply(302, {}, {{"Location", "https://127.0.0.1/"}}),
         QStringLiteral("HTTP/1.1 302 Status"), QString(), QStringLiteral("HTTP/1.1 302 Status")},
        {"closed port", QStringLiteral("127.0.0.1:%1").arg(closedPort), std::nullopt, QStringLiteral("0x80004005"),
         QStringLiteral("API_SEND_REQUEST (error code = 12029)"), QStringLiteral("0x80004005")},
        {"another CA", QStringLiteral("127.0.0.1:%1").arg(stranger.Port()), std::nullopt,
         QStringLiteral("0x80004005"), QStringLiteral("API_SEND_REQUEST (error code = 12175)"),
         QStringLiteral("0x80004005")},
        {"cut short", server.Host(), cut, QStringLiteral("HTTP/1.1 200 OK"),
         QStringLiteral("API_READ_DATA (error code = 12030)"), QStringLiteral("API_READ_DATA (error code = 12030)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply)
            server.Http().Enqueue(*c.reply);
        HX4RINFORequest request;
        Exchange(request, LoginAt(c.host));
        EXPECT_EQ(request.Success(), 0);
        EXPECT_EQ(request.AnswerMessage(), c.message);
        EXPECT_EQ(request.ErrorText(), c.errorText);
        EXPECT_TRUE(request.Values().empty());
        // This task is never started; it only turns the request's failure into an error entry
        // named after the command.
        Task task([](Task&) { return 0; });
        task.AddError(request);
        ASSERT_EQ(task.Errors().size(), 1u);
        EXPECT_EQ(task.Errors()[0], SkyLkrAsync::Error(QStringLiteral("hx4rinfo"), c.entry));
    }
    EXPECT_TRUE(stranger.Requests().isEmpty());
}

TEST_F(SkyLkrClient, AnswersAreBounded)
{
    const PrmLogin login = LoginAt(server.Host());
    // One byte over the list reply limit, sent once plain and once gzip-packed; either way the
    // request fails and keeps no more than the limit.
    const QByteArray over(qsizetype(kReplyLimitList) + 1, 'x');
    struct Case {
        const char* name;
        TestHttpReply reply;
    };
    const Case cases[] = {
        {"plain", MakeReply(200, over)},
        {"inflated", MakeReply(200, TestLogHubServer::Gzip(over), {{"Content-Encoding", "gzip"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Http().Enqueue(c.reply);
        KS6RINFORequest request;
        Exchange(request, login);
        EXPECT_EQ(request.Success(), 0);
        EXPECT_LE(request.AnswerData().size(), kReplyLimitList);
    }
    // A data page may be larger.
    server.Http().Enqueue(MakeReply(200, TestLogHubServer::Gzip(over), {{"Content-Encoding", "gzip"}}));
    // A request made with kReplyLimitDataPage accepts the same inflated body in full.
    SkyLkrRequest page("hx4dldata", "ks4hx/1.01", kReplyLimitDataPage);
    Exchange(page, login);
    EXPECT_EQ(page.Success(), 1);
    EXPECT_EQ(page.AnswerData().size(), std::size_t(over.size()));
}

TEST_F(SkyLkrClient, CancelClosesAWaitingRequest)
{
    // Queued replies come before the server's own answers: this request is never answered.
    server.Http().Enqueue(SilentReply());
    const PrmLogin login = LoginAt(server.Host());
    std::atomic<bool> completed = false;
    auto task = std::make_shared<Task>([&login](Task& self) {
        KS6RINFORequest request;
        request.Initialize(login);
        request.SendRequest(login.user_id, login.pwd);
        self.WaitRequest(request);
        // A cancelled task adds no error entry, and the empty Errors check below relies on this.
        if (self.GetState() != SkyLkrAsync::kCancelRequested)
            self.AddError(request);
        return 0;
    });
    task->SetCompletion([&completed] { completed = true; });
    task->Start();
    // The cancel comes only after the server holds the request, so it always hits a request that
    // is waiting.
    ASSERT_TRUE(server.Http().WaitForRequests(1));
    EXPECT_TRUE(task->IsRunning());
    task->Cancel();
    ASSERT_TRUE(WaitEnded(*task));
    EXPECT_EQ(task->GetState(), SkyLkrAsync::kCancelled);
    EXPECT_TRUE(task->Errors().empty());
    EXPECT_TRUE(QTest::qWaitFor([&completed] { return completed.load(); }, kDeadlineMs));

    // Cancel on a task that has ended.
    task->SetState(SkyLkrAsync::kFinished);
    task->Cancel();
    EXPECT_EQ(task->GetState(), SkyLkrAsync::kCancelled);
}

TEST(SkyLkrAsync, WhateverLeavesRunEndsTheTaskAsFailed)
{
    struct Case {
        const char* name;
        std::function<int(Task&)> run;
        int state;
        std::vector<SkyLkrAsync::Error> errors;
    };
    // A return of 0 gives kFinished, or kFailed if an error was added. Any other return value
    // becomes the state. A thrown client Exception or std::bad_alloc gives kFailed with an entry
    // that has no command and the exception's text.
    const Case cases[] = {
        {"finished", [](Task&) { return 0; }, SkyLkrAsync::kFinished, {}},
        {"error entry", [](Task& t) { t.AddError(QStringLiteral("list"), QStringLiteral("x")); return 0; },
         SkyLkrAsync::kFailed, {{QStringLiteral("list"), QStringLiteral("x")}}},
        {"own state", [](Task&) { return 7; }, 7, {}},
        {"client exception", [](Task&) -> int { throw Exception{1, QStringLiteral("setup failed")}; },
         SkyLkrAsync::kFailed, {{QString(), QStringLiteral("setup failed")}}},
        {"allocation failure", [](Task&) -> int { throw std::bad_alloc(); }, SkyLkrAsync::kFailed,
         {{QString(), QStringLiteral("std::bad_alloc")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = std::make_shared<Task>(c.run);
        std::atomic<int> completions = 0;
        task->SetCompletion([&completions] { ++completions; });
        task->Start();
        // Each case waits for exactly one completion call before it reads the state and errors.
        ASSERT_TRUE(QTest::qWaitFor([&completions] { return completions.load() == 1; }, kDeadlineMs));
        EXPECT_EQ(task->GetState(), c.state);
        EXPECT_EQ(std::vector<SkyLkrAsync::Error>(task->Errors().begin(), task->Errors().end()), c.errors);
        // The completion captures this iteration's counter by reference, so it is cleared before
        // the counter goes out of scope.
        task->SetCompletion({});
    }
    // Without a completion the task still ends.
    auto task = std::make_shared<Task>([](Task&) { return 0; });
    // A task started with no completion set must still run and finish.
    task->Start();
    ASSERT_TRUE(WaitEnded(*task));
    EXPECT_EQ(task->GetState(), SkyLkrAsync::kFinished);
}

} // namespace
