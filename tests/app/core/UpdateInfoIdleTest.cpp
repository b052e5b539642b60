/*
 * Tests how the update check coordinates other work with a request running on a worker thread,
 * using a TLS test server that can hold back its reply. The fixture points the model's update info
 * at the server and at its own session. Its timeouts are switched off, so a held request lasts
 * until CancelRequest.
 */
#include "AppCoreFixture.h"

#include "app/core/AppRecvUpdateInfo.h"
#include "kits/http/WinHttpHelper.h"
#include "support/TestHttpServer.h"

#include <QTest>

namespace {

using appcoretest::AppCoreFixture;

// The update check against a test server that keeps its answer until the test lets it go.
class UpdateInfoIdleTest : public AppCoreFixture {
protected:
    UpdateInfoIdleTest()
    {
        varnel::http::SetTrustedCaFile(TestHttpServer::CaFile());
        EXPECT_EQ(session.Initialize(QStringLiteral("Varnel Graph 1.16.0 (JPN)"), QString()), S_OK);
        // Zero timeouts make WinHttp wait without limit, so a silent server holds the request
        // until it is cancelled.
        EXPECT_TRUE(WinHttpSetTimeouts(session.GetHandle(), 0, 0, 0, 0));
        services.httpSession = &session;
        AppRecvUpdateInfo& info = *model->updateInfo;
        info.serverName = QStringLiteral("127.0.0.1");
        info.port = server.Port();
        info.apiPath = QStringLiteral("/api/updateinfo/v1/search.php");
        info.applicationId = QStringLiteral("01");
    }
    ~UpdateInfoIdleTest() override
    {
        // Cancel comes before Close, so no running request is left using the session when its
        // handle closes.
        model->updateInfo->CancelRequest();
        session.Close();
        varnel::http::SetTrustedCaFile(QString());
    }

    TestHttpServer server{TestHttpServer::Security::Tls};
    WinHttpHelper::Session session;
};

// Work that must not meet a running check (closing the session) waits for the worker's end.
TEST_F(UpdateInfoIdleTest, WorkWaitsForTheRunningCheck)
{
    AppRecvUpdateInfo& info = *model->updateInfo;
    int ran = 0;
    // With no request running, the work runs at once, inside the call.
    info.RunWhenIdle([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(info.ReadAnswer().busy);

    server.SetDefaultReply(SilentReply());
    info.Request();
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_TRUE(info.ReadAnswer().busy);
    // While the check is busy, both pieces of work are held back; once both have run, ran is 1 + 1
    // + 10 = 12.
    info.RunWhenIdle([&] { ++ran; });
    info.RunWhenIdle([&] { ran += 10; });
    EXPECT_EQ(ran, 1);

    info.CancelRequest();
    EXPECT_EQ(ran, 1);  // handed to the user-interface thread, not run on the worker
    // qWaitFor spins the event loop, which is where the held work runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran == 12; }, kDeadlineMs));
}

TEST_F(UpdateInfoIdleTest, AnswerIsReadAtOnce)
{
    AppRecvUpdateInfo& info = *model->updateInfo;
    // Before any request, the answer is neither valid nor busy.
    const AppRecvUpdateInfo::Answer none = info.ReadAnswer();
    EXPECT_FALSE(none.valid);
    EXPECT_FALSE(none.busy);

    server.Enqueue(MakeReply(200, "{\"status\":200,\"result\":{\"applicationId\":\"01\",\"applicationName\":\"Varnel Graph\","
                                  "\"hasNewerVersion\":false,\"newestVersion\":\"1.16.0\",\"supportInformationURL\":\"\","
                                  "\"downloadInformationURL\":\"https://download.example/vg\",\"fileURL\":\"\","
                                  "\"updateDate\":\"\",\"subject\":\"\",\"description\":\"\"}}"));
    info.Request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !info.ReadAnswer().busy; }, kDeadlineMs));
    const AppRecvUpdateInfo::Answer answer = info.ReadAnswer();
    EXPECT_TRUE(answer.valid);
    // A reply with hasNewerVersion false reads as upToDate.
    EXPECT_TRUE(answer.upToDate);
    EXPECT_EQ(answer.downloadInfoUrl, QStringLiteral("https://download.example/vg"));
}

}  // namespace
