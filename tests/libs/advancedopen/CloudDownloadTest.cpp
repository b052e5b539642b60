// The cloud-storage downloads: .kmx images of device samples that reopen through the recorded-data
// readers, and the download tasks against the loopback Sky Locker server.

#include "support/Deadline.h"
#include "support/TestSkyLockerServer.h"

#include "core/filelib/FileKmx.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/ICh.h"
#include "libs/advancedopen/cloud/SkyLkrDownload.h"

#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace SkyLkr;
using VnGraphFileLib::FileKmx;
using VnGraphFileLib::ICh;

// The account that SetUp registers with the test server and LoginAt sends with every request. Both
// sides must use the same pair or the server refuses the login.
constexpr char kUser[] = "hillside";
constexpr char kPassword[] = "Brook-7781";
// Model codes (bits 17 to 23) 9: a KS4hx device; 22: a KS6 device.
constexpr std::uint32_t kHx4Serial = (9u << 17) | 0x1234;
// 22 << 17 is 0x2C0000, so the KS6 serial is 0x2C5678, which file names print as "002C5678". The
// KS4hx serial likewise becomes 0x121234, printed as "00121234".
constexpr std::uint32_t kKs6Serial = (22u << 17) | 0x5678;
constexpr std::int64_t kStart = 1600000000; // 2020-09-13 12:26:40 UTC

// Loads the bytes from memory through FileKmx, as a file on disk would be read. A nonzero load
// code fails the test with its tag, but whatever channels were read are still returned.
std::vector<std::shared_ptr<ICh>> Reopen(const unsigned char* data, int size)
{
    std::istringstream is(std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size)));
    FileKmx file;
    const auto result = file.Load(is);
    EXPECT_EQ(result.code, 0) << result.tag;
    return file.GetChannels();
}

std::vector<std::shared_ptr<ICh>> Reopen(const std::vector<unsigned char>& bytes)
{
    return Reopen(bytes.data(), static_cast<int>(bytes.size()));
}

// Flattens every raw-data block of the channel, in order, into one list of sample times. The
// reopened times are in milliseconds, hence kStart * 1000 in the checks.
std::vector<std::int64_t> Times(const ICh& ch)
{
    std::vector<std::int64_t> times;
    for (const auto& block : ch.GetRawData())
        for (int i = 0; i < static_cast<int>(block->GetCount()); ++i)
            times.push_back(block->GetTime(i));
    return times;
}

// Flattens the sample values in the same order as Times, so index i of each list is the same
// sample.
std::vector<double> Values(const ICh& ch)
{
    std::vector<double> values;
    for (const auto& block : ch.GetRawData())
        for (int i = 0; i < static_cast<int>(block->GetCount()); ++i)
            values.push_back(block->GetValue(i));
    return values;
}

std::shared_ptr<HX4RINFOValue> Hx4Info()
{
    auto info = std::make_shared<HX4RINFOValue>();
    info->serial = kHx4Serial;
    info->deviceName = QStringLiteral("倉庫");
    info->model = QStringLiteral("VR-71");
    info->groupName = QStringLiteral("本館");
    // The offset is given in seconds: 540 * 60 is 32400 s (9 h). The reopened channel reports it
    // in milliseconds, as 540 * 60000.
    info->timeDiff = 540 * 60;
    info->ch1Name = QStringLiteral("温度");
    info->ch1Kind = 13;
    info->ch2Name = QStringLiteral("湿度");
    info->ch2Kind = 14;
    return info;
}

std::shared_ptr<KS6RINFOValue> Ks6Info()
{
    auto info = std::make_shared<KS6RINFOValue>();
    info->serial = kKs6Serial;
    info->deviceName = QStringLiteral("冷凍庫");
    info->model = QStringLiteral("VR-60");
    info->timeDiff = 540 * 60;
    info->chTag = QStringLiteral("庫内");
    info->kindCode = 13;
    return info;
}

