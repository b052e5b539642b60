/*
 * Google Test cases for CalcCh and its older-layout reader AppCalcCh. They pin down construction
 * defaults, how SetRawData derives type, interval, count and times from the blocks, and the exact
 * bytes SaveImpl writes and LoadImpl reads. Bytes assembles expected streams by hand, Saved and
 * Load drive SaveImpl and LoadImpl through string streams, and Thrown turns the Result thrown on
 * failure into a value whose code, tag and where can be checked. Cut input, and LimitedSink for
 * writes, end the stream inside each field of the 77-byte head, so each field must report its own
 * tag. Legacy and LegacyStream build the older layout, covering seconds-to-milliseconds
 * conversion, the choice between fixed- and free-interval blocks, and saving again as plain
 * CalcCh.
 */
#include "core/filelib/AppCalcCh.h"
#include "DeviceFileTestSupport.h"
#include "core/filelib/CalcCh.h"
#include "core/filelib/ChClassTables.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/RawDataInvalidInterval.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/Result.h"

#include "core/filelib/GChFixtures.h"

#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using GChFixtures::FixedBlock;
using GChFixtures::TimedBlock;
using VnGraphFileLib::AppCalcCh;
using VnGraphFileLib::CalcCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::ICh;
using VnGraphFileLib::RawDataInvalidInterval;
using VnGraphFileLib::RawDataValidInterval;
using VnGraphFileLib::Result;
using DeviceFileTestSupport::Unset;

