/*
 * Tests the update check end to end. RequestUpdateInfo::SendRequest is checked on reading replies,
 * following redirects, retrying and encoding its query. The OS text sent with the request is
 * checked from os-release files. AppRecvUpdateInfo is checked on running the request on a worker,
 * storing the receive time and settings in the profile, cancelling, and asking once at first
 * start. A TLS test server queues replies and records each request, and Answer builds a complete
 * reply so a case can drop or alter one member.
 */
#include "AppCoreFixture.h"

#include "app/core/AppProfile.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/core/DebugLoggerStr.h"
#include "app/core/DlgConfirmAutoRecvUpdateInfo.h"
#include "app/core/RequestUpdateInfo.h"
#include "kits/http/WinHttpHelper.h"
#include "support/ModalDialogs.h"
#include "support/TestHttpServer.h"
#include "support/UserInput.h"
#include "support/Waits.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <QtEndian>

#include <thread>

namespace {

using namespace appcoretest;

// A complete answer of the service; `drop` names a member of "result" to leave out.
QByteArray Answer(const char* hasNewerVersion = "true", const QByteArray& drop = QByteArray())
{
    // Members are joined in this order, with commas only between kept ones. hasNewerVersion is
    // inserted as raw JSON, so a caller can pass a string where a boolean belongs.
    const QList<QPair<QByteArray, QByteArray>> members = {
        {"applicationId", "\"01\""},
        {"applicationName", "\"Varnel Graph\""},
        {"hasNewerVersion", hasNewerVersion},
        {"newestVersion", "\"1.17.0\""},
        {"supportInformationURL", "\"https://support.example/vg\""},
        {"downloadInformationURL", "\"https://download.example/vg?\\u65b0=1\""},
        {"fileURL", "\"https://download.example/vg.zip\""},
        {"updateDate", "\"2024-04-01\""},
        {"subject", "\"Varnel Graph 1.17.0\""},
        {"description", "\"\\u4fee\\u6b63\""},
    };
    QByteArray result;
    for (const auto& [name, value] : members) {
        if (name == drop)
            continue;
        result += (result.isEmpty() ? "" : ",") + ('"' + name + "\":" + value);
    }
    // status and the shape of the reply are fixed; only the members of result vary.
    return "{\"status\":200,\"result\":{" + result + "}}";
}

const QString kDownloadUrl = QStringLiteral("https://download.example/vg?\u65b0=1");

// The query items of a recorded request target.
QUrlQuery QueryOf(const TestHttpRequest& request)
{
    const QByteArray target = request.target;
    // Takes everything after the first '?'. With no '?', indexOf gives -1 and mid(0) keeps the
    // whole target.
    return QUrlQuery(QString::fromLatin1(target.mid(target.indexOf('?') + 1)));
}

QString QueryValue(const TestHttpRequest& request, const QString& key)
{
    // FullyDecoded undoes the percent-encoding, so values compare with plain text.
    return QueryOf(request).queryItemValue(key, QUrl::FullyDecoded);
}

class UpdateInfoTest : public AppCoreFixture {
protected:
    UpdateInfoTest()
    {
        varnel::http::SetTrustedCaFile(TestHttpServer::CaFile());
        EXPECT_EQ(session.Initialize(QStringLiteral("Varnel Graph 1.16.0 (JPN)"), QString()), S_OK);
        services.httpSession = &session;
    }
    ~UpdateInfoTest() override
    {
        // model may be null here. Only when it exists is its running request cancelled, and that
        // happens before the session it uses is closed.
        if (model)
            model->updateInfo->CancelRequest();
        session.Close();
        varnel::http::SetTrustedCaFile(QString());
    }

    // The helper as the first request fills it, aimed at the server.
    void Aim(RequestUpdateInfoHelper& helper, const TestHttpServer& server)
    {
        // These are the fields the first request needs; version and language end up in the query.
        helper.session = &session;
        helper.serverName = QStringLiteral("127.0.0.1");
        helper.port = server.Port();
        helper.apiPath = QStringLiteral("/api/updateinfo/v1/search.php");
        helper.applicationId = QStringLiteral("01");
        helper.version = QStringLiteral("1.16.0");
        helper.language = QStringLiteral("JPN");
    }
    // A request to a silent server then ends only when it is cancelled.
    void NoTimeOut() { ASSERT_TRUE(WinHttpSetTimeouts(session.GetHandle(), 0, 0, 0, 0)); }