TEST(CloudKmx, FileNamesCarryTheLocalStartTime)
{
    const std::int64_t newYear = 1577836800; // 2020-01-01 00:00:00 UTC
    // Names are "[group_]device(serial as eight upper-case hex digits)_local start.kmx", where
    // local start is the UTC start plus the offset. Midnight UTC plus 32400 s prints as 090000.
    // The empty group leaves out its part and underscore.
    EXPECT_EQ(MakeDownloadFileName({}, QStringLiteral("倉庫"), 0x12AB, 540 * 60, newYear),
              QStringLiteral("倉庫(000012AB)_20200101-090000.kmx"));
    EXPECT_EQ(MakeDownloadFileName(QStringLiteral("本館"), QStringLiteral("倉庫"), 0xFFFFFFFF, 0, newYear + 61),
              QStringLiteral("本館_倉庫(FFFFFFFF)_20200101-000101.kmx"));
    // A start of 0 with an offset of -60 s leaves the time part empty, while the separator and
    // extension stay.
    EXPECT_EQ(MakeDownloadFileName({}, QStringLiteral("倉庫"), 1, -60, 0), QStringLiteral("倉庫(00000001)_.kmx"));
}

TEST(CloudKmx, BlocksAndTheMonitorRunReopenWithTheirSamples)
{
    HX4DLDATABlock hx4;
    // Each record holds a time, a data number and one raw value per channel. Raw 1253 reads back
    // as 25.3, and the kRawNoData record still counts as a sample: three values come back.
    for (const HX4DLDATARecord& r : {HX4DLDATARecord{kStart, 7, 1253, 1600}, {kStart + 600, 8, 1254, 1610},
                                     {kStart + 1200, 9, kRawNoData, 1620}})
        ASSERT_TRUE(hx4.TryAppend(r));
    HX4DLDATAFile hx4File;
    HX4DLDATAFile::CreateKmxFile(QStringLiteral("VnGraph test"), hx4File, QStringLiteral("a.kmx"), *Hx4Info(), hx4);
    EXPECT_EQ(hx4File.name, "a.kmx");
    const auto hx4Channels = Reopen(hx4File.bytes);
    ASSERT_EQ(hx4Channels.size(), 2u);
    EXPECT_EQ(hx4Channels[0]->GetLoggerName(), "倉庫");
    EXPECT_EQ(hx4Channels[0]->GetChName(), "温度");
    EXPECT_EQ(hx4Channels[0]->GetTimeDiff(), std::int64_t{540} * 60000);
    EXPECT_EQ(Times(*hx4Channels[0]), (std::vector<std::int64_t>{kStart * 1000, (kStart + 600) * 1000,
                                                                (kStart + 1200) * 1000}));
    const auto temperatures = Values(*hx4Channels[0]);
    ASSERT_EQ(temperatures.size(), 3u);
    EXPECT_DOUBLE_EQ(temperatures[0], 25.3);
    EXPECT_DOUBLE_EQ(temperatures[1], 25.4);
    EXPECT_EQ(Values(*hx4Channels[1]).size(), 3u);

    KS6DLDATABlock ks6;
    for (const KS6DLDATARecord& r : {KS6DLDATARecord{kStart, 70000, 1253, 0}, {kStart + 60, 70001, 980, 0}})
        ASSERT_TRUE(ks6.TryAppend(r));
    KS6DLDATAFile ks6File;
    // WriteKmx reports success as 0, and the check is made here, unlike CreateKmxFile above.
    ASSERT_EQ(KS6DLDATAFile::WriteKmx(ks6File, QStringLiteral("VnGraph test"), QStringLiteral("b.kmx"), *Ks6Info(), ks6),
              0);
    const QByteArray xml(reinterpret_cast<const char*>(ks6File.bytes.data()), qsizetype(ks6File.bytes.size()));
    EXPECT_TRUE(xml.contains("<file author=\"VnGraph test\" format=\"recorded_data\" name=\"b.kmx\" version=\"1.24\">"));
    EXPECT_TRUE(xml.contains("<name tag=\"庫内\">冷凍庫</name>"));
    EXPECT_TRUE(xml.contains("<data_id>4465</data_id>")); // 70001 & 0xFFFF
    const auto ks6Channels = Reopen(ks6File.bytes);
    ASSERT_EQ(ks6Channels.size(), 1u);
    EXPECT_EQ(Times(*ks6Channels[0]), (std::vector<std::int64_t>{kStart * 1000, (kStart + 60) * 1000}));
    EXPECT_EQ(Values(*ks6Channels[0]).size(), 2u);

    KS6DLDATAMonitor monitor;
    // Monitor readings carry data number 0. Their run goes into its own image with one channel.
    for (const KS6DLDATARecord& r : {KS6DLDATARecord{kStart + 5, 0, 1253, 0}, {kStart + 97, 0, 1300, 0}})
        ASSERT_TRUE(monitor.TryAppend(r));
    KS6RINFOValue untagged = *Ks6Info();
    untagged.monitorTag.clear();
    KS6DLDATAFile monitorFile;
    // With the monitor tag cleared, the name element has no tag attribute. An empty author leaves
    // out the author attribute, and the data_id element stays empty.
    ASSERT_EQ(KS6DLDATAFile::WriteKmx(monitorFile, {}, QStringLiteral("m.kmx"), untagged, monitor), 0);
    const QByteArray monitorXml(reinterpret_cast<const char*>(monitorFile.bytes.data()),
                                qsizetype(monitorFile.bytes.size()));
    EXPECT_TRUE(monitorXml.contains("<name>冷凍庫</name>"));
    EXPECT_TRUE(monitorXml.contains("<num>2</num>"));
    EXPECT_TRUE(monitorXml.contains("<type>269</type>"));
    EXPECT_TRUE(monitorXml.contains("<data_id></data_id>"));
    EXPECT_FALSE(monitorXml.contains("author="));
    const auto monitorChannels = Reopen(monitorFile.bytes);
    ASSERT_EQ(monitorChannels.size(), 1u);
    EXPECT_EQ(Times(*monitorChannels[0]), (std::vector<std::int64_t>{(kStart + 5) * 1000, (kStart + 97) * 1000}));
}

