/*
 * Unit tests for GCh, a channel whose byte stream is a version byte, fixed header fields, a
 * counted list of data blocks and a trailing channel-number byte. The helpers at the top call
 * SaveImpl and LoadImpl directly on string streams, so each test can compare or cut exact bytes,
 * and they catch the Result that failing calls throw. The tests cover the default and filled
 * stream layouts, the version rules, and the failure code and tag for truncated or unknown input.
 * Further tests check that copies take their own blocks, and they check cuts, time shifts and
 * FindRange window lookup against small fixture channels.
 */
#include "core/filelib/EmptyCh.h"
#include "DeviceFileTestSupport.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include "core/filelib/GChFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;
using VnGraphFileLib::GCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::Result;
using namespace GChFixtures;
using DeviceFileTestSupport::Unset;

namespace {

// Every Result thrown by a load or save must carry one of these two function names in its where
// field.
constexpr std::string_view GChLoadWhere = "VnGraphFileLib::GCh::LoadImpl";
constexpr std::string_view SaveWhere = "VnGraphFileLib::GCh::SaveImpl";

// Turns pairs of hex digits into raw bytes and skips spaces, so expected streams can be grouped by
// field.
std::string FromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// Writes through SaveImpl into a string stream so the exact bytes can be compared or sliced.
std::string Save(GCh& channel)
{
    std::ostringstream os;
    channel.SaveImpl(os);
    return os.str();
}

std::string Save(const GChRawData& block)
{
    std::ostringstream os;
    block.SaveImpl(os);
    return os.str();
}

// Load errors are thrown as Result, so callers that expect failure go through LoadFailure.
void Load(GCh& channel, const std::string& bytes)
{
    std::istringstream is(bytes);
    channel.LoadImpl(is);
}

// Returns the thrown Result, or a default Result when the load succeeds, so a load that should
// have failed shows up as a wrong code or tag.
Result LoadFailure(GCh& channel, const std::string& bytes)
{
    try {
        Load(channel, bytes);
    } catch (const Result& result) {
        return result;
    }
    return {};
}

// The stream form of a default channel, field by field.
const std::string DefaultStream = FromHex(
    "01"                       // version
    "00000000"                 // serial
    "0000 0000 0000 0000"      // model, base, logger, channel names
    "FFFFFFFFFFFFFFFF"         // interval -1
    "00000000"                 // count
    "0000"                     // type
    "FF"                       // decimals -1
    "FFFFFFFFFFFFEF7F"         // upper limit DBL_MAX
    "FFFFFFFFFFFFEFFF"         // lower limit -DBL_MAX
    "FFFFFFFFFFFFFFFF"         // first time -1
    "FFFFFFFFFFFFFFFF"         // last time -1
    "FFFFFFFFFFFFFF7F"         // time difference unset
    "FFFFFFFFFFFFFF7F"         // standard bias unset
    "FFFFFFFFFFFFFF7F"         // daylight bias unset
    "0000 0000"                // scale unit, scale expression
    "0000"                     // blocks
    "00");                     // channel number

// These are the values a new GCh holds, and they match DefaultStream field by field.
void ExpectUnset(const GCh& channel)
{
    EXPECT_EQ(channel.GetSerial(), 0u);
    EXPECT_TRUE(channel.GetModelName().isEmpty());
    EXPECT_TRUE(channel.GetBaseName().isEmpty());
    EXPECT_TRUE(channel.GetLoggerName().isEmpty());
    EXPECT_TRUE(channel.GetChName().isEmpty());
    EXPECT_EQ(channel.GetInterval(), -1);
    EXPECT_EQ(channel.GetCount(), 0u);
    EXPECT_EQ(channel.GetType(), 0u);
    EXPECT_EQ(channel.GetDecimals(), -1);
    EXPECT_EQ(channel.GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(channel.GetLowerLimit(), -DBL_MAX);
    EXPECT_EQ(channel.GetFirstTime(), -1);
    EXPECT_EQ(channel.GetLastTime(), -1);
    EXPECT_EQ(channel.GetTimeDiff(), Unset);
    EXPECT_EQ(channel.GetStdBias(), Unset);
    EXPECT_EQ(channel.GetDstBias(), Unset);
    EXPECT_TRUE(channel.GetScaleUnit().isEmpty());
    EXPECT_TRUE(channel.GetScaleExpr().isEmpty());
    EXPECT_TRUE(channel.GetBlocks().empty());
    EXPECT_EQ(channel.GetChNumber(), 0);
}

// A channel with every property set away from its unset value and three blocks of the three
// library block classes.
GCh FilledChannel()
{
    // Built by hand rather than by a fixture, so the third block is a plain GChRawData holding raw
    // 16-bit codes.
    auto raw = std::make_shared<GChRawData>();
    raw->SetType(13);
    raw->SetFirstTime(20000);
    raw->SetInterval(1000);
    const std::vector<std::uint8_t> codes{0xE8, 0x03, 0xF2, 0x03};  // 1000 and 1010: 0.0 and 1.0 degC
    raw->AppendBytes(codes);
    raw->SetCount(2);
    raw->SetLastTime(21000);

    // The blocks come in the order fixed, timed, raw, and the round-trip test relies on that order
    // by index.
    GCh channel = Channel({FixedBlock(0, 1000, {1.5, 2.5}), TimedBlock({{5000, -3.25}, {7000, 4.0}}), raw});
    channel.SetSerial(0x12345678);
    channel.SetModelName(u"VR-71"_s);
    channel.SetBaseName(u"ベース"_s);
    channel.SetLoggerName(u"使用禁止"_s);
    channel.SetChName(u"Ch1"_s);
    channel.SetInterval(60000);
    channel.SetType(0x1000D);  // only the low 16 bits are kept
    channel.SetDecimals(3);
    channel.SetUpperLimit(85.5);
    channel.SetLowerLimit(-20.25);
    channel.SetTimeDiff(32400000);
    channel.SetStdBias(-1);
    channel.SetDstBias(3600000);
    channel.SetScaleUnit(u"°C"_s);
    channel.SetScaleExpr(u"1\n0\n3\n°C"_s);
    channel.SetChNumber(200);
    return channel;
}

} // namespace

// The 91 bytes add up as 1 + 4 + 4×2 + 8 + 4 + 2 + 1 + 7×8 + 2×2 + 2 + 1.
TEST(GChTest, DefaultChannelStreamIsThe91ByteLayoutAndReadsBackUnset)
{
    GCh channel;
    ExpectUnset(channel);
    const std::string bytes = Save(channel);
    ASSERT_EQ(bytes.size(), 91u);
    EXPECT_EQ(bytes, DefaultStream);

    // Loading into a filled channel shows that LoadImpl overwrites every field and drops the old
    // blocks instead of merging.
    GCh loaded = FilledChannel();
    Load(loaded, bytes);
    ExpectUnset(loaded);
}

TEST(GChTest, FilledChannelRoundTripsWithBlocksAfterTheirClassNames)
{
    GCh channel = FilledChannel();
    const std::string bytes = Save(channel);

    // The fixed fields hold the low 16 bits of the type and the decimals as a signed byte; the
    // channel number is the last byte.
    const std::size_t typeAt = 1 + 4 + (2 + 10) + (2 + 6) + (2 + 8) + (2 + 6) + 8 + 4;
    // Each text field is a 2-byte length plus 2 bytes per character: "VR-71" takes 2+10 and "Ch1"
    // takes 2+6, so the type starts at byte 55.
    EXPECT_EQ(bytes.substr(typeAt, 3), FromHex("0D00 03"));
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.back()), 200);

    // Block count, then per block its class-name text and its own stream form.
    const std::size_t blocksAt = typeAt + 3 + 8 * 7 + (2 + 4) + (2 + 16);
    // blocksAt is 55 + 3 (type and decimals) + 56 (seven 8-byte fields) + 6 ("°C") + 18 (the
    // 8-character expression) = 138, where the 2-byte block count 3 begins.
    std::string expected = FromHex("0300");
    for (const auto& block : channel.GetBlocks()) {
        const QString name = block->GetClassName();
        // The byte length goes in one byte followed by a zero byte, which holds only for names
        // shorter than 128 characters.
        expected += static_cast<char>(name.size() * 2);
        expected += '\0';
        for (const QChar c : name) {
            expected += static_cast<char>(c.unicode() & 0xFF);
            expected += static_cast<char>(c.unicode() >> 8);
        }
        expected += Save(*block);
    }
    // The block section must be followed only by the channel-number byte, 200.
    EXPECT_EQ(bytes.substr(blocksAt), expected + FromHex("C8"));

    GCh loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetSerial(), 0x12345678u);
    EXPECT_EQ(loaded.GetModelName(), u"VR-71"_s);
    EXPECT_EQ(loaded.GetBaseName(), u"ベース"_s);
    EXPECT_EQ(loaded.GetLoggerName(), u"使用禁止"_s);
    EXPECT_EQ(loaded.GetChName(), u"Ch1"_s);
    EXPECT_EQ(loaded.GetInterval(), 60000);
    // The count, first time and last time come from the blocks, not from the setters: 2+2+2
    // samples, the first at 0 in the fixed block and the last at 21000 in the raw block.
    EXPECT_EQ(loaded.GetCount(), 6u);
    // Only the low 16 bits of 0x1000D survive the stream.
    EXPECT_EQ(loaded.GetType(), 0xDu);
    EXPECT_EQ(loaded.GetDecimals(), 3);
    EXPECT_EQ(loaded.GetUpperLimit(), 85.5);
    EXPECT_EQ(loaded.GetLowerLimit(), -20.25);
    EXPECT_EQ(loaded.GetFirstTime(), 0);
    EXPECT_EQ(loaded.GetLastTime(), 21000);
    EXPECT_EQ(loaded.GetTimeDiff(), 32400000);
    EXPECT_EQ(loaded.GetStdBias(), -1);
    EXPECT_EQ(loaded.GetDstBias(), 3600000);
    EXPECT_EQ(loaded.GetScaleUnit(), u"°C"_s);
    EXPECT_EQ(loaded.GetScaleExpr(), u"1\n0\n3\n°C"_s);
    EXPECT_EQ(loaded.GetChNumber(), 200);

    ASSERT_EQ(loaded.GetBlocks().size(), 3u);
    for (std::size_t b = 0; b < 3; ++b) {
        const GChRawData& original = *channel.GetBlocks()[b];
        const GChRawData& copy = *loaded.GetBlocks()[b];
        EXPECT_EQ(copy.GetClassName(), original.GetClassName());
        ASSERT_EQ(copy.GetCount(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(copy.GetTime(i), original.GetTime(i));
            EXPECT_EQ(copy.GetValue(i), original.GetValue(i));
        }
    }
    // The raw block's second code still decodes to 1.0 after the round trip.
    EXPECT_EQ(loaded.GetBlocks()[2]->GetValue(1), 1.0);
    // Saving the loaded channel gives the same bytes, so load and save are exact inverses for this
    // data.
    EXPECT_EQ(Save(loaded), bytes);
}

