// Every document the writer produces, opened again through the recorded-data readers: each channel
// must come back with the identity, times and samples that the device image handed in.

#include "BuilderTestSupport.h"
#include "DeviceImages.h"
#include "FakeDevices.h"

#include "core/base/Cp932.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/ICh.h"
#include "core/filelib/Markers.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/VnChType.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vnfl_test;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::ICh;

using Channels = std::vector<std::shared_ptr<ICh>>;

constexpr std::int64_t L = kLastTime;
constexpr std::int64_t I = kInterval;
constexpr std::int64_t kNoTime = -1;

// What went in for one channel. Times in seconds, kNoTime = none.
struct ExpectedCh {
    QString logger;
    QString chName;               // the tag; "Ch." + number where channels share a serial; else empty
    std::uint32_t type = 0;
    std::int64_t interval = 0;    // -1: the samples carry their own times
    std::int64_t first = 0;       // the channel's first and last time
    std::int64_t last = 0;
    std::uint32_t count = 0;
    std::uint32_t firstRaw = 0;   // raw codes of the first and the last sample
    std::uint32_t lastRaw = 0;
    std::int64_t sampleDelay = 0; // how far the samples' own times lie after the channel's times
};

struct ExpectedDocument {
    QString base;
    std::uint32_t serial = 0;
    std::vector<ExpectedCh> channels;
    bool zoned = true;            // false: written without time-zone values (all 0)
};

std::int64_t Ms(std::int64_t seconds)
{
    return seconds == kNoTime ? -1 : seconds * 1000;
}

struct ReadBack {
    int result = -100;
    VnGraphFileLib::Result opened{-100, 0, {}};
    Channels channels;
};

// A path form, written into a fresh folder and opened from there.
std::function<ReadBack()> ThroughFile(std::function<int(const QString&)> write)
{
    return [write] {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("logger.kmx"));
        ReadBack back;
        back.result = write(path);
        back.opened = VnGraphFileLib::OpenFile(path, back.channels);
        return back;
    };
}

// A stream form, opened from the bytes it wrote with the kind of the stream object's file name.
std::function<ReadBack()> ThroughStream(std::function<int(FakeOStream&)> write)
{
    return [write] {
        FakeOStream out;
        ReadBack back;
        back.result = write(out);
        std::istringstream in(out.Written().toStdString());
        back.opened = VnGraphFileLib::OpenStream(VnGraphFileLib::GetFileKind(out.fileName), in, back.channels);
        return back;
    };
}

// The raw code of sample `index` as the block stores it: the 16-bit code of a 2- or 10-byte
// element (after a 10-byte record's time), the 32-bit count of a 12-byte record.
std::uint32_t RawCode(const GChRawData& block, int index)
{
    const std::uint32_t size = block.GetElementSize();
    const std::size_t at = static_cast<std::size_t>(index) * size + (size == 12 ? 8 : size - 2);
    const int width = size == 12 ? 4 : 2;
    const GChRawData::ByteStore& store = block.GetStore();
    if (at + static_cast<std::size_t>(width) > store.size())
        return 0xFFFFFFFF;
    std::uint32_t code = 0;
    for (int i = width - 1; i >= 0; --i)
        code = code << 8 | store[at + static_cast<std::size_t>(i)];
    return code;
}

// The value a raw code of `type` stands for: a count record's count as it stands, else the
// channel type's reading of the 16-bit code.
double ValueOf(std::uint32_t type, std::uint32_t raw)
{
    if (type == 589 || type == 590)
        return static_cast<double>(raw);
    const auto& chType = varnel::detail::GetChType(type);
    return chType.SampleIsNoData(raw, 2) ? VnGraphFileLib::NoValueMarker : chType.SampleToDouble(raw, 2);
}

