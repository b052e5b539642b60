// The login task and the period search against the loopback Sky Locker server.

#include "support/Deadline.h"
#include "support/TestSkyLockerServer.h"

#include "libs/advancedopen/cloud/SkyLkrSearch.h"
#include "platform/http/WinHttp.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace SkyLkr;

constexpr char kUser[] = "hillside";
constexpr char kPassword[] = "Brook-7781";
constexpr std::int64_t kDay = 1700006400;  // a midnight

// Model codes (bits 17 to 23): 5 a plain logger, 9 a KS4hx device.
constexpr std::uint32_t kPlainSerial = (5u << 17) | 0x0101;
// Model code 9 sits in bits 17 to 23, above the low bits 0x1234.
constexpr std::uint32_t kHx4Serial = (9u << 17) | 0x1234;

QStringList KmxRecord(std::uint32_t serial, std::uint32_t fileId)
{
    return TestSkyLockerServer::KmxRecord(QString::fromLatin1(kUser), fileId, serial, QString(), 0, kDay, 60, 10);
}

// A KS4hx device line: serial, data from first to last (UTC), time difference in minutes.
QStringList Hx4Device(std::uint32_t serial, std::int64_t first, std::int64_t last, int minutes)
{
    // The device name ends in the serial's low byte, so serial 0x1234 is named "Greenhouse 52".
    return TestSkyLockerServer::Hx4Device(serial, QStringLiteral("Greenhouse %1").arg(serial & 0xFF), first, last, minutes);
}

class SkyLkrSearch : public ::testing::Test {
protected:
    // Every API host points at the loopback server, whose certificate authority is trusted for the
    // test; login takes the APIs that Select chose for the user.
    void SetUp() override
    {
        varnel::http::SetTrustedCaFile(TestHttpServer::CaFile());
        server.AddUser(QString::fromLatin1(kUser), kPassword);
        PrmSLSUser set;
        SkyLkrApiTable(server.Host(), server.Host(), server.Host(), server.Host()).Select(QString::fromLatin1(kUser), set);
        login.user_id = QString::fromLatin1(kUser);
        login.pwd = QString::fromLatin1(kPassword);
        login.apis = set.apis;
    }
    // Clearing the trusted CA file keeps it from carrying over into later tests.
    void TearDown() override { varnel::http::SetTrustedCaFile({}); }

    // Polls until the task stops running; false means kDeadlineMs ran out first.
    static bool Ended(const SkyLkrAsync& task)
    {
        return QTest::qWaitFor([&task] { return !task.IsRunning(); }, kDeadlineMs);
    }

    TestSkyLockerServer server;
    PrmLogin login;
};

// Only "kmx" is asked for in the one list request, matched regardless of case, since " kmp" keeps
// its blank. Record 32 carries a KS4hx serial and is left out of kmxValues, which keeps only the
// plain logger, while the device commands hx4rinfo and ks6rinfo are each asked once.
TEST_F(SkyLkrSearch, LoginAsksTheKindsItNamesAndLeavesKs4hxFilesToTheDeviceCommands)
{
    server.AddListRecord("kmx", KmxRecord(kPlainSerial, 31));
    server.AddListRecord("kmx", KmxRecord(kHx4Serial, 32));
    server.AddDevice("hx4", Hx4Device(kHx4Serial, kDay - 86400, kDay + 86400, 540));
    // The second token keeps its blank: " kmp" is no kind.
    login.kinds = QStringLiteral("KMX, kmp");
    auto task = std::make_shared<AsyncLogin>();
    task->login = login;
    task->Start();
    ASSERT_TRUE(Ended(*task));
    EXPECT_EQ(task->GetState(), SkyLkrAsync::kFinished);
    const auto lists = server.RequestsOf("list");
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(TestSkyLockerServer::FormOf(lists.first()).value("data"), "kmx");
    EXPECT_EQ(server.RequestsOf("hx4rinfo").size(), 1);
    EXPECT_EQ(server.RequestsOf("ks6rinfo").size(), 1);
    ASSERT_EQ(task->kmxValues.size(), 1u);
    EXPECT_EQ(task->kmxValues[0]->deviceSerial, kPlainSerial);
    EXPECT_TRUE(task->kmpValues.empty());
    ASSERT_EQ(task->hx4Infos.size(), 1u);
}