TEST(GChTest, VersionByteDecidesTheChannelNumberAndNewerVersionsAreRefused)
{
    // A version-0 stream has no channel-number byte. The last byte is removed and the load still
    // sets the number to 0, over the 7 set before.
    std::string version0 = DefaultStream;
    version0[0] = 0;
    version0.pop_back();
    GCh channel;
    channel.SetChNumber(7);
    Load(channel, version0);
    EXPECT_EQ(channel.GetChNumber(), 0);

    std::string version2 = DefaultStream;
    version2[0] = 2;
    // Any version above 1 is refused with the version read's tag before further fields are read.
    const Result refused = LoadFailure(channel, version2);
    EXPECT_EQ(refused.code, 55);
    EXPECT_EQ(refused.tag, 731);
    EXPECT_EQ(refused.where, GChLoadWhere);
}

TEST(GChTest, StreamEndingInsideAFieldNamesThatField)
{
    // Length of the default stream kept -> read tag of the field it ends in.
    const std::vector<std::pair<std::size_t, int>> cases{
        {0, 730},  {1, 732},  {5, 733},  {6, 733},  {7, 734},  {9, 735},  {11, 736},
        {13, 737}, {21, 738}, {25, 739}, {27, 740}, {28, 741}, {36, 742}, {44, 743},
        {52, 744}, {60, 745}, {68, 746}, {76, 747}, {84, 748}, {86, 749}, {88, 750},
        {89, 750}, {90, 752},
    };
    // Each length cuts the stream at the start of a field or partway into one. For example, 6 cuts
    // inside the model name's 2-byte length and still gives 733, the same as 5, while 89 cuts into
    // the block count and gives 750 like 88.
    for (const auto& [length, tag] : cases) {
        SCOPED_TRACE(length);
        GCh channel;
        // The channel is new for each case, so one failed load cannot affect the next.
        const Result failure = LoadFailure(channel, DefaultStream.substr(0, length));
        EXPECT_EQ(failure.code, 52);
        EXPECT_EQ(failure.tag, tag);
        EXPECT_EQ(failure.where, GChLoadWhere);
    }
}

