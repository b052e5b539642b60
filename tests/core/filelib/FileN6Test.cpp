/*
 * Builds byte images of the two logger formats with the N6 fixture, which writes 4-byte samples
 * for FileN6m and 2-byte samples for FileN6k, and loads them from an in-memory stream. It then
 * checks the channels that GetChannels assembles: names, numbering, times, limits, scale
 * expressions and decoded values. Data flows from N6::Build through Load and GetChannels, which
 * may throw a Result, to the ICh and GChRawData queries. Further tests cover refused images (code,
 * tag and location), failing input and output streams, byte-exact saving, round trips of blocks
 * through GCh, class registration, cloning, local-zone independence, and opening by path or
 * stream.
 */
#include "core/filelib/FileN6.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/FileN6Ch.h"
#include "core/filelib/FileN6ChRawData.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Markers.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/Result.h"

#include "core/filelib/ByteBuilder.h"
#include "core/filelib/DeviceFileTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using VnGraphFileLib::FileN6k;
using VnGraphFileLib::FileN6kCh;
using VnGraphFileLib::FileN6kChRawData;
using VnGraphFileLib::FileN6m;
using VnGraphFileLib::FileN6mCh;
using VnGraphFileLib::FileN6mChRawData;
using VnGraphFileLib::GCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::ICh;
using VnGraphFileLib::IFile;
using VnGraphFileLib::NoValueMarker;
using DeviceFileTestSupport::LimitedBuf;
using DeviceFileTestSupport::ScopedTimeZone;
using VnGraphFileLib::Result;
using DeviceFileTestSupport::BreakingSource;
using DeviceFileTestSupport::ExpectResult;

namespace {

// Layout sizes the fixture writes: an opaque header, then the settings table, so samples begin at
// DataStart = 1280 + 768 = 2048.
constexpr std::size_t FileHeaderSize = 1280;
constexpr std::size_t SettingsSize = 768;
constexpr std::size_t DataStart = FileHeaderSize + SettingsSize;
// The scale expression expected when a channel has no scale lines: four empty lines.
const QString NoScale = u"\n\n\n\n"_s;

// One 40-byte channel record of the settings table: range at +0, lower at +6, upper at +10, flags
// at +14, scale switch at +15 and the 16-byte name at +24.
struct N6Channel
{
    // In these tests 0xA1 gives type 145 with 5 decimals and 0xA2 gives type 146 with 4 decimals
    // in .n6m, and 0x0D gives type 13 with 1 decimal in .n6k; an enabled channel with any other
    // code makes GetChannels throw code 3.
    std::uint8_t range = 0xA1;
    // Raw limits are scaled by the channel's decimals: -1500000 under type 145 reads as -1.5. Bit
    // 0x1 of limitFlags enables the lower limit and bit 0x2 the upper one; an unset limit reads as
    // -DBL_MAX or DBL_MAX.
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    std::uint8_t limitFlags = 0;
    // Non-zero makes a .n6m channel take its four lines from the shared scale text; .n6k channels
    // report NoScale regardless.
    std::uint8_t scaleOn = 0;
    QString name;
};

// The fields of a 4-channel logger fixture. The file header and the settings bytes the reader
// does not interpret hold non-zero filler so that a save shows they are kept.
struct N6
{
    unsigned width = 4;  // 4: .n6m, 2: .n6k
    // Milliseconds between records: GetInterval returns it unchanged, and first time = last time -
    // (count - 1) x interval.
    std::uint32_t interval = 2000;
    // Bit k enables channel k + 1. Enabled channels are numbered 1, 2, ... in bit order, and each
    // record holds one sample per enabled channel in that order.
    std::uint8_t mask = 0x0F;
    std::array<N6Channel, 4> channels = {{
        {0xA1, 0, 0, 0, 0, u"電圧1"_s},
        {0xA2, 0, 0, 0, 0, u"Ch2"_s},
        {0xA1, 0, 0, 0, 0, u"ch3"_s},
        {0xA2, 0, 0, 0, 0, u"チャンネル四"_s},
    }};
    QString scale;
    std::uint32_t serial = 0x12345678;
    // Seconds; channels report 1000 times this value (32400 gives 32400000).
    std::int32_t timeDiff = 32400;
    std::int32_t dstBias = 3600;
    // The newest record's time in seconds. In the cases here, the last time is newest x 1000 plus
    // (1000 - interval) when the interval is under 1000 ms, so 500 gives 1000500 and 2000 gives
    // 1000000.
    std::uint32_t newest = 1000;
    std::optional<std::uint32_t> dataSize;  // the sample bytes when not given
    std::vector<std::int64_t> samples;      // records of the enabled channels, oldest first