TEST(CloudKmx, AnImageTheWriterCannotMakeIsEmpty)
{
    KS6RINFOValue info = *Ks6Info();
    info.deviceName = QStringLiteral("bad\x01name");
    KS6DLDATABlock block;
    ASSERT_TRUE(block.TryAppend({kStart, 1, 1000, 0}));
    KS6DLDATAFile file;
    // The control character in the device name makes the writer fail: it returns nonzero and
    // leaves the byte buffer empty instead of half written.
    EXPECT_NE(KS6DLDATAFile::WriteKmx(file, {}, QStringLiteral("c.kmx"), info, block), 0);
    EXPECT_TRUE(file.bytes.empty());
}

// Every endpoint at that host.
PrmLoginPtr LoginAt(const QString& host)
{
    PrmSLSUser set;
    // All four endpoints point at one host. Select fills the user's API set and kinds, which the
    // login carries to the tasks.
    SkyLkrApiTable(host, host, host, host).Select(QString::fromLatin1(kUser), set);
    auto login = std::make_shared<PrmLogin>();
    login->user_id = QString::fromLatin1(kUser);
    login->pwd = QString::fromLatin1(kPassword);
    login->apis = set.apis;
    login->kinds = set.kinds;
    return login;
}

bool RunToEnd(AsyncDownload& task)
{
    // Starts the task and runs the event loop until it stops. It returns false when kDeadlineMs
    // passes first, which the callers turn into a failed assert.
    task.Start();
    return QTest::qWaitFor([&task] { return !task.IsRunning(); }, kDeadlineMs);
}

