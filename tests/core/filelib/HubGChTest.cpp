/*
 * Tests the channels that FileHub builds from Log Hub pages. It covers HubGCh properties derived
 * from the chart and its blocks, HubChRawData sample decoding by type, cuts, shifts, thinning and
 * range search over records with their own times, and save/load round trips. Each page comes from
 * the HubFixtures helpers and goes through FileHub::ParseHubChart, whose first call parses and
 * whose later calls merge older pages. Channel and block times are milliseconds, derived from the
 * page's seconds. Raw codes turn into values by type: type 13 gives 1250 → 25.0.
 */
#include "core/filelib/FileHub.h"
#include "DeviceFileTestSupport.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawDataFactory.h"
#include "core/filelib/HubChRawData.h"
#include "core/filelib/HubChart.h"
#include "core/filelib/HubGCh.h"
#include "core/filelib/Markers.h"
#include "core/filelib/Result.h"
#include "core/filelib/ThinCh.h"

#include "core/filelib/HubFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using VnGraphFileLib::FileHub;
using VnGraphFileLib::GCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::HubChart;
using VnGraphFileLib::HubChRawData;
using VnGraphFileLib::HubGCh;
using VnGraphFileLib::ICh;
using VnGraphFileLib::NoValueMarker;
using VnGraphFileLib::Result;
using namespace HubFixtures;
using DeviceFileTestSupport::Unset;