    void Aim(AppRecvUpdateInfo& info, const TestHttpServer& server)
    {
        info.serverName = QStringLiteral("127.0.0.1");
        info.port = server.Port();
        info.apiPath = QStringLiteral("/api/updateinfo/v1/search.php");
        info.applicationId = QStringLiteral("01");
    }

    // The stored receive time as raw bytes, empty when nothing was written.
    static QByteArray ProfileRecvTime()
    {
        return vngApp::GetProfileBinary(QStringLiteral("Settings\\UpdateInfo"), QStringLiteral("RecvTime"));
    }

    WinHttpHelper::Session session;
};

TEST_F(UpdateInfoTest, AnswersAreReadIntoStatusAndResult)
{
    struct Case {
        const char* name;
        QByteArray body;
        int status;
        int result;
    };
    // The status field shows how far reading got: -2 for an empty body, -3 for text that is not a
    // JSON object, and -4 for a status that is missing, fractional or outside 32 bits. A status
    // other than 200 is kept as sent, and -10 marks a 200 whose result is missing or incomplete.
    // Only a complete 200 answer returns 0.
    const Case cases[] = {
        {"empty", "", -2, RequestUpdateInfo::kBadAnswer},
        {"not JSON", "<html>", -3, RequestUpdateInfo::kBadAnswer},
        {"an array", "[200]", -3, RequestUpdateInfo::kBadAnswer},
        {"no status", "{\"result\":{}}", -4, RequestUpdateInfo::kBadAnswer},
        {"fractional status", "{\"status\":200.5}", -4, RequestUpdateInfo::kBadAnswer},
        {"status beyond 32 bits", "{\"status\":4294967496}", -4, RequestUpdateInfo::kBadAnswer},
        {"status 404", "{\"status\":404}", 404, RequestUpdateInfo::kBadAnswer},
        {"200 without fileURL", Answer("true", "fileURL"), -10, RequestUpdateInfo::kBadAnswer},
        {"200 with a text for a boolean", Answer("\"yes\""), -10, RequestUpdateInfo::kBadAnswer},
        {"200 without result", "{\"status\":200}", -10, RequestUpdateInfo::kBadAnswer},
        {"complete, newer", Answer("true"), 200, 0},
        {"complete, up to date", Answer("false"), 200, 0},
    };
    TestHttpServer server(TestHttpServer::Security::Tls);
    // One server serves every case. Each case enqueues exactly one reply and sends exactly one
    // request, which the final count checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Enqueue(MakeReply(200, c.body));
        RequestUpdateInfoHelper helper;
        Aim(helper, server);
        EXPECT_EQ(RequestUpdateInfo::SendRequest(helper), c.result);
        EXPECT_EQ(helper.status, c.status);
        if (c.result == 0) {
            // Case names ending in "newer" expect hasNewerVersion 1.
            EXPECT_EQ(helper.hasNewerVersion, QByteArray(c.name).endsWith("newer") ? 1 : 0);
            EXPECT_EQ(helper.downloadInformationUrl, kDownloadUrl);
        } else {
            // A failed read leaves the download address empty.
            EXPECT_TRUE(helper.downloadInformationUrl.isEmpty());
        }
    }
    EXPECT_EQ(server.Requests().size(), qsizetype(std::size(cases)));
}