    ByteBuilder Build() const
    {
        // Samples are encoded first so that their byte count can fill the data-size field when
        // dataSize is not set.
        ByteBuilder data;
        for (const std::int64_t s : samples) {
            // A 4-byte width writes signed 32-bit values; otherwise the value is truncated to 16
            // bits, so 0xF93D is kept as written.
            if (width == 4)
                data.I32(static_cast<std::int32_t>(s));
            else
                data.U16(static_cast<std::uint16_t>(s));
        }
        ByteBuilder b;
        // Header filler is 0xC3 and settings filler is 0x5A; a save must reproduce both.
        b.Fill(FileHeaderSize, 0xC3);
        const std::size_t t = FileHeaderSize;
        // Settings offsets are relative to t: the interval is at t + 12, the enable mask at t + 22
        // and the first channel record at t + 64.
        b.PadTo(t + 12, 0x5A).U32(interval).PadTo(t + 22, 0x5A).U8(mask).PadTo(t + 64, 0x5A);
        for (const N6Channel& ch : channels) {
            // Each record is padded relative to its own start r, so the four records occupy t + 64
            // to t + 224.
            const std::size_t r = b.Size();
            b.U8(ch.range).PadTo(r + 6, 0x5A).I32(ch.lower).I32(ch.upper).U8(ch.limitFlags);
            b.U8(ch.scaleOn).PadTo(r + 24, 0x5A).Text(ch.name, 16);
        }
        // The 192-byte scale text starts at t + 224 and the serial is at t + 692.
        b.Text(scale, 192).PadTo(t + 692, 0x5A).U32(serial).PadTo(t + 706, 0x5A);
        // The zone fields are at t + 706 and t + 710, and the newest time is at t + 756.
        b.I32(timeDiff).I32(dstBias).PadTo(t + 756, 0x5A).U32(newest);
        // The data-size field is at t + 760; padding then brings the image to DataStart before the
        // samples.
        b.U32(dataSize.value_or(static_cast<std::uint32_t>(data.Size()))).PadTo(DataStart, 0x5A);
        return b.Raw(data.Bytes());
    }
};

// Loads from a binary istringstream and returns the Result instead of asserting, so refusal cases
// can inspect it.
template <typename File>
Result Load(File& file, const std::string& bytes)
{
    std::istringstream is(bytes, std::ios::binary);
    return file.Load(is);
}

// A failed load is reported without stopping the test. GetChannels may still throw a Result, which
// callers that expect it catch through Thrown.
template <typename File>
std::vector<std::shared_ptr<ICh>> Open(const N6& recording)
{
    File file;
    const Result loaded = Load(file, recording.Build().Bytes());
    EXPECT_EQ(loaded.code, 0) << loaded.tag;
    return file.GetChannels();
}

// Returns nullptr when there are no blocks, so the caller's ASSERT_TRUE stops before a
// dereference.
std::shared_ptr<GChRawData> OnlyBlock(const ICh& channel)
{
    const auto blocks = channel.GetRawData();
    EXPECT_EQ(blocks.size(), 1U);
    return blocks.empty() ? nullptr : blocks.front();
}

// Only a thrown Result is caught; any other exception propagates. A default Result is returned
// when nothing is thrown.
Result Thrown(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Result& r) {
        return r;
    }
    return {};
}

} // namespace

TEST(FileN6Test, N6mBuildsEveryEnabledChannel)
{
    // Eight samples over four enabled channels make two records: (123456, 123456, -5, 2147483631)
    // and (100000, 0, 5, INT32_MIN).
    N6 recording;
    recording.channels[0].lower = -1500000;
    recording.channels[0].upper = 2500000;
    recording.channels[0].limitFlags = 0x3;
    recording.channels[1].lower = 7;  // flags clear: no limits
    recording.channels[1].upper = 8;
    recording.channels[2].limitFlags = 0x2;
    recording.channels[2].upper = -250;
    // Type 145 divides by 100000 and type 146 by 10000, so 123456 reads 1.23456 in channel 1 and
    // 12.3456 in channel 2.
    recording.samples = {123456, 123456, -5, 2147483631, /**/ 100000, 0, 5, -2147483647 - 1};
    const auto channels = Open<FileN6m>(recording);
    ASSERT_EQ(channels.size(), 4U);

    struct Expected
    {
        QString name;
        std::uint32_t type;
        int decimals;
        double lower;
        double upper;
        double first;
        double last;
    };
    // Channel 2 has limit values but no flags, so its limits stay unbounded. Channel 3 enables
    // only the upper limit: -250 / 100000 = -0.00025.
    const Expected expected[] = {
        {u"電圧1"_s, 145, 5, -1.5, 2.5, 1.23456, 1.0},
        {u"Ch2"_s, 146, 4, -DBL_MAX, DBL_MAX, 12.3456, 0.0},
        {u"ch3"_s, 145, 5, -DBL_MAX, -0.00025, -0.00005, 0.00005},
        {u"チャンネル四"_s, 146, 4, -DBL_MAX, DBL_MAX, 214748.3631, -214748.3648},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const ICh& ch = *channels[k];
        EXPECT_EQ(ch.GetClassName(), u"GCh"_s);
        EXPECT_EQ(ch.GetSerial(), 0x12345678U);
        EXPECT_EQ(ch.GetModelName(), u"BXN-6V"_s);
        EXPECT_EQ(ch.GetBaseName(), QString());
        EXPECT_EQ(ch.GetLoggerName(), QString());
        EXPECT_EQ(ch.GetChName(), expected[k].name);
        EXPECT_EQ(ch.GetChNumber(), static_cast<int>(k) + 1);
        EXPECT_EQ(ch.GetInterval(), 2000);
        EXPECT_EQ(ch.GetCount(), 2U);
        // The first time is 1000 x 1000 - (2 - 1) x 2000 = 998000.
        EXPECT_EQ(ch.GetFirstTime(), 998000);
        EXPECT_EQ(ch.GetLastTime(), 1000000);
        EXPECT_EQ(ch.GetType(), expected[k].type);
        EXPECT_EQ(ch.GetDecimals(), expected[k].decimals);
        EXPECT_DOUBLE_EQ(ch.GetLowerLimit(), expected[k].lower);
        EXPECT_DOUBLE_EQ(ch.GetUpperLimit(), expected[k].upper);
        EXPECT_EQ(ch.GetTimeDiff(), 32400000);
        // The standard bias is not taken from the file and stays 0.
        EXPECT_EQ(ch.GetStdBias(), 0);
        EXPECT_EQ(ch.GetDstBias(), 3600000);
        EXPECT_EQ(ch.GetScaleUnit(), QString());
        EXPECT_EQ(ch.GetScaleExpr(), NoScale);

        const auto block = OnlyBlock(ch);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->GetClassName(), u"FileN6mChRawData"_s);
        EXPECT_EQ(block->GetElementSize(), 4U);
        EXPECT_EQ(block->GetType(), expected[k].type);
        EXPECT_EQ(block->GetCount(), 2U);
        EXPECT_EQ(block->GetInterval(), 2000);
        EXPECT_EQ(block->GetFirstTime(), 998000);
        EXPECT_EQ(block->GetLastTime(), 1000000);
        EXPECT_EQ(block->GetCounterFlag(), 0U);
        EXPECT_EQ(block->GetCounter(), 0U);
        EXPECT_DOUBLE_EQ(block->GetValue(0), expected[k].first);
        EXPECT_DOUBLE_EQ(block->GetValue(1), expected[k].last);
    }
}