namespace {

// The where texts the failure tests expect in Result::where: SaveImpl for field writes,
// CalcCh::LoadImpl for field reads.
constexpr const char* SaveWhere = "VnGraphFileLib::CalcCh::SaveImpl";
constexpr const char* CalcChLoadWhere = "VnGraphFileLib::CalcCh::LoadImpl";
// A cut at 77 bytes, where the first block's class name is due, must report this where text rather
// than SaveWhere.
constexpr const char* BlockNameWhere =
    "VnGraphFileLib::`anonymous-namespace'::<lambda0>::operator ()";
// Every read failure of the older layout must carry this where text.
constexpr const char* LegacyWhere = "VnGraphFileLib::AppCalcCh::LoadImpl";

// Little-endian stream bytes, built field by field.
class Bytes
{
public:
    // Appends the object representation of value through std::bit_cast, so each call adds exactly
    // sizeof(T) bytes: a uint32_t adds 4 and a double adds 8.
    template <typename T>
    Bytes& Put(T value)
    {
        const auto raw = std::bit_cast<std::array<char, sizeof(T)>>(value);
        data.append(raw.data(), raw.size());
        return *this;
    }
    // A stream text: u16 byte count, then UTF-16LE code units.
    Bytes& Text(const QString& text)
    {
        // The count is in bytes, not characters: "ab" writes 4, then two 2-byte units, 6 bytes in
        // all; an empty text is just a 2-byte zero count.
        Put(static_cast<std::uint16_t>(text.size() * 2));
        for (const QChar unit : text)
            Put(unit.unicode());
        return *this;
    }
    Bytes& Raw(const std::string& raw)
    {
        data += raw;
        return *this;
    }
    std::string data;
};

// Accepts `limit` bytes, then refuses every further byte (a full disk).
class LimitedSink final : public std::streambuf
{
public:
    explicit LimitedSink(std::size_t limit) : limit_(limit) {}

protected:
    // std::streambuf sets no put area by default, so every character reaches overflow. Once
    // written_ reaches limit_ it returns eof, the ostream sets badbit, and the code under test
    // sees its write fail at exactly byte limit_. A limit of 0 fails the very first byte.
    int_type overflow(int_type ch) override
    {
        if (traits_type::eq_int_type(ch, traits_type::eof()) || written_ >= limit_)
            return traits_type::eof();
        ++written_;
        return ch;
    }

private:
    std::size_t limit_;
    // The count of bytes accepted so far; it never passes limit_.
    std::size_t written_ = 0;
};

// Runs action and returns the Result it throws; only Result is caught, so any other exception
// still escapes and fails the test.
template <typename Action>
Result Thrown(Action action)
{
    try {
        action();
    } catch (const Result& result) {
        return result;
    }
    // If nothing was thrown, a non-fatal failure is recorded and a default Result comes back, so
    // the caller's code and tag checks fail too and show what was expected.
    ADD_FAILURE() << "no Result thrown";
    return {};
}

// The bytes a channel's SaveImpl writes, taken from a string stream so they can be compared or
// cut.
std::string Saved(ICh& channel)
{
    std::ostringstream os;
    channel.SaveImpl(os);
    return os.str();
}

// The same for a single block; ExpectSameMembers uses it to compare blocks by their saved bytes.
std::string Saved(const GChRawData& block)
{
    std::ostringstream os;
    block.SaveImpl(os);
    return os.str();
}

// Checks nothing itself: any Result thrown by LoadImpl passes up to Thrown or fails the test.
void Load(ICh& channel, const std::string& bytes)
{
    std::istringstream is(bytes);
    channel.LoadImpl(is);
}

// A channel with every member set apart from its default, and blocks of three classes.
CalcCh FilledChannel()
{
    CalcCh ch;
    ch.SetSerial(0x01020304);
    ch.SetModelName(u"VR-72"_s);
    ch.SetBaseName(u"親機"_s);
    ch.SetLoggerName(u"倉庫"_s);
    ch.SetChName(u"温度"_s);
    ch.SetDecimals(2);
    ch.SetUpperLimit(30.5);
    ch.SetLowerLimit(-10.25);
    ch.SetTimeDiff(32400000);
    ch.SetStdBias(-32400000);
    ch.SetDstBias(-3600000);
    ch.SetScaleUnit(u"°F"_s);
    ch.SetScaleExpr(u"x*1.8+32"_s);

    // A block of the base class built by hand, with 4 raw bytes and a count of 2, so the round
    // trip covers all three block classes.
    auto raw = std::make_shared<GChRawData>();
    raw->SetType(13);
    raw->SetFirstTime(0);
    raw->SetLastTime(1000);
    raw->SetInterval(1000);
    raw->SetCount(2);
    raw->AppendBytes(std::vector<std::uint8_t>{0x10, 0x27, 0x20, 0x4E});
    ch.SetRawData({raw, FixedBlock(5000, 1000, {1.5, 2.5}), TimedBlock({{9000, 3.5}, {9500, 4.5}})});
    // Type and interval are set after SetRawData, because SetRawData overwrites both (see the
    // derivation test). The load test can then see the stored 13 and -1 come back unchanged.
    ch.SetType(13);
    ch.SetInterval(-1);
    return ch;
}

// Compares every getter, then the blocks pairwise by class name and by saved bytes, so any field a
// block writes must match.
void ExpectSameMembers(const ICh& a, const ICh& b)
{
    EXPECT_EQ(a.GetSerial(), b.GetSerial());
    EXPECT_EQ(a.GetModelName(), b.GetModelName());
    EXPECT_EQ(a.GetBaseName(), b.GetBaseName());
    EXPECT_EQ(a.GetLoggerName(), b.GetLoggerName());
    EXPECT_EQ(a.GetChName(), b.GetChName());
    EXPECT_EQ(a.GetInterval(), b.GetInterval());
    EXPECT_EQ(a.GetCount(), b.GetCount());
    EXPECT_EQ(a.GetType(), b.GetType());
    EXPECT_EQ(a.GetDecimals(), b.GetDecimals());
    EXPECT_EQ(a.GetUpperLimit(), b.GetUpperLimit());
    EXPECT_EQ(a.GetLowerLimit(), b.GetLowerLimit());
    EXPECT_EQ(a.GetFirstTime(), b.GetFirstTime());
    EXPECT_EQ(a.GetLastTime(), b.GetLastTime());
    EXPECT_EQ(a.GetTimeDiff(), b.GetTimeDiff());
    EXPECT_EQ(a.GetStdBias(), b.GetStdBias());
    EXPECT_EQ(a.GetDstBias(), b.GetDstBias());
    EXPECT_EQ(a.GetScaleUnit(), b.GetScaleUnit());
    EXPECT_EQ(a.GetScaleExpr(), b.GetScaleExpr());
    EXPECT_EQ(a.GetChNumber(), b.GetChNumber());

    // The block lists must be the same length before the pairwise loop indexes both, hence ASSERT
    // rather than EXPECT.
    const auto blocksA = a.GetRawData();
    const auto blocksB = b.GetRawData();
    ASSERT_EQ(blocksA.size(), blocksB.size());
    for (std::size_t i = 0; i < blocksA.size(); ++i) {
        EXPECT_EQ(blocksA[i]->GetClassName(), blocksB[i]->GetClassName()) << "block " << i;
        EXPECT_EQ(Saved(*blocksA[i]), Saved(*blocksB[i])) << "block " << i;
    }
}

} // namespace