namespace {


// The channels of a one-page chart.
std::vector<std::shared_ptr<ICh>> ChannelsOf(const picojson::value& page)
{
    // A fresh FileHub for each call, so every page is parsed as a first page and never merged.
    FileHub file;
    const std::string text = page.serialize();
    const Result parsed = file.ParseHubChart(text.data(), text.size());
    // The tag is printed when parsing fails, so a fixture mistake can be seen.
    EXPECT_EQ(parsed.code, 0) << parsed.tag;
    return file.GetChannels();
}

std::shared_ptr<GCh> OnlyChannel(std::initializer_list<picojson::value> blocks)
{
    const auto channels = ChannelsOf(Page({Channel(1, "a", blocks)}));
    EXPECT_EQ(channels.size(), 1u);
    // Gives null if the channel is not a GCh; the callers then dereference it.
    return std::dynamic_pointer_cast<GCh>(channels.at(0));
}

std::vector<double> Values(const GChRawData& block)
{
    std::vector<double> values;
    // Reads exactly GetCount samples, so a trailing partial element never shows up here.
    for (int i = 0; i < static_cast<int>(block.GetCount()); ++i)
        values.push_back(block.GetValue(i));
    return values;
}

std::vector<std::int64_t> Times(const GChRawData& block)
{
    std::vector<std::int64_t> times;
    for (int i = 0; i < static_cast<int>(block.GetCount()); ++i)
        times.push_back(block.GetTime(i));
    return times;
}

TEST(HubGCh, TakesEveryPropertyFromTheChartAndItsBlocks)
{
    // The second block's last sample, 0xEEEE, is expected to read as NoValueMarker.
    picojson::value page = Page({
        Channel(4, "温度", {Block(1000, 10, 13, U16s({1250, 1260, 1270}), true),
                            Block(1030, 10, 13, U16s({1280, 0xEEEE}))}),
        Channel(6, "", {}),
    });
    At(page, "result.channels.0.blocks.1.scaleExpr") = picojson::value(std::string("1\n0\n1\nK\n0"));
    At(page, "result.channels.0.blocks.1.upperLimit") = picojson::value(1500.0);
    At(page, "result.channels.0.blocks.0.lowerLimit") = picojson::value(1000.0);  // not the last block
    const auto channels = ChannelsOf(page);
    ASSERT_EQ(channels.size(), 2u);

    const ICh& ch = *channels[0];
    // The dynamic type is HubGCh, yet the class name is "GCh", which lets a saved copy load as a
    // plain GCh.
    EXPECT_NE(dynamic_cast<const HubGCh*>(&ch), nullptr);
    EXPECT_EQ(ch.GetClassName(), u"GCh"_s);
    EXPECT_EQ(ch.GetSerial(), 0x1A2B3C4Du);
    EXPECT_EQ(ch.GetModelName(), u"VR-71"_s);
    EXPECT_EQ(ch.GetLoggerName(), u"倉庫A"_s);
    EXPECT_TRUE(ch.GetBaseName().isEmpty());
    EXPECT_EQ(ch.GetChName(), u"温度"_s);
    EXPECT_EQ(ch.GetChNumber(), 4);
    // The blocks' common 10 s, in milliseconds.
    EXPECT_EQ(ch.GetInterval(), 10000);
    // 3 + 2 samples over both blocks.
    EXPECT_EQ(ch.GetCount(), 5u);
    EXPECT_EQ(ch.GetType(), 13u);
    // Type 13 is expected to show 1 decimal.
    EXPECT_EQ(ch.GetDecimals(), 1);
    // The limit is converted like a sample: 1250 gives 25.0, and in the same way 1500 gives 50.0.
    EXPECT_DOUBLE_EQ(ch.GetUpperLimit(), 50.0);
    // The lower limit is set only on block 0 and is not used; the limits come from the last block,
    // which has none.
    EXPECT_EQ(ch.GetLowerLimit(), -DBL_MAX);
    // 1000 s in milliseconds. The last time is 1030 + 10 × (2 − 1) = 1040 s.
    EXPECT_EQ(ch.GetFirstTime(), 1000000);
    EXPECT_EQ(ch.GetLastTime(), 1040000);
    EXPECT_EQ(ch.GetTimeDiff(), 32400000);
    EXPECT_EQ(ch.GetStdBias(), Unset);
    EXPECT_EQ(ch.GetDstBias(), Unset);
    EXPECT_EQ(ch.GetScaleExpr(), u"1\n0\n1\nK\n0"_s);
    // "K" is the fourth of the five lines of the expression.
    EXPECT_EQ(ch.GetScaleUnit(), u"K"_s);

    const auto blocks = ch.GetRawData();
    // Block 0's connect true joins both page blocks into one raw data block.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->GetClassName(), u"HubChRawData"_s);
    // 1250..1280 give 25..28, and 0xEEEE gives NoValueMarker.
    EXPECT_EQ(Values(*blocks[0]), std::vector<double>({25.0, 26.0, 27.0, 28.0, NoValueMarker}));
    EXPECT_EQ(Times(*blocks[0]), std::vector<std::int64_t>({1000000, 1010000, 1020000, 1030000, 1040000}));

    // Without blocks: nothing but the identity.
    const ICh& empty = *channels[1];
    EXPECT_EQ(empty.GetChName(), u"Ch.2"_s);
    // A channel without blocks reports −1 interval and decimals, open limits and zero times.
    EXPECT_EQ(empty.GetInterval(), -1);
    EXPECT_EQ(empty.GetCount(), 0u);
    EXPECT_EQ(empty.GetType(), 0u);
    EXPECT_EQ(empty.GetDecimals(), -1);
    EXPECT_EQ(empty.GetUpperLimit(), DBL_MAX);
    EXPECT_EQ(empty.GetLowerLimit(), -DBL_MAX);
    EXPECT_EQ(empty.GetFirstTime(), 0);
    EXPECT_EQ(empty.GetLastTime(), 0);
    EXPECT_TRUE(empty.GetScaleExpr().isEmpty());
    EXPECT_TRUE(empty.GetRawData().empty());
}

TEST(HubGCh, IntervalTypeAndScaleUnitFromTheBlocks)
{
    // Each case gives a block list and the interval (ms), type and decimals the channel should
    // report.
    const struct {
        const char* name;
        std::vector<picojson::value> blocks;
        std::int64_t interval;
        std::uint32_t type;
        int decimals;
    } cases[] = {
        {"common interval", {Block(0, 60, 208, U16s({1})), Block(100, 60, 208, U16s({1}))}, 60000, 208, 0},
        {"intervals differ", {Block(0, 60, 208, U16s({1})), Block(100, 30, 208, U16s({1}))}, -1, 208, 0},
        {"interval 0", {Block(0, 0, 73, U16s({1}))}, -1, 73, 3},
        {"negative interval kept", {Block(0, -5, 129, U16s({1}))}, -5, 129, 2},
        {"types differ", {Block(0, 1, 13, U16s({1})), Block(10, 1, 14, U16s({1}))}, 1000, 0, -1},
        {"type 146", {Block(0, 1, 146, U16s({1}))}, 1000, 146, 4},
        {"own times 590", {Block(0, 1, 590, "")}, -1, 590, 0},
        {"own times 329", {Block(0, 60, 329, Records({{10, 1}}, 2))}, -1, 329, -1},
        {"own times among others", {Block(0, 1, 13, U16s({1})), Block(10, 1, 341, "")}, -1, 0, -1},
        {"type without decimals", {Block(0, 1, 352, U16s({1}))}, 1000, 352, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picojson::value page = Page({Channel(1, "a", {})});
        // The blocks are put in through At because they are held in a vector, not an initializer
        // list.
        At(page, "result.channels.0.blocks") = picojson::value(picojson::array(c.blocks.begin(), c.blocks.end()));
        const auto channels = ChannelsOf(page);
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0]->GetInterval(), c.interval);
        EXPECT_EQ(channels[0]->GetType(), c.type);
        EXPECT_EQ(channels[0]->GetDecimals(), c.decimals);
    }