TEST(GChTest, BlockSectionFailures)
{
    // Default stream up to its block count, then the block section given per case.
    const std::string head = DefaultStream.substr(0, 88);
    // Builds a stream text value: a byte length (one byte plus a zero), then UTF-16 little-endian
    // characters.
    const auto text = [](std::u16string_view s) {
        std::string bytes{static_cast<char>(s.size() * 2), '\0'};
        for (const char16_t c : s) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        return bytes;
    };
    struct Case
    {
        const char* name;
        std::string blocks;
        int code;
        int tag;
    };
    // The first case declares 20 name bytes but gives one. The unknown-class cases show that class
    // names are matched case by case with exact spelling. The last case holds one complete empty
    // block and then ends where the second class name should start.
    const std::vector<Case> cases{
        {"class name cut short", FromHex("0100 1400 47"), 52, 751},
        {"unknown block class", FromHex("0100") + text(u"FileSh4ChRawData"), 56, 8999},
        {"class name in another case", FromHex("0100") + text(u"gchrawdata"), 56, 8999},
        {"block cut short", FromHex("0100") + text(u"GChRawData") + FromHex("00 0D000000"), 52, 832},
        {"second block missing", FromHex("0200") + text(u"GChRawData") + std::string(41, '\0') + FromHex("02"), 52, 751},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCh channel;
        const Result failure = LoadFailure(channel, head + c.blocks);
        EXPECT_EQ(failure.code, c.code);
        EXPECT_EQ(failure.tag, c.tag);
    }
}