TEST(FileN6Test, N6kBuildsThermocoupleChannels)
{
    N6 recording;
    recording.width = 2;
    // Mask 0x05 enables channels 1 and 3; they become channel numbers 1 and 2 and keep the names
    // of records 0 and 2.
    recording.mask = 0x05;
    recording.interval = 500;
    for (N6Channel& ch : recording.channels) {
        ch.range = 0x0D;
        ch.limitFlags = 0x3;  // ignored by .n6k
        ch.lower = -1000000;
        ch.upper = 1000000;
        ch.scaleOn = 1;
    }
    recording.channels[1].range = 0x77;  // disabled: never looked at
    recording.scale = u"a\nb\nc\nd\n"_s;
    // Records are (1250, 0xF93D), (0, 0xEEEE) and (1000, 0xFFFF). A word w up to 0xEEED reads w /
    // 10 - 100, so 1250 gives 25.0 and 1000 gives 0.0.
    recording.samples = {1250, 0xF93D, 0, 0xEEEE, 1000, 0xFFFF};
    const auto channels = Open<FileN6k>(recording);
    ASSERT_EQ(channels.size(), 2U);
    const double first[] = {25.0, -273.1};
    const double last[] = {0.0, -100.1};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const ICh& ch = *channels[k];
        EXPECT_EQ(ch.GetModelName(), u"BXN-6TC"_s);
        EXPECT_EQ(ch.GetChName(), recording.channels[2 * k].name);
        EXPECT_EQ(ch.GetChNumber(), static_cast<int>(k) + 1);
        EXPECT_EQ(ch.GetType(), 13U);
        EXPECT_EQ(ch.GetDecimals(), 1);
        // Limit flags and values are not applied in .n6k, so both limits are unbounded.
        EXPECT_EQ(ch.GetUpperLimit(), DBL_MAX);
        EXPECT_EQ(ch.GetLowerLimit(), -DBL_MAX);
        EXPECT_EQ(ch.GetScaleExpr(), NoScale);
        EXPECT_EQ(ch.GetScaleUnit(), QString());
        EXPECT_EQ(ch.GetCount(), 3U);
        // With an interval of 500, the last time is 1000500 and the first is 1000500 - 2 x 500 =
        // 999500.
        EXPECT_EQ(ch.GetLastTime(), 1000500);
        EXPECT_EQ(ch.GetFirstTime(), 999500);
        const auto block = OnlyBlock(ch);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->GetClassName(), u"FileN6kChRawData"_s);
        EXPECT_EQ(block->GetElementSize(), 2U);
        EXPECT_DOUBLE_EQ(block->GetValue(0), first[k]);
        EXPECT_DOUBLE_EQ(block->GetValue(2), last[k]);
    }
    // The middle record: channel 1's raw 0 reads -100.0, and channel 2's 0xEEEE has no value.
    EXPECT_DOUBLE_EQ(OnlyBlock(*channels[0])->GetValue(1), -100.0);
    EXPECT_EQ(OnlyBlock(*channels[1])->GetValue(1), NoValueMarker);
}

