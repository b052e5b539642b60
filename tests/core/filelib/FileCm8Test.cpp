/*
 * Tests for the CM8 reader, built on byte images made with ByteBuilder: a 128-byte file header
 * holding a magic text and a 64-bit channel mask, then per channel a 256-byte header, its 16-bit
 * sample words and zero padding to 16 bytes. Each test loads an image through FileCm8, or one
 * section through a lone FileCm8Ch, and checks names, types, decimals, times, decoded values,
 * run-length expansion, error results and byte-exact saving. Helpers in the anonymous namespace
 * build the layouts so a test changes only the fields it cares about. Start digits are read as
 * local time, so time checks fix the zone with ScopedTimeZone. Whole-file loads and saves return a
 * Result, while LoadImpl and SaveImpl of a part throw it.
 */
#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileCm8.h"
#include "core/filelib/FileCm8Ch.h"
#include "core/filelib/FileCm8ChRawData.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/Markers.h"
#include "core/filelib/VnChType.h"

#include "core/filelib/ByteBuilder.h"
#include "core/filelib/DeviceFileTestSupport.h"
#include "core/filelib/OpenedChannels.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace VnGraphFileLib;
using DeviceFileTestSupport::LimitedBuf;
using DeviceFileTestSupport::ScopedTimeZone;
using DeviceFileTestSupport::ExpectResult;
using DeviceFileTestSupport::Unset;

namespace {

// 2020-01-01 00:00:00 in Tokyo (UTC+9), seconds since 1970 UTC.
constexpr std::int64_t NewYear2020Tokyo = 1577804400;

// One channel section as the fixture writes it. Bytes the reader does not interpret get `filler`.
struct Cm8Channel
{
    QString name = u"CH1"_s;
    // Per the interval tests, 0 means `interval` counts seconds and is multiplied by 1000; any
    // other value (1 or 7) uses the field as milliseconds unchanged, even when negative.
    std::uint8_t intervalFlag = 0;
    std::int32_t interval = 60;
    // Fourteen local-time digits, year to second; they are used only while `startTime` is 0.
    std::string startDigits = "20200101000000";
    // Seconds added to the start, whichever source the start comes from.
    std::uint32_t startOffset = 0;
    // Seconds since 1970 UTC; any nonzero value replaces `startDigits`.
    std::uint32_t startTime = 0;
    std::vector<std::uint16_t> words;
    std::optional<std::uint32_t> wordCount;  // the header's count; default: words.size()
    QString unit;
    // The scale factor is mantissa / 10^exponent only for a positive exponent; otherwise it is the
    // mantissa alone (25e1 gives 2.5, 25e-1 gives 25). The offset fields follow the same rule.
    std::int16_t factorMantissa = 1;
    std::int8_t factorExponent = 0;
    std::int16_t offsetMantissa = 0;
    std::int8_t offsetExponent = 0;
    // Measurement kind, which the reader maps to a type and a decimals count; kinds outside the
    // table give type 0.
    std::int8_t kind = 0;
    std::uint8_t filler = 0;
};

// Writes exactly 256 bytes, and the PadTo calls fix the field offsets: the start offset at 77, the
// start time at 83, the word count at 110, the unit at 114, the scale fields at 154 and the kind
// at 229. Every gap gets `filler`, so tests can show the reader ignores those bytes and that a
// save reproduces them.
std::string ChannelHeader(const Cm8Channel& ch)
{
    ByteBuilder b;
    b.Fill(12, ch.filler).Text(ch.name, 32).Fill(9, ch.filler);
    b.U8(ch.intervalFlag).I32(ch.interval).Fill(2, ch.filler);
    b.Raw(ch.startDigits).PadTo(77, ch.filler).U32(ch.startOffset).Fill(2, ch.filler).U32(ch.startTime);
    // Overriding `wordCount` lets a header promise more words than follow, as the huge-count case
    // does.
    b.PadTo(110, ch.filler).U32(ch.wordCount.value_or(static_cast<std::uint32_t>(ch.words.size())));
    b.Text(ch.unit, 8).PadTo(154, ch.filler);
    b.I16(ch.factorMantissa).I8(ch.factorExponent).I16(ch.offsetMantissa).I8(ch.offsetExponent);
    b.PadTo(229, ch.filler).I8(ch.kind).PadTo(256, ch.filler);
    return b.Bytes();
}

// The section: header, words and, when `padded`, zero bytes to a multiple of 16.
void AppendChannel(ByteBuilder& b, const Cm8Channel& ch, bool padded = true)
{
    // The header is 256 bytes, a multiple of 16, so only the words need padding.
    b.Raw(ChannelHeader(ch));
    for (const std::uint16_t word : ch.words)
        b.U16(word);
    // Five words are 10 bytes, so (16 - 10) % 16 adds 6 zero bytes. Eight words are 16 bytes, so
    // (16 - 0) % 16 adds none, and so does an empty channel.
    if (padded)
        b.Fill((16 - ch.words.size() * 2 % 16) % 16);
}

ByteBuilder FileHeader(std::uint64_t mask, std::uint8_t filler = 0)
{
    ByteBuilder b;
    // "MVP82 " is six bytes including the blank; the mask follows at offset 6 and filler runs to
    // offset 128.
    b.Raw("MVP82 ").U64(mask).PadTo(128, filler);
    return b;
}

// A file with one set mask bit per channel (spread over the mask, as their positions mean nothing).
ByteBuilder File(const std::vector<Cm8Channel>& channels)
{
    // The reader takes one section per set bit, not per position. Channels 0, 1 and 2 get bits 0,
    // 5 and 10.
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < channels.size(); ++i)
        mask |= std::uint64_t{1} << (i * 5 % 64);
    ByteBuilder b = FileHeader(mask);
    for (const Cm8Channel& ch : channels)
        AppendChannel(b, ch);
    return b;
}