// A new channel reports its unset markers: interval, decimals and both times -1, limits at
// ±DBL_MAX, bias fields Unset, and no blocks.
TEST(CalcChTest, NewChannelAnswersUnsetValues)
{
    CalcCh ch;
    EXPECT_EQ(ch.GetClassName(), u"CalcCh"_s);
    EXPECT_EQ(ch.GetSerial(), 0u);
    EXPECT_TRUE(ch.GetModelName().isEmpty());
    EXPECT_TRUE(ch.GetChName().isEmpty());
    EXPECT_EQ(ch.GetInterval(), -1);
    EXPECT_EQ(ch.GetType(), 0u);
    EXPECT_EQ(ch.GetDecimals(), -1);
    EXPECT_EQ(ch.GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(ch.GetLowerLimit(), -DBL_MAX);
    EXPECT_EQ(ch.GetTimeDiff(), Unset);
    EXPECT_EQ(ch.GetStdBias(), Unset);
    EXPECT_EQ(ch.GetDstBias(), Unset);
    EXPECT_EQ(ch.GetCount(), 0u);
    EXPECT_EQ(ch.GetFirstTime(), -1);
    EXPECT_EQ(ch.GetLastTime(), -1);
    EXPECT_EQ(ch.GetChNumber(), 0);
    EXPECT_TRUE(ch.GetRawData().empty());
}

// SetRawData replaces the channel's type and interval with values taken from the blocks.
TEST(CalcChTest, SetRawDataDerivesTypeAndIntervalFromTheBlocks)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::uint32_t, std::int64_t>> blocks;  // type, interval
        std::uint32_t type;
        std::int64_t interval;
    };
    // The type is kept only when all blocks share it, otherwise 0; the interval likewise,
    // otherwise -1. For example, 13/60000 and 13/120000 give type 13 and interval -1, and an empty
    // list gives 0 and -1.
    const Case cases[] = {
        {"none", {}, 0, -1},
        {"agree", {{13, 60000}, {13, 60000}}, 13, 60000},
        {"intervals differ", {{13, 60000}, {13, 120000}}, 13, -1},
        {"types differ", {{13, 60000}, {14, 60000}}, 0, 60000},
        {"only the third differs", {{13, 60000}, {13, 60000}, {14, 120000}}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<GChRawData>> blocks;
        // Each block starts 1000000 ms after the last, so blocks never overlap in time.
        std::int64_t first = 0;
        for (const auto& [type, interval] : c.blocks) {
            auto block = FixedBlock(first, interval, {1.0, 2.0});
            block->SetType(type);
            blocks.push_back(block);
            first += 1000000;
        }
        CalcCh ch;
        // Values that no case expects, so every case shows SetRawData overwriting them, the empty
        // list included.
        ch.SetType(99);
        ch.SetInterval(5);
        ch.SetRawData(blocks);
        EXPECT_EQ(ch.GetType(), c.type);
        EXPECT_EQ(ch.GetInterval(), c.interval);
        EXPECT_EQ(ch.GetRawData().size(), c.blocks.size());
    }
}

// The first time comes from the first block and the last from the last. The second block starts at
// 20000 and holds 10 samples 1000 apart, so it ends at 20000 + 9 × 1000 = 29000; the count is 10 +
// 10.
TEST(CalcChTest, CountAndTimesFollowTheBlocks)
{
    CalcCh ch;
    ch.SetRawData({FixedBlock(0, 1000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                   FixedBlock(20000, 1000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})});
    EXPECT_EQ(ch.GetFirstTime(), 0);
    EXPECT_EQ(ch.GetLastTime(), 29000);
    EXPECT_EQ(ch.GetCount(), 20u);
}