void ExpectChannel(const ICh& ch, const ExpectedCh& e, const ExpectedDocument& document)
{
    EXPECT_EQ(ch.GetBaseName(), document.base);
    EXPECT_EQ(ch.GetSerial(), document.serial);
    EXPECT_EQ(ch.GetLoggerName(), e.logger);
    EXPECT_EQ(ch.GetChName(), e.chName);
    EXPECT_EQ(ch.GetType(), e.type);
    EXPECT_EQ(ch.GetInterval(), e.interval < 0 ? -1 : e.interval * 1000);
    EXPECT_EQ(ch.GetFirstTime(), Ms(e.first));
    EXPECT_EQ(ch.GetLastTime(), Ms(e.last));
    EXPECT_EQ(ch.GetCount(), e.count);
    // FakeTime: 540 minutes ahead of UTC, standard bias 0, daylight bias 60 minutes.
    EXPECT_EQ(ch.GetTimeDiff(), document.zoned ? 540 * 60000 : 0);
    EXPECT_EQ(ch.GetStdBias(), 0);
    EXPECT_EQ(ch.GetDstBias(), document.zoned ? 60 * 60000 : 0);

    const std::vector<std::shared_ptr<GChRawData>> blocks = ch.GetRawData();
    ASSERT_FALSE(blocks.empty());
    std::uint32_t held = 0;
    for (const auto& block : blocks)
        held += block->GetCount();
    EXPECT_EQ(held, e.count);
    if (e.count == 0)
        return;
    const GChRawData& front = *blocks.front();
    const GChRawData& back = *blocks.back();
    ASSERT_GT(front.GetCount(), 0u);
    ASSERT_GT(back.GetCount(), 0u);
    const int lastIndex = static_cast<int>(back.GetCount()) - 1;
    EXPECT_EQ(front.GetType(), e.type);
    if (e.first != kNoTime) {
        EXPECT_EQ(front.GetTime(0), (e.first + e.sampleDelay) * 1000);
        EXPECT_EQ(back.GetTime(lastIndex), (e.last + e.sampleDelay) * 1000);
    }
    EXPECT_EQ(RawCode(front, 0), e.firstRaw);
    EXPECT_EQ(RawCode(back, lastIndex), e.lastRaw);
    const double firstValue = ValueOf(e.type, e.firstRaw);
    const double lastValue = ValueOf(e.type, e.lastRaw);
    // The images hold real readings, so a sample read as "no data" is a fault of its own.
    EXPECT_NE(firstValue, VnGraphFileLib::NoValueMarker);
    EXPECT_NE(lastValue, VnGraphFileLib::NoValueMarker);
    EXPECT_DOUBLE_EQ(front.GetValue(0), firstValue);
    EXPECT_DOUBLE_EQ(back.GetValue(lastIndex), lastValue);
}

// Channels of `count` samples at the images' interval that end at the last time.
ExpectedCh Sampled(const QString& logger, const QString& chName, std::uint32_t type, std::uint32_t count,
                   std::uint32_t firstRaw, std::uint32_t lastRaw)
{
    return {logger, chName, type, I, L - (count - 1) * I, L, count, firstRaw, lastRaw};
}

// A channel of one reading with its own time `at`.
ExpectedCh Reading(const QString& logger, const QString& chName, std::uint32_t type, std::int64_t at,
                   std::uint32_t raw, std::int64_t sampleDelay = 0)
{
    return {logger, chName, type, -1, at, at, 1, raw, raw, sampleDelay};
}

// A channel that holds no sample.
ExpectedCh Empty(const QString& logger, const QString& chName, std::uint32_t type)
{
    return {logger, chName, type, -1, kNoTime, kNoTime, 0, 0, 0};
}

QString Ch(int number)
{
    return QStringLiteral("Ch.") + QString::number(number);
}

// Model 97, variant 165: a pulse channel of three samples and its cumulative count 123456.
FakeRemote PulseWithCountRemote()
{
    FakeRemote remote;
    Bytes& block = remote.settings.bytes;
    block.assign(64, 0);
    PutU16(block, 0, kInterval);
    PutU32(block, 25, 123456);
    PutU16(block, 30, 6);
    PutU16(block, 34, 21);
    PutU32(block, 36, SerialOf(97, 0x0C0C));
    PutU8(block, 42, 77);
    PutText(block, 52, "PULSE97");
    PutU8(block, 62, 165);
    remote.data.bytes = Samples16({5, 6, 7});
    remote.lastDataTime = kLastTime;
    return remote;
}

// One unit of a model-96 pair (128-byte block, data id 20, common serial). `light` true: the
// illuminance and UV unit (73 and 85, unit index 0) with its cumulative readings 1234 and 56
// taken 30 s after its last sample; false: the temperature and humidity unit (13 and 208).
FakeRemote LightUvPairUnit(bool light)
{
    FakeRemote remote;
    Bytes& block = remote.settings.bytes;
    block.assign(128, 0);
    PutU16(block, 0, kInterval);
    PutU16(block, 12, 30);
    for (std::size_t offset : {20, 22, 25, 27})
        PutU16(block, offset, 0xEEEE);
    PutU16(block, 30, 12);
    PutU16(block, 34, 20);
    PutU32(block, 36, SerialOf(96, 0x0D0D));
    PutU8(block, 42, light ? 73 : 13);
    PutU8(block, 43, light ? 85 : 208);
    PutText(block, 52, "LIGHTUV");
    PutU8(block, 60, light ? 0 : 1);
    PutU16(block, 117, 1234);
    PutU16(block, 119, 56);
    remote.data.bytes = light ? Samples16({100, 200, 101, 201, 102, 202}) : Samples16({300, 500, 301, 501, 302, 502});
    remote.lastDataTime = kLastTime;
    return remote;
}