TEST(FileN6Test, SampleDecoding)
{
    struct Case
    {
        std::int64_t sample;
        double value;
    };
    // Type 145 reads raw / 100000 for values up to 2147483631; from 2147483632 upward there is no
    // value, and INT32_MIN still decodes to -21474.83648.
    const Case n6m145[] = {
        {123456, 1.23456}, {2147483631, 21474.83631}, {2147483632, NoValueMarker},
        {2147483647, NoValueMarker}, {-2147483647 - 1, -21474.83648}, {0, 0.0},
    };
    // Words 0xEEEE to 0xF93C have no value. From 0xF93D the word wraps negative: 0xFFFF is -1, so
    // -0.1 - 100 = -100.1, and 0xF93D is -1731, so -173.1 - 100 = -273.1.
    const Case n6k[] = {
        {1250, 25.0}, {0, -100.0}, {0xEEED, 6016.5}, {0xEEEE, NoValueMarker}, {0xF000, NoValueMarker},
        {0xF93C, NoValueMarker}, {0xF93D, -273.1}, {0xFFFF, -100.1},
    };
    // No-value cases are compared exactly, because EXPECT_DOUBLE_EQ would treat the marker as an
    // ordinary number.
    auto check = [](auto& block, const Case& c) {
        SCOPED_TRACE(c.sample);
        const double value = block.GetValue(0);
        if (c.value == NoValueMarker)
            EXPECT_EQ(value, NoValueMarker);
        else
            EXPECT_DOUBLE_EQ(value, c.value);
    };
    // Each case gets its own block holding one sample with count 1, so GetValue(0) reads exactly
    // that sample.
    for (const Case& c : n6m145) {
        FileN6mChRawData block;
        block.SetType(145);
        ByteBuilder b;
        b.I32(static_cast<std::int32_t>(c.sample));
        block.AppendBytes(std::span(reinterpret_cast<const std::uint8_t*>(b.Bytes().data()), 4));
        block.SetCount(1);
        check(block, c);
    }
    for (const Case& c : n6k) {
        FileN6kChRawData block;
        block.SetType(13);
        ByteBuilder b;
        b.U16(static_cast<std::uint16_t>(c.sample));
        block.AppendBytes(std::span(reinterpret_cast<const std::uint8_t*>(b.Bytes().data()), 2));
        block.SetCount(1);
        check(block, c);
    }
    // A .n6m block whose type is neither of its two has no values.
    FileN6mChRawData other;
    other.SetType(13);
    other.AppendBytes(std::array<std::uint8_t, 4>{1, 0, 0, 0});
    EXPECT_EQ(other.GetValue(0), NoValueMarker);
}

// The block base promises never to throw from GetValue: outside the samples is no value.
TEST(FileN6Test, SampleIndexOutsideTheStoreHasNoValue)
{
    // One enabled channel with two records. k copies it as a 2-byte image with a valid .n6k code,
    // so both block classes face the same indices.
    N6 m;
    m.mask = 0x01;
    m.samples = {1, 2};
    N6 k = m;
    k.width = 2;
    k.channels[0].range = 0x0D;
    for (const auto& block : {OnlyBlock(*Open<FileN6m>(m)[0]), OnlyBlock(*Open<FileN6k>(k)[0])}) {
        ASSERT_TRUE(block);
        SCOPED_TRACE(block->GetClassName().toStdString());
        // Index 1 is the last stored sample; each of the following indices falls outside it.
        EXPECT_NE(block->GetValue(1), NoValueMarker);
        EXPECT_EQ(block->GetValue(2), NoValueMarker);
        EXPECT_EQ(block->GetValue(-1), NoValueMarker);
        EXPECT_EQ(block->GetValue(INT_MAX), NoValueMarker);
    }
}

TEST(FileN6Test, EnableMaskPicksChannelsAndTheirSamples)
{
    N6 recording;
    // With no bits set there are no channels, even though the default records are valid.
    recording.mask = 0x00;
    EXPECT_TRUE(Open<FileN6m>(recording).empty());

    recording.mask = 0x0A;  // channels 2 and 4
    // Records are (channel 2, channel 4) pairs: 21/41, 22/42 and 23/43, each read as type 145
    // divided by 100000.
    recording.samples = {21, 41, 22, 42, 23, 43};
    recording.channels[1].range = 0xA1;
    recording.channels[3].range = 0xA1;
    recording.channels[0].range = 0x00;  // disabled channels' range codes are not checked
    const auto channels = Open<FileN6m>(recording);
    ASSERT_EQ(channels.size(), 2U);
    EXPECT_EQ(channels[0]->GetChName(), u"Ch2"_s);
    EXPECT_EQ(channels[0]->GetChNumber(), 1);
    EXPECT_EQ(channels[1]->GetChName(), u"チャンネル四"_s);
    EXPECT_EQ(channels[1]->GetChNumber(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(OnlyBlock(*channels[0])->GetValue(i), (21 + i) / 100000.0);
        EXPECT_DOUBLE_EQ(OnlyBlock(*channels[1])->GetValue(i), (41 + i) / 100000.0);
    }
}

TEST(FileN6Test, RecordCountRoundsDown)
{
    N6 recording;
    recording.mask = 0x07;
    recording.samples.resize(25);  // N = 100: 8 records of 12 bytes, the last 4 bytes unused
    for (std::size_t i = 0; i < recording.samples.size(); ++i)
        recording.samples[i] = static_cast<std::int64_t>(i);
    const auto channels = Open<FileN6m>(recording);
    ASSERT_EQ(channels.size(), 3U);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(channels[k]->GetCount(), 8U);
        // Eight records: the first is 7 intervals before the newest time.
        EXPECT_EQ(channels[k]->GetFirstTime(), 1000000 - 7 * 2000);
        // Record 7 holds samples 21, 22 and 23. Channel 2 keeps range 0xA2, which gives type 146,
        // so its sample is divided by 10000.
        EXPECT_EQ(OnlyBlock(*channels[k])->GetValue(7), channels[k]->GetType() == 145
                                                             ? (21 + k) / 100000.0
                                                             : (21 + k) / 10000.0);
    }
}