    // These types are expected to show 1 decimal; the next list expects 0 and type 85 expects 3.
    // The blocks are empty because decimals depend on the type alone.
    for (const int type : {13, 209, 269, 465})
        EXPECT_EQ(OnlyChannel({Block(0, 1, type, "")})->GetDecimals(), 1) << type;
    for (const int type : {77, 78, 333, 334, 464, 589})
        EXPECT_EQ(OnlyChannel({Block(0, 1, type, "")})->GetDecimals(), 0) << type;
    EXPECT_EQ(OnlyChannel({Block(0, 1, 85, "")})->GetDecimals(), 3);

    // The scale unit is the fourth of exactly five lines.
    for (const auto& [expr, unit] : {std::pair{"a\nb\nc\nd\ne", "d"}, std::pair{"a\nb\nc\nd", ""},
                                     std::pair{"a\nb\nc\nd\ne\nf", ""}, std::pair{"\n\n\n\n", ""}}) {
        // The block is built on its own and then edited; At with a dotless path sets a key of the
        // block object.
        picojson::value block = Block(0, 1, 13, U16s({1}));
        At(block, "scaleExpr") = picojson::value(std::string(expr));
        const auto ch = OnlyChannel({block});
        EXPECT_EQ(ch->GetScaleExpr(), QString::fromUtf8(expr));
        // Four or six lines, and five empty lines, all give an empty unit.
        EXPECT_EQ(ch->GetScaleUnit(), QString::fromUtf8(unit)) << expr;
    }
}

TEST(HubGCh, LimitsInTheChannelsUnit)
{
    // Builds a one-block channel with both limits set, so each check can vary only the type and
    // the limit values.
    const auto limited = [](int type, const std::string& data, double upper, double lower) {
        picojson::value block = Block(0, 1, type, data);
        At(block, "upperLimit") = picojson::value(upper);
        At(block, "lowerLimit") = picojson::value(lower);
        return OnlyChannel({block});
    };
    // 16-bit types: the 16-bit conversion; a no-data code is no limit.
    auto ch = limited(13, U16s({1000}), 1500, 0xEEEE);
    EXPECT_DOUBLE_EQ(ch->GetUpperLimit(), 50.0);
    EXPECT_EQ(ch->GetLowerLimit(), -DBL_MAX);
    // 32-bit types take their 32-bit conversion (the 16-bit one refuses them).
    for (const int type : {333, 334, 589, 590}) {
        // 100000 stays 100000.0 and 4294967295 reads as −1.0, the same as a 0xFFFFFFFF sample in
        // the table below.
        ch = limited(type, "", 100000, 4294967295.0);
        EXPECT_EQ(ch->GetUpperLimit(), 100000.0) << type;
        EXPECT_EQ(ch->GetLowerLimit(), -1.0) << type;
    }
    // Volts, like the samples.
    ch = limited(146, U16s({256}), 256, 0xF00F);
    EXPECT_DOUBLE_EQ(ch->GetUpperLimit(), 0.0256);
    EXPECT_DOUBLE_EQ(ch->GetUpperLimit(), ch->GetRawData()[0]->GetValue(0));
    EXPECT_EQ(ch->GetLowerLimit(), -DBL_MAX);
    // Types that differ: the raw numbers themselves.
    picojson::value second = Block(10, 1, 14, U16s({1}));
    At(second, "upperLimit") = picojson::value(1500.0);
    At(second, "lowerLimit") = picojson::value(7.0);
    // Types 13 and 14 make the channel's type 0, so the last block's limits are passed on
    // unconverted.
    ch = OnlyChannel({Block(0, 1, 13, U16s({1})), second});
    EXPECT_EQ(ch->GetUpperLimit(), 1500.0);
    EXPECT_EQ(ch->GetLowerLimit(), 7.0);
}