TEST(CalcChTest, BlocksAreNeverSharedWithAnotherOwner)
{
    const auto given = FixedBlock(0, 1000, {1.0, 2.0});
    CalcCh ch;
    ch.SetRawData({given});
    // Growing the caller's block afterwards must leave the channel's count at 2.
    given->Append(3.0);
    EXPECT_EQ(ch.GetCount(), 2u);

    const auto out = ch.GetRawData();
    ASSERT_EQ(out.size(), 1u);
    // GetRawData must hand back a different object from the one given to SetRawData.
    EXPECT_NE(out[0], given);
    // Growing the returned block must not change the channel either.
    std::static_pointer_cast<RawDataValidInterval>(out[0])->Append(4.0);
    EXPECT_EQ(ch.GetCount(), 2u);

    // The clone must keep its two samples, ending at 1000, after the source channel's blocks are
    // cleared.
    const auto clone = ch.Clone();
    ch.SetRawData({});
    EXPECT_EQ(clone->GetCount(), 2u);
    EXPECT_EQ(clone->GetLastTime(), 1000);
}

// Rebuilds the whole saved stream field by field and compares it byte for byte.
TEST(CalcChTest, StreamLayoutByteForByte)
{
    CalcCh ch;
    ch.SetSerial(0x0A0B0C0D);
    ch.SetChName(u"ab"_s);
    ch.SetRawData({FixedBlock(60000, 60000, {1.5})});
    ch.SetType(0x00010203);

    const std::string block = Saved(*ch.GetRawData().front());
    // One block with one value saves to 50 bytes; they are spliced into the expected stream as
    // they are.
    ASSERT_EQ(block.size(), 42u + 8u);

    Bytes expected;
    // Version byte 0, then the serial, then model, base, logger and channel names, three of them
    // empty, so each is only a zero count.
    expected.Put(std::uint8_t{0}).Put(std::uint32_t{0x0A0B0C0D});
    expected.Text({}).Text({}).Text({}).Text(u"ab"_s);
    // The interval 60000 was derived from the block by SetRawData; the type comes from the later
    // SetType, and decimals keep the default -1.
    expected.Put(std::int64_t{60000}).Put(std::uint32_t{0x00010203}).Put(std::int32_t{-1});
    expected.Put(DBL_MAX).Put(-DBL_MAX).Put(Unset).Put(Unset).Put(Unset);
    // Scale unit and expression, then a block count of 1, then the block's class name and its
    // bytes.
    expected.Text({}).Text({}).Put(std::uint32_t{1});
    expected.Text(u"RawDataValidInterval"_s).Raw(block);
    EXPECT_EQ(Saved(ch), expected.data);

    // The fixed head: version through block count.
    EXPECT_EQ(Saved(*std::make_unique<CalcCh>()).size(), 77u);
}

// Saving, loading into a fresh channel and saving again must give the same members, the same
// blocks and identical bytes.
TEST(CalcChTest, SavedAndLoadedAgainKeepsMembersAndBlocks)
{
    CalcCh source = FilledChannel();
    const std::string bytes = Saved(source);

    CalcCh loaded;
    // This block must not survive: the load replaces the whole list with the three stored blocks.
    loaded.SetRawData({FixedBlock(0, 1, {9.0})});  // replaced by the load
    Load(loaded, bytes);
    ExpectSameMembers(source, loaded);
    EXPECT_EQ(loaded.GetInterval(), -1);
    EXPECT_EQ(loaded.GetType(), 13u);
    const auto blocks = loaded.GetRawData();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0]->GetClassName(), u"GChRawData"_s);
    EXPECT_EQ(blocks[1]->GetClassName(), u"RawDataValidInterval"_s);
    EXPECT_EQ(blocks[1]->GetValue(1), 2.5);
    EXPECT_EQ(blocks[2]->GetClassName(), u"RawDataInvalidInterval"_s);
    EXPECT_EQ(blocks[2]->GetTime(1), 9500);
    // A byte-identical second save shows nothing is lost or reordered on the way through.
    EXPECT_EQ(Saved(loaded), bytes);

    const auto copy = loaded.Clone();
    EXPECT_EQ(copy->GetClassName(), u"CalcCh"_s);
    ExpectSameMembers(loaded, *copy);
}