std::vector<QString> ErrorCommands(const SkyLkrAsync& task)
{
    std::vector<QString> commands;
    // Keeps only the command of each error entry; the messages are dropped.
    for (const auto& [command, message] : task.Errors())
        commands.push_back(command);
    return commands;
}

class CloudDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The HTTP layer must trust the test server's certificate authority for HTTPS to the
        // loopback server to succeed. TearDown clears it so later tests start without it.
        varnel::http::SetTrustedCaFile(TestHttpServer::CaFile());
        server.AddUser(QString::fromLatin1(kUser), kPassword);
    }
    void TearDown() override { varnel::http::SetTrustedCaFile({}); }

    TestSkyLockerServer server;
};

TEST_F(CloudDownload, AGroupOf45FilesComesIn20And20And5)
{
    auto group = std::make_shared<LISTGroup>();
    group->dataKind = kDataKindKmx;
    for (std::uint32_t id = 100; id < 145; ++id) {
        server.AddFile(id, "file " + QByteArray::number(id));
        auto value = std::make_shared<LISTValue>();
        value->fileId = static_cast<int>(id);
        value->fileName = QStringLiteral("vr-%1.kmx").arg(id);
        group->values.push_back(value);
    }
    auto task = std::make_shared<AsyncDownloadLIST>(LoginAt(server.Host()), group);
    EXPECT_EQ(task->GetKind(), 1);
    EXPECT_EQ(task->GetProgressTotal(), 45);
    ASSERT_TRUE(RunToEnd(*task));
    EXPECT_EQ(task->GetState(), SkyLkrAsync::kFinished);
    EXPECT_EQ(task->GetProgress(), 45);

    std::vector<int> batchSizes;
    for (const auto& request : server.RequestsOf("fget"))
        batchSizes.push_back(static_cast<int>(TestSkyLockerServer::FormOf(request).value("data").count(',')) + 1);
    std::sort(batchSizes.begin(), batchSizes.end());
    EXPECT_EQ(batchSizes, (std::vector<int>{5, 20, 20}));
    const auto results = task->GetResults();
    // Results keep the group's order, 100 to 144, whatever order the batches came back in.
    ASSERT_EQ(results.size(), 45u);
    for (std::uint32_t i = 0; i < 45; ++i) {
        EXPECT_EQ(results[i]->name, QStringLiteral("vr-%1.kmx").arg(100 + i));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(results[i]->data), results[i]->size),
                  "file " + QByteArray::number(100 + i));
    }
}