Result Load(IFile& file, const std::string& bytes)
{
    // Binary mode keeps the bytes from any newline translation.
    std::istringstream is(bytes, std::ios::binary);
    return file.Load(is);
}

// EXPECT rather than ASSERT, so a failed load still returns whatever channels were made and the
// failing Result's tag and place get printed.
std::vector<std::shared_ptr<ICh>> OpenCm8(const ByteBuilder& b)
{
    FileCm8 file;
    const Result result = Load(file, b.Bytes());
    EXPECT_EQ(result.code, 0) << result.tag << " " << result.where;
    return file.GetChannels();
}

// The channel read alone from its section.
FileCm8Ch LoadChannel(const Cm8Channel& layout)
{
    ByteBuilder b;
    AppendChannel(b, layout);
    auto is = b.Stream();
    FileCm8Ch ch;
    ch.LoadImpl(is);
    return ch;
}

// at(0) throws when there is no block, and the cast yields null when the block has another class;
// that is why callers ASSERT_TRUE on the result.
std::shared_ptr<FileCm8ChRawData> RawData(const ICh& ch)
{
    const auto blocks = ch.GetRawData();
    EXPECT_EQ(blocks.size(), 1u);
    return std::dynamic_pointer_cast<FileCm8ChRawData>(blocks.at(0));
}

// Words standing for `samples` no-value samples, in as few run words as possible.
std::vector<std::uint16_t> RunWords(std::uint64_t samples)
{
    std::vector<std::uint16_t> words(samples / 4079, 0xFFEF);
    if (samples % 4079 != 0)
        words.push_back(static_cast<std::uint16_t>(0xF000 | samples % 4079));
    return words;
}

} // namespace