TEST(HubGCh, ConnectedBlocksJoinIntoOneRawDataBlock)
{
    // connect true, false, false: the first two joined, the third alone.
    const auto ch = OnlyChannel({Block(100, 10, 13, U16s({1010, 1020}), true),
                                 Block(120, 10, 13, U16s({1030}), false),
                                 Block(200, 10, 13, U16s({1040, 1050}), false)});
    const auto blocks = ch->GetBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->GetCount(), 3u);
    // The joined block spans 100 s to 120 s, taking the first block's start and interval.
    EXPECT_EQ(blocks[0]->GetFirstTime(), 100000);
    EXPECT_EQ(blocks[0]->GetLastTime(), 120000);
    EXPECT_EQ(blocks[0]->GetInterval(), 10000);
    EXPECT_EQ(blocks[0]->GetElementSize(), 2u);
    EXPECT_EQ(Values(*blocks[0]), std::vector<double>({1.0, 2.0, 3.0}));
    EXPECT_EQ(blocks[1]->GetCount(), 2u);
    EXPECT_EQ(blocks[1]->GetFirstTime(), 200000);
    // 200 + 10 × (2 − 1) = 210 s.
    EXPECT_EQ(blocks[1]->GetLastTime(), 210000);
    EXPECT_EQ(ch->GetCount(), 5u);
    EXPECT_EQ(ch->GetLastTime(), 210000);

    // The joined block's last time follows its own first time and interval, whatever the joined
    // block says of itself.
    const auto odd = OnlyChannel({Block(100, 10, 13, U16s({1, 2}), true), Block(500, 60, 13, U16s({3}))});
    ASSERT_EQ(odd->GetBlocks().size(), 1u);
    EXPECT_EQ(odd->GetBlocks()[0]->GetLastTime(), 120000);
    EXPECT_EQ(odd->GetBlocks()[0]->GetLastTime(), odd->GetBlocks()[0]->GetTime(2));

    // A connected block of another type starts a block of its own: element sizes never mix.
    const auto mixed = OnlyChannel({Block(100, 10, 13, U16s({1, 2}), true), Block(120, 10, 333, U32s({7}))});
    ASSERT_EQ(mixed->GetBlocks().size(), 2u);
    // Type 333 holds 4-byte elements, against 2 bytes for type 13.
    EXPECT_EQ(mixed->GetBlocks()[1]->GetElementSize(), 4u);
    EXPECT_EQ(mixed->GetBlocks()[1]->GetValue(0), 7.0);
}