TEST(FileN6Test, TimesAndZoneFields)
{
    struct Case
    {
        const char* name;
        std::uint32_t newest;
        std::uint32_t interval;
        std::size_t records;
        std::int32_t timeDiff;
        std::int32_t dstBias;
        std::int64_t first;
        std::int64_t last;
        std::int64_t diffMs;
        std::int64_t dstMs;
    };
    // With no records both times are -1. In the last case, newest x 1000 and INT32_MIN x 1000 need
    // 64 bits, and first = last - 999 x 3000000.
    const Case cases[] = {
        {"interval 500", 1000, 500, 3, 0, 0, 999500, 1000500, 0, 0},
        {"interval 2000", 1000, 2000, 3, 0, 0, 996000, 1000000, 0, 0},
        {"interval 0", 1000, 0, 2, 0, 0, 1001000, 1001000, 0, 0},
        {"no records", 1000, 2000, 0, -18000, 3600, -1, -1, -18000000, 3600000},
        {"beyond 32 bits", 4000000000U, 3000000, 1000, std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::max(), 4000000000000 - 999 * 3000000LL, 4000000000000,
         -2147483648000, 2147483647000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        N6 recording;
        recording.mask = 0x01;
        recording.newest = c.newest;
        recording.interval = c.interval;
        recording.timeDiff = c.timeDiff;
        recording.dstBias = c.dstBias;
        recording.samples.assign(c.records, 7);
        const auto channels = Open<FileN6m>(recording);
        ASSERT_EQ(channels.size(), 1U);
        const ICh& ch = *channels[0];
        EXPECT_EQ(ch.GetCount(), c.records);
        EXPECT_EQ(ch.GetFirstTime(), c.first);
        EXPECT_EQ(ch.GetLastTime(), c.last);
        EXPECT_EQ(ch.GetInterval(), c.interval);
        EXPECT_EQ(ch.GetTimeDiff(), c.diffMs);
        EXPECT_EQ(ch.GetStdBias(), 0);
        EXPECT_EQ(ch.GetDstBias(), c.dstMs);
        const auto block = OnlyBlock(ch);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->GetFirstTime(), c.first);
        EXPECT_EQ(block->GetLastTime(), c.last);
    }
}

TEST(FileN6Test, RangeCodeOutsideTheListFailsTheChannels)
{
    struct Case
    {
        unsigned width;
        std::uint8_t range;
    };
    // A code valid for one width fails in the other: 0x0D with 4-byte samples and 0xA1 with 2-byte
    // samples.
    for (const Case c : {Case{4, 0xA3}, Case{4, 0x0D}, Case{4, 0x00}, Case{2, 0xA1}, Case{2, 0x0E}}) {
        SCOPED_TRACE(c.range);
        N6 recording;
        recording.width = c.width;
        recording.mask = 0x03;
        recording.channels[0].range = c.width == 4 ? 0xA1 : 0x0D;
        recording.channels[1].range = c.range;
        recording.samples = {1, 2};
        const std::string bytes = recording.Build().Bytes();
        Result result;
        if (c.width == 4) {
            FileN6m file;
            ASSERT_EQ(Load(file, bytes).code, 0);  // the file itself loads
            // The range check happens in GetChannels, not during loading, so the refusal arrives
            // as a thrown Result.
            result = Thrown([&] { file.GetChannels(); });
        } else {
            FileN6k file;
            ASSERT_EQ(Load(file, bytes).code, 0);
            result = Thrown([&] { file.GetChannels(); });
        }
        ExpectResult(result, 3, 9999, "");
    }
}

TEST(FileN6Test, ScaleExpressionIsTheChannelsFourLines)
{
    N6 recording;
    recording.scale = u"y=x\n単位\n0\n1\n5行目\n6\n7\n8\n"_s;
    for (N6Channel& ch : recording.channels)
        ch.scaleOn = 1;
    recording.channels[0].scaleOn = 0;
    recording.samples = {1, 2, 3, 4};
    auto channels = Open<FileN6m>(recording);
    ASSERT_EQ(channels.size(), 4U);
    EXPECT_EQ(channels[0]->GetScaleExpr(), NoScale);  // scale off
    EXPECT_EQ(channels[1]->GetScaleExpr(), u"5行目\n6\n7\n8\n"_s);
    EXPECT_EQ(channels[2]->GetScaleExpr(), NoScale);  // nothing left of the text
    EXPECT_EQ(channels[3]->GetScaleExpr(), NoScale);

    // The text ends inside a channel's lines: what there is, an unterminated line included.
    recording.scale = u"a\nb\nc\nd\ne\nf"_s;
    recording.channels[0].scaleOn = 1;
    channels = Open<FileN6m>(recording);
    EXPECT_EQ(channels[0]->GetScaleExpr(), u"a\nb\nc\nd\n"_s);
    EXPECT_EQ(channels[1]->GetScaleExpr(), u"e\nf"_s);

    // A text that fills all 192 bytes has no NUL.
    recording.scale = QString(191, u'x') + u"\n"_s;
    channels = Open<FileN6m>(recording);
    EXPECT_EQ(channels[0]->GetScaleExpr(), QString(191, u'x') + u"\n"_s);
}