TEST(GChTest, LoadReplacesTheBlocksItHeld)
{
    GCh channel = FilledChannel();
    // The 2-byte block count at offset 88 is replaced by a whole block section: count 1, the
    // 20-byte name "GChRawData" and a 42-byte empty block. The channel-number byte stays at the
    // end.
    std::string oneEmptyBlock = DefaultStream;
    oneEmptyBlock.replace(88, 2, FromHex("0100 1400") + std::string("G\0C\0h\0R\0a\0w\0D\0a\0t\0a\0", 20)
                                     + std::string(41, '\0') + FromHex("02"));
    Load(channel, oneEmptyBlock);
    ASSERT_EQ(channel.GetBlocks().size(), 1u);
    EXPECT_EQ(channel.GetBlocks()[0]->GetClassName(), u"GChRawData"_s);
    EXPECT_EQ(channel.GetBlocks()[0]->GetCount(), 0u);
}

TEST(GChTest, BlockCountIsUnsigned16BitAndLargerListsAreRefused)
{
    // One block shared 65535 times is enough, since saving writes the class name and stream once
    // per list entry.
    const auto shared = std::make_shared<GChRawData>();

    GCh most;
    most.SetRawData(std::vector<std::shared_ptr<GChRawData>>(65535, shared));
    const std::string bytes = Save(most);
    // The count field at offset 88 holds 65535 as FFFF, the largest value an unsigned 16-bit count
    // can hold.
    EXPECT_EQ(bytes.substr(88, 2), FromHex("FFFF"));
    GCh loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetBlocks().size(), 65535u);

    GCh tooMany;
    // One entry past the 16-bit limit must be refused.
    tooMany.SetRawData(std::vector<std::shared_ptr<GChRawData>>(65536, shared));
    std::ostringstream os;
    try {
        tooMany.SaveImpl(os);
        FAIL() << "saved 65536 blocks";
    } catch (const Result& result) {
        EXPECT_EQ(result.code, 51);
        EXPECT_EQ(result.tag, 719);
        EXPECT_EQ(result.where, SaveWhere);
    }
    // The block-count check runs before any byte is written, so a refused save leaves the stream
    // empty.
    EXPECT_TRUE(os.str().empty());
}

