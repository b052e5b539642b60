#include "core/filelib/CalcCh.h"
#include "core/filelib/GCh.h"
#include "core/filelib/Markers.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/Result.h"
#include "core/filelib/ThinCh.h"
#include "core/filelib/ThinDataCalculator.h"

#include "core/filelib/GChFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using VnGraphFileLib::GapMarker;
using VnGraphFileLib::GCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::NoValueMarker;
using VnGraphFileLib::RawDataValidInterval;
using VnGraphFileLib::Result;
using VnGraphFileLib::ThinCondition;

namespace {

// 2024-05-01 00:00:00 UTC.
constexpr std::int64_t Day = 1'714'521'600'000;
constexpr std::int64_t Minute = 60'000;
constexpr std::uint32_t CelsiusType = 13;

constexpr std::int64_t At(int minutes)
{
    return Day + minutes * Minute;
}

// One-minute samples from `fromMinute` of the day on.
std::shared_ptr<GChRawData> Minutes(int fromMinute, const std::vector<double>& values)
{
    auto block = std::make_shared<RawDataValidInterval>();
    block->SetType(CelsiusType);
    block->SetFirstTime(At(fromMinute));
    block->SetInterval(Minute);
    for (const double value : values)
        block->Append(value);
    return block;
}

// The values from..to, one per minute.
std::vector<double> Ramp(int from, int to)
{
    std::vector<double> values;
    for (int v = from; v <= to; ++v)
        values.push_back(v);
    return values;
}

std::shared_ptr<GCh> Source(std::vector<std::shared_ptr<GChRawData>> blocks)
{
    auto channel = std::make_shared<GCh>(GChFixtures::Channel(std::move(blocks)));
    channel->SetInterval(Minute);
    channel->SetType(CelsiusType);
    return channel;
}

// 00:03 to 00:27 with values 1 to 25.
std::shared_ptr<GCh> ShortDay()
{
    return Source({Minutes(3, Ramp(1, 25))});
}

// 00:00 to 00:09 (values 1 to 10) and 00:30 to 00:39 (values 31 to 40).
std::shared_ptr<GCh> TwoBlocks()
{
    return Source({Minutes(0, Ramp(1, 10)), Minutes(30, Ramp(31, 40))});
}

// 00:00 to 00:29 with values 1 to 30.
std::shared_ptr<GCh> HalfHour()
{
    return Source({Minutes(0, Ramp(1, 30))});
}

// 00:00 to 00:09, every sample without a value.
std::shared_ptr<GCh> NoValues()
{
    return Source({Minutes(0, std::vector<double>(10, NoValueMarker))});
}

ThinCondition Condition(std::shared_ptr<GCh> source, int kind, int skipMarkers,
                        std::int64_t baseTime = Day, std::int64_t interval = 10 * Minute)
{
    ThinCondition condition;
    condition.source = std::move(source);
    condition.interval = interval;
    condition.baseTime = baseTime;
    condition.kind = kind;
    condition.skipMarkers = skipMarkers;
    return condition;
}

struct OutBlock
{
    std::int64_t first;
    std::vector<double> values;