TEST(FileN6Test, RefusesMalformedFiles)
{
    const std::string where = "VnGraphFileLib::";
    struct Case
    {
        const char* name;
        unsigned width;
        std::function<std::string()> bytes;
        int code;
        int tag;
        std::string where;
    };
    auto recording = [](unsigned width) {
        N6 s;
        s.width = width;
        s.mask = 0x01;
        s.channels[0].range = width == 4 ? 0xA1 : 0x0D;
        s.samples = {1, 2, 3};
        return s;
    };
    // Short header or settings reads give 52 with the reading part's location. A data size that is
    // not a multiple of the record size (6 for 4-byte records, 5 for 2-byte records) gives 55.
    // Data shorter than the declared size, including 0xFFFFFFFC, gives 52.
    const Case cases[] = {
        {"empty m", 4, [] { return std::string(); }, 52, 1010, where + "FileN6mFileHeader::LoadImpl"},
        {"header short k", 2, [&] { return recording(2).Build().Head(FileHeaderSize - 1); }, 52, 1010,
         where + "FileN6kFileHeader::LoadImpl"},
        {"settings short m", 4, [&] { return recording(4).Build().Head(DataStart - 1); }, 52, 9999,
         where + "FileN6mSettingsTable::LoadImpl"},
        {"settings short k", 2, [&] { return recording(2).Build().Head(FileHeaderSize); }, 52, 9999,
         where + "FileN6kSettingsTable::LoadImpl"},
        {"N 6 m", 4, [&] { auto s = recording(4); s.dataSize = 6; return s.Build().Bytes(); }, 55, 9999, ""},
        {"N odd k", 2, [&] { auto s = recording(2); s.dataSize = 5; return s.Build().Bytes(); }, 55, 9999, ""},
        {"data short m", 4, [&] { return recording(4).Build().Head(DataStart + 11); }, 52, 9999, ""},
        {"data short k", 2, [&] { return recording(2).Build().Head(DataStart + 5); }, 52, 9999, ""},
        {"N huge", 4, [&] { auto s = recording(4); s.dataSize = 0xFFFFFFFC; return s.Build().Bytes(); }, 52,
         9999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result result;
        if (c.width == 4) {
            FileN6m file;
            result = Load(file, c.bytes());
        } else {
            FileN6k file;
            result = Load(file, c.bytes());
        }
        ExpectResult(result, c.code, c.tag, c.where);
    }

    // N = 6 suits the 2-byte samples of .n6k: three records.
    N6 k = recording(2);
    k.dataSize = 6;
    const auto channels = Open<FileN6k>(k);
    ASSERT_EQ(channels.size(), 1U);
    EXPECT_EQ(channels[0]->GetCount(), 3U);
}

TEST(FileN6Test, FailingStreamGivesTheReadsResult)
{
    N6 recording;
    recording.samples = {1, 2, 3, 4};
    const std::string bytes = recording.Build().Bytes();
    struct Case
    {
        std::size_t available;
        int tag;
        std::string where;
    };
    // The cut falls inside the header, inside the settings, and inside the first sample; each
    // stage reports its own tag and location.
    const Case cases[] = {
        {100, 1010, "VnGraphFileLib::FileN6mFileHeader::LoadImpl"},
        {FileHeaderSize + 100, 9999, "VnGraphFileLib::FileN6mSettingsTable::LoadImpl"},
        {DataStart + 3, 9999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        BreakingSource source(bytes.substr(0, c.available));
        std::istream is(&source);
        FileN6m file;
        ExpectResult(file.Load(is), 52, c.tag, c.where);
    }
}

TEST(FileN6Test, ChannelsOfAFailedLoadAreRefused)
{
    // A failed data read leaves fewer bytes than the table's size: no read beyond them.
    N6 recording;
    recording.mask = 0x01;
    recording.samples = {1, 2, 3};
    FileN6m file;
    // Only 8 of the 12 sample bytes arrive, so the load returns 52 while the partial state stays
    // in the object.
    ASSERT_EQ(Load(file, recording.Build().Head(DataStart + 8)).code, 52);
    // GetChannels refuses that state with code 56 instead of reading past the bytes it holds.
    ExpectResult(Thrown([&] { file.GetChannels(); }), 56, 9999, "");
}

TEST(FileN6Test, ReadsNothingAfterTheDataArea)
{
    N6 recording;
    recording.samples = {1, 2, 3, 4};
    const ByteBuilder bytes = recording.Build();
    std::istringstream is(bytes.Bytes() + "trailing", std::ios::binary);
    FileN6m file;
    ASSERT_EQ(file.Load(is).code, 0);
    // The stream stops exactly at the end of the image, so the trailing text is left for the
    // caller.
    EXPECT_EQ(static_cast<std::size_t>(is.tellg()), bytes.Size());
}

TEST(FileN6Test, SavedFormIsTheFile)
{
    for (const unsigned width : {4U, 2U}) {
        SCOPED_TRACE(width);
        N6 recording;
        recording.width = width;
        recording.samples = {1, 2, 3, 4, 5, 6, 7, 8};
        recording.scale = u"x\n"_s;
        const std::string bytes = recording.Build().Bytes();
        std::unique_ptr<IFile> file;
        if (width == 4)
            file = std::make_unique<FileN6m>();
        else
            file = std::make_unique<FileN6k>();
        ASSERT_EQ(Load(*file, bytes).code, 0);
        std::ostringstream os(std::ios::binary);
        ASSERT_EQ(file->Save(os).code, 0);
        // Every byte comes back, including the 0xC3 and 0x5A filler that the reader never
        // interprets.
        EXPECT_EQ(os.str(), bytes);
    }
    std::ostringstream empty(std::ios::binary);
    // A default reader saves DataStart zero bytes. That image loads as .n6m, and its zero mask
    // gives no channels.
    ASSERT_EQ(FileN6k().Save(empty).code, 0);
    EXPECT_EQ(empty.str(), std::string(DataStart, '\0'));
    FileN6m reloaded;
    EXPECT_EQ(Load(reloaded, empty.str()).code, 0);
    EXPECT_TRUE(reloaded.GetChannels().empty());
}

TEST(FileN6Test, SaveFailuresCarryTheirTags)
{
    N6 recording;
    recording.samples = {1, 2, 3, 4};
    FileN6m file;
    ASSERT_EQ(Load(file, recording.Build().Bytes()).code, 0);
    // The cuts fall inside the header, inside the settings and inside the data; every failure is
    // code 51, and the header write has its own tag.
    const std::pair<std::size_t, int> cases[] = {{10, 1000}, {FileHeaderSize + 10, 9999}, {DataStart + 2, 9999}};
    for (const auto& [limit, tag] : cases) {
        SCOPED_TRACE(limit);
        LimitedBuf buffer(limit);
        std::ostream os(&buffer);
        ExpectResult(file.Save(os), 51, tag, "VnGraphFileLib::Stuff::WriteBinary");
    }
}

TEST(FileN6Test, BlocksRoundTripThroughGenericChannels)
{
    // Type 145 is unknown to the channel types; the block's own width keeps it loadable.
    N6 recording;
    recording.mask = 0x03;
    recording.samples = {123456, 2147483640, -7, 55};
    N6 k = recording;
    k.width = 2;
    // Both .n6k channels are enabled with code 0x0D. Their records are (1250, 0xEEEE) and (0xF93D,
    // 1), so no-value samples also go through the round trip.
    k.channels[0].range = k.channels[1].range = 0x0D;
    k.samples = {1250, 0xEEEE, 0xF93D, 1};
    std::vector<std::shared_ptr<ICh>> channels = Open<FileN6m>(recording);
    for (const auto& ch : Open<FileN6k>(k))
        channels.push_back(ch);
    ASSERT_EQ(channels.size(), 4U);
    for (const auto& source : channels) {
        SCOPED_TRACE(source->GetChNumber());
        std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
        // A generic copy of the channel is written, then read back into a fresh GCh; the block
        // must come back as its own class.
        GCh(*source).SaveImpl(stream);
        GCh loaded;
        ASSERT_NO_THROW(loaded.LoadImpl(stream));
        ASSERT_EQ(loaded.GetBlocks().size(), 1U);
        const GChRawData& block = *loaded.GetBlocks().front();
        const auto original = OnlyBlock(*source);
        EXPECT_EQ(block.GetClassName(), original->GetClassName());
        EXPECT_EQ(block.GetElementSize(), original->GetElementSize());
        EXPECT_EQ(block.GetFirstTime(), original->GetFirstTime());
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(block.GetValue(i), original->GetValue(i));
        EXPECT_EQ(loaded.GetChNumber(), source->GetChNumber());
    }

    // A block whose element size is not its class's width is refused.
    FileN6mChRawData narrow;
    narrow.SetType(145);
    narrow.SetElementSize(2);
    narrow.SetCount(1);
    narrow.AppendBytes(std::array<std::uint8_t, 2>{1, 2});
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    narrow.SaveImpl(stream);
    FileN6mChRawData reread;
    // The stored element size of 2 does not match the .n6m width, so loading throws 55 with tag
    // 820.
    ExpectResult(Thrown([&] { reread.LoadImpl(stream); }), 55, 820, "VnGraphFileLib::GChRawData::LoadImpl");
}

TEST(FileN6Test, ChannelClassesAreRegistered)
{
    using namespace VnGraphFileLib;
    // The registered kinds map both ways: the class name gives the kind, and CreateChByKind gives
    // back an object of the matching class.
    EXPECT_EQ(GetChKindByClassName(u"FileN6mCh"_s), 0x400000U);
    EXPECT_EQ(GetChKindByClassName(u"FileN6kCh"_s), 0x800000U);
    const auto m = CreateChByClassName(u"FileN6mCh"_s);
    ASSERT_TRUE(m);
    EXPECT_NE(std::dynamic_pointer_cast<FileN6mCh>(m), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<FileN6kCh>(CreateChByKind(0x800000)), nullptr);
    EXPECT_EQ(GChRawDataFactory::Create(u"FileN6mChRawData"_s)->GetClassName(), u"FileN6mChRawData"_s);
    EXPECT_EQ(GChRawDataFactory::Create(u"FileN6kChRawData"_s)->GetElementSize(), 2U);

    // A default channel: everything 0 or empty, and an empty stream form.
    const ICh& ch = *m;
    EXPECT_EQ(ch.GetSerial(), 0U);
    EXPECT_EQ(ch.GetChName(), QString());
    EXPECT_EQ(ch.GetModelName(), QString());
    EXPECT_EQ(ch.GetChNumber(), 0);
    EXPECT_EQ(ch.GetDecimals(), 0);
    EXPECT_EQ(ch.GetUpperLimit(), 0.0);
    EXPECT_EQ(ch.GetLowerLimit(), 0.0);
    EXPECT_EQ(ch.GetTimeDiff(), 0);
    EXPECT_EQ(ch.GetStdBias(), 0);
    EXPECT_EQ(ch.GetDstBias(), 0);
    EXPECT_EQ(ch.GetCount(), 0U);
    ASSERT_EQ(ch.GetRawData().size(), 1U);
    EXPECT_EQ(ch.GetRawData()[0]->GetCount(), 0U);
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    m->SaveImpl(stream);
    // A default channel writes nothing, and loading from the empty stream consumes nothing, so
    // tellg stays 0.
    EXPECT_TRUE(stream.str().empty());
    m->LoadImpl(stream);
    EXPECT_EQ(stream.tellg(), 0);
}

TEST(FileN6Test, CloneCopiesEveryMemberAndTheBlock)
{
    N6 recording;
    recording.channels[0].limitFlags = 0x1;
    recording.channels[0].lower = -1500000;
    recording.samples = {1, 2, 3, 4, 5, 6, 7, 8};
    FileN6m file;
    ASSERT_EQ(Load(file, recording.Build().Bytes()).code, 0);
    // The channel of the first settings record is built directly as a FileN6mCh; Clone must keep
    // that class.
    const FileN6mCh original = file.MakeCh(0);
    const auto copy = original.Clone();
    ASSERT_NE(std::dynamic_pointer_cast<FileN6mCh>(copy), nullptr);
    // Comparing through generic copies covers every property and the block.
    const GCh a(original);
    const GCh b(*copy);
    std::ostringstream sa(std::ios::binary);
    std::ostringstream sb(std::ios::binary);
    GCh(a).SaveImpl(sa);
    GCh(b).SaveImpl(sb);
    EXPECT_EQ(sa.str(), sb.str());
    EXPECT_EQ(copy->GetLowerLimit(), -1.5);
    // Channel 1's second sample is 5, which reads 0.00005 under type 145, and flag 0x1 makes the
    // lower limit -1500000 / 100000.
    EXPECT_EQ(copy->GetRawData()[0]->GetValue(1), 0.00005);
}

TEST(FileN6Test, TimesDoNotDependOnTheLocalZone)
{
    for (const char* zone : {"Asia/Tokyo", "America/New_York", "UTC"}) {
        SCOPED_TRACE(zone);
        // The process zone changes only for this scope; the expected times are the same in every
        // zone because they come from the file's seconds alone.
        const ScopedTimeZone tz(zone);
        N6 recording;
        recording.mask = 0x01;
        recording.newest = 1710054000;  // 2024-03-10 07:00 UTC, the New York change to daylight time
        recording.samples = {1, 2};
        const auto channels = Open<FileN6m>(recording);
        EXPECT_EQ(channels[0]->GetLastTime(), 1710054000000);
        EXPECT_EQ(channels[0]->GetFirstTime(), 1710053998000);
    }
}

TEST(FileN6Test, OpensByPathAndFromMemory)
{
    using namespace VnGraphFileLib;
    N6 m;
    // Mask 0x09 enables channels 1 and 4. The single record is (123456, 654321), and channel 4's
    // code 0xA2 divides by 10000, giving 65.4321.
    m.mask = 0x09;
    m.samples = {123456, 654321};
    N6 k;
    k.width = 2;
    k.mask = 0x02;
    // Only channel 2 is enabled and given the .n6k code; channel 1's default 0xA1 is not checked
    // because it is disabled.
    k.channels[1].range = 0x0D;
    k.samples = {1250, 1260};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString& name, const N6& recording) {
        const std::string bytes = recording.Build().Bytes();
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(out.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
        return dir.filePath(name);
    };

    std::vector<std::shared_ptr<ICh>> channels;
    // The format follows the file name's extension, and an upper-case extension is accepted as
    // well.
    ASSERT_EQ(OpenFile(write(u"a.n6m"_s, m), channels).code, 0);
    ASSERT_EQ(channels.size(), 2U);
    EXPECT_EQ(channels[1]->GetChName(), u"チャンネル四"_s);
    EXPECT_DOUBLE_EQ(channels[1]->GetRawData()[0]->GetValue(0), 65.4321);
    ASSERT_EQ(OpenFile(write(u"b.N6K"_s, k), channels).code, 0);
    ASSERT_EQ(channels.size(), 1U);
    EXPECT_EQ(channels[0]->GetModelName(), u"BXN-6TC"_s);

    std::istringstream mImage(m.Build().Bytes(), std::ios::binary);
    // From memory the format is given explicitly as a file kind.
    ASSERT_EQ(OpenStream(FileKindN6m, mImage, channels).code, 0);
    EXPECT_EQ(channels.size(), 2U);
    std::istringstream kImage(k.Build().Bytes(), std::ios::binary);
    ASSERT_EQ(OpenStream(FileKindN6k, kImage, channels).code, 0);
    EXPECT_EQ(channels.size(), 1U);

    // A range code outside the list fails after the load, by path and from memory, and leaves
    // the list as it was.
    m.channels[3].range = 0xA3;
    ExpectResult(OpenFile(write(u"c.n6m"_s, m), channels), 3, 9999, "");
    std::istringstream badImage(m.Build().Bytes(), std::ios::binary);
    ExpectResult(OpenStream(FileKindN6m, badImage, channels), 3, 9999, "");
    // The list still holds the single channel from the last successful open.
    EXPECT_EQ(channels.size(), 1U);
}