TEST(GChTest, SaveToAFailedStreamThrowsTheFirstFieldsResult)
{
    GCh channel;
    std::ostringstream os;
    // With badbit set, the very first write fails. Tag 700 belongs to that first field, and
    // SaveImpl stops there.
    os.setstate(std::ios::badbit);
    try {
        channel.SaveImpl(os);
        FAIL() << "no failure";
    } catch (const Result& result) {
        EXPECT_EQ(result.code, 51);
        EXPECT_EQ(result.tag, 700);
        EXPECT_EQ(result.where, SaveWhere);
    }
}

TEST(GChTest, CopiesTakeEveryPropertyAndOwnTheirBlocks)
{
    // All four copy paths are checked against one source: MakeGCh, Clone, the copy constructor and
    // assignment.
    const GCh source = FilledChannel();
    const auto expectSameProperties = [&](const GCh& copy) {
        EXPECT_EQ(copy.GetSerial(), source.GetSerial());
        EXPECT_EQ(copy.GetModelName(), source.GetModelName());
        EXPECT_EQ(copy.GetBaseName(), source.GetBaseName());
        EXPECT_EQ(copy.GetLoggerName(), source.GetLoggerName());
        EXPECT_EQ(copy.GetChName(), source.GetChName());
        EXPECT_EQ(copy.GetInterval(), source.GetInterval());
        EXPECT_EQ(copy.GetCount(), source.GetCount());
        EXPECT_EQ(copy.GetType(), source.GetType());
        EXPECT_EQ(copy.GetDecimals(), source.GetDecimals());
        EXPECT_EQ(copy.GetUpperLimit(), source.GetUpperLimit());
        EXPECT_EQ(copy.GetLowerLimit(), source.GetLowerLimit());
        EXPECT_EQ(copy.GetFirstTime(), source.GetFirstTime());
        EXPECT_EQ(copy.GetLastTime(), source.GetLastTime());
        EXPECT_EQ(copy.GetTimeDiff(), source.GetTimeDiff());
        EXPECT_EQ(copy.GetStdBias(), source.GetStdBias());
        EXPECT_EQ(copy.GetDstBias(), source.GetDstBias());
        EXPECT_EQ(copy.GetScaleUnit(), source.GetScaleUnit());
        EXPECT_EQ(copy.GetScaleExpr(), source.GetScaleExpr());
        EXPECT_EQ(copy.GetChNumber(), source.GetChNumber());
        ASSERT_EQ(copy.GetBlocks().size(), source.GetBlocks().size());
        for (std::size_t b = 0; b < copy.GetBlocks().size(); ++b) {
            // The block pointers must differ from the source's, which shows that each copy holds
            // its own block objects.
            EXPECT_NE(copy.GetBlocks()[b], source.GetBlocks()[b]);
            EXPECT_EQ(copy.GetBlocks()[b]->GetClassName(), source.GetBlocks()[b]->GetClassName());
        }
    };

    const std::shared_ptr<GCh> made = VnGraphFileLib::MakeGCh(source);
    expectSameProperties(*made);
    const std::shared_ptr<VnGraphFileLib::ICh> clone = source.Clone();
    // Clone returns the interface type, so the dynamic type must be checked before the static_cast
    // below.
    ASSERT_NE(dynamic_cast<GCh*>(clone.get()), nullptr);
    expectSameProperties(static_cast<GCh&>(*clone));
    GCh copied(source);
    expectSameProperties(copied);
    GCh assigned;
    assigned = source;
    expectSameProperties(assigned);

    // Editing a copy leaves the source's blocks alone.
    made->CutBefore(100000);
    copied.ShiftTime(500);
    EXPECT_EQ(source.GetBlocks()[0]->GetCount(), 2u);
    EXPECT_EQ(source.GetBlocks()[1]->GetTime(0), 5000);

    const auto parts = GChFixtures::FixedBlock(0, 10, {1.0});
    GCh sharing;
    sharing.SetCount(42);
    // SetRawData keeps the given pointer in GetBlocks and does not recount: the count stays 42 and
    // the first time stays -1.
    sharing.SetRawData({parts});
    EXPECT_EQ(sharing.GetBlocks()[0], parts);
    EXPECT_EQ(sharing.GetCount(), 42u);
    EXPECT_EQ(sharing.GetFirstTime(), -1);
    // GetRawData returns a different block object from the one stored, unlike GetBlocks.
    EXPECT_NE(sharing.GetRawData()[0], parts);
}