TEST_F(UpdateInfoTest, MovedAnswersAreFollowedOnceEachAndOnlyToSecureAddresses)
{
    TestHttpServer server(TestHttpServer::Security::Tls);
    // An absolute https address on the same server, so a followed redirect is recorded there too.
    const QByteArray moved = "https://127.0.0.1:" + QByteArray::number(server.Port()) + "/v2/search.php";
    {
        SCOPED_TRACE("followed to the answer");
        server.Enqueue(MakeReply(301, "moved", {{"Location", moved}}));
        server.Enqueue(MakeReply(200, Answer()));
        RequestUpdateInfoHelper helper;
        Aim(helper, server);
        EXPECT_EQ(RequestUpdateInfo::SendRequest(helper), 0);
        ASSERT_EQ(server.Requests().size(), 2);
        // The query is rebuilt on the new path from the helper's values.
        EXPECT_TRUE(server.Requests()[1].target.startsWith("/v2/search.php?id=01&version=1.16.0&language=JPN&os="));
    }
    {
        SCOPED_TRACE("the same address twice");
        server.Enqueue(MakeReply(301, QByteArray(), {{"Location", moved}}));
        server.Enqueue(MakeReply(301, QByteArray(), {{"Location", moved}}));
        RequestUpdateInfoHelper helper;
        Aim(helper, server);
        // The second 301 to the same address ends the request. The count of 4 includes the two
        // requests of the previous block.
        EXPECT_EQ(RequestUpdateInfo::SendRequest(helper), RequestUpdateInfo::kRedirectLoop);
        EXPECT_EQ(server.Requests().size(), 4);
    }
    // A plain HTTP server, so any request that reached it would show up in its log.
    TestHttpServer plain;
    const QByteArray plainAddress = "http://127.0.0.1:" + QByteArray::number(plain.Port()) + "/search.php";
    // An http address, a relative path and an ftp address are all refused as a new location; each
    // consumes one queued 301.
    for (const QByteArray& location : {plainAddress, QByteArray("/relative.php"), QByteArray("ftp://127.0.0.1/x")}) {
        SCOPED_TRACE(location.toStdString());
        server.Enqueue(MakeReply(301, QByteArray(), {{"Location", location}}));
        RequestUpdateInfoHelper helper;
        Aim(helper, server);
        EXPECT_EQ(RequestUpdateInfo::SendRequest(helper), RequestUpdateInfo::kBadLocation);
    }
    EXPECT_TRUE(plain.Requests().isEmpty());
}

TEST_F(UpdateInfoTest, TenAnswersOtherThanOkEndTheRequest)
{
    TestHttpServer server(TestHttpServer::Security::Tls);
    // Every request gets 503, so the retries run out.
    server.SetDefaultReply(MakeReply(503, "busy"));
    RequestUpdateInfoHelper helper;
    Aim(helper, server);
    EXPECT_EQ(RequestUpdateInfo::SendRequest(helper), RequestUpdateInfo::kNoAnswer);
    // The request stops after ten tries, and the status of a refused reply is not kept.
    EXPECT_EQ(server.Requests().size(), 10);
    EXPECT_EQ(helper.status, 0);
}

TEST_F(UpdateInfoTest, QueryValuesArePercentEncoded)
{
    TestHttpServer server(TestHttpServer::Security::Tls);
    server.Enqueue(MakeReply(200, Answer()));
    RequestUpdateInfoHelper helper;
    Aim(helper, server);
    // A space, &, =, # and a non-ASCII character must all be escaped for the id to stay one query
    // value. The non-ASCII character becomes its UTF-8 bytes in percent form.
    helper.applicationId = QStringLiteral("a b&c=d#\u65e5");
    EXPECT_EQ(RequestUpdateInfo::SendRequest(helper), 0);
    ASSERT_EQ(server.Requests().size(), 1);
    const TestHttpRequest request = server.Requests()[0];
    EXPECT_TRUE(request.target.startsWith("/api/updateinfo/v1/search.php?id=a%20b%26c%3Dd%23%E6%97%A5&"));
    EXPECT_EQ(QueryValue(request, QStringLiteral("version")), QStringLiteral("1.16.0"));
    EXPECT_EQ(QueryValue(request, QStringLiteral("language")), QStringLiteral("JPN"));
    const QString os = GetOsVersionByCommand();
    ASSERT_FALSE(os.isEmpty());
    EXPECT_EQ(QueryValue(request, QStringLiteral("os")), os);
    // OS text can hold spaces, parentheses, brackets and a comma, as the next tests show, so none
    // of these may appear raw in the target.
    for (const char c : {' ', '(', ')', '[', ']', ','})
        EXPECT_FALSE(request.target.contains(c)) << c;
}

TEST_F(UpdateInfoTest, WithoutTheOsNameTheFallbackDescriptionGoesToTheFixedPath)
{
    TestHttpServer server(TestHttpServer::Security::Tls);
    server.Enqueue(MakeReply(200, Answer()));
    RequestUpdateInfoHelper helper;
    Aim(helper, server);
    // A path that does not exist, so no OS name can be read.
    helper.osReleasePath = dataDir.filePath(QStringLiteral("missing-os-release"));
    EXPECT_EQ(RequestUpdateInfo::SendRequest(helper), 0);
    ASSERT_EQ(server.Requests().size(), 1);
    // Without the OS name, the request goes to the v2 path even though the helper was aimed at v1,
    // and it carries GetOsDescription as the os value.
    EXPECT_TRUE(server.Requests()[0].target.startsWith("/api/updateinfo/v2/search.php?id=01&"));
    EXPECT_EQ(QueryValue(server.Requests()[0], QStringLiteral("os")), GetOsDescription());
    EXPECT_TRUE(GetOsDescription().startsWith(QStringLiteral("Linux ")));
}

