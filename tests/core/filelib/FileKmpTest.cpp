/*
 * Tests the KMP family reader, its channels, the cumulative channels it derives, and their
 * raw-data blocks. KmpCh holds one channel's header fields and samples; AppendCh writes its
 * 256-byte header with Filler in the uninterpreted bytes, then the two-byte samples padded to 16
 * bytes, and KmpFile prepends a 256-byte file header whose first eight bytes are the channel mask.
 * Expected sample values come from varnel::detail::GetChType, so the tests follow the type table
 * instead of fixed numbers. Reads are checked by property, by byte-exact round trip and by the
 * code, tag and where of each failure, and FileKmpChCumulative is also tested through its own
 * saved form.
 */
#include "ByteBuilder.h"
#include "DeviceFileTestSupport.h"
#include "OpenedChannels.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/FileKmp.h"
#include "core/filelib/FileKmpChCumulative.h"
#include "core/filelib/FileKmpChCumulativeRawData.h"
#include "core/filelib/FileKmpChRawData.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Markers.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/VnChType.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace VnGraphFileLib;
using DeviceFileTestSupport::BreakingSource;
using DeviceFileTestSupport::ExpectResult;
using DeviceFileTestSupport::Unset;

namespace {

// Bytes the reader does not interpret: they must survive a load and a save unchanged.
constexpr std::uint8_t Filler = 0xA5;

// One channel as the file lays it out; every field at its header offset.
struct KmpCh
{
    QString name = u"ch"_s;
    std::uint32_t firstSeconds = 1'700'000'000;
    std::string interval = "60";
    std::uint8_t type = 13;
    std::uint32_t value67 = 0x01020304;
    std::optional<std::string> count;  // default: the number of samples
    // Byte before the serial; in these tests 0xF1 and 0xFF let the serial be read, while 0xF0 and
    // 0x00 leave it 0.
    std::uint8_t serialMarker = 0xF1;
    std::uint32_t serial = 0x12345678;
    char limitKind = 0;
    std::uint16_t upper = 0;
    std::uint16_t lower = 0;
    // Written as 'v' when set; only then are the three biases read, otherwise the channel's time
    // fields stay Unset.
    bool timeZone = false;
    std::int16_t bias = 0;
    std::int16_t stdBias = 0;
    std::int16_t dstBias = 0;
    std::uint16_t value128 = 0x0B0C;
    // Also a 'v' byte; with type 73 or 85 it makes the reader append a cumulative channel built
    // from total.
    bool cumulative = false;
    std::uint16_t total = 0;
    std::vector<std::uint16_t> samples;
    // When false the file ends right after the samples, so a count larger than the data can be
    // tested.
    bool padded = true;
};

// Offsets are relative to the channel start at; PadTo places fields at 57, 87, 105, 114 and 128,
// and samples always begin at 256. Padding rounds sample bytes up to a multiple of 16: three
// samples take 6 bytes and pad to 16, eight take exactly 16, none take 0.
void AppendCh(ByteBuilder& b, const KmpCh& ch)
{
    const std::size_t at = b.Size();
    b.Fill(2, Filler).Text(ch.name, 32).PadTo(at + 57, Filler).U32(ch.firstSeconds);
    b.Text(QString::fromLatin1(ch.interval), 5).U8(ch.type).U32(ch.value67);
    // An unset count is written as the decimal sample count, so tests override it only to write
    // odd texts.
    b.PadTo(at + 87, Filler).Text(QString::fromLatin1(ch.count.value_or(std::to_string(ch.samples.size()))), 5);
    b.PadTo(at + 105, Filler).U8(ch.serialMarker).U32(ch.serial).PadTo(at + 114, Filler);
    b.U8(static_cast<std::uint8_t>(ch.limitKind)).U16(ch.upper).U16(ch.lower);
    b.U8(ch.timeZone ? 'v' : 0).I16(ch.bias).I16(ch.stdBias).I16(ch.dstBias);
    b.PadTo(at + 128, Filler).U16(ch.value128).U8(ch.cumulative ? 'v' : 0).U16(ch.total);
    b.PadTo(at + 256, Filler);
    for (const std::uint16_t sample : ch.samples)
        b.U16(sample);
    if (ch.padded)
        b.PadTo(at + 256 + (ch.samples.size() * 2 + 15) / 16 * 16);
}

// The default mask sets one low bit per channel: three channels give 0b111 and none give 0; the
// rest of the 256-byte header is 0x5A, which a save must carry over.
ByteBuilder KmpFile(const std::vector<KmpCh>& channels, std::optional<std::uint64_t> mask = {})
{
    ByteBuilder b;
    b.U64(mask.value_or((std::uint64_t{1} << channels.size()) - 1)).PadTo(256, 0x5A);
    for (const KmpCh& ch : channels)
        AppendCh(b, ch);
    return b;
}

Result Load(FileKmp& reader, const std::string& bytes)
{
    std::istringstream is(bytes, std::ios::binary);
    return reader.Load(is);
}

// Expects a clean load, then calls GetChannels, which can still throw a Result when a cumulative
// record cannot be built.
std::vector<std::shared_ptr<ICh>> Open(const ByteBuilder& file)
{
    FileKmp reader;
    const Result result = Load(reader, file.Bytes());
    EXPECT_EQ(result.code, 0) << result.tag << " " << result.where;
    return reader.GetChannels();
}

std::string Saved(IBlock& block)
{
    std::ostringstream os(std::ios::binary);
    block.SaveImpl(os);
    return os.str();
}

// Expected value as the type table rounds the raw code, used instead of literals so rows stay
// right if the table changes.
double Rounded(std::uint32_t type, std::uint16_t raw)
{
    return varnel::detail::GetChType(type).RawToRoundedDouble(raw);
}

TEST(FileKmpTest, ChannelTakesEveryPropertyFromItsHeader)
{
    KmpCh ch;
    ch.name = u"温度センサー１"_s;
    ch.interval = "600";
    // Limit letter 'C' reads limits in tenths: 300 gives 30.0 and -50 gives -5.0.
    ch.limitKind = 'C';
    ch.upper = 300;
    ch.lower = static_cast<std::uint16_t>(-50);
    ch.timeZone = true;
    // Biases are minutes of the opposite sign: -540 becomes a time difference of 540 * 60000 =
    // 32400000 ms, and dstBias -60 becomes 3600000 ms.
    ch.bias = -540;
    ch.stdBias = 0;
    ch.dstBias = -60;
    // 0xEEEE is expected to read as no value at index 2 while its neighbours convert.
    ch.samples = {250, 251, 0xEEEE, 249};

    const auto channels = Open(KmpFile({ch}));
    ASSERT_EQ(channels.size(), 1u);
    const ICh& got = *channels[0];
    EXPECT_EQ(got.GetClassName(), u"GCh"_s);
    EXPECT_EQ(got.GetChName(), ch.name);
    EXPECT_EQ(got.GetSerial(), 0x12345678u);
    EXPECT_EQ(got.GetModelName(), QString());
    EXPECT_EQ(got.GetBaseName(), QString());
    EXPECT_EQ(got.GetLoggerName(), QString());
    EXPECT_EQ(got.GetScaleUnit(), QString());
    EXPECT_EQ(got.GetScaleExpr(), QString());
    EXPECT_EQ(got.GetChNumber(), 0);
    EXPECT_EQ(got.GetInterval(), 600'000);
    EXPECT_EQ(got.GetCount(), 4u);
    EXPECT_EQ(got.GetType(), 13u);
    EXPECT_EQ(got.GetDecimals(), 1);
    EXPECT_EQ(got.GetUpperLimit(), 30.0);
    EXPECT_EQ(got.GetLowerLimit(), -5.0);
    EXPECT_EQ(got.GetFirstTime(), 1'700'000'000'000);
    // Four samples at 600 s put the last time three intervals after the first.
    EXPECT_EQ(got.GetLastTime(), 1'700'000'000'000 + 3 * 600'000);
    EXPECT_EQ(got.GetTimeDiff(), 32'400'000);
    EXPECT_EQ(got.GetStdBias(), 0);
    EXPECT_EQ(got.GetDstBias(), 3'600'000);

    const auto blocks = got.GetRawData();
    ASSERT_EQ(blocks.size(), 1u);
    const GChRawData& block = *blocks[0];
    EXPECT_EQ(block.GetClassName(), u"FileKmpChRawData"_s);
    EXPECT_EQ(block.GetType(), 13u);
    EXPECT_EQ(block.GetCount(), 4u);
    EXPECT_EQ(block.GetInterval(), 600'000);
    EXPECT_EQ(block.GetFirstTime(), got.GetFirstTime());
    EXPECT_EQ(block.GetLastTime(), got.GetLastTime());
    // A freshly loaded block has counter flag and counter both zero.
    EXPECT_EQ(block.GetCounterFlag(), 0u);
    EXPECT_EQ(block.GetCounter(), 0u);
    EXPECT_EQ(block.GetTime(3), got.GetLastTime());
    EXPECT_EQ(block.GetValue(0), Rounded(13, 250));
    EXPECT_EQ(block.GetValue(3), Rounded(13, 249));
    EXPECT_EQ(block.GetValue(2), NoValueMarker);
    // Index 4 is one past the samples and also gives NoValueMarker.
    EXPECT_EQ(block.GetValue(4), NoValueMarker);
}

TEST(FileKmpTest, HeaderFieldsWithoutMarkersAreUnset)
{
    KmpCh ch;
    // 0xF0 is not a serial marker, so the serial reads as 0; timeZone and limitKind stay 0, which
    // leaves the biases Unset and the limits at plus and minus DBL_MAX.
    ch.serialMarker = 0xF0;
    ch.samples = {1};
    const auto channels = Open(KmpFile({ch}));
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->GetSerial(), 0u);
    EXPECT_EQ(channels[0]->GetTimeDiff(), Unset);
    EXPECT_EQ(channels[0]->GetStdBias(), Unset);
    EXPECT_EQ(channels[0]->GetDstBias(), Unset);
    EXPECT_EQ(channels[0]->GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(channels[0]->GetLowerLimit(), -DBL_MAX);
    // One sample: the last time is the first.
    EXPECT_EQ(channels[0]->GetLastTime(), channels[0]->GetFirstTime());
}

TEST(FileKmpTest, ChannelWithoutSamplesHasNoTimes)
{
    KmpCh empty;
    KmpCh next;
    next.name = u"next"_s;
    next.samples = {7};
    // The sample-less first channel takes no sample or padding bytes, so the next header follows
    // it directly; its times are -1 and the second channel still reads.
    const auto channels = Open(KmpFile({empty, next}));
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0]->GetCount(), 0u);
    EXPECT_EQ(channels[0]->GetFirstTime(), -1);
    EXPECT_EQ(channels[0]->GetLastTime(), -1);
    EXPECT_EQ(channels[1]->GetChName(), u"next"_s);
    EXPECT_EQ(channels[1]->GetRawData()[0]->GetValue(0), Rounded(13, 7));
}

TEST(FileKmpTest, MaskCountsBitsWhereverTheyAre)
{
    ByteBuilder empty = KmpFile({});
    // Header only: mask 0 and no channels.
    ASSERT_EQ(empty.Size(), 256u);
    EXPECT_TRUE(Open(empty).empty());

    KmpCh a;
    a.name = u"a"_s;
    a.samples = {1};
    KmpCh b = a;
    b.name = u"b"_s;
    // Bits 0 and 63 set: only the number of set bits matters, and channels come in file order.
    const auto channels = Open(KmpFile({a, b}, 0x8000'0000'0000'0001));
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0]->GetChName(), u"a"_s);
    EXPECT_EQ(channels[1]->GetChName(), u"b"_s);
}

TEST(FileKmpTest, SamplesArePaddedToSixteenBytes)
{
    KmpCh three;
    three.name = u"three"_s;
    three.samples = {1, 2, 3};  // 6 bytes and 10 padding
    KmpCh eight;
    eight.name = u"eight"_s;
    eight.samples = {1, 2, 3, 4, 5, 6, 7, 8};  // 16 bytes, no padding
    KmpCh last;
    last.name = u"last"_s;
    last.samples = {9};
    const ByteBuilder file = KmpFile({three, eight, last});
    // The 256-byte file header, then each channel's 256-byte header and 16 sample bytes: 6 padded
    // to 16, exactly 16, and 2 padded to 16.
    ASSERT_EQ(file.Size(), 256u + 256 + 16 + 256 + 16 + 256 + 16);

    const auto channels = Open(file);
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[1]->GetChName(), u"eight"_s);
    EXPECT_EQ(channels[1]->GetRawData()[0]->GetValue(7), Rounded(13, 8));
    EXPECT_EQ(channels[2]->GetChName(), u"last"_s);
    EXPECT_EQ(channels[2]->GetRawData()[0]->GetValue(0), Rounded(13, 9));

    // A file that ends inside its last padding is accepted.
    FileKmp reader;
    // Dropping 14 bytes removes only the last channel's padding, leaving its 2 sample bytes.
    EXPECT_EQ(Load(reader, file.Head(file.Size() - 14)).code, 0);
    EXPECT_EQ(reader.GetChannels().size(), 3u);
}

TEST(FileKmpTest, TypeByteGivesTypeAndDecimals)
{
    struct Row
    {
        std::uint8_t byte;
        std::uint32_t type;
        int decimals;
    };
    // Rows show known bytes kept as types with 1, 2 or 3 decimals, byte 208 mapped to 209, and
    // bytes 66 and 255 mapped to type 0 with one decimal; the block carries the same type as the
    // channel.
    for (const Row& row : {Row{13, 13, 1}, Row{14, 14, 1}, Row{65, 65, 1}, Row{67, 67, 2},
                           Row{73, 73, 2}, Row{85, 85, 3}, Row{208, 209, 1}, Row{209, 209, 1},
                           Row{0, 0, 1}, Row{66, 0, 1}, Row{255, 0, 1}}) {
        SCOPED_TRACE(row.byte);
        KmpCh ch;
        ch.type = row.byte;
        ch.samples = {0};
        const auto channels = Open(KmpFile({ch}));
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->GetType(), row.type);
        EXPECT_EQ(channels[0]->GetDecimals(), row.decimals);
        EXPECT_EQ(channels[0]->GetRawData()[0]->GetType(), row.type);
    }
}