    friend bool operator==(const OutBlock&, const OutBlock&) = default;
};

void PrintTo(const OutBlock& block, std::ostream* os)
{
    *os << "{first " << block.first << ", values";
    for (const double value : block.values) {
        if (value == GapMarker)
            *os << " Gap";
        else if (value == NoValueMarker)
            *os << " NoValue";
        else
            *os << ' ' << value;
    }
    *os << '}';
}

// The result's blocks; every block must carry the thinning interval and the source's type code.
std::vector<OutBlock> Blocks(const GCh& result, std::int64_t interval)
{
    std::vector<OutBlock> blocks;
    for (const auto& block : result.GetBlocks()) {
        EXPECT_EQ(block->GetClassName(), u"RawDataValidInterval"_s);
        EXPECT_EQ(block->GetInterval(), interval);
        EXPECT_EQ(block->GetType(), CelsiusType);
        OutBlock out{block->GetFirstTime(), {}};
        for (int i = 0; i < static_cast<int>(block->GetCount()); ++i)
            out.values.push_back(block->GetValue(i));
        EXPECT_EQ(block->GetLastTime(), out.first + (std::ssize(out.values) - 1) * interval);
        blocks.push_back(std::move(out));
    }
    return blocks;
}

std::shared_ptr<GCh> Thin(const ThinCondition& condition)
{
    auto result = std::dynamic_pointer_cast<GCh>(VnGraphFileLib::ThinCh(condition));
    EXPECT_TRUE(result);
    return result;
}

struct WalkCase
{
    std::string name;
    std::function<std::shared_ptr<GCh>()> source;
    int kind;
    int skipMarkers;
    std::int64_t baseTime;
    std::vector<OutBlock> expected;
};

void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThinChWalk : public testing::TestWithParam<WalkCase>
{
};

TEST_P(ThinChWalk, GivesOneValuePerWindow)
{
    const WalkCase& c = GetParam();
    const auto result = Thin(Condition(c.source(), c.kind, c.skipMarkers, c.baseTime));
    EXPECT_EQ(Blocks(*result, 10 * Minute), c.expected);
}

// Windows of 10 minutes. Kinds: 0 first sample, 1 average, 2 minimum, 3 maximum, 4 sum.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThinChWalk,
    testing::Values(
        // The first window lacks its start, the last one its end: only the middle one counts.
        WalkCase{"MaxGapsAtBothEnds", ShortDay, 3, 0, Day, {{At(19), {17}}}},
        WalkCase{"AverageGapsAtBothEnds", ShortDay, 1, 0, Day, {{At(19), {12.5}}}},
        WalkCase{"MinGapsAtBothEnds", ShortDay, 2, 0, Day, {{At(19), {8}}}},
        WalkCase{"SumGapsAtBothEnds", ShortDay, 4, 0, Day, {{At(19), {125}}}},
        WalkCase{"MaxSkippingMarkers", ShortDay, 3, 1, Day, {{At(9), {7, 17, 25}}}},
        WalkCase{"AverageSkippingMarkers", ShortDay, 1, 1, Day, {{At(9), {4, 12.5, 21.5}}}},
        WalkCase{"MinSkippingMarkers", ShortDay, 2, 1, Day, {{At(9), {1, 8, 18}}}},
        WalkCase{"SumSkippingMarkers", ShortDay, 4, 1, Day, {{At(9), {28, 125, 172}}}},
        // The first window's first entry is the gap; the last window's gap comes after 18.
        WalkCase{"SampleSkippingMarkers", ShortDay, 0, 1, Day, {{At(10), {8, 18}}}},
        WalkCase{"SampleIgnoresSkip", ShortDay, 0, 0, Day, {{At(10), {8, 18}}}},
        // Windows [00:05, 00:15), [00:15, 00:25), [00:25, 00:35).
        WalkCase{"BaseInsideTheData", ShortDay, 3, 0, At(5), {{At(14), {12, 22}}}},
        // A day before: the first window is aligned to the window that holds 00:03.
        WalkCase{"BaseDaysBefore", ShortDay, 3, 1, At(-24 * 60), {{At(9), {7, 17, 25}}}},
        // The seam's gap sample at 00:09 + 1 ms falls into [00:00, 00:10).
        WalkCase{"TwoBlocksAverage", TwoBlocks, 1, 0, Day, {{At(39), {35.5}}}},
        WalkCase{"TwoBlocksAverageSkipping", TwoBlocks, 1, 1, Day,
                 {{At(9), {5.5, NoValueMarker, NoValueMarker, 35.5}}}},
        // A GapMarker result ends the output block; the next value opens another.
        WalkCase{"TwoBlocksSample", TwoBlocks, 0, 0, Day, {{At(0), {1}}, {At(30), {31}}}},
        // The last sample 00:29 lies on the last slot of [00:20, 00:30): the window is complete.
        WalkCase{"CompleteLastWindow", HalfHour, 3, 0, Day, {{At(9), {10, 20, 30}}}},
        WalkCase{"OnlyNoValues", NoValues, 3, 0, Day, {{At(9), {NoValueMarker}}}},
        WalkCase{"OnlyNoValuesSkipping", NoValues, 3, 1, Day, {{At(9), {NoValueMarker}}}},
        WalkCase{"AllBeforeBase", ShortDay, 1, 1, At(60), {}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(ThinCh, ResultCarriesTheSourceIdentity)
{
    const auto source = ShortDay();
    source->SetSerial(0x1234'5678);
    source->SetModelName(u"model A"_s);
    source->SetBaseName(u"base"_s);
    source->SetLoggerName(u"倉庫"_s);
    source->SetChName(u"ch1"_s);
    source->SetDecimals(1);
    source->SetUpperLimit(30.5);
    source->SetLowerLimit(-5.0);
    source->SetTimeDiff(9 * 3'600'000);
    source->SetStdBias(0);
    source->SetDstBias(-3'600'000);
    source->SetScaleUnit(u"kPa"_s);
    source->SetScaleExpr(u"x*2"_s);
    source->SetChNumber(3);

    const auto result = Thin(Condition(source, 3, 1));

    EXPECT_EQ(result->GetClassName(), u"GCh"_s);
    EXPECT_EQ(result->GetSerial(), 0x1234'5678u);
    EXPECT_EQ(result->GetModelName(), u"model A"_s);
    EXPECT_EQ(result->GetBaseName(), u"base"_s);
    EXPECT_EQ(result->GetLoggerName(), u"倉庫"_s);
    EXPECT_EQ(result->GetChName(), u"ch1"_s);
    EXPECT_EQ(result->GetDecimals(), 1);
    EXPECT_EQ(result->GetUpperLimit(), 30.5);
    EXPECT_EQ(result->GetLowerLimit(), -5.0);
    EXPECT_EQ(result->GetTimeDiff(), 9 * 3'600'000);
    EXPECT_EQ(result->GetStdBias(), 0);
    EXPECT_EQ(result->GetDstBias(), -3'600'000);
    EXPECT_EQ(result->GetScaleUnit(), u"kPa"_s);
    EXPECT_EQ(result->GetScaleExpr(), u"x*2"_s);
    EXPECT_EQ(result->GetChNumber(), 0);
    EXPECT_EQ(result->GetType(), CelsiusType);
    EXPECT_EQ(result->GetInterval(), 10 * Minute);
    EXPECT_EQ(result->GetCount(), 3u);
    EXPECT_EQ(result->GetFirstTime(), At(9));
    EXPECT_EQ(result->GetLastTime(), At(29));

    // The source is read only.
    EXPECT_EQ(source->GetCount(), 25u);
    ASSERT_EQ(source->GetBlocks().size(), 1u);
    EXPECT_EQ(source->GetBlocks()[0]->GetCount(), 25u);
    EXPECT_EQ(source->GetBlocks()[0]->GetValue(24), 25.0);
}

TEST(ThinCh, SourceBeforeBaseGivesAChannelWithoutBlocks)
{
    const auto result = Thin(Condition(ShortDay(), 1, 0, At(30)));
    EXPECT_TRUE(result->GetBlocks().empty());
    EXPECT_EQ(result->GetCount(), 0u);
    EXPECT_EQ(result->GetInterval(), -1);
    EXPECT_EQ(result->GetType(), 0u);
    EXPECT_EQ(result->GetFirstTime(), -1);
    EXPECT_EQ(result->GetLastTime(), -1);
}

// A window that would reach past the largest time ends the walk instead of overflowing.
TEST(ThinCh, LastRepresentableWindowEndsTheWalk)
{
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    auto block = std::make_shared<RawDataValidInterval>();
    block->SetType(CelsiusType);
    block->SetInterval(1);
    block->SetFirstTime(Max - 50);
    block->Append(4.5);
    auto source = GChFixtures::Channel({block});
    source.SetInterval(1);
    source.SetType(CelsiusType);

    const auto result = Thin(Condition(std::make_shared<GCh>(source), 3, 1, Max - 99, 100));
    EXPECT_EQ(Blocks(*result, 100), (std::vector<OutBlock>{{Max, {4.5}}}));
}

TEST(ThinCh, RefusesBadConditions)
{
    struct RefusalCase
    {
        const char* name;
        std::function<void(ThinCondition&, GCh&)> change;
        int tag;
    };
    const RefusalCase cases[] = {
        {"no source", [](ThinCondition& c, GCh&) { c.source.reset(); }, 20000},
        {"not a GCh",
         [](ThinCondition& c, GCh& source) {
             auto calc = std::make_shared<VnGraphFileLib::CalcCh>();
             calc->SetRawData(source.GetRawData());
             c.source = calc;
         },
         20000},
        {"no samples", [](ThinCondition&, GCh& s) { s.SetCount(0); }, 20001},
        {"source interval unset", [](ThinCondition&, GCh& s) { s.SetInterval(-1); }, 20002},
        {"interval 0", [](ThinCondition& c, GCh&) { c.interval = 0; }, 20003},
        {"interval negative", [](ThinCondition& c, GCh&) { c.interval = -10 * Minute; }, 20003},
        {"interval 90 s", [](ThinCondition& c, GCh&) { c.interval = 90'000; }, 20004},
        {"source interval 0", [](ThinCondition&, GCh& s) { s.SetInterval(0); }, 20004},
        {"base time 0", [](ThinCondition& c, GCh&) { c.baseTime = 0; }, 20005},
        {"no first time", [](ThinCondition&, GCh& s) { s.SetFirstTime(-1); }, 20006},
        {"kind 5", [](ThinCondition& c, GCh&) { c.kind = 5; }, 20008},
        {"kind -1", [](ThinCondition& c, GCh&) { c.kind = -1; }, 20008},
        {"first failing test wins",
         [](ThinCondition& c, GCh&) {
             c.interval = 0;
             c.baseTime = 0;
             c.kind = 9;
         },
         20003},
    };
    for (const RefusalCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        const auto source = ShortDay();
        ThinCondition condition = Condition(source, 1, 0);
        rc.change(condition, *source);
        try {
            VnGraphFileLib::ThinCh(condition);
            ADD_FAILURE() << "not refused";
        } catch (const Result& result) {
            EXPECT_EQ(result.code, 56);
            EXPECT_EQ(result.tag, rc.tag);
            EXPECT_EQ(result.where, "");
        }
    }
}

// Each calculator fed `inputs` after a Reset that follows unrelated values.
TEST(ThinDataCalculator, ResultsByKindAndSkip)
{
    constexpr double G = GapMarker;
    constexpr double N = NoValueMarker;
    struct CalcCase
    {
        const char* name;
        std::vector<double> inputs;
        std::array<double, 5> skipOff;  // by kind: sample, average, minimum, maximum, sum
        std::array<double, 5> skipOn;
    };
    const CalcCase cases[] = {
        {"values and both markers", {3, N, 1, G, 5}, {3, G, G, G, G}, {3, 3, 1, 5, 9}},
        {"no value first", {N, 2}, {N, N, N, N, N}, {N, 2, 2, 2, 2}},
        {"gap outranks no value", {N, G}, {N, G, G, G, G}, {N, N, N, N, N}},
        {"nothing added", {}, {G, N, N, N, N}, {G, N, N, N, N}},
        {"negative values", {-4, -1.5}, {-4, -2.75, -4, -1.5, -5.5}, {-4, -2.75, -4, -1.5, -5.5}},
    };
    for (const CalcCase& c : cases) {
        for (int kind = 0; kind < 5; ++kind) {
            SCOPED_TRACE(testing::Message() << c.name << ", kind " << kind);
            const auto calculator = VnGraphFileLib::CreateThinDataCalculator(kind);
            for (const double stale : {100.0, G, N, -100.0})
                calculator->Add(stale);
            calculator->Reset();
            for (const double input : c.inputs)
                calculator->Add(input);
            EXPECT_EQ(calculator->GetResult(0), c.skipOff[kind]);
            EXPECT_EQ(calculator->GetResult(1), c.skipOn[kind]);
        }
    }
}

TEST(ThinDataCalculator, TimesAndKinds)
{
    EXPECT_EQ(VnGraphFileLib::CreateThinDataCalculator(0)->GetTime(At(10), 10 * Minute, Minute),
              At(10));
    for (int kind = 1; kind < 5; ++kind)
        EXPECT_EQ(VnGraphFileLib::CreateThinDataCalculator(kind)->GetTime(At(10), 10 * Minute, Minute),
                  At(19));

    EXPECT_TRUE(std::dynamic_pointer_cast<VnGraphFileLib::ThinDataCalcSum>(
        VnGraphFileLib::CreateThinDataCalculator(1)));  // the average is a sum
    for (const int kind : {5, -1}) {
        try {
            VnGraphFileLib::CreateThinDataCalculator(kind);
            ADD_FAILURE() << "kind " << kind << " accepted";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "error");
        }
    }
}

} // namespace