// East is 540 minutes (9 hours) from UTC and west 0, so the two hx4dlist windows start 540 × 60 =
// 32400 seconds apart. Each entry falls into both windows, but each device keeps it only from its
// own, giving two entries rather than four.
TEST_F(SkyLkrSearch, PeriodAsksOneWindowPerTimeDifferenceAndKeepsEachDeviceFromItsOwn)
{
    const std::uint32_t east = kHx4Serial;
    const std::uint32_t west = kHx4Serial + 1;
    server.AddDevice("hx4", Hx4Device(east, kDay - 86400, kDay + 86400, 540));
    server.AddDevice("hx4", Hx4Device(west, kDay - 86400, kDay + 86400, 0));
    // Each entry falls into both windows; each device's own window keeps it.
    server.AddEntry("hx4", east, kDay - 3600, kDay + 3600);
    server.AddEntry("hx4", west, kDay - 3600, kDay + 3600);
    login.kinds = QStringLiteral("kmx");
    auto signIn = std::make_shared<AsyncLogin>();
    signIn->login = login;
    signIn->Start();
    ASSERT_TRUE(Ended(*signIn));

    auto period = std::make_shared<AsyncPeriod>();
    // SetLogin takes the session of the login task, which must have ended first.
    period->SetLogin(*signIn);
    period->first = kDay;
    period->last = kDay + 86399;
    period->Start();
    ASSERT_TRUE(Ended(*period));
    EXPECT_EQ(period->GetState(), SkyLkrAsync::kFinished);
    const auto requests = server.RequestsOf("hx4dlist");
    ASSERT_EQ(requests.size(), 2);
    std::vector<std::int64_t> firsts;
    for (const auto& request : requests)
        firsts.push_back(TestSkyLockerServer::FormOf(request).value("data").split('/').first().toLongLong());
    std::sort(firsts.begin(), firsts.end());
    EXPECT_EQ(firsts[1] - firsts[0], 32400);
    ASSERT_EQ(period->hx4Entries.size(), 2u);
    EXPECT_NE(period->hx4Entries[0]->serial, period->hx4Entries[1]->serial);

    // Without bounds one request keeps every entry of its answer.
    period->first = -1;
    period->last = -1;
    period->Start();
    ASSERT_TRUE(Ended(*period));
    EXPECT_EQ(server.RequestsOf("hx4dlist").size(), 3);
    EXPECT_EQ(period->hx4Entries.size(), 2u);
}

TEST_F(SkyLkrSearch, AFailedWindowLosesOnlyItsEntries)
{
    server.AddDevice("hx4", Hx4Device(kHx4Serial, kDay - 86400, kDay + 86400, 0));
    server.AddEntry("hx4", kHx4Serial, kDay, kDay + 60);
    // The first hx4dlist request (index 0) is answered with 404, and there is only one window
    // here. The task ends failed with one error named after the command, and no entries survive.
    server.ScriptFault("hx4dlist", 0, MakeReply(404));
    login.kinds = QStringLiteral("kmx");
    auto signIn = std::make_shared<AsyncLogin>();
    signIn->login = login;
    signIn->Start();
    ASSERT_TRUE(Ended(*signIn));
    auto period = std::make_shared<AsyncPeriod>();
    period->SetLogin(*signIn);
    period->Start();
    ASSERT_TRUE(Ended(*period));
    EXPECT_EQ(period->GetState(), SkyLkrAsync::kFailed);
    ASSERT_EQ(period->Errors().size(), 1u);
    EXPECT_EQ(period->Errors()[0].first, QStringLiteral("hx4dlist"));
    EXPECT_TRUE(period->hx4Entries.empty());
}

}  // namespace