TEST(GChTest, MakeGChOfAnEmptyChannelGivesAChannelWithoutData)
{
    // Converting a channel with no data must still give a real GCh with every field unset.
    const std::shared_ptr<GCh> made = VnGraphFileLib::MakeGCh(VnGraphFileLib::EmptyCh());
    ASSERT_NE(made, nullptr);
    ExpectUnset(*made);
    EXPECT_EQ(made->GetClassName(), u"GCh"_s);
}

TEST(GChTest, CutsDropSamplesRemoveEmptiedBlocksAndRecount)
{
    // A: 1000..5000 every 1000 ms; B: own times 8000, 9000, 12000.
    struct Case
    {
        bool before;
        std::int64_t time;
        std::size_t blocks;
        std::uint32_t count;
        std::int64_t first;
        std::int64_t last;
    };
    // For example, CutBefore 2500 keeps 3000, 4000 and 5000 from A and all 3 of B, giving 6
    // samples and a first time of 3000. CutAfter 12000 keeps everything, so the cut time itself is
    // kept. A block left with no samples is removed, and first and last go back to -1 when nothing
    // remains.
    const std::vector<Case> cases{
        {true, 1000, 2, 8, 1000, 12000},
        {true, 2500, 2, 6, 3000, 12000},
        {true, 6000, 1, 3, 8000, 12000},
        {true, 9000, 1, 2, 9000, 12000},
        {true, 13000, 0, 0, -1, -1},
        {false, 12000, 2, 8, 1000, 12000},
        {false, 9500, 2, 7, 1000, 9000},
        {false, 7000, 1, 5, 1000, 5000},
        {false, 2500, 1, 2, 1000, 2000},
        {false, 500, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.before ? "CutBefore " : "CutAfter ") << c.time);
        GCh channel = Channel({FixedBlock(1000, 1000, {1, 2, 3, 4, 5}),
                               TimedBlock({{8000, 8}, {9000, 9}, {12000, 12}})});
        channel.SetCount(999);  // recomputed, not adjusted
        if (c.before)
            channel.CutBefore(c.time);
        else
            channel.CutAfter(c.time);
        EXPECT_EQ(channel.GetBlocks().size(), c.blocks);
        EXPECT_EQ(channel.GetCount(), c.count);
        EXPECT_EQ(channel.GetFirstTime(), c.first);
        EXPECT_EQ(channel.GetLastTime(), c.last);
    }
}

TEST(GChTest, ShiftTimeMovesTimesAndBlocksWithoutRecounting)
{
    GCh channel = Channel({FixedBlock(1000, 1000, {1, 2}), TimedBlock({{8000, 8}, {9000, 9}})});
    channel.SetCount(99);
    // Shifting by -500 moves the channel's first time from 1000 to 500 and its last from 9000 to
    // 8500. Each block's time moves with it, but the count set above stays as it is.
    channel.ShiftTime(-500);
    EXPECT_EQ(channel.GetFirstTime(), 500);
    EXPECT_EQ(channel.GetLastTime(), 8500);
    EXPECT_EQ(channel.GetCount(), 99u);
    EXPECT_EQ(channel.GetBlocks()[0]->GetTime(1), 1500);
    EXPECT_EQ(channel.GetBlocks()[1]->GetTime(0), 7500);
    EXPECT_EQ(channel.GetBlocks()[1]->GetLastTime(), 8500);
}