TEST_F(CloudDownload, DeviceSamplesBecomeOneImagePerBlock)
{
    // Data numbers 7, 8, 9 at 600 s, then 10 after 1200 s: two blocks.
    server.AddSamples("hx4", kHx4Serial,
                      {{kStart, 7, "25.3", "60"}, {kStart + 600, 8, "25.4", "61"}, {kStart + 1200, 9, "25.5", "62"},
                       {kStart + 2400, 10, "25.6", "63"}});
    // Two records per page means four samples take two hx4dldata requests.
    server.SetPageSize(2);
    auto entry = std::make_shared<HX4DLISTValue>(HX4DLISTValue{kHx4Serial, kStart, kStart + 3000});
    auto task = std::make_shared<AsyncDownloadKS4hx>(QStringLiteral("VnGraph test"), LoginAt(server.Host()), Hx4Info(),
                                                     entry);
    ASSERT_TRUE(RunToEnd(*task));
    EXPECT_EQ(task->GetState(), SkyLkrAsync::kFinished);
    EXPECT_EQ(task->GetProgress(), 3);
    EXPECT_EQ(server.RequestsOf("hx4dldata").size(), 2);
    const auto results = task->GetResults();
    ASSERT_EQ(results.size(), 2u);
    // The second image starts 2400 s after the first, 40 minutes later: local 212640 becomes
    // 220640.
    EXPECT_EQ(results[0]->name, QStringLiteral("本館_倉庫(00121234)_20200913-212640.kmx"));
    EXPECT_EQ(results[1]->name, QStringLiteral("本館_倉庫(00121234)_20200913-220640.kmx"));
    const auto first = Reopen(results[0]->data, results[0]->size);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(Times(*first[0]).size(), 3u);
    const auto second = Reopen(results[1]->data, results[1]->size);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(Times(*second[0]), (std::vector<std::int64_t>{(kStart + 2400) * 1000}));

    // KS6: a block and the monitor run, whose image comes last.
    server.AddSamples("ks6", kKs6Serial,
                      {{kStart, 0, "-18.5", "0"}, {kStart + 30, 1, "-18.0", "0"}, {kStart + 90, 2, "-17.5", "0"},
                       {kStart + 95, 0, "-17.0", "0"}, {kStart + 210, 3, "-17.0", "0"}});
    auto ks6Entry = std::make_shared<KS6DLISTValue>(KS6DLISTValue{kKs6Serial, kStart, kStart + 300});
    auto ks6 = std::make_shared<AsyncDownloadKS6>(QString(), LoginAt(server.Host()), Ks6Info(), ks6Entry);
    ASSERT_TRUE(RunToEnd(*ks6));
    EXPECT_EQ(ks6->GetState(), SkyLkrAsync::kFinished);
    const auto ks6Results = ks6->GetResults();
    // Records with data number 0 (at kStart and kStart + 95) are monitor readings, and they are
    // kept out of the numbered blocks.
    ASSERT_EQ(ks6Results.size(), 3u); // numbers 1 and 2 at 60 s, 3 after 120 s, the monitor run
    const auto monitor = Reopen(ks6Results[2]->data, ks6Results[2]->size);
    ASSERT_EQ(monitor.size(), 1u);
    EXPECT_EQ(Times(*monitor[0]), (std::vector<std::int64_t>{kStart * 1000, (kStart + 95) * 1000}));
    // Ks6Info sets no group, so the name starts with the device. The run is named for its first
    // reading, at kStart.
    EXPECT_EQ(ks6Results[2]->name, QStringLiteral("冷凍庫(002C5678)_20200913-212640.kmx"));
}

// The KS4hx image holds its interval in 16 bits: a block of samples 70,000 s apart becomes one
// image per sample, each at its own time.
TEST_F(CloudDownload, SamplesBeyondTheImagesIntervalKeepTheirTimes)
{
    server.AddSamples("hx4", kHx4Serial,
                      {{kStart, 7, "25.3", "60"}, {kStart + 70000, 8, "25.4", "61"}, {kStart + 140000, 9, "25.5", "62"}});
    auto entry = std::make_shared<HX4DLISTValue>(HX4DLISTValue{kHx4Serial, kStart, kStart + 140000});
    auto task = std::make_shared<AsyncDownloadKS4hx>(QString(), LoginAt(server.Host()), Hx4Info(), entry);
    ASSERT_TRUE(RunToEnd(*task));
    EXPECT_EQ(task->GetState(), SkyLkrAsync::kFinished);
    const auto results = task->GetResults();
    ASSERT_EQ(results.size(), 3u);
    const double temperatures[] = {25.3, 25.4, 25.5};
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Each image is named for its own single sample, at kStart + 70000 * i.
        const std::int64_t time = kStart + 70000 * std::int64_t(i);
        EXPECT_EQ(results[i]->name, MakeDownloadFileName(QStringLiteral("本館"), QStringLiteral("倉庫"), kHx4Serial,
                                                         540 * 60, time));
        const auto channels = Reopen(results[i]->data, results[i]->size);
        ASSERT_EQ(channels.size(), 2u);
        EXPECT_EQ(Times(*channels[0]), std::vector<std::int64_t>{time * 1000});
        const auto values = Values(*channels[0]);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_DOUBLE_EQ(values[0], temperatures[i]);
    }
}