TEST_F(UpdateInfoTest, OsNameComesFromPrettyName)
{
    // section from field 1 to the end drops the leading "Linux"; the rest splits at ", " into
    // release and bitness.
    const QString ending = GetOsDescription().section(u' ', 1);  // "<release>, 64-bit"
    const QString release = ending.section(QStringLiteral(", "), 0, 0);
    const QString bitness = ending.section(QStringLiteral(", "), 1);
    struct Case {
        const char* content;
        QString name;  // empty: no OS text
    };
    // Double quotes, single quotes and a backslash-escaped space are all unwrapped. An empty
    // PRETTY_NAME, or none at all, yields an empty result instead of a name.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         QStringLiteral("Debian GNU/Linux 12 (bookworm)")},
        {"PRETTY_NAME='Fedora Linux 40'\n", QStringLiteral("Fedora Linux 40")},
        {"PRETTY_NAME=Plain\\ Name\n", QStringLiteral("Plain Name")},
        {"PRETTY_NAME=\"\"\n", QString()},
        {"NAME=Debian\n", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        QFile file(dataDir.filePath(QStringLiteral("os-release")));
        // Truncate makes each case's content replace the previous one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        // A found name is followed by the release in brackets and then the bitness, the same two
        // parts GetOsDescription carries.
        const QString expected =
            c.name.isEmpty() ? QString() : c.name + QStringLiteral(" [") + release + QStringLiteral("], ") + bitness;
        EXPECT_EQ(GetOsVersionByCommand(file.fileName()), expected);
    }
    EXPECT_TRUE(bitness == u"64-bit" || bitness == u"32-bit");
}

TEST_F(UpdateInfoTest, AnswerIsStoredWithTheTimeAndTheProfile)
{
    TestHttpServer server(TestHttpServer::Security::Tls);
    server.Enqueue(MakeReply(200, Answer()));
    AppRecvUpdateInfo& info = *model->updateInfo;
    Aim(info, server);
    const std::time_t before = std::time(nullptr);
    // Request starts the worker and creates the listener; listener->running drops to 0 when the
    // worker ends.
    info.Request();
    ASSERT_TRUE(info.listener);
    ASSERT_TRUE(QTest::qWaitFor([&] { return info.listener->running == 0; }, kDeadlineMs));
    EXPECT_EQ(info.helper.busy, 0);
    EXPECT_EQ(info.listener->succeeded, 1);
    EXPECT_EQ(info.listener->upToDate, 0);
    EXPECT_EQ(info.GetDownloadInfoUrl(), kDownloadUrl);
    // recvTime is the wall-clock time of the answer, so it falls between before and the moment of
    // this check.
    EXPECT_GE(info.recvTime, before);
    EXPECT_LE(info.recvTime, std::time(nullptr));
    // A check that has just finished is not due again on the same day.
    EXPECT_FALSE(info.IsDue());
    const QByteArray stored = ProfileRecvTime();
    ASSERT_EQ(stored.size(), 8);
    // The profile holds recvTime as eight little-endian bytes.
    EXPECT_EQ(qFromLittleEndian<qint64>(stored.constData()), info.recvTime);
    EXPECT_EQ(vngApp::GetProfileInt(QStringLiteral("Settings\\UpdateInfo"), QStringLiteral("AutoRecv"), -1), 1);
    EXPECT_EQ(QueryValue(server.Requests().value(0), QStringLiteral("version")), QStringLiteral("1.16.0"));
    EXPECT_EQ(QueryValue(server.Requests().value(0), QStringLiteral("language")), QStringLiteral("JPN"));

    // A failed request is stored too: the time advances, the address is gone.
    server.Enqueue(MakeReply(200, "{\"status\":500}"));
    // Zeroing recvTime first lets the later EXPECT_GE prove that the failed request wrote the time
    // again.
    info.recvTime = 0;
    info.Request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return info.listener->running == 0; }, kDeadlineMs));
    EXPECT_EQ(info.listener->succeeded, 0);
    EXPECT_TRUE(info.GetDownloadInfoUrl().isEmpty());
    EXPECT_GE(info.recvTime, before);
    EXPECT_EQ(server.Requests().size(), 2);
}