// KS4Lm with six channels (model 5): illuminance, UV and two temperature channels of type 14 (the
// third written as 13, the fourth as it stands), two samples each; the two cumulative channels
// hand over one byte each and no sample.
FakeKS4Lm Ks4Lm6()
{
    FakeKS4Lm device;
    device.serial = SerialOf(5, 0x0B0B);
    Bytes& block = device.settings.bytes;
    block.assign(192, 0);
    PutU16(block, 0, kInterval);
    for (std::size_t offset : {18, 20, 23, 25, 28, 30, 33, 35})
        PutU16(block, offset, 0xEEEE);
    PutU8(block, 50, 73);
    PutU8(block, 51, 85);
    PutU8(block, 52, 14);
    PutU8(block, 53, 14);
    PutU16(block, 56, 18);
    PutText(block, 64, "Lux");
    PutText(block, 80, "UV");
    PutText(block, 96, "Inside");
    PutText(block, 112, "Outside");
    PutText(block, 146, "Cellar6");
    for (int i = 0; i < 4; ++i)
        device.ch[i].bytes = Samples16({static_cast<std::uint16_t>(800 + i), static_cast<std::uint16_t>(810 + i)});
    device.ch[4].bytes = {0xAA};
    device.ch[5].bytes = {0xBB};
    device.lastDataTime = kLastTime;
    return device;
}