// Pages go on from the continuation time inclusively; pages of three records split the times
// that hold a sample and a monitor reading, so each page repeats the record it ended on.
TEST_F(CloudDownload, RecordsRepeatedByTheNextPageAreTakenOnce)
{
    // Both orders of a sample and a monitor reading at the same time are tried. Sixteen records in
    // pages of three make every page end inside a pair, and the next page repeats that record.
    for (const bool monitorFirst : {true, false}) {
        SCOPED_TRACE(monitorFirst ? "monitor first" : "sample first");
        TestSkyLockerServer pages;
        pages.AddUser(QString::fromLatin1(kUser), kPassword);
        std::vector<TestSkySample> samples;
        for (int i = 0; i < 8; ++i) {
            const TestSkySample sample{kStart + 600 * i, i + 1, "-18.0", "0"};
            const TestSkySample reading{kStart + 600 * i, 0, "-17.5", "0"};
            samples.push_back(monitorFirst ? reading : sample);
            samples.push_back(monitorFirst ? sample : reading);
        }
        pages.AddSamples("ks6", kKs6Serial, samples);
        pages.SetPageSize(3);
        auto entry = std::make_shared<KS6DLISTValue>(KS6DLISTValue{kKs6Serial, kStart, kStart + 6000});
        auto task = std::make_shared<AsyncDownloadKS6>(QString(), LoginAt(pages.Host()), Ks6Info(), entry);
        ASSERT_TRUE(RunToEnd(*task));
        EXPECT_EQ(task->GetState(), SkyLkrAsync::kFinished);
        EXPECT_GT(pages.RequestsOf("ks6dldata").size(), 5);
        const auto results = task->GetResults();
        // The eight numbered samples, 600 s apart, form one block, and the eight readings form the
        // monitor run. Each reopens with exactly the eight times, so no repeated record is taken
        // twice.
        ASSERT_EQ(results.size(), 2u); // the block of numbers 1 to 8, the monitor run
        std::vector<std::int64_t> times;
        for (int i = 0; i < 8; ++i)
            times.push_back((kStart + 600 * i) * 1000);
        for (const auto& result : results) {
            const auto channels = Reopen(result->data, result->size);
            ASSERT_EQ(channels.size(), 1u);
            EXPECT_EQ(Times(*channels[0]), times);
        }
    }
}

TEST_F(CloudDownload, APageThatFailsOrDoesNotAdvanceLeavesNoImage)
{
    std::vector<TestSkySample> samples;
    for (int i = 0; i < 6; ++i)
        samples.push_back({kStart + 60 * i, i + 1, "20.0", "50"});
    server.AddSamples("hx4", kHx4Serial, samples);
    server.SetPageSize(2);
    const auto entry = std::make_shared<HX4DLISTValue>(HX4DLISTValue{kHx4Serial, kStart, kStart + 600});

    // One scripted 500 reply fails the whole task. The pages that did arrive give no images, and
    // one error entry names the command.
    server.ScriptFault("hx4dldata", 2, MakeReply(500, "broken"));
    auto failing = std::make_shared<AsyncDownloadKS4hx>(QString(), LoginAt(server.Host()), Hx4Info(), entry);
    ASSERT_TRUE(RunToEnd(*failing));
    EXPECT_EQ(failing->GetState(), SkyLkrAsync::kFailed);
    EXPECT_TRUE(failing->GetResults().empty());
    EXPECT_EQ(ErrorCommands(*failing), std::vector<QString>{QStringLiteral("hx4dldata")});

    // A continuation that names the page's own start again.
    const QByteArray again = TestSkyLockerServer::Answer("SLDD", 2000, 1, std::uint32_t(kStart), "1600000000,1,20.0,50\n");
    server.ScriptFault("hx4dldata", 3, MakeReply(200, again));
    auto looping = std::make_shared<AsyncDownloadKS4hx>(QString(), LoginAt(server.Host()), Hx4Info(), entry);
    ASSERT_TRUE(RunToEnd(*looping));
    EXPECT_EQ(looping->GetState(), SkyLkrAsync::kFailed);
    EXPECT_TRUE(looping->GetResults().empty());
    EXPECT_EQ(ErrorCommands(*looping), std::vector<QString>{QStringLiteral("hx4dldata")});
}