TEST(FileKmpTest, SampleCodesFollowTheTypeRules)
{
    const auto& celsius = varnel::detail::GetChType(13);
    const auto& uv = varnel::detail::GetChType(85);
    struct Row
    {
        std::uint8_t type;
        std::uint16_t raw;
        double value;
    };
    // For type 13 the rows expect codes above the largest one to be shifted down by 32767 and
    // wrapped to 16 bits: 32766 - 32767 = -1 becomes 0xFFFF, 31037 - 32767 = -1730 becomes 0xF93E,
    // and 31036 would give 0xF93D, which is refused. Type 85 reads 39399 but not 39400, and type 0
    // takes the raw code as the value.
    const Row rows[] = {
        // Below -100 degrees: code - 32767, read as the Celsius code.
        {13, 32766, Rounded(13, 0xFFFF)},
        {13, 31037, Rounded(13, 0xF93E)},
        {13, 31036, NoValueMarker},  // above the largest code, below the cold range
        {13, 0xFFFF, NoValueMarker},
        {13, celsius.GetRawMax(), Rounded(13, celsius.GetRawMax())},
        {13, 0, Rounded(13, 0)},
        {85, 39399, Rounded(85, 39399)},
        {85, 39400, NoValueMarker},
        {73, 1000, Rounded(73, 1000)},
        {209, 500, Rounded(209, 500)},
        {0, 1234, 1234.0},
    };
    // Guards that the table agrees with the rows: the largest Celsius code lies below the shifted
    // range, 39399 is not no-data for type 85, and the shifted codes are below -100 degrees.
    ASSERT_LT(celsius.GetRawMax(), 31036);
    ASSERT_FALSE(uv.IsNoData(std::uint16_t{39399}));
    EXPECT_LT(Rounded(13, 0xFFFF), -100.0);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.type) << " raw " << row.raw);
        KmpCh ch;
        ch.type = row.type;
        ch.samples = {row.raw};
        const auto channels = Open(KmpFile({ch}));
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->GetRawData()[0]->GetValue(0), row.value);
    }

    // The no-data code of every type gives no value.
    for (const std::uint8_t type : {13, 14, 65, 67, 73, 85, 209}) {
        // Types without a two-byte no-data code are skipped; the two bytes are joined
        // little-endian into the raw sample.
        const auto noData = varnel::detail::GetChType(type).GetNoDataBytes();
        if (noData.size() != 2)
            continue;
        KmpCh ch;
        ch.type = type;
        ch.samples = {static_cast<std::uint16_t>(noData[0] | noData[1] << 8)};
        EXPECT_EQ(Open(KmpFile({ch}))[0]->GetRawData()[0]->GetValue(0), NoValueMarker) << int(type);
    }
}