TEST(FileCm8Test, OpensChannelsWithNamesUnitsTypesTimesAndValues)
{
    // Neither channel stores a start time for the voltage one, so its digits are read in Tokyo
    // time and must equal NewYear2020Tokyo.
    ScopedTimeZone tz("Asia/Tokyo");
    Cm8Channel voltage;
    voltage.name = u"電圧１"_s;
    voltage.unit = u"Ｖ"_s;
    voltage.kind = 0;
    voltage.interval = 10;
    voltage.words = {1234, 0x4005, 0x8000};
    Cm8Channel pulse;
    pulse.name = u"パルス"_s;
    pulse.unit = u"L"_s;
    pulse.kind = 2;
    pulse.interval = 60;
    pulse.startTime = 1600000000;
    pulse.startOffset = 30;
    pulse.factorMantissa = 25;
    pulse.factorExponent = 1;
    pulse.words = {0, 1, 2, 3, 4};

    const auto channels = OpenCm8(File({voltage, pulse}));
    ASSERT_EQ(channels.size(), 2u);

    const ICh& v = *channels[0];
    EXPECT_EQ(v.GetClassName(), u"GCh"_s);
    EXPECT_EQ(v.GetChName(), u"電圧１"_s);
    EXPECT_EQ(v.GetScaleUnit(), u"Ｖ"_s);
    EXPECT_EQ(v.GetScaleExpr(), QString());
    EXPECT_EQ(v.GetModelName(), QString());
    EXPECT_EQ(v.GetBaseName(), QString());
    EXPECT_EQ(v.GetLoggerName(), QString());
    EXPECT_EQ(v.GetSerial(), 0u);
    EXPECT_EQ(v.GetChNumber(), 0);
    // Kind 0 maps to type 384 with 3 decimals, so word 1234 decodes to 1.234.
    EXPECT_EQ(v.GetType(), 384u);
    EXPECT_EQ(v.GetDecimals(), 3);
    // The interval field is 10 and the flag is 0, so it is read as seconds: 10 * 1000 ms.
    EXPECT_EQ(v.GetInterval(), 10000);
    EXPECT_EQ(v.GetCount(), 3u);
    EXPECT_EQ(v.GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(v.GetLowerLimit(), -DBL_MAX);
    EXPECT_EQ(v.GetFirstTime(), NewYear2020Tokyo * 1000);
    // The last time is first + (count - 1) * interval, here 2 * 10000 ms.
    EXPECT_EQ(v.GetLastTime(), NewYear2020Tokyo * 1000 + 20000);
    // The time zone fields are left unset; the format keeps no zone.
    EXPECT_EQ(v.GetTimeDiff(), Unset);
    EXPECT_EQ(v.GetStdBias(), Unset);
    EXPECT_EQ(v.GetDstBias(), Unset);
    const auto vData = RawData(v);
    ASSERT_TRUE(vData);
    EXPECT_EQ(vData->GetClassName(), u"FileCm8ChRawData"_s);
    EXPECT_DOUBLE_EQ(vData->GetValue(0), 1.234);
    // For this type, 0x4000 marks a negative value, so 0x4005 gives -0.005, and 0x8000 gives no
    // value.
    EXPECT_DOUBLE_EQ(vData->GetValue(1), -0.005);
    EXPECT_EQ(vData->GetValue(2), NoValueMarker);
    // An index past the count also gives NoValueMarker.
    EXPECT_EQ(vData->GetValue(3), NoValueMarker);

    const ICh& p = *channels[1];
    EXPECT_EQ(p.GetChName(), u"パルス"_s);
    EXPECT_EQ(p.GetScaleUnit(), u"L"_s);
    EXPECT_EQ(p.GetType(), 352u);
    // A pulse kind would have 0 decimals, but a factor other than 1 raises it to 3.
    EXPECT_EQ(p.GetDecimals(), 3);  // scaled
    EXPECT_EQ(p.GetInterval(), 60000);
    EXPECT_EQ(p.GetCount(), 5u);
    // The stored start time, one interval for a pulse kind, then the start offset.
    EXPECT_EQ(p.GetFirstTime(), (1600000000 + 60 + 30) * std::int64_t{1000});
    EXPECT_EQ(p.GetLastTime(), p.GetFirstTime() + 4 * 60000);
    const auto pData = RawData(p);
    ASSERT_TRUE(pData);
    EXPECT_EQ(pData->GetFirstTime(), p.GetFirstTime());
    EXPECT_EQ(pData->GetLastTime(), p.GetLastTime());
    EXPECT_EQ(pData->GetInterval(), 60000);
    EXPECT_EQ(pData->GetCount(), 5u);
    EXPECT_EQ(pData->GetType(), 352u);
    // 25 with exponent 1 gives 2.5, so word 4 decodes to 4 * 2.5 = 10.
    EXPECT_DOUBLE_EQ(pData->GetScaleFactor(), 2.5);
    EXPECT_DOUBLE_EQ(pData->GetScaleOffset(), 0.0);
    EXPECT_DOUBLE_EQ(pData->GetValue(0), 0.0);
    EXPECT_DOUBLE_EQ(pData->GetValue(4), 10.0);
}

TEST(FileCm8Test, TextFieldsEndAtTheirWidthOrFirstZeroByte)
{
    Cm8Channel layout;
    // Sixteen full-width letters at two bytes each fill the 32-byte field, and the 'x' filler
    // follows at once. The name must therefore end at the field width, not at a zero byte.
    layout.name = u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ"_s;  // 32 bytes in CP932: no zero byte
    // Seven bytes leave one byte of the 8-byte unit field, which ends the text at a zero byte
    // rather than at filler.
    layout.unit = u"ｍＶ/ｍ"_s;                           // 7 bytes
    layout.filler = 'x';
    const FileCm8Ch ch = LoadChannel(layout);
    EXPECT_EQ(ch.GetChName(), u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ"_s);
    EXPECT_EQ(ch.GetScaleUnit(), u"ｍＶ/ｍ"_s);
}

TEST(FileCm8Test, MeasurementKindGivesTypeAndDecimals)
{
    struct Row
    {
        std::int8_t kind;
        std::uint32_t type;
        int decimals;
        int decimalsScaled;
    };
    // Each row is kind, type, plain decimals, then decimals once scaled. A kind with 0 decimals
    // moves to 3 once scaled, except kind 32. Kinds 4 and 33 and the negative or large kinds fall
    // to type 0 with 1 decimal.
    const Row rows[] = {
        {0, 384, 3, 3},   {1, 384, 3, 3},    {2, 352, 0, 3},    {3, 352, 0, 3},  {5, 13, 1, 1},
        {6, 209, 1, 1},   {7, 416, 1, 1},    {10, 129, 2, 2},   {11, 146, 4, 4}, {12, 78, 0, 3},
        {13, 77, 0, 3},   {26, 65, 1, 1},    {27, 1002, 1, 1},  {28, 1003, 1, 1}, {29, 1001, 0, 3},
        {30, 73, 2, 2},   {31, 85, 3, 3},    {32, 66, 0, 0},    {4, 0, 1, 1},    {33, 0, 1, 1},
        {-1, 0, 1, 1},    {127, 0, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int{row.kind});
        Cm8Channel layout;
        layout.kind = row.kind;
        const FileCm8Ch plain = LoadChannel(layout);
        EXPECT_EQ(plain.GetType(), row.type);
        EXPECT_EQ(plain.GetDecimals(), row.decimals);

        // The factor and the offset are checked one at a time, since either alone counts as
        // scaling; the factor is reset before the offset changes.
        layout.factorMantissa = 2;
        EXPECT_EQ(LoadChannel(layout).GetDecimals(), row.decimalsScaled);
        layout.factorMantissa = 1;
        layout.offsetMantissa = -1;
        EXPECT_EQ(LoadChannel(layout).GetDecimals(), row.decimalsScaled);
    }
}

TEST(FileCm8Test, ScaleValueUsesOnlyAPositiveExponent)
{
    struct Row
    {
        std::int16_t mantissa;
        std::int8_t exponent;
        double value;
    };
    // The exponent divides only when positive: 25e2 gives 0.25, while 25e0 and 25e-1 both give 25.
    // A zero mantissa stays 0 whatever the exponent.
    const Row rows[] = {{25, 1, 2.5}, {25, 0, 25}, {25, -1, 25}, {25, 2, 0.25}, {-3, 1, -0.3}, {0, 3, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mantissa << "e" << int{row.exponent});
        Cm8Channel layout;
        layout.words = {1};
        layout.factorMantissa = row.mantissa;
        layout.factorExponent = row.exponent;
        // The offset gets the same mantissa and exponent, to show it follows the same rule as the
        // factor.
        layout.offsetMantissa = row.mantissa;
        layout.offsetExponent = row.exponent;
        const auto block = RawData(LoadChannel(layout));
        ASSERT_TRUE(block);
        EXPECT_DOUBLE_EQ(block->GetScaleFactor(), row.value);
        EXPECT_DOUBLE_EQ(block->GetScaleOffset(), row.value);
    }
}

TEST(FileCm8Test, IntervalAndTimeProductsAre64Bit)
{
    ScopedTimeZone tz("Asia/Tokyo");
    struct Row
    {
        std::uint8_t flag;
        std::int32_t field;
        std::int64_t interval;
    };
    const Row rows[] = {
        {0, 10, 10000},
        {1, 10, 10},
        {7, 10, 10},
        {1, -5, -5},
        {0, 3000000, 3000000000},  // wraps in 32 bits
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        Cm8Channel layout;
        layout.intervalFlag = row.flag;
        layout.interval = row.field;
        layout.words = {1, 2, 3};
        const FileCm8Ch ch = LoadChannel(layout);
        EXPECT_EQ(ch.GetInterval(), row.interval);
        // Three words give two intervals from first to last, so the 64-bit interval must carry
        // into the last time as well.
        EXPECT_EQ(ch.GetLastTime(), ch.GetFirstTime() + 2 * row.interval);
    }

    // (start + offset) passes 32 bits.
    Cm8Channel late;
    // 0xFFFFFFF0 + 0x20 is 0x100000010; a 32-bit sum would wrap to 0x10.
    late.startTime = 0xFFFFFFF0;
    late.startOffset = 0x20;
    late.words = {1};
    EXPECT_EQ(LoadChannel(late).GetFirstTime(), std::int64_t{0x100000010} * 1000);
}

TEST(FileCm8Test, StartTimeComesFromStoredTimeOrLocalDigits)
{
    ScopedTimeZone tz("Asia/Tokyo");
    struct Row
    {
        const char* what;
        std::int8_t kind;
        std::uint8_t flag;
        std::int32_t interval;
        std::string digits;
        std::uint32_t startTime;
        std::uint32_t startOffset;
        std::int64_t firstTime;
    };
    // For pulse kinds 2 and 3 the first time gains one interval in whole seconds. With flag 1, the
    // 1500 ms interval adds 1 s, not 1.5 s. "digits then time" checks that every digit group lands
    // in place: 2021-03-02 10:20:30 Tokyo. In the last row, "xx" reads as month 0, which becomes
    // 2019-12-01 local.
    const Row rows[] = {
        {"digits", 0, 0, 60, "20200101000000", 0, 0, NewYear2020Tokyo * 1000},
        {"pulse adds an interval", 2, 0, 60, "20200101000000", 0, 0, (NewYear2020Tokyo + 60) * 1000},
        {"pulse interval truncated", 3, 1, 1500, "20200101000000", 0, 0, (NewYear2020Tokyo + 1) * 1000},
        {"start offset", 0, 0, 60, "20200101000000", 0, 30, (NewYear2020Tokyo + 30) * 1000},
        {"stored time wins", 0, 0, 60, "20200101000000", 1600000000, 0, std::int64_t{1600000000} * 1000},
        {"stored time, pulse", 2, 0, 60, "19990101000000", 1600000000, 5, std::int64_t{1600000065} * 1000},
        {"digits then time", 0, 0, 60, "20210302102030", 0, 0, std::int64_t{1614648030} * 1000},
        // A group that does not start with a digit reads 0: month 0 is December of the year before.
        {"non-digits", 0, 0, 60, "2020xx01000000", 0, 0, std::int64_t{1575126000} * 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Cm8Channel layout;
        layout.kind = row.kind;
        layout.intervalFlag = row.flag;
        layout.interval = row.interval;
        layout.startDigits = row.digits;
        layout.startTime = row.startTime;
        layout.startOffset = row.startOffset;
        layout.words = {1};
        const FileCm8Ch ch = LoadChannel(layout);
        EXPECT_EQ(ch.GetFirstTime(), row.firstTime);
        // With one word, the last time equals the first.
        EXPECT_EQ(ch.GetLastTime(), row.firstTime);
    }
}

TEST(FileCm8Test, LocalDigitsFollowDaylightSavingTime)
{
    // The digits go through the local zone's rules for that date: New York is UTC-5 in January and
    // UTC-4 in July.
    ScopedTimeZone tz("America/New_York");
    Cm8Channel layout;
    layout.words = {1};
    layout.startDigits = "20200101000000";
    EXPECT_EQ(LoadChannel(layout).GetFirstTime(), std::int64_t{1577854800} * 1000);  // 05:00 UTC
    layout.startDigits = "20200701000000";
    EXPECT_EQ(LoadChannel(layout).GetFirstTime(), std::int64_t{1593576000} * 1000);  // 04:00 UTC
}

TEST(FileCm8Test, SectionsArePaddedToSixteenBytes)
{
    Cm8Channel five;
    five.words = {1, 2, 3, 4, 5};
    Cm8Channel eight;
    eight.name = u"eight"_s;
    eight.words = {1, 2, 3, 4, 5, 6, 7, 8};
    Cm8Channel empty;
    empty.name = u"empty"_s;
    Cm8Channel last;
    last.name = u"last"_s;
    last.words = {9, 10, 11};

    // Built by hand: 6 zero bytes after five words, none after eight words or a header alone,
    // and a file that ends before the last channel's padding.
    ByteBuilder b = FileHeader(0xF);
    b.Raw(ChannelHeader(five));
    for (std::uint16_t w = 1; w <= 5; ++w)
        b.U16(w);
    // Five words are 10 bytes, so 6 zero bytes bring the section to a 16-byte boundary.
    b.Fill(6);
    b.Raw(ChannelHeader(eight));
    for (std::uint16_t w = 1; w <= 8; ++w)
        b.U16(w);
    // A header with no words needs no padding, and the next header follows directly.
    b.Raw(ChannelHeader(empty));
    // The file ends with no padding after the last three words; the reader must accept that.
    b.Raw(ChannelHeader(last)).U16(9).U16(10).U16(11);

    const auto channels = OpenCm8(b);
    ASSERT_EQ(channels.size(), 4u);
    EXPECT_EQ(channels[1]->GetChName(), u"eight"_s);
    EXPECT_EQ(channels[1]->GetCount(), 8u);
    EXPECT_EQ(channels[2]->GetChName(), u"empty"_s);
    EXPECT_EQ(channels[2]->GetCount(), 0u);
    // A channel without samples has no times, so both report -1.
    EXPECT_EQ(channels[2]->GetFirstTime(), -1);
    EXPECT_EQ(channels[2]->GetLastTime(), -1);
    EXPECT_EQ(RawData(*channels[2])->GetCount(), 0u);
    EXPECT_EQ(channels[3]->GetChName(), u"last"_s);
    // Kind 0 has 3 decimals, so word 11 decodes to 0.011.
    EXPECT_DOUBLE_EQ(RawData(*channels[3])->GetValue(2), 0.011);
}

TEST(FileCm8Test, EmptyMaskReadsNothingAfterTheHeader)
{
    ByteBuilder b = FileHeader(0);
    // The 0xFF bytes would fail as a channel header; a clean load proves none are read.
    b.Fill(300, 0xFF);
    auto is = b.Stream();
    FileCm8 file;
    EXPECT_EQ(file.Load(is).code, 0);
    // Only the 128 header bytes are consumed.
    EXPECT_EQ(is.tellg(), 128);
    EXPECT_TRUE(file.GetChannels().empty());
}

TEST(FileCm8Test, RunLengthWordsExpandToSamplesWithoutValue)
{
    Cm8Channel layout;
    // Kind 29 maps to type 1001, one of the kinds whose words may hold runs.
    layout.kind = 29;
    layout.interval = 10;
    layout.startTime = 1000;
    // 0xF003 stands for three samples without a value, so three words expand to 1 + 3 + 1 = 5
    // samples.
    layout.words = {0x0010, 0xF003, 0x0020};
    const FileCm8Ch ch = LoadChannel(layout);
    EXPECT_EQ(ch.GetType(), 1001u);
    EXPECT_EQ(ch.GetCount(), 5u);
    // The start time 1000 s is 1000000 ms, and the last time is four 10 s intervals later.
    EXPECT_EQ(ch.GetLastTime(), 1000000 + 4 * 10000);

    const auto block = RawData(ch);
    ASSERT_TRUE(block);
    // The block stores the expanded samples as little-endian words: the run becomes three 0xF001
    // words, each a single sample without a value.
    const std::vector<std::uint8_t> expected = {0x10, 0, 0x01, 0xF0, 0x01, 0xF0, 0x01, 0xF0, 0x20, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(block->GetStore().begin(), block->GetStore().end()), expected);
    EXPECT_EQ(block->GetCount(), 5u);
    EXPECT_DOUBLE_EQ(block->GetValue(0), 16.0);
    EXPECT_EQ(block->GetValue(1), NoValueMarker);
    EXPECT_DOUBLE_EQ(block->GetValue(4), 32.0);

    // The list is seeded with a pair so the check also shows GetValueList replaces, rather than
    // appends to, what it is given.
    FileCm8Ch::ValueList list = {{7.0, 7.0}};
    ASSERT_EQ(ch.GetValueList(&list), 0);
    // Each pair is (time in seconds, value), so times step by the 10 s interval from the start of
    // 1000 s.
    const FileCm8Ch::ValueList expectedList = {{1000.0, 16.0},
                                               {1010.0, NoValueMarker},
                                               {1020.0, NoValueMarker},
                                               {1030.0, NoValueMarker},
                                               {1040.0, 32.0}};
    EXPECT_EQ(list, expectedList);
    // A null list gives -1.
    EXPECT_EQ(ch.GetValueList(nullptr), -1);

    // Only 0xF001..0xFFEF are run words; 0xF000 and 0xFFF0 are single samples without a value.
    layout.words = {0xF000, 0xFFEF, 0xFFF0};
    EXPECT_EQ(LoadChannel(layout).GetCount(), 2u + 4079u);
    // Other kinds store no run words.
    layout.kind = 12;
    EXPECT_EQ(LoadChannel(layout).GetCount(), 3u);
}

TEST(FileCm8Test, RunLengthExpansionIsLimited)
{
    constexpr std::uint64_t limit = FileCm8Ch::MaxExpandedCount;
    Cm8Channel layout;
    layout.kind = 27;
    // Exactly the limit is accepted.
    layout.words = RunWords(limit);
    {
        const FileCm8Ch ch = LoadChannel(layout);
        EXPECT_EQ(ch.GetCount(), limit);
    }

    // One more plain sample pushes the total one past the limit.
    layout.words.push_back(0x0001);
    ByteBuilder b;
    AppendChannel(b, layout);
    auto is = b.Stream();
    FileCm8Ch refused;
    try {
        refused.LoadImpl(is);
        ADD_FAILURE() << "loaded";
    } catch (const Result& result) {
        // The refusal is thrown from the channel's LoadImpl with code 56 and tag 2312.
        ExpectResult(result, 56, 2312, "VnGraphFileLib::FileCm8Ch::LoadImpl");
    }
    // The refused channel keeps no samples at all, not a part of them.
    EXPECT_EQ(refused.GetCount(), 0u);  // nothing left to expand

    // Every run-length coded channel of a file counts towards the same limit.
    Cm8Channel half;
    half.kind = 28;
    // Two such channels add up to 2 * (limit / 2), which is at most the limit whatever its parity.
    // The kind 0 channel between them has no runs and adds nothing.
    half.words = RunWords(limit / 2);
    Cm8Channel plain;
    plain.words = {1, 2, 3};
    FileCm8 file;
    // The same FileCm8 is loaded twice; the second, failing load checks the running total, not a
    // leftover from the first.
    EXPECT_EQ(Load(file, File({half, plain, half}).Bytes()).code, 0);
    // Each half channel now has one more sample, so the total is above the limit. The file loader
    // reports it with its own tag 2000 rather than the channel's.
    half.words.push_back(0x0001);
    ExpectResult(Load(file, File({half, plain, half}).Bytes()), 56, 2000, "VnGraphFileLib::FileCm8::LoadImpl");
}

TEST(FileCm8Test, DecodesDeviceWordsByType)
{
    using varnel::detail::GetChType;
    const double f = 2.0;
    const double o = 1.0;
    struct Row
    {
        std::uint32_t type;
        std::uint16_t word;
        double value;
    };
    // Every row's value is decoded * f + o unless the word is out of range or a no-value code.
    // Type 13 reads signed words over thousandths: 0xFFFF is -0.001 and 0xF93E is -1.730, while
    // 31001 and 0xF93D lie outside its range. Types 73, 85, 66 and 146 defer to the channel type's
    // RawToDouble, and 146 is further divided by 1000. Types 1001 to 1003 end at 0xEFFF, and type
    // 0 reads the word unsigned.
    const Row rows[] = {
        {13, 31000, 31.0 * f + o},
        {13, 31001, NoValueMarker},
        {13, 0xF93D, NoValueMarker},
        {13, 0xF93E, -1.730 * f + o},
        {13, 0xFFFF, -0.001 * f + o},
        {65, 0x4005, -0.005 * f + o},
        {65, 0x0005, 0.005 * f + o},
        {65, 0x8000, NoValueMarker},
        {209, 0x4000, o},
        {416, 0xC000, NoValueMarker},
        {73, 100, GetChType(73).RawToDouble(std::uint16_t{100}) * f + o},
        {73, 0xDA4E, NoValueMarker},  // above the raw maximum
        {73, 0xEEEE, NoValueMarker},  // no data
        {85, 0x99E7, GetChType(85).RawToDouble(std::uint16_t{0x99E7}) * f + o},
        {85, 0x99E8, NoValueMarker},
        {146, 12345, GetChType(146).RawToDouble(std::uint16_t{12345}) / 1000 * f + o},
        {146, 0xF00F, NoValueMarker},
        {1001, 0xEFFF, 0xEFFF * f + o},
        {1002, 0xF000, NoValueMarker},
        {1003, 0xF001, NoValueMarker},
        {384, 1234, 1.234 * f + o},
        {384, 0x4005, -0.005 * f + o},
        {384, 0x8000, NoValueMarker},
        {352, 17, 17 * f + o},
        {66, 400, GetChType(66).RawToDouble(std::uint16_t{400}) * f + o},
        {0, 0xFFFF, 65535 * f + o},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.type << " " << row.word);
        const double value = FileCm8ChRawData::DecodeValue(row.type, row.word, f, o);
        // NoValueMarker must come back exactly, with no factor or offset applied, so it is
        // compared with EXPECT_EQ.
        if (row.value == NoValueMarker)
            EXPECT_EQ(value, NoValueMarker);
        else
            EXPECT_DOUBLE_EQ(value, row.value);
    }
}

TEST(FileCm8Test, ValueListDecodesWithScale)
{
    ScopedTimeZone tz("Asia/Tokyo");
    Cm8Channel layout;
    // Kind 5 maps to type 13, so 25000 is 25.0 and 0xF93E is -1.730 before the scale.
    layout.kind = 5;
    // Flag 0, so the interval is 1 s; list times step by 1 from the start in seconds.
    layout.interval = 1;
    layout.intervalFlag = 0;
    layout.factorMantissa = 2;
    layout.offsetMantissa = 1;
    layout.words = {25000, 0xF93D, 0xF93E};
    FileCm8Ch::ValueList list;
    ASSERT_EQ(LoadChannel(layout).GetValueList(&list), 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_DOUBLE_EQ(list[0].first, NewYear2020Tokyo);
    // 25.0 * 2 + 1 = 51.
    EXPECT_DOUBLE_EQ(list[0].second, 51.0);
    EXPECT_EQ(list[1].second, NoValueMarker);
    EXPECT_DOUBLE_EQ(list[2].first, NewYear2020Tokyo + 2);
    EXPECT_DOUBLE_EQ(list[2].second, -1.730 * 2 + 1);

    // A channel with no words still succeeds and leaves the list empty.
    layout.words.clear();
    EXPECT_EQ(LoadChannel(layout).GetValueList(&list), 0);
    EXPECT_TRUE(list.empty());
}

TEST(FileCm8Test, MalformedFilesGiveTheirResult)
{
    Cm8Channel four;
    four.words = {1, 2, 3, 4};
    const std::string good = File({four}).Bytes();
    std::string wrongMagic = good;
    // Byte 5 is the blank that ends the six-byte magic.
    wrongMagic[5] = 'X';
    std::string magicWithoutBlank = good;
    magicWithoutBlank[5] = '\0';
    Cm8Channel huge;
    // The header claims 0xFFFFFFFF words while two follow; the load must fail as short samples.
    huge.wordCount = 0xFFFFFFFF;
    huge.words = {1, 2};

    struct Row
    {
        const char* what;
        std::string bytes;
        int code;
        int tag;
        const char* where;
    };
    // Each short input fails with code 52 and a tag naming the part being read: 2110 for the file
    // header, 2210 for a channel header, 2310 for the samples. A bad magic gives 53. The "short
    // samples" cut keeps 7 of the 8 word bytes.
    const Row rows[] = {
        {"empty", "", 52, 2110, "VnGraphFileLib::FileCm8Header::LoadImpl"},
        {"short header", good.substr(0, 127), 52, 2110, "VnGraphFileLib::FileCm8Header::LoadImpl"},
        {"wrong magic", wrongMagic, 53, 2111, "VnGraphFileLib::FileCm8Header::LoadImpl"},
        {"magic without blank", magicWithoutBlank, 53, 2111, "VnGraphFileLib::FileCm8Header::LoadImpl"},
        {"no channel header", good.substr(0, 128), 52, 2210, "VnGraphFileLib::FileCm8ChHeader::LoadImpl"},
        {"short channel header", good.substr(0, 128 + 255), 52, 2210, "VnGraphFileLib::FileCm8ChHeader::LoadImpl"},
        {"short samples", good.substr(0, 128 + 256 + 7), 52, 2310, "VnGraphFileLib::FileCm8Ch::LoadImpl"},
        {"huge word count", File({huge}).Bytes(), 52, 2310, "VnGraphFileLib::FileCm8Ch::LoadImpl"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FileCm8 file;
        ExpectResult(Load(file, row.bytes), row.code, row.tag, row.where);
    }
}

TEST(FileCm8Test, SavesTheBytesItRead)
{
    Cm8Channel a;
    a.filler = 0xA5;
    a.words = {1, 2, 3, 4, 5};
    a.kind = 2;
    Cm8Channel b;
    b.filler = 0x5A;
    b.kind = 29;
    // The run word must be saved as stored, not as its expanded samples.
    b.words = {0x10, 0xF003};
    Cm8Channel c;
    c.filler = 0x33;
    // Mask bits 0, 8 and 63 give three channels. The header filler 0xC3 and each channel's own
    // filler must come back unchanged.
    ByteBuilder bytes = FileHeader(0x8000000000000101, 0xC3);
    for (const Cm8Channel& ch : {a, b, c})
        AppendChannel(bytes, ch);

    FileCm8 file;
    ASSERT_EQ(Load(file, bytes.Bytes()).code, 0);
    std::ostringstream os(std::ios::binary);
    ASSERT_EQ(file.Save(os).code, 0);
    EXPECT_EQ(os.str(), bytes.Bytes());

    std::ostringstream empty(std::ios::binary);
    FileCm8 fresh;
    ASSERT_EQ(fresh.Save(empty).code, 0);
    // A FileCm8 that never loaded saves just a header with an empty mask and zero filler.
    EXPECT_EQ(empty.str(), FileHeader(0).Bytes());
}

TEST(FileCm8Test, SaveFailuresGiveTheirTag)
{
    Cm8Channel five;
    five.words = {1, 2, 3, 4, 5};
    FileCm8 file;
    ASSERT_EQ(Load(file, File({five}).Bytes()).code, 0);
    // LimitedBuf takes only `limit` bytes, so each limit stops the save at a different part. 0
    // stops it at the file header (2100), 128 at the channel header (2200), 384 at the words
    // (2300), and 394, after five words, at the padding (2301).
    const std::pair<std::size_t, int> rows[] = {{0, 2100}, {128, 2200}, {128 + 256, 2300}, {128 + 256 + 10, 2301}};
    for (const auto& [limit, tag] : rows) {
        SCOPED_TRACE(tag);
        LimitedBuf buffer(limit);
        std::ostream os(&buffer);
        ExpectResult(file.Save(os), 51, tag, "VnGraphFileLib::Stuff::WriteBinary");
    }

    // A channel left by a failed load holds fewer words than its header says: it is not written.
    Cm8Channel four;
    four.words = {1, 2, 3, 4};
    // The cut keeps 4 of the 8 word bytes, so the load stops partway through the samples.
    const std::string truncated = File({four}).Head(128 + 256 + 4);
    ASSERT_EQ(Load(file, truncated).code, 52);
    std::ostringstream os(std::ios::binary);
    ExpectResult(file.Save(os), 56, 2302, "VnGraphFileLib::FileCm8Ch::SaveImpl");
    // The file header is written before the channel refuses, with code 56 and tag 2302.
    EXPECT_EQ(os.str(), truncated.substr(0, 128));

    FileCm8Ch ch;
    std::istringstream is(truncated.substr(128), std::ios::binary);
    EXPECT_THROW(ch.LoadImpl(is), Result);
    FileCm8Ch::ValueList list;
    // A channel whose load threw gives -2 for its value list.
    EXPECT_EQ(ch.GetValueList(&list), -2);
}

TEST(FileCm8Test, RawDataRoundTripsThroughItsStreamForm)
{
    Cm8Channel layout;
    // Kind 26 maps to type 65, which the stream copy must keep.
    layout.kind = 26;
    layout.startTime = 1000;
    // 15 with exponent 1 gives a factor of 1.5; the offset is -2.
    layout.factorMantissa = 15;
    layout.factorExponent = 1;
    layout.offsetMantissa = -2;
    layout.words = {0x4005, 0x0100, 0x8000};
    const FileCm8Ch ch = LoadChannel(layout);
    const auto block = RawData(ch);
    ASSERT_TRUE(block);

    std::ostringstream os(std::ios::binary);
    block->SaveImpl(os);
    const std::string saved = os.str();
    // The stream form of three samples is 65 bytes. Byte 48 is its version byte, which the
    // bad-version case below alters.
    ASSERT_EQ(saved.size(), 42u + 6 + 1 + 16);

    // The class name alone is enough for the factory to make an empty block that LoadImpl then
    // fills.
    const auto loaded = GChRawDataFactory::Create(u"FileCm8ChRawData"_s);
    std::istringstream is(saved, std::ios::binary);
    loaded->LoadImpl(is);
    const auto copy = std::dynamic_pointer_cast<FileCm8ChRawData>(loaded);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetType(), 65u);
    EXPECT_EQ(copy->GetCount(), 3u);
    EXPECT_EQ(copy->GetFirstTime(), 1000000);
    EXPECT_DOUBLE_EQ(copy->GetScaleFactor(), 1.5);
    EXPECT_DOUBLE_EQ(copy->GetScaleOffset(), -2.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy->GetValue(i), block->GetValue(i));
    // 0x4005 is -0.005, scaled by 1.5 and offset by -2.
    EXPECT_DOUBLE_EQ(copy->GetValue(0), -0.005 * 1.5 - 2);
    EXPECT_EQ(copy->Clone()->GetValue(0), copy->GetValue(0));

    // The generic channel copy carries the block through a graph document's channel form.
    std::ostringstream chOs(std::ios::binary);
    // MakeGCh wraps the channel as a GCh whose saved form names the block class, so a plain GCh
    // reload rebuilds a FileCm8ChRawData.
    MakeGCh(ch)->SaveImpl(chOs);
    GCh reloaded;
    std::istringstream chIs(chOs.str(), std::ios::binary);
    reloaded.LoadImpl(chIs);
    ASSERT_EQ(reloaded.GetBlocks().size(), 1u);
    EXPECT_EQ(reloaded.GetBlocks()[0]->GetClassName(), u"FileCm8ChRawData"_s);
    EXPECT_DOUBLE_EQ(reloaded.GetBlocks()[0]->GetValue(1), 0.256 * 1.5 - 2);

    std::string badVersion = saved;
    badVersion[42 + 6] = 1;
    struct Row
    {
        std::string bytes;
        int code;
        int tag;
    };
    // Cuts before, inside and after the version byte give tags 2430, 2432 and 2433, and version 1
    // gives code 55 with tag 2431. The block's LoadImpl throws each one.
    const Row rows[] = {
        {saved.substr(0, 48), 52, 2430},
        {badVersion, 55, 2431},
        {saved.substr(0, 52), 52, 2432},
        {saved.substr(0, 60), 52, 2433},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        FileCm8ChRawData target;
        std::istringstream bad(row.bytes, std::ios::binary);
        try {
            target.LoadImpl(bad);
            ADD_FAILURE() << "loaded";
        } catch (const Result& result) {
            ExpectResult(result, row.code, row.tag, "VnGraphFileLib::FileCm8ChRawData::LoadImpl");
        }
    }
    // Write limits of 48, 49 and 57 bytes make the block's SaveImpl throw tags 2400, 2401 and 2402
    // with code 51.
    const std::pair<std::size_t, int> saveRows[] = {{48, 2400}, {49, 2401}, {57, 2402}};
    for (const auto& [limit, tag] : saveRows) {
        SCOPED_TRACE(tag);
        LimitedBuf buffer(limit);
        std::ostream failing(&buffer);
        try {
            block->SaveImpl(failing);
            ADD_FAILURE() << "saved";
        } catch (const Result& result) {
            ExpectResult(result, 51, tag, "VnGraphFileLib::FileCm8ChRawData::SaveImpl");
        }
    }
}

TEST(FileCm8Test, ChannelClassesAreRegistered)
{
    EXPECT_EQ(GetChKindByClassName(u"FileCm8Ch"_s), FileKindCm8);
    // Each of these kinds makes an empty FileCm8Ch with no samples and no first time.
    for (const std::uint32_t kind : {0x8u, 0x10u, 0x20000u}) {
        SCOPED_TRACE(kind);
        const auto ch = CreateChByKind(kind);
        ASSERT_TRUE(std::dynamic_pointer_cast<FileCm8Ch>(ch));
        EXPECT_EQ(ch->GetCount(), 0u);
        EXPECT_EQ(ch->GetFirstTime(), -1);
    }
    const auto byName = CreateChByClassName(u"FileCm8Ch"_s);
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->GetClassName(), u"FileCm8Ch"_s);

    // A FileCm8Ch reads and writes its own section form; a clone is a deep copy.
    Cm8Channel layout;
    layout.name = u"copy"_s;
    layout.words = {1, 2, 3};
    ByteBuilder section;
    AppendChannel(section, layout);
    auto is = section.Stream();
    byName->LoadImpl(is);
    const auto clone = byName->Clone();
    std::ostringstream os(std::ios::binary);
    // The section saved back holds the header, the words and the 16-byte padding as built.
    byName->SaveImpl(os);
    EXPECT_EQ(os.str(), section.Bytes());
    // Reloading the original from a header with no words must leave the clone untouched, which
    // shows the clone holds its own copy.
    std::istringstream other(ChannelHeader(Cm8Channel{}), std::ios::binary);
    byName->LoadImpl(other);
    EXPECT_EQ(clone->GetChName(), u"copy"_s);
    EXPECT_EQ(clone->GetCount(), 3u);
    EXPECT_EQ(byName->GetCount(), 0u);
}

// Run-length coded samples are expanded into their block; the others move there.
TEST(FileCm8Test, OpensTheChannelsThatTheReaderCopies)
{
    Cm8Channel plain;
    plain.words = {0x0010, 0x0020, 0x0030};
    Cm8Channel runs;
    runs.kind = 29;
    runs.words = {0x0010, 0xF003, 0x0020};
    // The third channel is a default layout with no words.
    OpenedChannels::ExpectOpensTheChannelsTheReaderCopies(FileKindCm8, File({plain, runs, Cm8Channel()}).Bytes());
}