// Only version byte 0 loads; 1 and 0xFF must both be refused with code 55 and tag 9021.
TEST(CalcChTest, LoadRefusesAnyVersionButZero)
{
    for (const std::uint8_t version : {std::uint8_t{1}, std::uint8_t{0xFF}}) {
        std::string bytes = Saved(*std::make_unique<CalcCh>());
        // Offset 0 holds the version byte, so only it changes and the rest stays a valid stream.
        bytes[0] = static_cast<char>(version);
        CalcCh ch;
        const Result r = Thrown([&] { Load(ch, bytes); });
        EXPECT_EQ(r.code, 55);
        EXPECT_EQ(r.tag, 9021);
        EXPECT_EQ(r.where, "");
    }
}

TEST(CalcChTest, StreamEndingInsideAFieldNamesThatField)
{
    CalcCh source;
    source.SetRawData({FixedBlock(0, 1000, {1.0})});
    const std::string bytes = Saved(source);

    // Offsets inside each field of a channel with empty texts and one block.
    const std::pair<std::size_t, int> cuts[] = {
        {0, 9020},  {2, 9022},  {6, 9023},  {8, 9024},  {10, 9025}, {12, 9026},
        {14, 9027}, {22, 9028}, {26, 9029}, {30, 9030}, {38, 9031}, {46, 9032},
        {54, 9033}, {62, 9034}, {70, 9035}, {72, 9036}, {74, 9037}, {78, 9038},
        {80, 9038},
    };
    // Each cut ends the stream inside one field: 2 is inside the serial (bytes 1–4), 14 inside the
    // interval (13–20), 74 inside the block count (73–76). Both 78 and 80 fall in the first
    // block's class name (count at 77, units from 79) and share tag 9038.
    for (const auto& [length, tag] : cuts) {
        SCOPED_TRACE(length);
        CalcCh ch;
        // The length is copied into the lambda, so each attempt reads its own cut.
        const Result r = Thrown([&, n = length] { Load(ch, bytes.substr(0, n)); });
        EXPECT_EQ(r.code, 52);
        EXPECT_EQ(r.tag, tag);
        EXPECT_EQ(r.where, CalcChLoadWhere);
    }

    // Inside the block's own bytes the block reports.
    CalcCh ch;
    // 77 head bytes, 2 count bytes, then 20 units × 2 = 40 bytes of class name: the block starts
    // at 119. A cut at 122 ends inside the block, which reports its own tag 831.
    const std::size_t blockStart = 77 + 2 + 2 * std::size_t(u"RawDataValidInterval"_s.size());
    const Result r = Thrown([&] { Load(ch, bytes.substr(0, blockStart + 3)); });
    EXPECT_EQ(r.code, 52);
    EXPECT_EQ(r.tag, 831);
}

TEST(CalcChTest, BadBlockListsAreRefused)
{
    // The first 73 bytes are everything before the u32 block count, so each case writes its own
    // count.
    const std::string head = Saved(*std::make_unique<CalcCh>()).substr(0, 73);
    const std::string block = Saved(*FixedBlock(0, 1000, {1.0}));
    struct Case
    {
        const char* name;
        std::string bytes;
        int code;
        int tag;
    };
    // Class names must match exactly, case included. A count of 2 with only one block stored fails
    // like a cut class name (9038), as does a count of 0xFFFFFFFF followed by nothing.
    const Case cases[] = {
        {"unknown class",
         Bytes().Raw(head).Put(std::uint32_t{1}).Text(u"FileSh4ChRawData"_s).Raw(block).data, 56, 8999},
        {"class in other case",
         Bytes().Raw(head).Put(std::uint32_t{1}).Text(u"rawdatavalidinterval"_s).Raw(block).data, 56,
         8999},
        {"more blocks counted than stored",
         Bytes().Raw(head).Put(std::uint32_t{2}).Text(u"RawDataValidInterval"_s).Raw(block).data, 52,
         9038},
        {"corrupt huge count", Bytes().Raw(head).Put(std::uint32_t{0xFFFFFFFF}).data, 52, 9038},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcCh ch;
        const Result r = Thrown([&] { Load(ch, c.bytes); });
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.tag, c.tag);
    }
}

TEST(CalcChTest, WriteFailureNamesTheField)
{
    CalcCh ch;
    ch.SetRawData({FixedBlock(0, 1000, {1.0})});

    // Sink sizes that end the stream at the start of each field.
    const std::pair<std::size_t, int> limits[] = {
        {0, 9000},  {1, 9001},  {5, 9002},  {7, 9003},  {9, 9004},  {11, 9005},
        {13, 9006}, {21, 9007}, {25, 9008}, {29, 9009}, {37, 9010}, {45, 9011},
        {53, 9012}, {61, 9013}, {69, 9014}, {71, 9015}, {73, 9016},
    };
    // Each limit is the offset where a field starts. For example, 21 is version 1 + serial 4 +
    // four empty texts 8 + interval 8, so the type is the first write to fail.
    for (const auto& [limit, tag] : limits) {
        SCOPED_TRACE(limit);
        LimitedSink sink(limit);
        std::ostream os(&sink);
        const Result r = Thrown([&] { ch.SaveImpl(os); });
        EXPECT_EQ(r.code, 51);
        EXPECT_EQ(r.tag, tag);
        EXPECT_EQ(r.where, SaveWhere);
    }

    // 77 bytes let the whole head through, so the first block's class name is the first write
    // refused.
    LimitedSink nameSink(77);
    std::ostream nameStream(&nameSink);
    const Result name = Thrown([&] { ch.SaveImpl(nameStream); });
    EXPECT_EQ(name.code, 51);
    EXPECT_EQ(name.tag, 9017);
    EXPECT_EQ(name.where, BlockNameWhere);

    // 119 bytes also let the 42-byte class-name text through, so the failure falls inside the
    // block and carries the block's own tag 800.
    LimitedSink blockSink(77 + 2 + 40);
    std::ostream blockStream(&blockSink);
    const Result block = Thrown([&] { ch.SaveImpl(blockStream); });
    EXPECT_EQ(block.code, 51);
    EXPECT_EQ(block.tag, 800);
}

namespace {

// The fields of the older layout in stream order, with defaults that differ from a new channel's:
// the interval and time offset are in seconds and in narrower types.
struct Legacy
{
    std::uint32_t serial = 7;
    QString chName = u"露点"_s;
    std::int16_t intervalSeconds = 60;
    std::int8_t decimals = 1;
    double upper = 40.0;
    double lower = -5.0;
    std::int16_t timeDiffSeconds = 32400;
    std::uint16_t type = 13;
    // A text stored between type and scale unit; no getter checked here returns it.
    QString dropped = u"memo"_s;
    QString scaleUnit = u"°C"_s;
    // Each sample is a pair of doubles, time in seconds then value.
    std::vector<std::pair<double, double>> samples;  // seconds, value
};

// Writes the older layout: serial, name, interval, decimals, limits, time offset, type, two texts,
// a u32 sample count, then 16 bytes for each sample.
std::string LegacyStream(const Legacy& l)
{
    Bytes b;
    b.Put(l.serial).Text(l.chName).Put(l.intervalSeconds).Put(l.decimals).Put(l.upper).Put(l.lower);
    b.Put(l.timeDiffSeconds).Put(l.type).Text(l.dropped).Text(l.scaleUnit);
    b.Put(static_cast<std::uint32_t>(l.samples.size()));
    for (const auto& [seconds, value] : l.samples)
        b.Put(seconds).Put(value);
    return b.data;
}

} // namespace

TEST(AppCalcChTest, ReadsTheOlderLayoutIntoTheMembers)
{
    Legacy legacy;
    legacy.decimals = -2;
    legacy.samples = {{0.0, 1.5}, {60.0, 2.5}, {120.0, 3.5}};
    AppCalcCh ch;
    // Loads through AppCalcCh's LoadImpl, which reads the older layout, not the CalcCh one.
    Load(ch, LegacyStream(legacy));

    // The loaded channel reports the plain CalcCh class name.
    EXPECT_EQ(ch.GetClassName(), u"CalcCh"_s);
    EXPECT_EQ(ch.GetSerial(), 7u);
    EXPECT_EQ(ch.GetChName(), u"露点"_s);
    // Seconds become milliseconds: interval 60 gives 60000, and the time offset 32400 gives
    // 32400000.
    EXPECT_EQ(ch.GetInterval(), 60000);
    EXPECT_EQ(ch.GetDecimals(), -2);
    EXPECT_EQ(ch.GetUpperLimit(), 40.0);
    EXPECT_EQ(ch.GetLowerLimit(), -5.0);
    EXPECT_EQ(ch.GetTimeDiff(), 32400000);
    EXPECT_EQ(ch.GetType(), 13u);
    EXPECT_EQ(ch.GetScaleUnit(), u"°C"_s);
    // Not in the layout: construction values.
    EXPECT_TRUE(ch.GetModelName().isEmpty());
    EXPECT_TRUE(ch.GetScaleExpr().isEmpty());
    EXPECT_EQ(ch.GetStdBias(), Unset);
    EXPECT_EQ(ch.GetDstBias(), Unset);

    const auto blocks = ch.GetRawData();
    ASSERT_EQ(blocks.size(), 1u);
    const GChRawData& block = *blocks[0];
    EXPECT_EQ(block.GetClassName(), u"RawDataValidInterval"_s);
    // The single block is built with type 0, while the channel keeps the stored type 13.
    EXPECT_EQ(block.GetType(), 0u);
    EXPECT_EQ(block.GetFirstTime(), 0);
    EXPECT_EQ(block.GetLastTime(), 120000);
    EXPECT_EQ(block.GetInterval(), 60000);
    EXPECT_EQ(block.GetCount(), 3u);
    EXPECT_EQ(block.GetValue(2), 3.5);
    EXPECT_EQ(ch.GetCount(), 3u);
    EXPECT_EQ(ch.GetLastTime(), 120000);
}