TEST(FileKmpTest, LimitLetterDecidesHowLimitsRead)
{
    struct Row
    {
        char kind;
        std::uint16_t upper;
        std::uint16_t lower;
        double upperValue;
        double lowerValue;
    };
    // Rows: 'C', 'F' and 'H' read tenths; 0x8000 means no limit for 'C' and 'H', 0xFFFE for 'I'
    // and 'U'; 'I' and 'U' convert through types 73 and 85; a lowercase or unknown letter gives no
    // limits at all.
    const Row rows[] = {
        {'C', 300, static_cast<std::uint16_t>(-200), 30.0, -20.0},
        {'C', 0x8000, 0x8000, DBL_MAX, -DBL_MAX},
        {'F', 1000, 0, 100.0, 0.0},
        {'H', 900, 0x8000, 90.0, -DBL_MAX},
        {'I', 0xFFFE, 1000, DBL_MAX, Rounded(73, 1000)},
        {'U', 2000, 0xFFFE, Rounded(85, 2000), -DBL_MAX},
        {'c', 300, 100, DBL_MAX, -DBL_MAX},
        {'X', 300, 100, DBL_MAX, -DBL_MAX},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        KmpCh ch;
        ch.limitKind = row.kind;
        ch.upper = row.upper;
        ch.lower = row.lower;
        const auto channels = Open(KmpFile({ch}));
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->GetUpperLimit(), row.upperValue);
        EXPECT_EQ(channels[0]->GetLowerLimit(), row.lowerValue);
    }
}

TEST(FileKmpTest, NumberTextsReadLikeAtoi)
{
    struct Row
    {
        std::string text;
        std::int32_t value;
    };
    // Rows follow atoi: leading blanks and tabs are skipped, one sign is taken, digits stop at the
    // first other byte including an embedded NUL, text without digits gives 0, and values clamp to
    // the int32 range rather than wrapping.
    const Row rows[] = {
        {"60", 60},
        {"  +60s", 60},
        {"\t-7", -7},
        {"x60", 0},
        {"", 0},
        {"-", 0},
        {std::string("1\0" "2", 3), 1},
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FileKmpChHeader::ParseDecimal(
                      reinterpret_cast<const std::uint8_t*>(row.text.data()), row.text.size()),
                  row.value);
    }
    // Never beyond the field.
    EXPECT_EQ(FileKmpChHeader::ParseDecimal(reinterpret_cast<const std::uint8_t*>("12345"), 3), 123);

    // In a file: the interval text reads up to offset 126 at most, the count text 5 bytes.
    KmpCh ch;
    ch.interval = " +30";
    // The blank ends the digits, so "2 7" counts 2 samples, matching the two written.
    ch.count = "2 7";
    ch.samples = {1, 2};
    auto channels = Open(KmpFile({ch}));
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->GetInterval(), 30'000);
    EXPECT_EQ(channels[0]->GetCount(), 2u);

    // Text without digits counts zero samples, and the load still succeeds.
    ch.count = "zero";
    ch.samples = {};
    channels = Open(KmpFile({ch}));
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->GetCount(), 0u);
}