TEST_F(UpdateInfoTest, CancelEndsARequestToASilentServerAtOnce)
{
    TestHttpServer server(TestHttpServer::Security::Tls);
    server.SetDefaultReply(SilentReply());
    AppRecvUpdateInfo& info = *model->updateInfo;
    Aim(info, server);
    NoTimeOut();
    info.Request();
    // Waiting until the server holds the request makes the cancel hit a request in flight.
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(info.helper.busy, 1);

    // CancelRequest returns at once. busy is cleared although the worker is still running, and
    // neither the time nor the profile is written.
    info.CancelRequest();
    EXPECT_EQ(info.helper.busy, 0);
    EXPECT_EQ(info.listener->running, 1);
    EXPECT_EQ(info.listener->succeeded, 0);
    EXPECT_EQ(info.recvTime, 0);
    EXPECT_TRUE(ProfileRecvTime().isEmpty());
    // The program's own settings; the organisation's (the test support's search targets) aside.
    QSettings profile(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
    // With fallbacks off, only the application's own keys are listed, so an empty list shows that
    // nothing at all was written.
    profile.setFallbacksEnabled(false);
    EXPECT_TRUE(profile.allKeys().isEmpty());

    // The cancelled request keeps its place: no other starts in this process.
    info.Request();
    EXPECT_EQ(info.helper.busy, 0);
}

TEST_F(UpdateInfoTest, RecvTimeIsReadFromEightOrFourBytes)
{
    struct Case {
        QByteArray stored;
        qint64 time;
    };
    // Eight stored bytes are read as a little-endian 64-bit time and four bytes as an unsigned
    // 32-bit time. Any other length, or no value, gives 0.
    const Case cases[] = {
        {QByteArray::fromHex("0200000001000000"), 0x100000002LL},
        {QByteArray::fromHex("ffffffff"), 0xFFFFFFFFLL},
        {QByteArray::fromHex("010203"), 0},
        {QByteArray(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toHex().toStdString());
        // ClearProfile runs before each case, so no case can read a value left by the one before.
        ClearProfile();
        if (!c.stored.isEmpty())
            vngApp::WriteProfileBinary(QStringLiteral("Settings\\UpdateInfo"), QStringLiteral("RecvTime"), c.stored);
        AppRecvUpdateInfo info;
        // Load overwrites the 77 in every case, including with 0, so a stale value cannot survive.
        info.recvTime = 77;
        info.Load();
        EXPECT_EQ(info.recvTime, c.time);
        // With no stored settings, Load gives confirmedAutoRecv 0 and autoRecv 1.
        EXPECT_EQ(info.confirmedAutoRecv, 0);
        EXPECT_EQ(info.autoRecv, 1);
    }
    AppRecvUpdateInfo info;
    info.recvTime = 0x0102030405060708LL;
    info.Save();
    // Save writes the least significant byte first, as the reversed bytes show.
    EXPECT_EQ(ProfileRecvTime(), QByteArray::fromHex("0807060504030201"));
}

TEST_F(UpdateInfoTest, IsDueWhenTheLocalDateDiffers)
{
    const auto local = [](int year, int month, int day, int hour, int minute) {
        std::tm fields{};
        fields.tm_year = year - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        fields.tm_min = minute;
        // tm_isdst -1 lets mktime decide whether daylight saving applies, so the values are local
        // wall-clock times.
        fields.tm_isdst = -1;
        return std::mktime(&fields);
    };
    // Now is one minute past midnight, so a receive two minutes earlier falls on a different date.
    const std::time_t now = local(2024, 3, 15, 0, 1);
    struct Case {
        const char* name;
        std::time_t recvTime;
        bool due;
    };
    // Being due depends on the local calendar date, not on elapsed time. Two minutes across
    // midnight is due, while 23:59 today, later than now, is not. The same day of the month in
    // another month or year is due, and 0 is due.
    const Case cases[] = {
        {"23:59 yesterday", local(2024, 3, 14, 23, 59), true},
        {"00:00 today", local(2024, 3, 15, 0, 0), false},
        {"23:59 today", local(2024, 3, 15, 23, 59), false},
        {"a month ago on the same day", local(2024, 2, 15, 0, 1), true},
        {"a year ago on the same day", local(2023, 3, 15, 0, 1), true},
        {"never", 0, true},
    };
    AppRecvUpdateInfo info;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info.recvTime = c.recvTime;
        EXPECT_EQ(info.IsDue(now), c.due);
    }
}

TEST_F(UpdateInfoTest, FirstStartQuestionEndsOnlyWithOk)
{
    AppRecvUpdateInfo& info = *model->updateInfo;
    // RunWithModal runs ConfirmAutoRecv, which opens the dialog modally, and hands the open dialog
    // to the second lambda.
    testsupport::RunWithModal<DlgConfirmAutoRecvUpdateInfo>(
        [&] { info.ConfirmAutoRecv(); },
        [](DlgConfirmAutoRecvUpdateInfo& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Varnel Graph"));
            EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_TRUE(dialog.CheckBox()->isChecked());
            EXPECT_EQ(dialog.CheckBox()->text(), QStringLiteral("アプリケーション起動時にアップデート情報を確認する。"));
            // Escape and close are both refused, so only the OK button ends the question.
            ASSERT_TRUE(testsupport::ActivateWindowOf(dialog));
            testsupport::PressKey(Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_FALSE(dialog.close());
            EXPECT_TRUE(dialog.isVisible());
            // The box starts checked, so this click unchecks it and autoRecv becomes 0.
            ASSERT_TRUE(testsupport::ClickOn(*dialog.CheckBox()));
            ASSERT_TRUE(testsupport::ClickOn(*dialog.OkButton()));
        });
    EXPECT_EQ(info.autoRecv, 0);
    EXPECT_EQ(info.confirmedAutoRecv, 1);
    const QString section = QStringLiteral("Settings\\UpdateInfo");
    EXPECT_EQ(vngApp::GetProfileInt(section, QStringLiteral("ConfirmedAutoRecv"), -1), 1);
    EXPECT_EQ(vngApp::GetProfileInt(section, QStringLiteral("AutoRecv"), -1), 0);
    // Answering the question also stores a receive time.
    EXPECT_EQ(ProfileRecvTime().size(), 8);
}

TEST_F(UpdateInfoTest, StartUpInstallsTheTraceAndReadsTheSettingsAndExitEndsTheRequest)
{
    WriteInstalledPrm();
    vngApp::WriteProfileInt(QStringLiteral("Settings\\UpdateInfo"), QStringLiteral("AutoRecv"), 0);
    vngApp::WriteProfileInt(QStringLiteral("Settings\\UpdateInfo"), QStringLiteral("ConfirmedAutoRecv"), 1);
    ASSERT_TRUE(model->Initialize());
    // Initialize installs a DebugLoggerStr as WinHttp's logger.
    EXPECT_NE(dynamic_cast<AppStuff::DebugLoggerStr*>(WinHttpHelper::GetLogger().get()), nullptr);
    EXPECT_EQ(model->updateInfo->autoRecv, 0);
    EXPECT_EQ(model->updateInfo->confirmedAutoRecv, 1);
    EXPECT_EQ(model->updateInfo->serverName, QStringLiteral("updates.example"));

    TestHttpServer server(TestHttpServer::Security::Tls);
    server.SetDefaultReply(SilentReply());
    // Aim replaces the server that Initialize set with the test server.
    Aim(*model->updateInfo, server);
    NoTimeOut();
    model->updateInfo->Request();
    ASSERT_TRUE(server.WaitForRequests(1));
    // Finalize runs while the server still holds the request. It returns 1, ends the request and
    // stores no receive time.
    EXPECT_EQ(model->Finalize(), 1);
    EXPECT_EQ(model->updateInfo->helper.busy, 0);
    EXPECT_TRUE(ProfileRecvTime().isEmpty());
}

TEST_F(UpdateInfoTest, TraceAcceptsWritesFromManyThreads)
{
    AppStuff::DebugLoggerStr logger;
    std::vector<std::thread> threads;
    // Eight threads each write 200 lines at the same time. Nothing is asserted, so the test passes
    // as long as no write crashes or hangs.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&logger] {
            for (int i = 0; i < 200; ++i)
                logger.Write(QStringLiteral("WINHTTP_CALLBACK_STATUS_READ_COMPLETE \u65e5\n"));
        });
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace
