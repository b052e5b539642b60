/*
 * Builds test files byte by byte with ByteBuilder and checks how FileSh4 and its channel class
 * FileSh4Ch load them: names, scale expressions, intervals, local start times and sample values. A
 * file is a 128-byte header holding a magic text and a 64-bit channel mask, followed by one
 * 256-byte header per channel, that channel's 16-bit sample words, and filler up to a 16-byte
 * boundary. Sh4Channel describes one section, ChannelHeader and AppendChannel lay it out, File
 * adds the file header, and LoadChannel feeds a single section straight to FileSh4Ch::LoadImpl.
 * Further tests check the code, tag and source of each load or save failure, that saving
 * reproduces the bytes read, and that the channel class is registered.
 */
#include "core/filelib/ChClassTables.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/FileSh4.h"
#include "core/filelib/FileSh4Ch.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/Markers.h"

#include "core/filelib/ByteBuilder.h"
#include "core/filelib/DeviceFileTestSupport.h"
#include "core/filelib/OpenedChannels.h"

#include <QLocale>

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

// 2021-03-02 10:20:30 in Tokyo (UTC+9), seconds since 1970 UTC.
constexpr std::int64_t StartTokyo = 1614648030;

// One channel section as the fixture writes it. Bytes the reader does not interpret get `filler`.
struct Sh4Channel
{
    // Written into a 32-wide text field; the first test uses non-ASCII text to check that it comes
    // back unchanged.
    QString name = u"CH1"_s;
    // Interval unit: 0 means seconds and 1 means milliseconds; the tests expect any other value to
    // leave the interval at -1.
    std::uint8_t unit = 0;
    std::uint32_t interval = 10;
    // Local date as YYYYMMDD and time as HHMMSS plus milliseconds, so the default time is
    // 10:20:30.250.
    std::string date = "20210302";
    std::string time = "102030250";
    // Added to the start time: the second channel's 2 s and -500 ms make it 1500 ms later.
    std::int32_t offsetSeconds = 0;
    std::int16_t offsetMilliseconds = 0;
    std::vector<std::uint16_t> words;
    std::optional<std::uint32_t> wordCount;  // the header's count; default: words.size()
    QString scaleUnit;
    // Mantissa and decimal exponent; the tests read 25 with exponent 1 as the factor 2.5.
    std::int16_t factorMantissa = 0;
    std::int8_t factorExponent = 0;
    std::int16_t offsetMantissa = 0;
    std::int8_t offsetExponent = 0;
    // Written into every byte the reader skips, so the save test can tell whether those bytes are
    // written back as they were read.
    std::uint8_t filler = 0;
};

// Lays out the 256-byte section header. PadTo fills up to offsets 110, 154 and 256, so the fields
// that follow keep fixed positions whatever the lengths of the earlier fields.
std::string ChannelHeader(const Sh4Channel& ch)
{
    ByteBuilder b;
    b.Fill(12, ch.filler).Text(ch.name, 32).Fill(9, ch.filler);
    b.U8(ch.unit).U32(ch.interval).Fill(2, ch.filler);
    b.Raw(ch.date).Raw(ch.time).I32(ch.offsetSeconds).I16(ch.offsetMilliseconds);
    // The header's word count is written independently of the words that follow, so wordCount can
    // make a header claim more samples than are present.
    b.PadTo(110, ch.filler).U32(ch.wordCount.value_or(static_cast<std::uint32_t>(ch.words.size())));
    b.Text(ch.scaleUnit, 8).PadTo(154, ch.filler);
    b.I16(ch.factorMantissa).I8(ch.factorExponent).I16(ch.offsetMantissa).I8(ch.offsetExponent);
    b.PadTo(256, ch.filler);
    return b.Bytes();
}

// Appends one section: the header, the words as 16-bit values, then filler to a 16-byte boundary
// when padded is set. For example, 3 words take 6 bytes, so (16 - 6) % 16 = 10 bytes follow; 8
// words take 16 bytes, and the outer % 16 turns that 16 into 0.
void AppendChannel(ByteBuilder& b, const Sh4Channel& ch, bool padded = true)
{
    b.Raw(ChannelHeader(ch));
    for (const std::uint16_t word : ch.words)
        b.U16(word);
    if (padded)
        b.Fill((16 - ch.words.size() * 2 % 16) % 16);
}

// File header: the 6-byte magic, a 64-bit mask with one bit per channel, then filler up to 128
// bytes.
ByteBuilder FileHeader(std::uint64_t mask, std::uint8_t filler = 0)
{
    ByteBuilder b;
    b.Raw("PJ41  ").U64(mask).PadTo(128, filler);
    return b;
}

ByteBuilder File(const std::vector<Sh4Channel>& channels, bool padLast = true)
{
    // Sets one low bit per channel: two channels give 0b11, and no channels give 0.
    ByteBuilder b = FileHeader((std::uint64_t{1} << channels.size()) - 1);
    for (std::size_t i = 0; i < channels.size(); ++i)
        AppendChannel(b, channels[i], padLast || i + 1 < channels.size());
    return b;
}

Result Load(IFile& file, const std::string& bytes)
{
    std::istringstream is(bytes, std::ios::binary);
    return file.Load(is);
}

// Reads a single section, with no file header, through LoadImpl, which reports a failure by
// throwing a Result.
FileSh4Ch LoadChannel(const Sh4Channel& recording)
{
    ByteBuilder b;
    AppendChannel(b, recording);
    auto is = b.Stream();
    FileSh4Ch ch;
    ch.LoadImpl(is);
    return ch;
}

} // namespace

TEST(FileSh4Test, OpensChannelsWithNamesUnitsTimesAndValues)
{
    // Start times are read as local time, so the zone is fixed for the expectations below.
    ScopedTimeZone tz("Asia/Tokyo");
    Sh4Channel first;
    first.name = u"電圧ｃｈ"_s;
    first.scaleUnit = u"℃"_s;
    first.factorMantissa = 25;
    first.factorExponent = 1;
    first.offsetMantissa = -5;
    first.words = {1234, 0x4005, 0x8000};
    Sh4Channel second;
    second.name = u"second"_s;
    second.unit = 1;
    second.interval = 500;
    second.offsetSeconds = 2;
    second.offsetMilliseconds = -500;
    second.words = {1, 2, 3, 4, 5, 6, 7};

    FileSh4 file;
    ASSERT_EQ(Load(file, File({first, second}, false).Bytes()).code, 0);  // no final padding
    const auto channels = file.GetChannels();
    ASSERT_EQ(channels.size(), 2u);

    const ICh& a = *channels[0];
    EXPECT_EQ(a.GetClassName(), u"GCh"_s);
    EXPECT_EQ(a.GetChName(), u"電圧ｃｈ"_s);
    EXPECT_EQ(a.GetScaleUnit(), u"℃"_s);
    // The expression lists factor, offset, the number 3 and the unit, each ended by a newline;
    // factor 25 with exponent 1 gives 2.500000.
    EXPECT_EQ(a.GetScaleExpr(), u"2.500000\n-5.000000\n3\n℃\n"_s);
    EXPECT_EQ(a.GetModelName(), QString());
    EXPECT_EQ(a.GetBaseName(), QString());
    EXPECT_EQ(a.GetLoggerName(), QString());
    EXPECT_EQ(a.GetSerial(), 0u);
    EXPECT_EQ(a.GetChNumber(), 0);
    EXPECT_EQ(a.GetType(), 384u);
    EXPECT_EQ(a.GetDecimals(), 3);
    // Unit 0 is seconds, so the interval field 10 becomes 10000 ms.
    EXPECT_EQ(a.GetInterval(), 10000);
    EXPECT_EQ(a.GetCount(), 3u);
    EXPECT_EQ(a.GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(a.GetLowerLimit(), -DBL_MAX);
    // 10:20:30.250 Tokyo time, as milliseconds since 1970 UTC.
    EXPECT_EQ(a.GetFirstTime(), StartTokyo * 1000 + 250);
    // Last time is the first time plus (count - 1) intervals: 2 × 10000 ms.
    EXPECT_EQ(a.GetLastTime(), StartTokyo * 1000 + 250 + 20000);
    EXPECT_EQ(a.GetTimeDiff(), Unset);
    EXPECT_EQ(a.GetStdBias(), Unset);
    EXPECT_EQ(a.GetDstBias(), Unset);
    const auto blocks = a.GetRawData();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->GetClassName(), u"GChRawData"_s);
    EXPECT_EQ(blocks[0]->GetType(), 384u);
    EXPECT_EQ(blocks[0]->GetCount(), 3u);
    EXPECT_EQ(blocks[0]->GetInterval(), 10000);
    EXPECT_EQ(blocks[0]->GetFirstTime(), a.GetFirstTime());
    EXPECT_EQ(blocks[0]->GetLastTime(), a.GetLastTime());
    // Unscaled: the scale reaches a reader only through the scale expression.
    EXPECT_DOUBLE_EQ(blocks[0]->GetValue(0), 1.234);
    EXPECT_DOUBLE_EQ(blocks[0]->GetValue(1), -0.005);

    const ICh& b = *channels[1];
    EXPECT_EQ(b.GetChName(), u"second"_s);
    EXPECT_EQ(b.GetScaleExpr(), u"\n\n\n\n"_s);
    EXPECT_EQ(b.GetInterval(), 500);
    EXPECT_EQ(b.GetCount(), 7u);
    // The offsets of 2 s and -500 ms add 1500 ms to the same start.
    EXPECT_EQ(b.GetFirstTime(), StartTokyo * 1000 + 250 + 1500);
    EXPECT_EQ(b.GetLastTime(), b.GetFirstTime() + 6 * 500);
    EXPECT_DOUBLE_EQ(b.GetRawData().at(0)->GetValue(6), 0.007);
}

TEST(FileSh4Test, IntervalUnitsAndTimeProducts)
{
    ScopedTimeZone tz("Asia/Tokyo");
    struct Row
    {
        const char* what;
        std::uint8_t unit;
        std::uint32_t field;
        std::size_t words;
        std::int64_t interval;
        std::int64_t lastOffset;  // last time - first time
        bool lastUnset;           // last time -1
    };
    // Unit 0 multiplies the field by 1000 and unit 1 keeps it, and 3 words span 2 intervals;
    // 0xFFFFFFFF seconds fits only in 64 bits once multiplied. With unit 2 the interval is -1, so
    // two words give no last time, while a single word's last time equals its first.
    const Row rows[] = {
        {"seconds", 0, 10, 3, 10000, 20000, false},
        {"milliseconds", 1, 10, 3, 10, 20, false},
        {"no valid unit", 2, 10, 2, 0, 0, true},
        {"no valid unit, one word", 2, 10, 1, 0, 0, false},
        {"seconds beyond 32 bits", 0, 0xFFFFFFFF, 3, std::int64_t{0xFFFFFFFF} * 1000, std::int64_t{0xFFFFFFFF} * 2000, false},
        {"milliseconds beyond 32 bits", 1, 0xFFFFFFFF, 3, 0xFFFFFFFF, std::int64_t{0xFFFFFFFF} * 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Sh4Channel recording;
        recording.unit = row.unit;
        recording.interval = row.field;
        recording.words.assign(row.words, 1);
        const FileSh4Ch ch = LoadChannel(recording);
        EXPECT_EQ(ch.GetFirstTime(), StartTokyo * 1000 + 250);
        // Whenever the unit is not 0 or 1 the interval is -1, and the row's interval column is not
        // used.
        if (row.unit > 1)
            EXPECT_EQ(ch.GetInterval(), -1);
        else
            EXPECT_EQ(ch.GetInterval(), row.interval);
        if (row.lastUnset)
            EXPECT_EQ(ch.GetLastTime(), -1);
        else
            EXPECT_EQ(ch.GetLastTime(), ch.GetFirstTime() + row.lastOffset);
    }

    // A section with no words has count 0 and both times -1, even though its header carries a date
    // and time.
    Sh4Channel empty;
    const FileSh4Ch none = LoadChannel(empty);
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_EQ(none.GetFirstTime(), -1);
    EXPECT_EQ(none.GetLastTime(), -1);
}

TEST(FileSh4Test, StartTimeIsLocalWithDaylightSavingTime)
{
    Sh4Channel recording;
    recording.words = {1};
    {
        ScopedTimeZone tz("America/New_York");
        // In March New York is 14 hours behind Tokyo, so the same wall-clock time is 50400 s later
        // than StartTokyo.
        EXPECT_EQ(LoadChannel(recording).GetFirstTime(), std::int64_t{1614698430} * 1000 + 250);  // EST
        recording.date = "20210702";
        // In July daylight saving time applies, so the UTC offset is one hour smaller than in
        // March.
        EXPECT_EQ(LoadChannel(recording).GetFirstTime(), std::int64_t{1625235630} * 1000 + 250);  // EDT
    }
    ScopedTimeZone tz("Asia/Tokyo");
    recording.date = "20210302";
    recording.time = "102030000";
    recording.offsetSeconds = -3600;
    recording.offsetMilliseconds = 999;
    // With a time of .000, the 999 ms here come only from the millisecond offset.
    EXPECT_EQ(LoadChannel(recording).GetFirstTime(), (StartTokyo - 3600) * 1000 + 999);
}

TEST(FileSh4Test, ScaleExpression)
{
    struct Row
    {
        std::int16_t factor;
        std::int8_t factorExponent;
        std::int16_t offset;
        std::int8_t offsetExponent;
        QString unit;
        QString expr;
    };
    // When all four scale numbers are zero, the expression is four empty lines even if there is a
    // unit. Any nonzero part, even a lone exponent, gives the full form.
    const Row rows[] = {
        {0, 0, 0, 0, u"V"_s, u"\n\n\n\n"_s},
        {1, 0, 0, 0, u"V"_s, u"1.000000\n0.000000\n3\nV\n"_s},
        {0, 1, 0, 0, QString(), u"0.000000\n0.000000\n3\n\n"_s},  // an exponent alone is a scale
        {-125, 2, 3, -1, u"kPa"_s, u"-1.250000\n3.000000\n3\nkPa\n"_s},
    };
    // The numbers do not follow the user's locale.
    const QLocale previous;
    // German uses a decimal comma, so these rows show that the expression does not follow the
    // default locale; the previous default is restored after the loop.
    QLocale::setDefault(QLocale(QLocale::German));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expr.toStdString());
        Sh4Channel recording;
        recording.factorMantissa = row.factor;
        recording.factorExponent = row.factorExponent;
        recording.offsetMantissa = row.offset;
        recording.offsetExponent = row.offsetExponent;
        recording.scaleUnit = row.unit;
        recording.words = {100};
        const FileSh4Ch ch = LoadChannel(recording);
        EXPECT_EQ(ch.GetScaleExpr(), row.expr);
        // Every row gives the same 0.1, because the scale is not applied to sample values.
        EXPECT_DOUBLE_EQ(ch.GetRawData().at(0)->GetValue(0), 0.1);
    }
    QLocale::setDefault(previous);
}