TEST(HubGCh, ValuesByType)
{
    // Type 13 maps 983 to −1.7 and 0xEEEE to NoValueMarker. Type 9999 has no layout, so it gives
    // no values, and 5 bytes of type 13 hold only two whole elements.
    const struct {
        const char* name;
        int type;
        std::string data;
        std::vector<double> values;
    } cases[] = {
        {"Celsius with no data", 13, U16s({1250, 0xEEEE, 983}), {25.0, NoValueMarker, -1.7}},
        {"volts", 146, U16s({256, 0xF00F}), {0.0256, NoValueMarker}},
        {"32-bit pulses", 333, U32s({100000, 0xFFFFFFFF}), {100000.0, -1.0}},
        {"32-bit pulses 334", 334, U32s({0}), {0.0}},
        {"own times, 32-bit", 589, Records({{10, 5}, {20, 0xFFFFFFFF}}, 4), {5.0, -1.0}},
        {"own times, 16-bit", 329, Records({{10, 100}, {20, 0x1001}}, 2), {100.0, 2.0}},
        {"no layout", 9999, U16s({1, 2}), {}},
        {"trailing partial element dropped", 13, U16s({1010, 1020}) + "\x01", {1.0, 2.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ch = OnlyChannel({Block(100, 10, c.type, c.data)});
        ASSERT_EQ(ch->GetBlocks().size(), 1u);
        const GChRawData& block = *ch->GetBlocks()[0];
        EXPECT_EQ(block.GetCount(), c.values.size());
        // The store keeps whole elements only, so it is count × element size, with no leftover
        // byte.
        EXPECT_EQ(block.GetStore().size(), c.values.size() * block.GetElementSize());
        const auto values = Values(block);
        ASSERT_EQ(values.size(), c.values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_DOUBLE_EQ(values[i], c.values[i]) << i;
        // An index past the end or below 0 gives NoValueMarker instead of throwing.
        EXPECT_EQ(block.GetValue(static_cast<int>(c.values.size())), NoValueMarker);
        EXPECT_EQ(block.GetValue(-1), NoValueMarker);
    }
}

TEST(HubGCh, TimesAreComputedIn64Bits)
{
    // 4,000,000,000 s and 3,000,000 s become more than 32 bits once in milliseconds. Channel 2's
    // record carries its own 5,000,000,000 s.
    picojson::value page = Page({Channel(1, "a", {Block(4000000000, 3000000, 13, U16s({1, 2, 3}))}),
                                 Channel(2, "b", {Block(100, 0, 589, Records({{5000000000, 1}}, 4))})});
    At(page, "result.timeDiff") = picojson::value(-2000000.0);
    const auto channels = ChannelsOf(page);
    const auto& ch = *channels.at(0);
    EXPECT_EQ(ch.GetInterval(), 3000000000);
    EXPECT_EQ(ch.GetFirstTime(), 4000000000000);
    // 4,000,000,000 + 2 × 3,000,000 = 4,006,000,000 s, times 1000.
    EXPECT_EQ(ch.GetLastTime(), 4006000000000);
    EXPECT_EQ(ch.GetTimeDiff(), -2000000000);
    const auto blocks = ch.GetRawData();
    EXPECT_EQ(blocks[0]->GetTime(2), 4006000000000);
    EXPECT_EQ(blocks[0]->GetLastTime(), 4006000000000);
    // The record's own seconds, not the block's start of 100 s, give the sample time.
    EXPECT_EQ(channels.at(1)->GetRawData()[0]->GetTime(0), 5000000000000);
}

// Samples with their own times, irregular and with interval 0: records at 100, 130 and 190 s.
class HubOwnTimes : public ::testing::TestWithParam<int>
{
protected:
    // Bytes of a raw code: 2 for 329 and 341, 4 for 589 and 590.
    int Width() const { return GetParam() < 500 ? 2 : 4; }

    // Interval 0 with records at their own times; Width matches the type.
    std::shared_ptr<GCh> Make() const
    {
        return OnlyChannel({Block(100, 0, GetParam(), Records({{100, 1}, {130, 2}, {190, 3}}, Width()))});
    }
};

TEST_P(HubOwnTimes, CutsFollowTheRecordsTimes)
{
    auto ch = Make();
    const GChRawData& block = *ch->GetBlocks().at(0);
    // Each element is 8 bytes of seconds followed by the raw code.
    EXPECT_EQ(block.GetElementSize(), 8u + Width());
    EXPECT_EQ(Times(block), std::vector<std::int64_t>({100000, 130000, 190000}));

    // 120000 ms lies between the records at 100 s and 130 s, so only the first record goes.
    ch->CutBefore(120000);
    ASSERT_EQ(ch->GetBlocks().size(), 1u);
    EXPECT_EQ(Times(*ch->GetBlocks()[0]), std::vector<std::int64_t>({130000, 190000}));
    EXPECT_EQ(ch->GetFirstTime(), 130000);
    EXPECT_EQ(ch->GetCount(), 2u);

    ch->CutAfter(150000);
    ASSERT_EQ(ch->GetBlocks().size(), 1u);
    EXPECT_EQ(Times(*ch->GetBlocks()[0]), std::vector<std::int64_t>({130000}));
    EXPECT_EQ(ch->GetLastTime(), 130000);
    // The store shrinks to the one remaining element.
    EXPECT_EQ(ch->GetBlocks()[0]->GetStore().size(), ch->GetBlocks()[0]->GetElementSize());

    // Cuts that meet no record change nothing; one past every record empties the channel.
    auto whole = Make();
    // Cuts exactly at the first and the last record keep both, so both bounds are inclusive.
    whole->CutBefore(100000);
    whole->CutAfter(190000);
    EXPECT_EQ(whole->GetCount(), 3u);
    whole->CutBefore(190001);
    EXPECT_TRUE(whole->GetBlocks().empty());
    // After a cut empties every block, the first time reads −1, unlike the 0 of a channel built
    // without blocks.
    EXPECT_EQ(whole->GetFirstTime(), -1);
    auto none = Make();
    none->CutAfter(99999);
    EXPECT_TRUE(none->GetBlocks().empty());
}

TEST_P(HubOwnTimes, ShiftMovesTheRecordsTimes)
{
    auto ch = Make();
    // Each record moves back 60 s.
    ch->ShiftTime(-60000);
    const GChRawData& block = *ch->GetBlocks().at(0);
    EXPECT_EQ(Times(block), std::vector<std::int64_t>({40000, 70000, 130000}));
    EXPECT_EQ(block.GetFirstTime(), 40000);
    EXPECT_EQ(Values(block), Values(*Make()->GetBlocks()[0]));
    // Records hold whole seconds: a fraction is dropped from their shift.
    ch->ShiftTime(1500);
    // 1500 ms becomes 1 s, so 40000 + 1000 = 41000.
    EXPECT_EQ(ch->GetBlocks()[0]->GetTime(0), 41000);
}

// A channel whose records carry their own times has no interval to thin by, however far apart
// its records lie and whatever interval its blocks name.
TEST_P(HubOwnTimes, ThinningRefusesTheChannel)
{
    // The block names a 1 s interval, yet its records jump from 101 s to 4,000,000,000 s.
    const auto ch = OnlyChannel({Block(100, 1, GetParam(),
                                       Records({{100, 1}, {101, 2}, {4'000'000'000, 3}}, Width()))});
    // Own-times types report no interval, whatever interval the block names.
    EXPECT_EQ(ch->GetInterval(), -1);
    VnGraphFileLib::ThinCondition condition;
    condition.source = ch;
    condition.interval = 1000;
    condition.baseTime = 1000;
    condition.kind = 1;
    try {
        // ThinCh is expected to throw a Result with code 56 and tag 20002.
        VnGraphFileLib::ThinCh(condition);
        // Reaching this line means nothing was thrown, so the test fails.
        ADD_FAILURE() << "not refused";
    } catch (const Result& result) {
        EXPECT_EQ(result.code, 56);
        EXPECT_EQ(result.tag, 20002);
    }
}

// Records out of order, in a block with an interval: the searches for the window's two ends
// disagree (the first by the interval, the second over the records), yet the range found is
// empty rather than one that ends before it begins.
TEST_P(HubOwnTimes, FindRangeNeverEndsBeforeItsBegin)
{
    // Records at 91, 101, 91, 91 s: out of order, under an interval of 1 s.
    const auto ch = OnlyChannel({Block(100, 1, GetParam(),
                                       Records({{91, 1}, {101, 2}, {91, 3}, {91, 4}}, Width()))});
    const auto [begin, end] = ch->FindRange(100000, 100000);
    // Both ends land on index 3, an empty range.
    EXPECT_EQ(begin.GetSampleIndex(), 3);
    EXPECT_EQ(end.GetSampleIndex(), 3);

    // Every window's walk from its begin reaches its end.
    for (const auto& [from, to] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {100000, 100000}, {91000, 91000}, {100000, 102000}, {-1, -1}}) {
        SCOPED_TRACE(testing::Message() << "[" << from << ", " << to << "]");
        auto [it, stop] = ch->FindRange(from, to);
        // At most 5 steps, more than the four records, so a walk that never meets stop fails
        // instead of looping forever.
        for (int n = 0; n < 5 && !(it == stop); ++n)
            ASSERT_NO_THROW(it.Next());
        EXPECT_TRUE(it == stop);
    }
}

// Width gives 2-byte codes to 329 and 341, and 4-byte codes to 589 and 590.
INSTANTIATE_TEST_SUITE_P(Types, HubOwnTimes, ::testing::Values(329, 341, 589, 590));

TEST(HubGCh, FixedIntervalBlocksCutByInterval)
{
    // Samples at 1..5 s with values 1..5.
    auto ch = OnlyChannel({Block(1, 1, 13, U16s({1010, 1020, 1030, 1040, 1050}))});
    // 2500 ms lies between the samples at 2 s and 3 s, so the cut keeps 3 s onward. The cut at
    // 4000 keeps 4000 itself.
    ch->CutBefore(2500);
    ch->CutAfter(4000);
    EXPECT_EQ(Times(*ch->GetBlocks().at(0)), std::vector<std::int64_t>({3000, 4000}));
    EXPECT_EQ(Values(*ch->GetBlocks()[0]), std::vector<double>({3.0, 4.0}));
}

TEST(HubGCh, SavedChannelsReadBackAsGenericChannels)
{
    // Channel 1 joins two blocks and has a no-data sample. Channel 2 mixes an own-times 589 block
    // with a type 146 block.
    const auto channels = ChannelsOf(Page({
        Channel(1, "a", {Block(100, 10, 13, U16s({1010, 0xEEEE}), true), Block(120, 10, 13, U16s({1030}))}),
        Channel(2, "b", {Block(100, 0, 589, Records({{100, 7}, {150, 8}}, 4)), Block(300, 60, 146, U16s({256}))}),
    }));
    for (const auto& source : channels) {
        SCOPED_TRACE(source->GetChName().toStdString());
        std::stringstream stream;
        // LoadImpl on a plain GCh must rebuild HubChRawData blocks from the saved class name, as
        // the checks below require.
        source->SaveImpl(stream);
        GCh copy;
        copy.LoadImpl(stream);
        EXPECT_EQ(copy.GetCount(), source->GetCount());
        EXPECT_EQ(copy.GetLastTime(), source->GetLastTime());
        const auto original = source->GetRawData();
        ASSERT_EQ(copy.GetBlocks().size(), original.size());
        for (std::size_t i = 0; i < original.size(); ++i) {
            EXPECT_EQ(copy.GetBlocks()[i]->GetClassName(), u"HubChRawData"_s);
            EXPECT_EQ(Times(*copy.GetBlocks()[i]), Times(*original[i]));
            EXPECT_EQ(Values(*copy.GetBlocks()[i]), Values(*original[i]));
        }
    }

    // The factory makes a block from its class name alone.
    const auto made = VnGraphFileLib::GChRawDataFactory::Create(u"HubChRawData"_s);
    EXPECT_EQ(made->GetClassName(), u"HubChRawData"_s);
    // Clone gives a new object, distinct from the source, of the same class.
    EXPECT_NE(made->Clone().get(), made.get());
    EXPECT_EQ(made->Clone()->GetClassName(), u"HubChRawData"_s);
}

// A block is refused when its element size is not its type's, and when its count claims samples
// that its bytes do not hold: a type without a sample layout (elements of 0 bytes) under a count
// above 0, as a damaged document may hold, would have every reader walk them.
TEST(HubGCh, LoadRefusesABlockItsBytesDoNotHold)
{
    const auto saved = [](const GChRawData& block) {
        std::ostringstream stream;
        block.SaveImpl(stream);
        return stream.str();
    };
    const auto ownTimes = OnlyChannel({Block(100, 0, 589, Records({{100, 7}}, 4))})->GetBlocks().at(0);
    std::string wrongSize = saved(*ownTimes);
    // Offsets 41 and 37 are positions in SaveImpl's output, so a change to the saved layout moves
    // them.
    wrongSize[41] = 4;  // element size
    std::string countBeyond = saved(*OnlyChannel({Block(100, 10, 13, U16s({1010, 1020}))})->GetBlocks().at(0));
    countBeyond[37] = 3;  // count, low byte
    // Sets type 999, element size 0 and the count directly, for a type with no layout.
    const auto withoutLayout = [&](std::uint32_t count) {
        HubChRawData block;
        block.SetType(999);
        EXPECT_EQ(HubChRawData::ElementSizeOf(999), 0u);
        block.SetElementSize(0);
        block.SetCount(count);
        return saved(block);
    };

    const struct {
        const char* name;
        std::string bytes;
        // Code 0 means the block loads without a throw.
        int code;  // 0: loads
        int tag;
    } cases[] = {
        {"element size 4 for type 589", wrongSize, 55, 820},
        {"a count beyond the bytes", countBeyond, 52, 839},
        {"no layout, 1,902,183,424 samples", withoutLayout(1'902'183'424), 55, 820},
        {"no layout, one sample", withoutLayout(1), 55, 820},
        {"no layout, no samples", withoutLayout(0), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.bytes);
        HubChRawData loaded;
        try {
            loaded.LoadImpl(in);
            // Only the no-samples case may load, and it must then hold a count of 0.
            EXPECT_EQ(c.code, 0) << "accepted";
            EXPECT_EQ(loaded.GetCount(), 0u);
        } catch (const Result& refusal) {
            EXPECT_EQ(refusal.code, c.code);
            EXPECT_EQ(refusal.tag, c.tag);
        }
    }
}

TEST(FileHub, PagesMergeIntoOneChart)
{
    FileHub file;
    EXPECT_TRUE(file.GetChannels().empty());
    // No chart exists until the first page arrives.
    EXPECT_EQ(file.GetChart(), nullptr);

    const std::string first = Page({Channel(1, "a", {Block(1000, 10, 13, U16s({1010}))})}).serialize();
    const std::string older = Page({Channel(1, "a", {Block(900, 10, 13, U16s({1020}))}),
                                    Channel(2, "b", {Block(900, 10, 13, U16s({1030}))})})
                                  .serialize();
    // The first call parses; the second merges into the chart it made, as a HubChart Update.
    EXPECT_EQ(file.ParseHubChart(first.data(), first.size()).code, 0);
    EXPECT_EQ(file.ParseHubChart(older.data(), older.size()).code, 0);
    EXPECT_EQ(file.GetChart()->GetFirstTime(), 900);
    const auto channels = file.GetChannels();
    ASSERT_EQ(channels.size(), 2u);
    // Channel 1 holds the older sample and the held sample, and now starts at 900 s.
    EXPECT_EQ(channels[0]->GetCount(), 2u);
    EXPECT_EQ(channels[0]->GetFirstTime(), 900000);
    // Channel 2 came only with the older page and is added.
    EXPECT_EQ(channels[1]->GetChName(), u"b"_s);

    // The same page again is not older than what is held.
    const Result again = file.ParseHubChart(older.data(), older.size());
    EXPECT_EQ(again.code, 56);
    EXPECT_EQ(again.tag, 7352);
}

TEST(FileHub, ARefusedFirstPageLeavesAnEmptyChart)
{
    FileHub file;
    const std::string bad = "{}";
    const Result refused = file.ParseHubChart(bad.data(), bad.size());
    EXPECT_EQ(refused.code, 52);
    EXPECT_EQ(refused.tag, 7310);
    // A chart is created even though the page is refused, holding serial 0 and no channels.
    ASSERT_NE(file.GetChart(), nullptr);
    EXPECT_EQ(file.GetChart()->GetSerial(), 0u);
    EXPECT_TRUE(file.GetChannels().empty());

    const std::string page = Page({Channel(1, "a", {Block(1, 1, 13, U16s({1}))})}).serialize();
    const Result later = file.ParseHubChart(page.data(), page.size());
    // Every later page now meets serial 0 and is refused as another logger's; a refused first page
    // blocks further merges.
    EXPECT_EQ(later.code, 56);
    EXPECT_EQ(later.tag, 7350);
}

TEST(FileHub, LoadReadsOnePageAndSavingIsRefused)
{
    FileHub file;
    std::istringstream empty;
    // An empty stream is refused with 8200 and an empty where, and no chart is made.
    const Result none = file.Load(empty);
    EXPECT_EQ(none.code, 52);
    EXPECT_EQ(none.tag, 8200);
    EXPECT_EQ(none.where, "");
    EXPECT_EQ(file.GetChart(), nullptr);

    std::istringstream page(Page({Channel(1, "a", {Block(1, 1, 13, U16s({1}))})}).serialize());
    EXPECT_EQ(file.Load(page).code, 0);
    EXPECT_EQ(file.GetChannels().size(), 1u);

    // A second load replaces the chart; a refused one leaves an empty chart.
    std::istringstream other(Page({Channel(1, "a", {}), Channel(2, "b", {})}, "AB").serialize());
    // Serial "AB" differs from the held one, yet Load succeeds, so Load replaces the chart instead
    // of merging.
    EXPECT_EQ(file.Load(other).code, 0);
    EXPECT_EQ(file.GetChart()->GetSerial(), 0xABu);
    std::istringstream array("[1]");
    const Result refused = file.Load(array);
    EXPECT_EQ(refused.code, 56);
    EXPECT_EQ(refused.tag, 7302);
    // A refused load leaves an empty chart, not the previous one.
    EXPECT_TRUE(file.GetChannels().empty());

    std::ostringstream os;
    EXPECT_THROW(
        {
            try {
                file.Save(os);
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "not impremented");
                throw;
            }
        },
        std::logic_error);
}

} // namespace