// A fixed-interval block is built only when the interval is positive and every sample sits exactly
// on the step from the first one; otherwise each sample keeps its own time.
TEST(AppCalcChTest, FixedIntervalOnlyWhenEveryTimeIsOnTheStep)
{
    struct Case
    {
        const char* name;
        std::int16_t intervalSeconds;
        std::vector<double> seconds;
        const char* blockClass;  // null: no block
        std::vector<std::int64_t> times;
    };
    // For example, 0, 60 and 180 s with a 60 s step miss 120, so the block stores free times. A
    // lone sample at 30 s still counts as on the step, but not when the interval is -1 or 0.
    const Case cases[] = {
        {"on the step", 60, {0.0, 60.0, 120.0}, "RawDataValidInterval", {0, 60000, 120000}},
        {"one step missed", 60, {0.0, 60.0, 180.0}, "RawDataInvalidInterval", {0, 60000, 180000}},
        {"no interval", -1, {0.0, 60.0, 120.0}, "RawDataInvalidInterval", {0, 60000, 120000}},
        {"no interval, one sample", -1, {30.0}, "RawDataInvalidInterval", {30000}},
        {"interval 0", 0, {0.0, 60.0}, "RawDataInvalidInterval", {0, 60000}},
        {"one sample", 60, {30.0}, "RawDataValidInterval", {30000}},
        {"no samples", 60, {}, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Legacy legacy;
        legacy.intervalSeconds = c.intervalSeconds;
        for (std::size_t i = 0; i < c.seconds.size(); ++i)
            legacy.samples.emplace_back(c.seconds[i], 10.0 + double(i));
        AppCalcCh ch;
        Load(ch, LegacyStream(legacy));

        const auto blocks = ch.GetRawData();
        if (!c.blockClass) {
            EXPECT_TRUE(blocks.empty());
            EXPECT_EQ(ch.GetFirstTime(), -1);
            continue;
        }
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0]->GetClassName(), QString::fromLatin1(c.blockClass));
        ASSERT_EQ(blocks[0]->GetCount(), c.times.size());
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_EQ(blocks[0]->GetTime(int(i)), c.times[i]) << i;
            EXPECT_EQ(blocks[0]->GetValue(int(i)), 10.0 + double(i)) << i;
        }
        // The channel interval is seconds × 1000 even when not positive: -1 becomes -1000, and 0
        // stays 0.
        EXPECT_EQ(ch.GetInterval(), std::int64_t{c.intervalSeconds} * 1000);
    }
}

TEST(AppCalcChTest, SampleSecondsBecomeTruncatedMilliseconds)
{
    // 1.23456 s gives 1234 ms, dropping the fraction instead of rounding to 1235; 59.99995 s is
    // expected as 60000, and 1700000000 s must fit as 1700000000000.
    const std::pair<double, std::int64_t> cases[] = {
        {59.99995, 60000}, {1.23456, 1234}, {2.5, 2500}, {1700000000.0, 1700000000000},
    };
    for (const auto& [seconds, ms] : cases) {
        SCOPED_TRACE(seconds);
        Legacy legacy;
        legacy.intervalSeconds = 0;
        legacy.samples = {{seconds, 1.0}};
        AppCalcCh ch;
        Load(ch, LegacyStream(legacy));
        ASSERT_EQ(ch.GetRawData().size(), 1u);
        EXPECT_EQ(ch.GetRawData()[0]->GetTime(0), ms);
        EXPECT_EQ(ch.GetFirstTime(), ms);
    }
}