TEST(FileSh4Test, ValueList)
{
    ScopedTimeZone tz("Asia/Tokyo");
    Sh4Channel recording;
    recording.unit = 1;
    recording.interval = 250;
    recording.words = {0x8000, 0xEEEE, 0xC000};  // all the voltage type's no-data codes
    // The prefilled entry checks that GetValueList replaces the list's contents: it holds 3
    // entries afterwards, not 4.
    FileSh4Ch::ValueList list = {{1.0, 1.0}};
    ASSERT_EQ(LoadChannel(recording).GetValueList(&list), 0);
    // Times come as seconds with a fraction: the 250 ms start, then 250 ms per sample with unit 1.
    const double first = StartTokyo + 0.25;
    const FileSh4Ch::ValueList expected = {
        {first, NoValueMarker}, {first + 0.25, NoValueMarker}, {first + 0.5, NoValueMarker}};
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_DOUBLE_EQ(list[i].first, expected[i].first);
        EXPECT_EQ(list[i].second, NoValueMarker);
    }

    recording.words = {1500, 0x4001};
    ASSERT_EQ(LoadChannel(recording).GetValueList(&list), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_DOUBLE_EQ(list[0].second, 1.5);
    EXPECT_DOUBLE_EQ(list[1].second, -0.001);
    // A null list gives -1 instead of 0.
    EXPECT_EQ(LoadChannel(recording).GetValueList(nullptr), -1);
}