TEST(FileKmpTest, TimesAreComputedInSixtyFourBits)
{
    // 99999 samples a day apart from the largest 32-bit second: last time = 0xFFFFFFFF * 1000 +
    // 99998 * 86400000 ms, about 1.3e13, which needs 64-bit arithmetic.
    KmpCh ch;
    ch.firstSeconds = 0xFFFFFFFF;
    ch.interval = "86400";
    ch.count = "99999";
    ch.samples.assign(99'999, 0);
    const auto channels = Open(KmpFile({ch}));
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->GetFirstTime(), std::int64_t{0xFFFFFFFF} * 1000);
    EXPECT_EQ(channels[0]->GetLastTime(), std::int64_t{0xFFFFFFFF} * 1000 + std::int64_t{99'998} * 86'400'000);
    EXPECT_EQ(channels[0]->GetRawData()[0]->GetTime(99'998), channels[0]->GetLastTime());
}

TEST(FileKmpTest, TimesDoNotDependOnTheLocalZone)
{
    KmpCh ch;
    ch.samples = {1, 2};
    // Times must be identical under each process time zone: the default first second 1700000000
    // becomes 1700000000000 ms, and the second sample lies one 60 s interval later.
    for (const char* zone : {"Asia/Tokyo", "America/New_York", "UTC"}) {
        SCOPED_TRACE(zone);
        DeviceFileTestSupport::ScopedTimeZone scope(zone);
        const auto channels = Open(KmpFile({ch}));
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->GetFirstTime(), 1'700'000'000'000);
        EXPECT_EQ(channels[0]->GetLastTime(), 1'700'000'060'000);
    }
}

TEST(FileKmpTest, CumulativeChannelsFollowTheFileChannels)
{
    KmpCh lux;
    // lux yields a cumulative channel; temp is type 13 and luxWithout lacks the flag, so neither
    // does, while uv does despite having no samples.
    lux.name = u"照度"_s;
    lux.type = 73;
    lux.serial = 0x51234567;
    lux.firstSeconds = 1'000'000'000;
    lux.interval = "1";
    lux.samples = {100, 200, 300};
    lux.timeZone = true;
    lux.bias = -540;
    lux.dstBias = -60;
    lux.cumulative = true;
    lux.total = 1234;
    lux.value67 = 0xCAFEBABE;
    lux.value128 = 0x0102;
    KmpCh temp;
    temp.cumulative = true;  // not illuminance or UV: no cumulative channel
    temp.samples = {1};
    KmpCh uv;
    uv.type = 85;
    uv.serial = 0x12345678;
    uv.cumulative = true;
    uv.total = 77;
    uv.samples = {};  // no samples: the record's time is second 0
    KmpCh luxWithout = lux;
    luxWithout.cumulative = false;

    const auto channels = Open(KmpFile({lux, temp, uv, luxWithout}));
    // Four file channels come first in file order, then the two cumulative ones in the order of
    // their sources.
    ASSERT_EQ(channels.size(), 6u);
    EXPECT_EQ(channels[0]->GetType(), 73u);
    EXPECT_EQ(channels[3]->GetType(), 73u);

    const ICh& cumLux = *channels[4];
    EXPECT_EQ(cumLux.GetChName(), u"積算照度"_s);
    // Illuminance maps to cumulative type 329 with no decimals, UV to 341 with three.
    EXPECT_EQ(cumLux.GetType(), 329u);
    EXPECT_EQ(cumLux.GetDecimals(), 0);
    EXPECT_EQ(cumLux.GetSerial(), 0x51234567u);
    EXPECT_EQ(cumLux.GetCount(), 1u);
    // A single record has no interval, so both channel and block report -1.
    EXPECT_EQ(cumLux.GetInterval(), -1);
    // The record's time is the source's last sample: 1000000000 s plus two 1 s intervals gives
    // 1000000002 s, shown in milliseconds.
    EXPECT_EQ(cumLux.GetFirstTime(), 1'000'000'002'000);
    EXPECT_EQ(cumLux.GetLastTime(), 1'000'000'002'000);
    // Serial and time fields are copied from the source channel; its limits are not.
    EXPECT_EQ(cumLux.GetTimeDiff(), 32'400'000);
    EXPECT_EQ(cumLux.GetStdBias(), 0);
    EXPECT_EQ(cumLux.GetDstBias(), 3'600'000);
    EXPECT_EQ(cumLux.GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(cumLux.GetLowerLimit(), -DBL_MAX);
    const auto block = cumLux.GetRawData();
    ASSERT_EQ(block.size(), 1u);
    EXPECT_EQ(block[0]->GetClassName(), u"FileKmpChCumulativeRawData"_s);
    EXPECT_EQ(block[0]->GetElementSize(), 10u);
    EXPECT_EQ(block[0]->GetInterval(), -1);
    EXPECT_EQ(block[0]->GetTime(0), 1'000'000'002'000);
    EXPECT_EQ(block[0]->GetValue(0), varnel::detail::GetChType(329).RawToDouble(std::uint16_t{1234}));
    // The store must hold exactly the one ten-byte record, compared byte for byte.
    const std::vector<std::uint8_t> record{0x02, 0x01, 0, 0, 0x02, 0xCA, 0x9A, 0x3B, 0xD2, 0x04};
    EXPECT_TRUE(std::equal(record.begin(), record.end(), block[0]->GetStore().begin(),
                           block[0]->GetStore().end()));

    const ICh& cumUv = *channels[5];
    EXPECT_EQ(cumUv.GetChName(), u"Cumulative Amount of UV Light"_s);
    EXPECT_EQ(cumUv.GetType(), 341u);
    EXPECT_EQ(cumUv.GetDecimals(), 3);
    EXPECT_EQ(cumUv.GetFirstTime(), 0);
    // uv has no time-zone byte, so its cumulative channel's time difference stays Unset.
    EXPECT_EQ(cumUv.GetTimeDiff(), Unset);
}

TEST(FileKmpTest, CumulativeNameFollowsTheSerial)
{
    struct Row
    {
        std::uint8_t type;
        std::uint32_t serial;
        std::uint8_t marker;
        QString name;
    };
    // Rows pin the name chosen for each serial and marker; with marker 0x00 the serial reads as 0,
    // which gives the English illuminance name.
    const Row rows[] = {
        {73, 0x5FFFFFFF, 0xF1, u"積算照度"_s},
        {73, 0xE0000000, 0xFF, u"積算照度"_s},
        {73, 0x6FFFFFFF, 0xF1, u"Cumulative Illuminance"_s},
        {73, 0x50000000, 0x00, u"Cumulative Illuminance"_s},  // serial not valid: 0
        {85, 0xE1234567, 0xF1, u"積算紫外線量"_s},
        {85, 0x40000000, 0xF1, u"Cumulative Amount of UV Light"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        KmpCh ch;
        ch.type = row.type;
        ch.serial = row.serial;
        ch.serialMarker = row.marker;
        ch.cumulative = true;
        ch.samples = {1};
        const auto channels = Open(KmpFile({ch}));
        ASSERT_EQ(channels.size(), 2u);
        EXPECT_EQ(channels[1]->GetChName(), row.name);
    }
}

TEST(FileKmpTest, CumulativeTimeBeyondItsRecordIsRefused)
{
    KmpCh lux;
    lux.type = 73;
    lux.cumulative = true;
    // The last sample second 0xFFFFFF00 + 9999 = 4294977039 exceeds 32 bits, so GetChannels
    // reports code 55, tag 2120, and OpenStream leaves the vector empty.
    lux.firstSeconds = 0xFFFFFF00;
    lux.interval = "9999";
    lux.samples = {1, 2};
    std::istringstream is(KmpFile({lux}).Bytes(), std::ios::binary);
    std::vector<std::shared_ptr<ICh>> channels;
    ExpectResult(OpenStream(FileKindKmp, is, channels), 55, 2120, "VnGraphFileLib::FileKmp::GetChannels");
    EXPECT_TRUE(channels.empty());

    // From second 1, an interval of -9999 s puts the last sample at -9998 s; the load succeeds,
    // but building the channels throws a Result.
    lux.interval = "-9999";
    lux.firstSeconds = 1;
    FileKmp reader;
    ASSERT_EQ(Load(reader, KmpFile({lux}).Bytes()).code, 0);
    EXPECT_THROW(reader.GetChannels(), Result);
}

TEST(FileKmpTest, MalformedFilesGiveTheirResults)
{
    constexpr const char* ChLoad = "VnGraphFileLib::FileKmpCh::LoadImpl";
    KmpCh ch;
    ch.samples = {1, 2, 3};
    const ByteBuilder file = KmpFile({ch});
    struct Row
    {
        std::size_t size;
        int code;
        int tag;
        std::string where;
    };
    // The one channel's samples fill 512..517 and its padding 518..527: cuts in the file header,
    // channel header or samples fail with code 52, while a cut at 518 lacks only padding and
    // loads.
    const Row rows[] = {
        {0, 52, 2110, "VnGraphFileLib::FileKmpHeader::LoadImpl"},
        {255, 52, 2110, "VnGraphFileLib::FileKmpHeader::LoadImpl"},
        {256, 52, 3210, "VnGraphFileLib::FileKmpChHeader::LoadImpl"},
        {511, 52, 3210, "VnGraphFileLib::FileKmpChHeader::LoadImpl"},
        {512, 52, 3311, ChLoad},
        {517, 52, 3311, ChLoad},
        {518, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        FileKmp reader;
        ExpectResult(Load(reader, file.Head(row.size)), row.code, row.tag, row.where);
    }

    // A stream that fails (not merely ends) while skipping the padding.
    {
        // The source holds 520 bytes, two into the padding, and fails there; the result is 3312,
        // distinct from the 3311 of a short read.
        BreakingSource source(file.Head(520));
        std::istream is(&source);
        FileKmp reader;
        ExpectResult(reader.Load(is), 52, 3312, ChLoad);
    }

    // A negative count, however the text writes it.
    for (const std::string count : {"-1", " -3", "-9999"}) {
        SCOPED_TRACE(count);
        KmpCh negative;
        negative.count = count;
        FileKmp reader;
        ExpectResult(Load(reader, KmpFile({negative}).Bytes()), 55, 3313, ChLoad);
    }
    KmpCh minusZero;
    minusZero.count = "-0";
    FileKmp reader;
    EXPECT_EQ(Load(reader, KmpFile({minusZero}).Bytes()).code, 0);

    // A count far beyond the data ends at the data, with no allocation of its size.
    KmpCh huge;
    // Unpadded, with two samples, the count 99999 runs into the end of the data and fails with
    // 3311; the reader is reused from the previous load.
    huge.count = "99999";
    huge.samples = {1, 2};
    huge.padded = false;
    ExpectResult(Load(reader, KmpFile({huge}).Bytes()), 52, 3311, ChLoad);
}

TEST(FileKmpTest, SavedFileKeepsEveryByte)
{
    KmpCh a;
    a.name = u"ａ"_s;
    a.samples = {1, 2, 3};
    a.cumulative = true;
    KmpCh empty;
    empty.count = "0";
    KmpCh b;
    b.samples = {4, 5, 6, 7, 8, 9, 10, 11};
    // Bits 56 to 58 mark the three channels; a has the cumulative flag but type 13, so no extra
    // channel appears and the save is unaffected.
    const ByteBuilder file = KmpFile({a, empty, b}, 0x0700'0000'0000'0000);

    FileKmp reader;
    ASSERT_EQ(Load(reader, file.Bytes()).code, 0);
    std::ostringstream os(std::ios::binary);
    // Save must give back every byte, including Filler, the 0x5A header fill and the padding.
    ASSERT_EQ(reader.Save(os).code, 0);
    EXPECT_EQ(os.str(), file.Bytes());

    // Each write failure carries the tag of its part.
    struct Row
    {
        std::size_t limit;
        int tag;
    };
    // Layout: header 0..255 (2100), a's header 256..511 (3200), samples 512..517 (3300), padding
    // 518..527 (3301), empty's header 528..783 with no samples, b's header 784..1039 and its
    // samples from 1040.
    for (const Row& row : {Row{0, 2100}, Row{255, 2100}, Row{256, 3200}, Row{511, 3200},
                           Row{512, 3300}, Row{517, 3300}, Row{518, 3301}, Row{527, 3301},
                           Row{528, 3200}, Row{784, 3200}, Row{1040, 3300}}) {
        SCOPED_TRACE(row.limit);
        DeviceFileTestSupport::LimitedBuf sink(row.limit);
        std::ostream out(&sink);
        ExpectResult(reader.Save(out), 51, row.tag, "VnGraphFileLib::Stuff::WriteBinary");
    }
}

TEST(FileKmpTest, ReaderAnswersForEveryKindOfTheFormat)
{
    KmpCh ch;
    ch.name = u"kind"_s;
    ch.samples = {1};
    // Three kinds share this layout: each opens the same file and creates a FileKmpCh, while the
    // class name maps back only to FileKindKmp.
    for (const std::uint32_t kind : {FileKindKmp, FileKindYlm, FileKindQbn}) {
        SCOPED_TRACE(kind);
        std::istringstream is(KmpFile({ch}).Bytes(), std::ios::binary);
        std::vector<std::shared_ptr<ICh>> channels;
        ASSERT_EQ(OpenStream(kind, is, channels).code, 0);
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->GetChName(), u"kind"_s);

        const auto created = CreateChByKind(kind);
        ASSERT_TRUE(created);
        EXPECT_EQ(created->GetClassName(), u"FileKmpCh"_s);
    }
    EXPECT_EQ(GetChKindByClassName(u"FileKmpCh"_s), FileKindKmp);
    EXPECT_EQ(GetChKindByClassName(u"FileKmpChCumulative"_s), ChKindFileKmpChCumulative);
}

TEST(FileKmpChTest, SavedChannelIsItsFileLayout)
{
    KmpCh source;
    source.name = u"保存"_s;
    source.type = 85;
    source.samples = {10, 20, 39400};
    ByteBuilder bytes;
    // AppendCh alone, with no file header: LoadImpl reads one channel starting at its header.
    AppendCh(bytes, source);

    const auto ch = CreateChByClassName(u"FileKmpCh"_s);
    ASSERT_TRUE(ch);
    std::istringstream is(bytes.Bytes(), std::ios::binary);
    ch->LoadImpl(is);
    EXPECT_EQ(ch->GetChName(), u"保存"_s);
    EXPECT_EQ(ch->GetType(), 85u);
    // 39400 is past the largest type 85 code, as the sample-code rows show, so it reads as no
    // value.
    EXPECT_EQ(ch->GetRawData()[0]->GetValue(2), NoValueMarker);

    const auto copy = ch->Clone();
    EXPECT_EQ(copy->GetClassName(), u"FileKmpCh"_s);
    // A clone saves exactly the channel's file bytes, padding included.
    EXPECT_EQ(Saved(*copy), bytes.Bytes());

    // A block saved in a document comes back through the block factory.
    std::ostringstream os(std::ios::binary);
    ch->GetRawData()[0]->SaveImpl(os);
    const auto block = GChRawDataFactory::Create(u"FileKmpChRawData"_s);
    std::istringstream blockIn(os.str(), std::ios::binary);
    block->LoadImpl(blockIn);
    EXPECT_EQ(block->GetValue(0), Rounded(85, 10));
    EXPECT_EQ(block->GetValue(2), NoValueMarker);
    EXPECT_EQ(block->Clone()->GetClassName(), u"FileKmpChRawData"_s);
}

TEST(FileKmpChRawDataTest, TypeWithThirtyTwoBitCodesHasNoSixteenBitValues)
{
    // With type 333, one four-byte element still reads as NoValueMarker, and so does a negative
    // index.
    FileKmpChRawData block;
    block.SetType(333);
    const std::uint8_t bytes[] = {1, 0, 0, 0};
    block.AppendBytes(bytes);
    block.SetCount(1);
    EXPECT_EQ(block.GetValue(0), NoValueMarker);
    EXPECT_EQ(block.GetValue(-1), NoValueMarker);
}

// A cumulative channel with every field set.
FileKmpChCumulative FullCumulative()
{
    FileKmpChCumulative ch;
    ch.SetSerial(0x51234567);
    ch.SetHeaderValue(0xCAFEBABE);
    ch.SetChName(u"積算照度"_s);
    ch.SetTimeDiff(32'400'000);
    ch.SetStdBias(-1'800'999);  // saved in whole seconds
    ch.SetDstBias(3'600'000);
    ch.SetType(329);
    ch.SetUpperLimit(1000.5);
    ch.SetLowerLimit(-2.0);
    // Each record holds a first value kept as given, a time in seconds and a raw code; 0xFFFF
    // exercises the no-data path of GetCumulativeValues.
    ch.AddRecord({0x0102, 1'000'000'000, 1234});
    ch.AddRecord({0x0304, 1'000'000'060, 0xFFFF});
    return ch;
}

void ExpectSameCumulative(const FileKmpChCumulative& got, const FileKmpChCumulative& want)
{
    // Compares every field that the saved form carries, records included.
    EXPECT_EQ(got.GetSerial(), want.GetSerial());
    EXPECT_EQ(got.GetHeaderValue(), want.GetHeaderValue());
    EXPECT_EQ(got.GetChName(), want.GetChName());
    EXPECT_EQ(got.GetTimeDiff(), want.GetTimeDiff());
    EXPECT_EQ(got.GetStdBias(), want.GetStdBias());
    EXPECT_EQ(got.GetDstBias(), want.GetDstBias());
    EXPECT_EQ(got.GetType(), want.GetType());
    EXPECT_EQ(got.GetUpperLimit(), want.GetUpperLimit());
    EXPECT_EQ(got.GetLowerLimit(), want.GetLowerLimit());
    EXPECT_EQ(got.GetRecords(), want.GetRecords());
}

TEST(FileKmpChCumulativeTest, SavedFormRoundTrips)
{
    FileKmpChCumulative full = FullCumulative();
    const std::string bytes = Saved(full);
    ByteBuilder expected;
    // Expected layout: a zero byte, serial, header value, UTF-16 name, time difference as a 32-bit
    // count of seconds (32400000 ms is 32400), standard and daylight biases as 16-bit seconds,
    // type, record count, both limits as doubles, then 10-byte records.
    expected.U8(0).U32(0x51234567).U32(0xCAFEBABE).Utf16(u"積算照度"_s);
    expected.U32(32400).I16(-1800).I16(3600).U16(329).U32(2).F64(1000.5).F64(-2.0);
    expected.U32(0x0102).U32(1'000'000'000).U16(1234).U32(0x0304).U32(1'000'000'060).U16(0xFFFF);
    EXPECT_EQ(bytes, expected.Bytes());

    const auto loaded = CreateChByClassName(u"FileKmpChCumulative"_s);
    ASSERT_TRUE(loaded);
    std::istringstream is(bytes, std::ios::binary);
    loaded->LoadImpl(is);
    FileKmpChCumulative want = full;
    // -1800999 ms was stored as -1800 s, so it reloads as -1800000: sub-second parts are dropped
    // toward zero.
    want.SetStdBias(-1'800'000);
    ExpectSameCumulative(dynamic_cast<const FileKmpChCumulative&>(*loaded), want);

    // Unset time fields survive; a negative time difference keeps its sign.
    FileKmpChCumulative unset;
    unset.SetTimeDiff(-18'000'000);
    FileKmpChCumulative back;
    std::istringstream unsetIn(Saved(unset), std::ios::binary);
    back.LoadImpl(unsetIn);
    ExpectSameCumulative(back, unset);
    EXPECT_EQ(back.GetTimeDiff(), -18'000'000);
    EXPECT_EQ(back.GetStdBias(), Unset);
    EXPECT_EQ(back.GetCount(), 0u);
    EXPECT_EQ(back.GetFirstTime(), -1);
    EXPECT_EQ(back.GetLastTime(), -1);

    // The high half of the time-difference field is not read.
    ByteBuilder high;
    // The time difference is written as 0xFFFF8F80; only its low 16 bits, 0x8F80 = -28800 as a
    // signed value, are used, giving -28800000 ms.
    high.U8(0).U32(0).U32(0).Utf16({}).U32(0xFFFF8F80).I16(0).I16(0).U16(0).U32(0).F64(0).F64(0);
    std::istringstream highIn(high.Bytes(), std::ios::binary);
    back.LoadImpl(highIn);
    EXPECT_EQ(back.GetTimeDiff(), -28'800'000);
}

TEST(FileKmpChCumulativeTest, ValuesTheSavedFormCannotHoldAreRefused)
{
    constexpr const char* Where = "VnGraphFileLib::FileKmpChCumulative::SaveImpl";
    struct Row
    {
        const char* name;
        void (*change)(FileKmpChCumulative&);
        int tag;
    };
    // Each row pushes one field past what its saved width holds: 36000 s or -32769 s for the
    // 16-bit time difference, 21495 s for the code the row names as unset, 40000 s and -9000000 s
    // for the biases, 0x10000 for the 16-bit type, and a 40000-character name; SaveImpl throws
    // code 51 with the field's tag.
    const Row rows[] = {
        {"time difference above 16 bits", [](FileKmpChCumulative& c) { c.SetTimeDiff(36'000'000); }, 3404},
        {"time difference below 16 bits", [](FileKmpChCumulative& c) { c.SetTimeDiff(-32'769'000); }, 3404},
        {"time difference on the unset code", [](FileKmpChCumulative& c) { c.SetTimeDiff(21'495'000); }, 3404},
        {"standard bias", [](FileKmpChCumulative& c) { c.SetStdBias(40'000'000); }, 3407},
        {"daylight bias", [](FileKmpChCumulative& c) { c.SetDstBias(-9'000'000'000); }, 3408},
        {"type", [](FileKmpChCumulative& c) { c.SetType(0x10000); }, 3410},
        {"name", [](FileKmpChCumulative& c) { c.SetChName(QString(40000, u'x')); }, 3403},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FileKmpChCumulative ch = FullCumulative();
        row.change(ch);
        std::ostringstream os(std::ios::binary);
        try {
            ch.SaveImpl(os);
            ADD_FAILURE() << "saved";
        } catch (const Result& result) {
            ExpectResult(result, 51, row.tag, Where);
        }
    }
    // The edges of the range are kept.
    FileKmpChCumulative edge;
    // Milliseconds are truncated toward zero, so -32768999 and 32767999 still fit as -32768 and
    // 32767 s.
    edge.SetTimeDiff(-32'768'999);
    edge.SetDstBias(32'767'999);
    FileKmpChCumulative back;
    std::istringstream is(Saved(edge), std::ios::binary);
    back.LoadImpl(is);
    EXPECT_EQ(back.GetTimeDiff(), -32'768'000);
    EXPECT_EQ(back.GetDstBias(), 32'767'000);

    // Write failures carry the field's tag.
    FileKmpChCumulative full = FullCumulative();
    // Field offsets in the 69-byte form of FullCumulative: serial at 1, header value at 5, name at
    // 9, time difference at 19, biases at 23 and 25, type at 27, count at 29, limits at 33 and 41,
    // and records at 49 and 59; each write failure reports its field's tag.
    for (const auto& [limit, tag] : std::vector<std::pair<std::size_t, int>>{
             {0, 3400}, {1, 3401}, {5, 3402}, {9, 3403}, {19, 3404}, {23, 3407}, {25, 3408},
             {27, 3410}, {29, 3414}, {33, 3415}, {41, 3416}, {49, 3419}, {59, 3419}}) {
        SCOPED_TRACE(limit);
        DeviceFileTestSupport::LimitedBuf sink(limit);
        std::ostream out(&sink);
        try {
            full.SaveImpl(out);
            ADD_FAILURE() << "saved";
        } catch (const Result& result) {
            ExpectResult(result, 51, tag, Where);
        }
    }
}

TEST(FileKmpChCumulativeTest, TruncatedOrForeignSavedFormIsRefused)
{
    constexpr const char* Where = "VnGraphFileLib::FileKmpChCumulative::LoadImpl";
    FileKmpChCumulative full = FullCumulative();
    const std::string bytes = Saved(full);
    // Sizes of the stream cut inside each field and the tag that reports it.
    for (const auto& [size, tag] : std::vector<std::pair<std::size_t, int>>{
             {0, 3430}, {1, 3432}, {4, 3432}, {5, 3433}, {9, 3434}, {10, 3434}, {18, 3434},
             {19, 3436}, {23, 3438}, {25, 3439}, {27, 3441}, {29, 3445}, {33, 3446}, {41, 3447},
             {49, 3450}, {58, 3450}, {68, 3450}}) {
        // Load tags follow the same offsets: a cut inside a field reports that field, from the
        // format byte (3430) through the name (3434) to the records (3450); size 68 leaves the
        // second record one byte short.
        SCOPED_TRACE(size);
        ASSERT_LT(size, bytes.size());
        FileKmpChCumulative ch;
        std::istringstream is(bytes.substr(0, size), std::ios::binary);
        try {
            ch.LoadImpl(is);
            ADD_FAILURE() << "loaded";
        } catch (const Result& result) {
            ExpectResult(result, 52, tag, Where);
        }
    }

    std::string foreign = bytes;
    // A nonzero first byte is an unknown format and is refused with code 55.
    foreign[0] = 1;
    FileKmpChCumulative ch;
    std::istringstream is(foreign, std::ios::binary);
    try {
        ch.LoadImpl(is);
        ADD_FAILURE() << "loaded";
    } catch (const Result& result) {
        ExpectResult(result, 55, 3431, Where);
    }

    // A record count far beyond the data ends at the data.
    ByteBuilder huge;
    // A record count of 0xFFFFFFFF with only 25 record bytes must throw at the end of the data.
    huge.U8(0).U32(0).U32(0).Utf16({}).U32(0).I16(0).I16(0).U16(329).U32(0xFFFFFFFF).F64(0).F64(0);
    huge.Fill(25);
    std::istringstream hugeIn(huge.Bytes(), std::ios::binary);
    EXPECT_THROW(ch.LoadImpl(hugeIn), Result);
}

TEST(FileKmpChCumulativeTest, CumulativeValuesGoThroughTheType)
{
    FileKmpChCumulative ch = FullCumulative();
    // A null output gives -1 and does nothing else.
    EXPECT_EQ(ch.GetCumulativeValues(nullptr), -1);

    std::vector<std::pair<double, double>> values{{9, 9}};
    // The vector is replaced, not appended to: the old {9, 9} is gone and two pairs of record
    // second and converted value remain.
    ASSERT_EQ(ch.GetCumulativeValues(&values), 0);
    const auto& type = varnel::detail::GetChType(329);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], std::make_pair(1e9, type.RawToDouble(std::uint16_t{1234})));
    EXPECT_EQ(values[1].first, 1'000'000'060.0);
    // 0xFFFF becomes NoValueMarker only if type 329 treats it as no data.
    EXPECT_EQ(values[1].second,
              type.IsNoData(std::uint16_t{0xFFFF}) ? NoValueMarker : type.RawToDouble(std::uint16_t{0xFFFF}));

    // Type 341 also converts, with three decimals.
    ch.SetType(341);
    EXPECT_EQ(ch.GetDecimals(), 3);
    ASSERT_EQ(ch.GetCumulativeValues(&values), 0);
    EXPECT_EQ(values[0].second, varnel::detail::GetChType(341).RawToDouble(std::uint16_t{1234}));

    ch.SetType(73);
    // Type 73 is not a cumulative type: decimals -1, result -2, and the vector is left as it was.
    EXPECT_EQ(ch.GetDecimals(), -1);
    const auto before = values;
    EXPECT_EQ(ch.GetCumulativeValues(&values), -2);
    EXPECT_EQ(values, before);
}

// A cumulative block with records at the given seconds.
std::shared_ptr<GChRawData> CumulativeBlock(const std::vector<std::uint32_t>& seconds)
{
    FileKmpChCumulative ch;
    ch.SetType(329);
    // Each record gets its index as first value and raw code 100 + i, so record i reads type 329's
    // value for 100 + i.
    for (std::size_t i = 0; i < seconds.size(); ++i)
        ch.AddRecord({static_cast<std::uint32_t>(i), seconds[i], static_cast<std::uint16_t>(100 + i)});
    return ch.GetRawData().front();
}

TEST(FileKmpChCumulativeRawDataTest, CutsAndShiftsUseTheRecordTimes)
{
    const auto block = CumulativeBlock({10, 20, 30, 40});
    // Record seconds become milliseconds; an index past the records gives time -1 and no value.
    EXPECT_EQ(block->GetFirstTime(), 10'000);
    EXPECT_EQ(block->GetLastTime(), 40'000);
    EXPECT_EQ(block->GetTime(1), 20'000);
    EXPECT_EQ(block->GetTime(4), -1);
    EXPECT_EQ(block->GetValue(4), NoValueMarker);

    block->CutBefore(10'000);  // not after the first time: nothing
    EXPECT_EQ(block->GetCount(), 4u);
    // 15000 falls after the first record, so the 10 s record is dropped, 20 s becomes the first,
    // and it reads raw 101.
    block->CutBefore(15'000);
    EXPECT_EQ(block->GetCount(), 3u);
    EXPECT_EQ(block->GetFirstTime(), 20'000);
    EXPECT_EQ(block->GetValue(0), varnel::detail::GetChType(329).RawToDouble(std::uint16_t{101}));

    block->SetCounterFlag(1);
    block->SetCounter(10);
    // With the counter flag set, dropping the 40 s record lowers the counter from 10 to 9; two
    // records leave 20 bytes of store.
    block->CutAfter(30'500);
    EXPECT_EQ(block->GetCount(), 2u);
    EXPECT_EQ(block->GetLastTime(), 30'000);
    EXPECT_EQ(block->GetCounter(), 9u);
    EXPECT_EQ(block->GetStore().size(), 20u);

    block->ShiftTime(-5'500);  // records move by whole seconds (truncated)
    // The block's first and last times move by the exact -5500 ms, while each record moves by -5
    // s, so GetTime(0) is 15000 and not 14500.
    EXPECT_EQ(block->GetFirstTime(), 14'500);
    EXPECT_EQ(block->GetLastTime(), 24'500);
    EXPECT_EQ(block->GetTime(0), 15'000);
    EXPECT_EQ(block->GetTime(1), 25'000);

    // Cutting after 1 s removes every record: count 0, times -1, counter flag cleared, store
    // empty.
    block->CutAfter(1'000);
    EXPECT_EQ(block->GetCount(), 0u);
    EXPECT_EQ(block->GetFirstTime(), -1);
    EXPECT_EQ(block->GetLastTime(), -1);
    EXPECT_EQ(block->GetCounterFlag(), 0u);
    EXPECT_TRUE(block->GetStore().empty());

    const auto all = CumulativeBlock({10, 20});
    // Cutting before a time past the last record also empties the block.
    all->CutBefore(25'000);
    EXPECT_EQ(all->GetCount(), 0u);
    EXPECT_EQ(all->GetFirstTime(), -1);
    EXPECT_TRUE(all->GetStore().empty());
}

TEST(FileKmpChCumulativeRawDataTest, SavedBlockComesBackThroughTheFactory)
{
    const auto block = CumulativeBlock({10, 20});
    std::ostringstream os(std::ios::binary);
    // The block's own saved form reloads through the factory, and its clone keeps the records.
    block->SaveImpl(os);

    const auto loaded = GChRawDataFactory::Create(u"FileKmpChCumulativeRawData"_s);
    std::istringstream is(os.str(), std::ios::binary);
    loaded->LoadImpl(is);
    EXPECT_EQ(loaded->GetCount(), 2u);
    EXPECT_EQ(loaded->GetTime(1), 20'000);
    EXPECT_EQ(loaded->GetValue(1), block->GetValue(1));
    EXPECT_EQ(loaded->Clone()->GetTime(1), 20'000);

    // Records of another size are refused.
    std::string other = os.str();
    // Offset 41 falls on the record-size field of this saved form; the value 16 must be refused
    // with code 55 and tag 820, so the offset must track any change to the block's layout.
    other[41] = 16;
    std::istringstream otherIn(other, std::ios::binary);
    try {
        loaded->LoadImpl(otherIn);
        ADD_FAILURE() << "loaded";
    } catch (const Result& result) {
        EXPECT_EQ(result.code, 55);
        EXPECT_EQ(result.tag, 820);
    }
}

} // namespace

TEST(FileKmpTest, OpensTheChannelsThatTheReaderCopies)
{
    // One cumulative source, a normal channel and a default empty channel, so the copies include a
    // derived cumulative channel and a sample-less one.
    KmpCh lux;
    lux.type = 73;
    lux.cumulative = true;
    lux.total = 1234;
    lux.samples = {100, 200, 300};
    KmpCh temp;
    temp.samples = {1, 2};
    OpenedChannels::ExpectOpensTheChannelsTheReaderCopies(FileKindKmp, KmpFile({lux, temp, KmpCh()}).Bytes());
}