TEST(AppCalcChTest, BrokenStreamsAreRefused)
{
    Legacy legacy;
    legacy.chName = u"a"_s;
    legacy.dropped = {};
    legacy.scaleUnit = {};
    legacy.samples = {{0.0, 1.0}};
    // With name "a", empty texts and one sample, the fields start at 0, 4, 8, 10, 11, 19, 27, 29,
    // 31, 33, 35, 39 and 47, so each cut below lies inside one field.
    const std::string bytes = LegacyStream(legacy);

    // Offsets inside each field.
    const std::pair<std::size_t, int> cuts[] = {
        {2, 9060},  {5, 9061},  {9, 9062},  {10, 9063}, {12, 9064}, {20, 9065},
        {28, 9066}, {30, 9067}, {32, 9068}, {34, 9069}, {36, 9070}, {40, 9071},
        {48, 9072},
    };
    for (const auto& [length, tag] : cuts) {
        SCOPED_TRACE(length);
        AppCalcCh ch;
        const Result r = Thrown([&, n = length] { Load(ch, bytes.substr(0, n)); });
        EXPECT_EQ(r.code, 52);
        EXPECT_EQ(r.tag, tag);
        EXPECT_EQ(r.where, LegacyWhere);
    }

    // A copy with no samples, so its last 4 bytes are the sample count.
    Legacy huge = legacy;
    huge.samples.clear();
    std::string hugeCount = LegacyStream(huge);
    // A count of 0xFFFFFFFF with no samples after it fails at the first missing sample time, tag
    // 9071.
    hugeCount.replace(hugeCount.size() - 4, 4, std::string(4, '\xFF'));
    AppCalcCh hugeCh;
    EXPECT_EQ(Thrown([&] { Load(hugeCh, hugeCount); }).tag, 9071);

    // Sample times that are no time in milliseconds.
    for (const double seconds : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e17}) {
        SCOPED_TRACE(seconds);
        Legacy bad = legacy;
        bad.samples = {{0.0, 1.0}, {seconds, 2.0}};
        AppCalcCh ch;
        const Result r = Thrown([&] { Load(ch, LegacyStream(bad)); });
        EXPECT_EQ(r.code, 52);
        EXPECT_EQ(r.tag, 9071);
        EXPECT_EQ(r.where, LegacyWhere);
    }
}

// A document naming AppCalcCh is read in the older layout and saved again as a CalcCh, which a
// later load reads back as a plain CalcCh.
TEST(AppCalcChTest, DocumentNamingAppCalcChIsSavedAgainAsPlainCalcCh)
{
    Legacy legacy;
    legacy.samples = {{0.0, 1.5}, {60.0, 2.5}, {180.0, 3.5}};
    const auto loaded = VnGraphFileLib::CreateChByClassName(u"AppCalcCh"_s);
    ASSERT_TRUE(loaded);
    Load(*loaded, LegacyStream(legacy));
    EXPECT_EQ(loaded->GetClassName(), u"CalcCh"_s);
    // Cloning must not keep the older-layout reader.
    EXPECT_EQ(dynamic_cast<AppCalcCh*>(loaded->Clone().get()), nullptr);

    const std::string saved = Saved(*loaded);
    // Byte 0 is the CalcCh version, so the saved stream is in the current layout.
    EXPECT_EQ(saved[0], '\0');
    const auto reread = VnGraphFileLib::CreateChByClassName(loaded->GetClassName());
    ASSERT_TRUE(reread);
    EXPECT_EQ(dynamic_cast<AppCalcCh*>(reread.get()), nullptr);
    Load(*reread, saved);
    ExpectSameMembers(*loaded, *reread);
    // The off-step sample at 180 s keeps the free-time block class through the save and reload,
    // ending at 180000.
    EXPECT_EQ(reread->GetRawData()[0]->GetClassName(), u"RawDataInvalidInterval"_s);
    EXPECT_EQ(reread->GetLastTime(), 180000);
}