TEST(FileSh4Test, MalformedFilesGiveTheirResult)
{
    Sh4Channel four;
    four.words = {1, 2, 3, 4};
    const std::string good = File({four}).Bytes();
    std::string zeroForBlank = good;
    // Byte 5 is the second of the magic's two trailing spaces.
    zeroForBlank[5] = '\0';
    std::string cm8Magic = good;
    cm8Magic.replace(0, 6, "MVP82 ");
    Sh4Channel huge;
    // The header claims 0x80000000 words but only one follows; the tests expect the same read
    // failure as for short samples.
    huge.wordCount = 0x80000000;
    huge.words = {1};

    struct Row
    {
        const char* what;
        std::string bytes;
        int code;
        int tag;
        const char* where;
    };
    // Code 52 comes with a short read and 55 with a wrong magic, and the tag tells which read
    // failed. A cut at 128 + 200 ends inside the section header, and one at 128 + 256 + 5 leaves
    // 2.5 of the 4 words.
    const Row rows[] = {
        {"empty", "", 52, 4210, "VnGraphFileLib::FileSh4BlockFileHeader::LoadImpl"},
        {"short header", good.substr(0, 100), 52, 4210, "VnGraphFileLib::FileSh4BlockFileHeader::LoadImpl"},
        {"zero for the last blank", zeroForBlank, 55, 4211, "VnGraphFileLib::FileSh4BlockFileHeader::LoadImpl"},
        {"other magic", cm8Magic, 55, 4211, "VnGraphFileLib::FileSh4BlockFileHeader::LoadImpl"},
        {"short channel header", good.substr(0, 128 + 200), 52, 4110, "VnGraphFileLib::FileSh4BlockCh::LoadImpl"},
        {"short samples", good.substr(0, 128 + 256 + 5), 52, 4111, "VnGraphFileLib::FileSh4BlockCh::LoadImpl"},
        {"huge word count", File({huge}).Bytes(), 52, 4111, "VnGraphFileLib::FileSh4BlockCh::LoadImpl"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FileSh4 file;
        ExpectResult(Load(file, row.bytes), row.code, row.tag, row.where);
    }
}

TEST(FileSh4Test, SavesTheBytesItRead)
{
    Sh4Channel a;
    a.filler = 0xA5;
    a.words = {1, 2, 3, 4, 5};
    Sh4Channel b;
    b.filler = 0x77;
    b.words = {1, 2, 3, 4, 5, 6, 7, 8};
    Sh4Channel c;
    c.filler = 0x11;
    // Each part gets its own filler byte, so the comparison shows that the skipped bytes of every
    // part survive the round trip. c has no words and therefore no padding.
    ByteBuilder bytes = FileHeader(0x7, 0xEE);
    for (const Sh4Channel& ch : {a, b, c})
        AppendChannel(bytes, ch);

    FileSh4 file;
    ASSERT_EQ(Load(file, bytes.Bytes()).code, 0);
    std::ostringstream os(std::ios::binary);
    ASSERT_EQ(file.Save(os).code, 0);
    EXPECT_EQ(os.str(), bytes.Bytes());

    std::ostringstream empty(std::ios::binary);
    FileSh4 fresh;
    ASSERT_EQ(fresh.Save(empty).code, 0);
    // A FileSh4 that was never loaded saves only a header with an empty mask.
    EXPECT_EQ(empty.str(), FileHeader(0).Bytes());

    // Each limit lets the stream take that many bytes before failing. Failure at 0 hits the file
    // header, at 128 the first section header, at 384 its words, and at 394 its padding after 5
    // words (10 bytes).
    const std::pair<std::size_t, int> rows[] = {{0, 4200}, {128, 4100}, {128 + 256, 4101}, {128 + 256 + 10, 4102}};
    for (const auto& [limit, tag] : rows) {
        SCOPED_TRACE(tag);
        LimitedBuf buffer(limit);
        std::ostream failing(&buffer);
        ExpectResult(file.Save(failing), 51, tag, "VnGraphFileLib::Stuff::WriteBinary");
    }

    // A section left by a failed load holds fewer words than its header says: it is not written.
    FileSh4 partial;
    // The cut keeps 2 of a's 5 words.
    const std::string truncated = File({a}).Head(128 + 256 + 4);
    ASSERT_EQ(Load(partial, truncated).code, 52);
    std::ostringstream refused(std::ios::binary);
    ExpectResult(partial.Save(refused), 56, 4103, "VnGraphFileLib::FileSh4BlockCh::SaveImpl");
    // The file header is written before the section is refused, so the output stops at 128 bytes.
    EXPECT_EQ(refused.str(), truncated.substr(0, 128));

    FileSh4Ch ch;
    std::istringstream is(truncated.substr(128), std::ios::binary);
    EXPECT_THROW(ch.LoadImpl(is), Result);
    FileSh4Ch::ValueList list;
    // After the load that threw, GetValueList reports -2.
    EXPECT_EQ(ch.GetValueList(&list), -2);
}

TEST(FileSh4Test, ChannelClassIsRegistered)
{
    EXPECT_EQ(GetChKindByClassName(u"FileSh4Ch"_s), FileKindSh4);
    // A channel created from the kind number alone starts empty, with no first time.
    const auto ch = CreateChByKind(0x4000);
    ASSERT_TRUE(std::dynamic_pointer_cast<FileSh4Ch>(ch));
    EXPECT_EQ(ch->GetCount(), 0u);
    EXPECT_EQ(ch->GetFirstTime(), -1);

    Sh4Channel recording;
    recording.name = u"copy"_s;
    recording.words = {1, 2, 3};
    ByteBuilder section;
    AppendChannel(section, recording);
    auto is = section.Stream();
    ch->LoadImpl(is);
    // The clone must not share state with ch: reloading ch with an empty section below leaves the
    // clone's name and count unchanged.
    const auto clone = ch->Clone();
    std::ostringstream os(std::ios::binary);
    ch->SaveImpl(os);
    // SaveImpl writes the section back byte for byte, filler included.
    EXPECT_EQ(os.str(), section.Bytes());
    std::istringstream other(ChannelHeader(Sh4Channel{}), std::ios::binary);
    ch->LoadImpl(other);
    EXPECT_EQ(clone->GetChName(), u"copy"_s);
    EXPECT_EQ(clone->GetCount(), 3u);
    EXPECT_EQ(ch->GetCount(), 0u);

    // The generic copy of a channel survives its channel form.
    std::ostringstream chOs(std::ios::binary);
    // MakeGCh copies the channel into a generic GCh; that copy's saved form must reload with its
    // samples intact.
    MakeGCh(*clone)->SaveImpl(chOs);
    GCh reloaded;
    std::istringstream chIs(chOs.str(), std::ios::binary);
    reloaded.LoadImpl(chIs);
    EXPECT_EQ(reloaded.GetCount(), 3u);
    EXPECT_DOUBLE_EQ(reloaded.GetBlocks().at(0)->GetValue(2), 0.003);
}

TEST(FileSh4Test, OpensTheChannelsThatTheReaderCopies)
{
    Sh4Channel first;
    first.words = {1234, 0x4005, 0x8000};
    Sh4Channel second;
    second.words = {1, 2, 3, 4, 5, 6, 7};
    // The third channel has no words.
    OpenedChannels::ExpectOpensTheChannelsTheReaderCopies(FileKindSh4, File({first, second, Sh4Channel()}).Bytes());
}
