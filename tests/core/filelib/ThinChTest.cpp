#include "core/filelib/CalcCh.h"
#include "core/filelib/ChDataIterator.h"
#include "core/filelib/GCh.h"
#include "core/filelib/Markers.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/Result.h"
#include "core/filelib/ThinCh.h"
#include "core/filelib/ThinDataCalculator.h"

#include "core/filelib/GChFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using VnGraphFileLib::ChDataIterator;
using VnGraphFileLib::GapMarker;
using VnGraphFileLib::GCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::NoValueMarker;
using VnGraphFileLib::RawDataInvalidInterval;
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

namespace {

// The window walk stepping one window at a time and one sample at a time, as the thinning was
// first built: the reference for the walk that jumps over empty windows and takes runs of
// samples. Conditions are valid; times stay far from the largest time.
std::vector<OutBlock> SteppedWalk(const ThinCondition& condition)
{
    const GCh& source = dynamic_cast<const GCh&>(*condition.source);
    const std::int64_t interval = condition.interval;
    std::vector<OutBlock> blocks;
    bool open = false;
    const auto& sourceBlocks = source.GetBlocks();
    const ChDataIterator end(source, static_cast<std::uint32_t>(sourceBlocks.size() - 1),
                             static_cast<int>(sourceBlocks.back()->GetCount()));
    ChDataIterator it(source);
    it.Load();
    while (!(it == end) && it.GetTime() < condition.baseTime)
        it.Next();
    std::int64_t windowStart = condition.baseTime;
    const std::int64_t q = (it.GetTime() - condition.baseTime) / interval;
    if (q > 0)
        windowStart += q * interval;
    const auto calculator = VnGraphFileLib::CreateThinDataCalculator(condition.kind);
    while (!(it == end)) {
        const std::int64_t sourceInterval = source.GetInterval();
        const std::int64_t windowEnd = windowStart + interval;
        if (it.GetTime() - windowStart >= sourceInterval)
            calculator->Add(GapMarker);
        std::int64_t lastAdded = windowStart;
        while (!(it == end) && it.GetTime() < windowEnd) {
            calculator->Add(it.GetValue());
            lastAdded = it.GetTime();
            it.Next();
        }
        if (it == end && windowEnd - lastAdded > sourceInterval)
            calculator->Add(GapMarker);
        const double result = calculator->GetResult(condition.skipMarkers);
        if (result != GapMarker) {
            if (!open)
                blocks.push_back({calculator->GetTime(windowStart, interval, sourceInterval), {}});
            open = true;
            blocks.back().values.push_back(result);
        } else {
            open = false;
        }
        windowStart += interval;
        calculator->Reset();
    }
    return blocks;
}

// Output blocks compared bit for bit.
std::vector<std::pair<std::int64_t, std::vector<std::uint64_t>>> BitsOf(const std::vector<OutBlock>& blocks)
{
    std::vector<std::pair<std::int64_t, std::vector<std::uint64_t>>> bits;
    for (const OutBlock& block : blocks) {
        bits.emplace_back(block.first, std::vector<std::uint64_t>());
        for (const double value : block.values)
            bits.back().second.push_back(std::bit_cast<std::uint64_t>(value));
    }
    return bits;
}

// A channel of samples `step` apart (off the whole second) in blocks of 1 to 400 samples, now and then up to 2,000 (more
// than one batch read): stored doubles or raw Celsius codes at a fixed interval (now and then 0),
// or samples with their own times, now and then late or early; blocks 0 to 40 steps apart, with
// markers (the no-data code) among the values. The channel's interval is the step.
std::shared_ptr<GCh> RandomSource(std::mt19937& random, std::int64_t step)
{
    std::vector<std::shared_ptr<GChRawData>> blocks;
    std::int64_t t = Day + static_cast<std::int64_t>(random() % 30) * step + static_cast<std::int64_t>(random() % 1000);
    const auto value = [&]() -> double {
        switch (random() % 12) {
        case 0:
            return NoValueMarker;
        case 1:
            return GapMarker;
        default:
            return static_cast<double>(random() % 2001) / 10 - 100;
        }
    };
    for (int b = static_cast<int>(random() % 5); b >= 0; --b) {
        const int n = 1 + static_cast<int>(random() % (random() % 4 == 0 ? 2000 : 400));
        const std::int64_t interval = random() % 20 == 0 ? 0 : step;
        switch (random() % 3) {
        case 0: {
            auto block = std::make_shared<RawDataInvalidInterval>();
            for (int i = 0; i < n; ++i) {
                const std::int64_t jitter = random() % 10 == 0 ? (static_cast<int>(random() % 41) - 20) * step : 0;
                block->Append(t + jitter, value());
                t += step;
            }
            blocks.push_back(block);
            break;
        }
        case 1: {
            auto block = std::make_shared<RawDataValidInterval>();
            block->SetType(CelsiusType);
            block->SetFirstTime(t);
            block->SetInterval(interval);
            for (int i = 0; i < n; ++i)
                block->Append(value());
            blocks.push_back(block);
            t += n * interval;
            break;
        }
        default: {
            // Codes around 0 degrees (1000); about one in ten is the no-data code 0xEEEE.
            std::vector<std::uint8_t> bytes;
            for (int i = 0; i < n; ++i) {
                const auto code = static_cast<std::uint16_t>(random() % 10 == 0 ? 0xEEEE : 500 + random() % 1000);
                bytes.push_back(static_cast<std::uint8_t>(code & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(code >> 8));
            }
            auto block = std::make_shared<GChRawData>();
            block->SetType(CelsiusType);
            block->SetFirstTime(t);
            block->SetInterval(interval);
            block->SetCount(static_cast<std::uint32_t>(n));
            block->SetLastTime(t + (n - 1) * interval);
            block->AppendBytes(bytes);
            blocks.push_back(block);
            t += n * interval;
            break;
        }
        }
        t += static_cast<std::int64_t>(random() % 41) * step;
    }
    auto source = Source(std::move(blocks));
    source->SetInterval(step);
    return source;
}

// Whether the thinning is refused because its result would pass the bound of a thinned channel.
bool RefusedAtTheBound(const ThinCondition& condition)
{
    try {
        VnGraphFileLib::ThinCh(condition);
    } catch (const Result& result) {
        return result.code == 56 && result.tag == 20022 && result.where.empty();
    }
    return false;
}

// A block at a fixed interval whose values must not be read.
class UnreadBlock final : public GChRawData
{
public:
    double GetValue(int) const override { throw std::logic_error("a value was read"); }
    void GetValues(int, std::span<double>) const override { throw std::logic_error("values were read"); }
};

// `count` samples of 0 degrees, `apart` ten-second windows apart, from the day on: a few dozen
// bytes that span (count - 1) x apart + 1 windows.
template <typename Block = GChRawData>
std::shared_ptr<GCh> Spread(std::uint32_t count, std::int64_t apart)
{
    auto block = std::make_shared<Block>();
    block->SetType(CelsiusType);
    block->SetFirstTime(Day);
    block->SetInterval(apart * 10'000);
    block->SetCount(count);
    block->SetLastTime(Day + (count - 1) * apart * 10'000);
    for (std::uint32_t i = 0; i < count; ++i)
        block->AppendBytes(std::vector<std::uint8_t>{0xE8, 0x03});
    auto source = Source({block});
    source->SetInterval(10'000);
    return source;
}

} // namespace

// Whatever the channel, the walk gives what stepping through every window and every sample
// gives, bit for bit: jumping over empty windows and taking samples by the run change nothing.
TEST(ThinCh, GivesWhatSteppingEveryWindowGives)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 150; ++round) {
        // Steps of a minute, or of a number of seconds that divides a minute (as the windows'
        // interval must be a multiple of the channel's).
        constexpr std::array<std::int64_t, 10> Seconds{1, 2, 3, 4, 5, 6, 10, 12, 15, 20};
        const std::int64_t step = round % 2 == 0 ? Minute : 1000 * Seconds[random() % Seconds.size()];
        const auto source = RandomSource(random, step);
        const std::int64_t interval = (1 + static_cast<std::int64_t>(random() % 15)) * Minute;
        const std::int64_t baseTime = At(static_cast<int>(random() % 40) - 20) + static_cast<std::int64_t>(random() % 60'000);
        for (int kind = 0; kind < 5; ++kind) {
            for (const int skip : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "round " << round << ", kind " << kind << ", skip " << skip);
                const ThinCondition condition = Condition(source, kind, skip, baseTime, interval);
                ASSERT_EQ(BitsOf(Blocks(*Thin(condition), interval)), BitsOf(SteppedWalk(condition)));
            }
        }
    }
}

// Inputs that made the walk step through every window of a span of centuries: the work and the
// result follow the samples. Empty windows that give a value (no value, with markers skipped)
// fill the result up to its bound, beyond which the thinning is refused before it takes memory.
TEST(ThinCh, SpansOfCenturiesCostTheirSamplesOnly)
{
    constexpr std::int64_t Second = 1000;
    constexpr std::int64_t Year = 365 * 24 * 3600 * Second;

    // Two blocks of one-second samples 104 years apart.
    {
        auto early = std::make_shared<RawDataValidInterval>();
        early->SetFirstTime(Day);
        early->SetInterval(Second);
        early->Append(1.5);
        early->Append(2.5);
        auto late = std::make_shared<RawDataValidInterval>();
        late->SetFirstTime(Day + 104 * Year);
        late->SetInterval(Second);
        late->Append(3.5);
        auto source = Source({early, late});
        source->SetInterval(Second);
        // The seam's gap sample, 1 ms after 2.5, takes that window.
        const auto result = Thin(Condition(source, 3, 0, Day, Second));
        EXPECT_EQ(Blocks(*result, Second), (std::vector<OutBlock>{{Day, {1.5}}, {Day + 104 * Year, {3.5}}}));
        EXPECT_TRUE(RefusedAtTheBound(Condition(source, 3, 1, Day, Second)));
    }

    // A channel interval of 10 s over a block whose own interval is about 1,360 years.
    {
        constexpr std::int64_t Far = 42'900'000'000'000;  // ms, a multiple of 10 s
        auto block = std::make_shared<GChRawData>();
        block->SetType(CelsiusType);
        block->SetFirstTime(Day);
        block->SetInterval(Far);
        block->SetCount(3);
        block->SetLastTime(Day + 2 * Far);
        block->AppendBytes(std::vector<std::uint8_t>{0xE8, 0x03, 0xF2, 0x03, 0xFC, 0x03});  // 0, 1, 2 degrees
        auto source = Source({block});
        source->SetInterval(10 * Second);
        const auto result = Thin(Condition(source, 1, 0, Day, 10 * Second));
        EXPECT_EQ(Blocks(*result, 10 * Second),
                  (std::vector<OutBlock>{{Day, {0.0}}, {Day + Far, {1.0}}, {Day + 2 * Far, {2.0}}}));
        EXPECT_TRUE(RefusedAtTheBound(Condition(source, 1, 1, Day, 10 * Second)));
    }

    // Samples with their own times, the last one a century ahead.
    {
        auto source = Source({GChFixtures::TimedBlock(
            {{At(0), 1.0}, {At(1), 2.0}, {At(2), 3.0}, {At(3) + 100 * Year, 4.0}})});
        const auto result = Thin(Condition(source, 4, 0, Day, Minute));
        EXPECT_EQ(Blocks(*result, Minute),
                  (std::vector<OutBlock>{{At(0), {1.0, 2.0, 3.0}}, {At(3) + 100 * Year, {4.0}}}));
    }
}

// Three samples 1 Mi windows apart, markers skipped: each empty window gives no value, so the
// result holds every window. A run of one value is written at once (one append per window once
// took seconds for some millions of windows under the sanitizers), the result's blocks are handed
// over rather than copied, and the channel counts them.
TEST(ThinCh, ManyEmptyWindowsGiveNoValueEach)
{
    constexpr std::int64_t Second = 1000;
    constexpr std::int64_t Windows = std::int64_t{1} << 20;
    auto block = std::make_shared<GChRawData>();
    block->SetType(CelsiusType);
    block->SetFirstTime(Day);
    block->SetInterval(Windows * 10 * Second);
    block->SetCount(3);
    block->SetLastTime(Day + 2 * Windows * 10 * Second);
    block->AppendBytes(std::vector<std::uint8_t>{0xE8, 0x03, 0xF2, 0x03, 0xFC, 0x03});  // 0, 1, 2 degrees
    auto source = Source({block});
    source->SetInterval(10 * Second);

    const auto result = Thin(Condition(source, 1, 1, Day, 10 * Second));
    ASSERT_EQ(result->GetBlocks().size(), 1u);
    const GChRawData& out = *result->GetBlocks()[0];
    ASSERT_EQ(out.GetCount(), 2 * Windows + 1);
    for (const auto& [index, value] : std::vector<std::pair<int, double>>{
             {0, 0.0}, {1, NoValueMarker}, {int(Windows) - 1, NoValueMarker}, {int(Windows), 1.0},
             {int(Windows) + 1, NoValueMarker}, {2 * int(Windows) - 1, NoValueMarker}, {2 * int(Windows), 2.0}}) {
        EXPECT_EQ(out.GetValue(index), value) << index;
    }
    EXPECT_EQ(out.GetLastTime(), Day + 2 * Windows * 10 * Second);
    EXPECT_EQ(result->GetCount(), out.GetCount());
    EXPECT_EQ(result->GetFirstTime(), Day);
    EXPECT_EQ(result->GetLastTime(), out.GetLastTime());
    EXPECT_EQ(result->GetInterval(), 10 * Second);
    EXPECT_EQ(result->GetType(), CelsiusType);
}

// A sample whose time goes back never sends the walk back: it joins the window the walk is in.
TEST(ThinCh, SamplesGoingBackJoinTheCurrentWindow)
{
    auto source = Source({GChFixtures::TimedBlock({{At(1), 1.0},
                                                   {At(12), 2.0},
                                                   {At(3), 3.0},  // back into [00:00, 00:10)
                                                   {At(25), 4.0},
                                                   {At(-60), 5.0}})});  // before the base time
    const auto result = Thin(Condition(source, 4, 1));
    EXPECT_EQ(Blocks(*result, 10 * Minute), (std::vector<OutBlock>{{At(9), {1.0, 5.0, 9.0}}}));
}

// Seventeen samples 4 Mi windows apart span 64 Mi + 1 windows. With markers skipped every window
// of the folding kinds gives a sample (no value where it holds none): one more than a thinned
// channel may hold, so the thinning is refused before it reads a value or writes a sample.
// Where the windows alone prove nothing (the first sample's kind, or markers kept, where empty
// windows give nothing) the channel thins to its samples; 64 Mi windows still thin.
TEST(ThinCh, WindowsBeyondTheBoundAreRefusedBeforeAnySample)
{
    constexpr std::int64_t Apart = std::int64_t{1} << 22;
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(RefusedAtTheBound(Condition(Spread<UnreadBlock>(17, Apart), kind, 1, Day, 10'000)));
    }
    for (const auto& [kind, skip] : {std::pair{0, 1}, std::pair{1, 0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << ", skip " << skip);
        const auto result = Thin(Condition(Spread(17, Apart), kind, skip, Day, 10'000));
        EXPECT_EQ(result->GetCount(), 17u);
        EXPECT_EQ(result->GetLastTime(), Day + 16 * Apart * 10'000);
    }

    // 3 x 22,369,621 + 1 = 64 Mi windows.
    const auto result = Thin(Condition(Spread(4, 22'369'621), 1, 1, Day, 10'000));
    EXPECT_EQ(result->GetCount(), VnGraphFileLib::MaxThinnedCount);
    EXPECT_EQ(result->GetLastTime(), Day + 3 * 22'369'621 * std::int64_t{10'000});
}