TEST(GChTest, FindRangeTakesOneSampleEitherSideOfTheWindow)
{
    // Block 0 at a fixed interval: 0, 1000, 2000, 3000, 4000. Block 1 with own times: 10000,
    // 11000, 13000, 20000. End position: (1, 4).
    const GCh channel = Channel({FixedBlock(0, 1000, {0, 1, 2, 3, 4}),
                                 TimedBlock({{10000, 10}, {11000, 11}, {13000, 13}, {20000, 20}})});
    struct Case
    {
        std::int64_t from;
        std::int64_t to;
        std::uint32_t beginBlock;
        int beginSample;
        std::uint32_t endBlock;
        int endSample;
    };
    // The end is one past the last sample taken. For [2000, 3000], samples 2 and 3 lie inside,
    // samples 1 and 4 are added on either side, so the result is begin (0,1) and end (0,5). A
    // window that contains no sample gives the end position for both.
    const std::vector<Case> cases{
        {-1, -1, 0, 0, 1, 4},           // everything
        {-5000, 500, 0, 0, 0, 2},       // negative from counts as 0
        {0, 0, 0, 0, 0, 2},
        {1000, 1000, 0, 0, 0, 3},
        {2000, 3000, 0, 1, 0, 5},       // on samples: the ones before and after are added
        {2500, 3500, 0, 2, 0, 5},       // between samples
        {3500, 10500, 0, 3, 1, 2},      // across the seam
        {12000, -1, 1, 1, 1, 4},        // no upper bound
        {11000, 12999, 1, 0, 1, 3},
        {13000, 19999, 1, 1, 1, 4},
        {5000, 9000, 1, 4, 1, 4},       // in the gap between the blocks: end position twice
        {30000, 40000, 1, 4, 1, 4},     // after the data
        {4000, 1000, 1, 4, 1, 4},       // reversed window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.from << ", " << c.to << "]");
        const auto [begin, end] = channel.FindRange(c.from, c.to);
        EXPECT_EQ(begin.GetBlockIndex(), c.beginBlock);
        EXPECT_EQ(begin.GetSampleIndex(), c.beginSample);
        EXPECT_EQ(end.GetBlockIndex(), c.endBlock);
        EXPECT_EQ(end.GetSampleIndex(), c.endSample);
        EXPECT_EQ(begin.GetChannel(), &channel);
        EXPECT_EQ(end.GetChannel(), &channel);
    }

    // Both come back loaded; the end is the first position after the range.
    const auto [begin, end] = channel.FindRange(3500, 10500);
    EXPECT_EQ(begin.GetTime(), 3000);
    EXPECT_EQ(begin.GetValue(), 3.0);
    EXPECT_EQ(end.GetTime(), 13000);
    EXPECT_EQ(end.GetValue(), 13.0);

    // With no blocks, begin and end are the same position (0,0), and reading its value gives
    // NoValueMarker.
    const GCh empty;
    const auto [emptyBegin, emptyEnd] = empty.FindRange(-1, -1);
    EXPECT_EQ(emptyBegin, emptyEnd);
    EXPECT_EQ(emptyBegin.GetBlockIndex(), 0u);
    EXPECT_EQ(emptyBegin.GetSampleIndex(), 0);
    EXPECT_EQ(emptyBegin.GetValue(), VnGraphFileLib::NoValueMarker);
}

TEST(GChTest, FindRangeInALargeFixedIntervalBlockFindsTheWindowInPlace)
{
    // A million samples one second apart.
    constexpr std::int64_t First = 1'000'000;
    auto block = std::make_shared<VnGraphFileLib::RawDataValidInterval>();
    block->SetFirstTime(First);
    block->SetInterval(1000);
    // Each sample is 8 zero bytes, so only the times matter here.
    const std::vector<std::uint8_t> zeros(1'000'000 * 8, 0);
    block->AppendBytes(zeros);
    block->SetCount(1'000'000);
    block->SetLastTime(First + 999'999LL * 1000);
    const GCh channel = Channel({block});

    const auto [begin, end] = channel.FindRange(First + 300'000LL * 1000 + 1, First + 300'010LL * 1000);
    // Samples 300001 to 300010 lie inside the window, because the lower bound is 1 ms past sample
    // 300000. One sample is added on each side, 300000 and 300011, and the end is one past that,
    // at 300012.
    EXPECT_EQ(begin.GetSampleIndex(), 300'000);
    EXPECT_EQ(end.GetSampleIndex(), 300'012);
    EXPECT_EQ(end.GetTime(), First + 300'012LL * 1000);
}