TEST(KmxReadBack, EveryDocumentGivesBackItsChannels)
{
    FakeTime time;
    FakeBase base;
    base.serial = SerialOf(98, 0x0303);
    base.name = QStringLiteral("Base");
    FakeBase japaneseBase = base;
    japaneseBase.name = QStringLiteral(u"親機");

    const FakeRemote temp = TempRemote();
    FakeRemote japaneseTemp = TempRemote();
    japaneseTemp.chName = QStringLiteral(u"温度計１");
    // 300 samples: the Base64 text of the data runs over several lines.
    FakeRemote longTemp = TempRemote();
    longTemp.data.bytes = Ramp16(0x0400, 300);
    PutU16(longTemp.settings.bytes, 30, 600);
    const FakeRemote co2 = Co2PairUnit(true);
    const FakeRemote humid = Co2PairUnit(false);
    const FakeRemote decibel = DecibelRemote();
    const FakeRemote pulse = PulseWithCountRemote();
    const FakeRemote light = LightUvPairUnit(true);
    const FakeRemote tempHumid = LightUvPairUnit(false);
    const FakeMKS846USB mks846 = Mks846();
    const FakeMKS849USB mks849 = Mks849();
    const FakeKS400N ks400n = Ks400n();
    const FakeKS4hxUSB ks4hx = Ks4hx64();
    const FakeKS4hxUSB ks4hx26 = Ks4hx64(26);
    const FakeKS4hxUSB ks4hx128 = Ks4hx128();
    FakeKS4hxUSB ks4hx128Untimed = Ks4hx128();
    ks4hx128Untimed.lastDataTime = 0;
    const FakeKS6 ks6 = Ks6();
    FakeKS6 japaneseKs6 = Ks6();
    japaneseKs6.name = QStringLiteral(u"記録計");
    const FakeKS4Lm ks4lm = Ks4Lm3();
    const FakeKS4Lm ks4lm6 = Ks4Lm6();

    const QString remote1 = QStringLiteral("REMOTE1");
    const QString co2Pair = QStringLiteral("CO2PAIR");
    const QString lightUv = QStringLiteral("LIGHTUV");
    const QString ks4hxName = QStringLiteral("KS4HX");
    const ExpectedDocument tempDocument{
        QStringLiteral("Base"), SerialOf(64, 0x0101), {Sampled(remote1, {}, 13, 3, 250, 252)}};
    const ExpectedDocument japaneseTempDocument{
        QStringLiteral(u"親機"), SerialOf(64, 0x0101), {Sampled(QStringLiteral(u"温度計１"), {}, 13, 3, 250, 252)}};
    const ExpectedDocument japaneseKs6Document{
        QStringLiteral(u"記録計"), SerialOf(22, 0x0909),
        {Sampled(QStringLiteral(u"記録計"), QStringLiteral("Temp"), 13, 4, 250, 253)}};
    auto ks4hxDocument = [&](std::uint32_t serial, std::uint32_t count) {
        return ExpectedDocument{ks4hxName, serial,
                                {Sampled(ks4hxName, QStringLiteral("Ch1"), 13, count, 250, 250 + count - 1),
                                 Sampled(ks4hxName, QStringLiteral("Ch2"), 208, count, 500, 500 + count - 1)}};
    };
    auto ks6Through = [&](const FakeKS6& device, const char* encoding) {
        return ThroughStream([&device, &time, encoding](FakeOStream& out) {
            out.encoding = QString::fromLatin1(encoding);
            return VnFlCreateKmxRecordedDataKS6(&out, &time, &device);
        });
    };
    auto oneUnit = [&](const FakeBase& b, const FakeRemote& r, const char* encoding) {
        return ThroughFile([&b, &r, &time, encoding](const QString& p) {
            return VnFlCreateKmxRecordedData(p, &time, &b, &r, QString::fromLatin1(encoding));
        });
    };

    struct Case {
        const char* what;
        std::function<ReadBack()> write;
        ExpectedDocument expected;
    };
    const Case cases[] = {
        {"one unit", oneUnit(base, temp, "utf-8"), tempDocument},
        {"one unit, UTF-16", oneUnit(japaneseBase, japaneseTemp, "utf-16"), japaneseTempDocument},
        {"one unit, Shift_JIS", oneUnit(japaneseBase, japaneseTemp, "shift_jis"), japaneseTempDocument},
        {"one unit, long recording", oneUnit(base, longTemp, "utf-8"),
         {QStringLiteral("Base"), SerialOf(64, 0x0101), {Sampled(remote1, {}, 13, 300, 0x0400, 0x0400 + 299)}}},
        {"one CO2 unit", oneUnit(base, co2, "utf-8"),
         {QStringLiteral("Base"), SerialOf(98, 0x0303), {Sampled(co2Pair, {}, 66, 2, 400, 410)}}},
        {"one decibel unit", oneUnit(base, decibel, "utf-8"),
         {QStringLiteral("Base"), SerialOf(258, 0x0202), {Sampled(QStringLiteral("PULSE"), {}, 154, 2, 40, 41)}}},
        {"one pulse unit with its cumulative count", oneUnit(base, pulse, "utf-8"),
         {QStringLiteral("Base"),
          SerialOf(97, 0x0C0C),
          {Sampled(QStringLiteral("PULSE97"), Ch(1), 77, 3, 5, 7),
           Reading(QStringLiteral("PULSE97"), Ch(2), 589, L, 123456)}}},
        {"two units, CO2",
         ThroughFile([&](const QString& p) {
             return VnFlCreateKmxRecordedData2RemoteUnits(p, &time, &base, &co2, &humid, QStringLiteral("utf-8"));
         }),
         {QStringLiteral("Base"),
          SerialOf(98, 0x0303),
          {Sampled(co2Pair, Ch(1), 66, 2, 400, 410), Sampled(co2Pair, Ch(2), 13, 2, 200, 201),
           Sampled(co2Pair, Ch(3), 208, 2, 500, 510)}}},
        // The pair's cumulative channels carry the earlier last-sample time; their readings keep
        // the time at which they were taken.
        {"two units, illuminance and UV",
         ThroughFile([&](const QString& p) {
             return VnFlCreateKmxRecordedData2RemoteUnits(p, &time, &base, &light, &tempHumid, QStringLiteral("utf-8"));
         }),
         {QStringLiteral("Base"),
          SerialOf(96, 0x0D0D),
          {Sampled(lightUv, Ch(1), 73, 3, 100, 102), Sampled(lightUv, Ch(2), 85, 3, 200, 202),
           Sampled(lightUv, Ch(3), 13, 3, 300, 302), Sampled(lightUv, Ch(4), 208, 3, 500, 502),
           Reading(lightUv, Ch(5), 329, L, 1234, 30), Reading(lightUv, Ch(6), 341, L, 56, 30)}}},
        {"two units, one null",
         ThroughFile([&](const QString& p) {
             return VnFlCreateKmxRecordedData2RemoteUnits(p, &time, &base, nullptr, &temp, QStringLiteral("utf-8"));
         }),
         tempDocument},
        {"MKS846",
         ThroughFile([&](const QString& p) {
             return VnFlCreateKmxRecordedDataMKS846USB(p, &time, &mks846, QStringLiteral("utf-8"));
         }),
         {QStringLiteral("MKS846"),
          SerialOf(96, 0x0404),
          {Sampled(QStringLiteral("MKS846"), Ch(1), 73, 2, 100, 110),
           Sampled(QStringLiteral("MKS846"), Ch(2), 85, 2, 101, 111),
           Sampled(QStringLiteral("MKS846"), Ch(3), 13, 2, 102, 112),
           Sampled(QStringLiteral("MKS846"), Ch(4), 208, 2, 103, 113),
           Reading(QStringLiteral("MKS846"), Ch(5), 329, L + 30, 1234),
           Reading(QStringLiteral("MKS846"), Ch(6), 341, L + 30, 567)}}},
        {"MKS849",
         ThroughFile([&](const QString& p) {
             return VnFlCreateKmxRecordedDataMKS849USB(p, &time, &mks849, QStringLiteral("utf-8"));
         }),
         {QStringLiteral("MKS849"),
          SerialOf(98, 0x0505),
          {Sampled(QStringLiteral("MKS849"), Ch(1), 66, 2, 300, 310),
           Sampled(QStringLiteral("MKS849"), Ch(2), 13, 2, 301, 311),
           Sampled(QStringLiteral("MKS849"), Ch(3), 208, 2, 302, 312)}}},
        {"KS400N",
         ThroughFile([&](const QString& p) {
             return VnFlCreateKmxRecordedDataKS400N(p, &time, &ks400n, QStringLiteral("utf-8"));
         }),
         {QStringLiteral("KS400N"),
          SerialOf(56, 0x0606),
          {Sampled(QStringLiteral("KS400N"), QStringLiteral("Temp"), 13, 3, 200, 202),
           Sampled(QStringLiteral("KS400N"), QStringLiteral("Humi"), 208, 3, 500, 520)}}},
        {"KS4hx path",
         ThroughFile([&](const QString& p) {
             return VnFlCreateKmxRecordedDataKS4hxUSB(p, &time, &ks4hx, QStringLiteral("utf-8"));
         }),
         ks4hxDocument(SerialOf(9, 0x0707), 3)},
        {"KS4hx stream",
         ThroughStream([&](FakeOStream& out) { return VnFlCreateKmxRecordedDataKS4hxUSB(&out, &time, &ks4hx); }),
         ks4hxDocument(SerialOf(9, 0x0707), 3)},
        {"KS4hx stream, model 26",
         ThroughStream([&](FakeOStream& out) { return VnFlCreateKmxRecordedDataKS4hxUSB(&out, &time, &ks4hx26); }),
         ks4hxDocument(SerialOf(26, 0x0707), 3)},
        {"KS4hx stream, 128-byte block",
         ThroughStream([&](FakeOStream& out) { return VnFlCreateKmxRecordedDataKS4hxUSB(&out, &time, &ks4hx128); }),
         ks4hxDocument(SerialOf(29, 0x0808), 2)},
        // Without a last-sample time the samples are written with no time and no time zone.
        {"KS4hx stream, 128-byte block without a last-sample time",
         ThroughStream(
             [&](FakeOStream& out) { return VnFlCreateKmxRecordedDataKS4hxUSB(&out, &time, &ks4hx128Untimed); }),
         {ks4hxName,
          SerialOf(29, 0x0808),
          {{ks4hxName, QStringLiteral("Ch1"), 13, I, kNoTime, kNoTime, 2, 250, 251},
           {ks4hxName, QStringLiteral("Ch2"), 208, I, kNoTime, kNoTime, 2, 500, 501}},
          false}},
        {"KS6", ks6Through(ks6, "utf-8"),
         {QStringLiteral("KS6 logger"),
          SerialOf(22, 0x0909),
          {Sampled(QStringLiteral("KS6 logger"), QStringLiteral("Temp"), 13, 4, 250, 253)}}},
        {"KS6, UTF-16", ks6Through(japaneseKs6, "utf-16"), japaneseKs6Document},
        {"KS6, Shift_JIS", ks6Through(japaneseKs6, "shift_jis"), japaneseKs6Document},
        {"KS4Lm",
         ThroughStream([&](FakeOStream& out) { return VnFlCreateKmxRecordedDataKS4Lm(&out, &time, &ks4lm); }),
         {QStringLiteral("Cellar-012345678second"),
          SerialOf(7, 0x0A0A),
          {Sampled(QStringLiteral("Cellar-012345678second"), QStringLiteral("CO2"), 66, 2, 700, 710),
           Sampled(QStringLiteral("Cellar-012345678second"), QStringLiteral("Temp"), 13, 2, 701, 711),
           Sampled(QStringLiteral("Cellar-012345678second"), QStringLiteral("Humi"), 208, 2, 702, 712)}}},
        {"KS4Lm, six channels",
         ThroughStream([&](FakeOStream& out) { return VnFlCreateKmxRecordedDataKS4Lm(&out, &time, &ks4lm6); }),
         {QStringLiteral("Cellar6"),
          SerialOf(5, 0x0B0B),
          {Sampled(QStringLiteral("Cellar6"), QStringLiteral("Lux"), 73, 2, 800, 810),
           Sampled(QStringLiteral("Cellar6"), QStringLiteral("UV"), 85, 2, 801, 811),
           Sampled(QStringLiteral("Cellar6"), QStringLiteral("Inside"), 13, 2, 802, 812),
           Sampled(QStringLiteral("Cellar6"), QStringLiteral("Outside"), 14, 2, 803, 813),
           Empty(QStringLiteral("Cellar6"), Ch(5), 329), Empty(QStringLiteral("Cellar6"), Ch(6), 341)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadBack back = c.write();
        ASSERT_EQ(back.result, 0);
        ASSERT_EQ(back.opened.code, 0) << "tag " << back.opened.tag << " " << back.opened.where;
        ASSERT_EQ(back.channels.size(), c.expected.channels.size());
        for (std::size_t i = 0; i < back.channels.size(); ++i) {
            SCOPED_TRACE("channel " + std::to_string(i + 1));
            ExpectChannel(*back.channels[i], c.expected.channels[i], c.expected);
        }
    }
}

// Every character of the code page's single-byte range in a logger name, written as Shift_JIS
// by the stream form (KS6) and the path form (KS4hx, whose name arrives as code-page bytes), reads
// back as it went in whenever the writer reports the document as written (a CR as the line feed
// that XML reads every line break as).
TEST(KmxReadBack, ShiftJisSingleByteCharactersComeBack)
{
    FakeTime time;
    int written = 0;
    for (int code = 0x01; code <= 0xFF; ++code) {
        if (code >= 0x80 && (code < 0xA1 || code > 0xDF))
            continue;  // a lead byte, or no character of the code page
        const std::string bytes = std::string("A") + static_cast<char>(code) + "Z";
        const QString name = vg::cp932::Decode(bytes.data(), bytes.size());
        const QString readName = QString(name).replace(QChar(u'\r'), QChar(u'\n'));
        SCOPED_TRACE("byte " + std::to_string(code));

        FakeKS6 ks6 = Ks6();
        ks6.name = name;
        FakeOStream out;
        out.encoding = QStringLiteral("Shift_JIS");
        const int ks6Result = VnFlCreateKmxRecordedDataKS6(&out, &time, &ks6);
        FakeKS4hxUSB ks4hx = Ks4hx64();
        ks4hx.deviceName = bytes;
        const ReadBack path = ThroughFile([&](const QString& p) {
            return VnFlCreateKmxRecordedDataKS4hxUSB(p, &time, &ks4hx, QStringLiteral("Shift_JIS"));
        })();
        // Control codes that XML cannot carry are refused by the writer (or by the reader).
        const bool carried = code >= 0x20 || code == '\t' || code == '\n' || code == '\r';
        EXPECT_EQ(ks6Result == 0, carried);
        EXPECT_EQ(path.result == 0, carried);
        if (ks6Result == 0) {
            ++written;
            std::istringstream in(out.Written().toStdString());
            Channels channels;
            const VnGraphFileLib::Result opened = VnGraphFileLib::OpenStream(VnGraphFileLib::GetFileKind(out.fileName), in, channels);
            ASSERT_EQ(opened.code, 0) << "tag " << opened.tag;
            ASSERT_EQ(channels.size(), 1u);
            EXPECT_EQ(channels[0]->GetLoggerName(), readName);
        }
        if (path.result == 0) {
            ASSERT_EQ(path.opened.code, 0) << "tag " << path.opened.tag;
            ASSERT_EQ(path.channels.size(), 2u);
            EXPECT_EQ(path.channels[0]->GetLoggerName(), readName);
        }
    }
    EXPECT_EQ(written, 0x7F - 0x20 + 1 + 3 + (0xDF - 0xA1 + 1));
}

}  // namespace