TEST_F(CloudDownload, AnImageTheWriterCannotMakeIsDroppedWithAnEntry)
{
    server.AddSamples("ks6", kKs6Serial, {{kStart, 1, "-18.5", "0"}, {kStart + 30, 2, "-18.0", "0"}});
    auto info = Ks6Info();
    info->deviceName = QStringLiteral("bad\x01name");
    auto entry = std::make_shared<KS6DLISTValue>(KS6DLISTValue{kKs6Serial, kStart, kStart + 100});
    auto task = std::make_shared<AsyncDownloadKS6>(QString(), LoginAt(server.Host()), info, entry);
    ASSERT_TRUE(RunToEnd(*task));
    // The failed write ends the task as failed with no images. Its error entry has an empty
    // command because the fault is not a server reply.
    EXPECT_EQ(task->GetState(), SkyLkrAsync::kFailed);
    EXPECT_TRUE(task->GetResults().empty());
    EXPECT_EQ(ErrorCommands(*task), std::vector<QString>{QString()});
    EXPECT_EQ(task->GetProgress(), 3);
}

TEST_F(CloudDownload, CancelWhileAPageIsInFlightGivesNoResults)
{
    // Queued replies come before the server's own answers: this request is never answered.
    server.Http().Enqueue(SilentReply());
    auto entry = std::make_shared<KS6DLISTValue>(KS6DLISTValue{kKs6Serial, kStart, kStart + 100});
    auto task = std::make_shared<AsyncDownloadKS6>(QString(), LoginAt(server.Host()), Ks6Info(), entry);
    task->Start();
    ASSERT_TRUE(server.Http().WaitForRequests(1));
    task->Cancel();
    ASSERT_TRUE(QTest::qWaitFor([&task] { return !task->IsRunning(); }, kDeadlineMs));
    EXPECT_EQ(task->GetState(), SkyLkrAsync::kCancelled);
    EXPECT_TRUE(task->GetResults().empty());
    // Cancelling is not an error: the state is kCancelled and no error entry is added.
    EXPECT_TRUE(task->Errors().empty());
}

TEST(CloudDownloadTasks, RecordsOfAnotherDeviceAreRefused)
{
    const auto login = std::make_shared<PrmLogin>();
    // The entry's serial is one more than Ks6Info's, which the last row uses for the serial
    // mismatch.
    const auto entry = std::make_shared<KS6DLISTValue>(KS6DLISTValue{kKs6Serial + 1, 0, 0});
    struct Row {
        PrmLoginPtr login;
        std::shared_ptr<KS6RINFOValue> info;
        std::shared_ptr<KS6DLISTValue> entry;
        const char* message;
    };
    const Row rows[] = {
        {nullptr, Ks6Info(), entry, "AsyncDownloadKS6::AsyncDownloadKS6 pLogin"},
        {login, nullptr, entry, "AsyncDownloadKS6::AsyncDownloadKS6 pRINFO"},
        {login, Ks6Info(), nullptr, "AsyncDownloadKS6::AsyncDownloadKS6 pDLIST"},
        {login, Ks6Info(), entry, "AsyncDownloadKS6::AsyncDownloadKS6 serial"},
    };
    // Each row must throw from the constructor with E_INVALIDARG and a message naming the bad
    // argument. ADD_FAILURE is reached only if construction succeeds.
    for (const Row& row : rows) {
        try {
            AsyncDownloadKS6 task(QString(), row.login, row.info, row.entry);
            ADD_FAILURE() << row.message;
        } catch (const varnel::WinHttp::Exception& e) {
            EXPECT_EQ(e.code, varnel::WinHttp::kE_INVALIDARG);
            EXPECT_EQ(e.message, QString::fromLatin1(row.message));
        }
    }
}

} // namespace
