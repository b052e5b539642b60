/*
 * Tests how GCh::Join appends another channel's samples to a channel, along with the two helpers
 * it is checked against. MergeRawDataPair fuses one block into the block before it;
 * ComputeJoinShift gives the offset that moves a block onto the time grid or onto where its
 * counter puts it. Blocks are minute-interval RawDataValidInterval blocks, or
 * RawDataInvalidInterval blocks with per-sample times, all of type 13, and Channel wraps them in a
 * GCh whose count and times come from the blocks. A successful join returns code 0, tag 0 and no
 * source, while each refusal has its own code and tag. State, together with the block pointers,
 * shows that a refused join left the channel untouched.
 */
#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/RawDataInvalidInterval.h"
#include "core/filelib/RawDataJoin.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/Result.h"

#include "core/filelib/GChFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using VnGraphFileLib::ComputeJoinShift;
using VnGraphFileLib::GCh;
using VnGraphFileLib::GChRawData;
using VnGraphFileLib::MergeRawDataPair;
using VnGraphFileLib::RawDataInvalidInterval;
using VnGraphFileLib::RawDataValidInterval;
using VnGraphFileLib::Result;

namespace {

// 2024-05-01 00:00:00 UTC.
constexpr std::int64_t T0 = 1'714'521'600'000;
constexpr std::int64_t Second = 1000;
constexpr std::int64_t Minute = 60 * Second;
// How far, in ms, a block may lie from its counter's prediction and still be placed by it; beyond
// this the block goes onto the grid.
constexpr std::int64_t Tolerance = 60'000;
// Type code given to every block and channel; Join refuses channels whose type codes differ.
constexpr std::uint32_t CelsiusType = 13;

// One-minute samples from `first` on.
std::shared_ptr<RawDataValidInterval> Block(std::int64_t first, std::vector<double> values)
{
    auto block = std::make_shared<RawDataValidInterval>();
    block->SetType(CelsiusType);
    block->SetFirstTime(first);
    block->SetInterval(Minute);
    for (const double value : values)
        block->Append(value);
    return block;
}

// Values from `from` to `to` inclusive: Ramp(1, 5) gives five samples.
std::vector<double> Ramp(int from, int to)
{
    std::vector<double> values;
    for (int v = from; v <= to; ++v)
        values.push_back(v);
    return values;
}

// Blocks whose samples carry their own times; the channels holding them use interval -1.
std::shared_ptr<RawDataInvalidInterval>
Timed(std::initializer_list<std::pair<std::int64_t, double>> samples)
{
    auto block = GChFixtures::TimedBlock(samples);
    block->SetType(CelsiusType);
    return block;
}

// Interval and type are set on the channel itself, because Join compares them with the other
// channel's.
GCh Channel(std::vector<std::shared_ptr<GChRawData>> blocks, std::int64_t interval = Minute)
{
    GCh channel = GChFixtures::Channel(std::move(blocks));
    channel.SetInterval(interval);
    channel.SetType(CelsiusType);
    return channel;
}

using Samples = std::vector<std::vector<std::pair<std::int64_t, double>>>;

// Every block's samples as (time, value).
Samples SamplesOf(const GCh& channel)
{
    Samples blocks;
    for (const auto& block : channel.GetBlocks()) {
        auto& samples = blocks.emplace_back();
        for (int i = 0; i < static_cast<int>(block->GetCount()); ++i)
            samples.emplace_back(block->GetTime(i), block->GetValue(i));
    }
    return blocks;
}

// Minute samples with values from `from` on, as SamplesOf gives them.
std::vector<std::pair<std::int64_t, double>> MinuteSamples(std::int64_t first, std::vector<double> values)
{
    std::vector<std::pair<std::int64_t, double>> samples;
    for (std::size_t i = 0; i < values.size(); ++i)
        samples.emplace_back(first + static_cast<std::int64_t>(i) * Minute, values[i]);
    return samples;
}

// A successful join leaves code and tag at 0 and gives no source text.
void ExpectJoined(const Result& result)
{
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.tag, 0);
    EXPECT_EQ(result.where, "");
}

// Refusals from the join code carry a code and a tag, but no source.
void ExpectRefused(const Result& result, int code, int tag)
{
    EXPECT_EQ(result.code, code);
    EXPECT_EQ(result.tag, tag);
    EXPECT_EQ(result.where, "");
}

// Count, first and last time and every block's samples and fields, for "nothing changed".
struct State
{
    std::uint32_t count;
    std::int64_t first;
    std::int64_t last;
    Samples samples;
    // Each block's first and last time as stored, compared alongside the samples.
    std::vector<std::pair<std::int64_t, std::int64_t>> blockTimes;

    explicit State(const GCh& channel)
        : count(channel.GetCount())
        , first(channel.GetFirstTime())
        , last(channel.GetLastTime())
        , samples(SamplesOf(channel))
    {
        for (const auto& block : channel.GetBlocks())
            blockTimes.emplace_back(block->GetFirstTime(), block->GetLastTime());
    }
    friend bool operator==(const State&, const State&) = default;
};

TEST(GChJoin, ContinuingBlocksFuseAndGapsStayApart)
{
    struct JoinCase
    {
        const char* name;
        std::int64_t otherFirst;
        std::vector<std::int64_t> blockFirsts;  // of the result
        std::int64_t last;
    };
    // This channel holds 1..5 at T0..T0+4 min, so its next slot is T0+5 min. A block starting
    // there fuses, and one starting at T0+6 min stays a separate block. An offset under 30 s moves
    // back and 30 s or more moves forward, so T0+5 min 20 s lands on T0+5 min and fuses.
    const JoinCase cases[] = {
        {"one interval after the last sample", T0 + 5 * Minute, {T0}, T0 + 9 * Minute},
        {"two intervals after", T0 + 6 * Minute, {T0, T0 + 6 * Minute}, T0 + 10 * Minute},
        // Counter flag 0: the other block is moved onto this channel's minute grid.
        {"20 s off, moved back", T0 + 7 * Minute + 20 * Second, {T0, T0 + 7 * Minute}, T0 + 11 * Minute},
        {"40 s off, moved forward", T0 + 7 * Minute + 40 * Second, {T0, T0 + 8 * Minute},
         T0 + 12 * Minute},
        {"moved back into continuation", T0 + 5 * Minute + 20 * Second, {T0}, T0 + 9 * Minute},
        {"half an interval goes forward", T0 + 5 * Minute + 30 * Second, {T0, T0 + 6 * Minute},
         T0 + 10 * Minute},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        GCh channel = Channel({Block(T0, Ramp(1, 5))});
        const GCh other = Channel({Block(c.otherFirst, Ramp(6, 10))});

        ExpectJoined(channel.Join(other, false, Tolerance));

        std::vector<std::int64_t> firsts;
        for (const auto& block : channel.GetBlocks())
            firsts.push_back(block->GetFirstTime());
        EXPECT_EQ(firsts, c.blockFirsts);
        // All ten samples survive in every case; only the block split and the last time vary.
        EXPECT_EQ(channel.GetCount(), 10u);
        EXPECT_EQ(channel.GetFirstTime(), T0);
        EXPECT_EQ(channel.GetLastTime(), c.last);
        // The merged block's last time follows from its own first time.
        const auto& last = *channel.GetBlocks().back();
        EXPECT_EQ(last.GetLastTime(), last.GetFirstTime() + (last.GetCount() - 1) * Minute);
        // The other channel is read only: its block was shifted as a copy.
        EXPECT_EQ(other.GetBlocks()[0]->GetFirstTime(), c.otherFirst);
    }
}

TEST(GChJoin, OverlapKeepsThisChannelsSamples)
{
    GCh channel = Channel({Block(T0, Ramp(1, 10))});
    // The other channel covers T0+5..T0+14 min. Its samples 105..109 overlap this channel and are
    // dropped, and only 110..114 at T0+10..T0+14 min are appended.
    const GCh other = Channel({Block(T0 + 5 * Minute, Ramp(105, 114))});

    ExpectJoined(channel.Join(other, false, Tolerance));

    std::vector<double> values = Ramp(1, 10);
    for (const double v : Ramp(110, 114))
        values.push_back(v);
    EXPECT_EQ(SamplesOf(channel), Samples{MinuteSamples(T0, values)});
    EXPECT_EQ(channel.GetCount(), 15u);
    EXPECT_EQ(channel.GetLastTime(), T0 + 14 * Minute);
}

// A block of the other channel that becomes current gives way to the samples of the block that
// follows it.
TEST(GChJoin, OverlapOfAnOtherBlockTakesTheFollowingSamples)
{
    // The other block covers T0+20..T0+35 min and runs into the second block at T0+30. It keeps
    // 220..229, then the second block's 31..40 replace 230..235, forming one block from T0+20 min.
    GCh channel = Channel({Block(T0, Ramp(1, 5)), Block(T0 + 30 * Minute, Ramp(31, 40))});
    const GCh other = Channel({Block(T0 + 20 * Minute, Ramp(220, 235))});

    ExpectJoined(channel.Join(other, false, Tolerance));

    std::vector<double> second = Ramp(220, 229);
    for (const double v : Ramp(31, 40))
        second.push_back(v);
    EXPECT_EQ(SamplesOf(channel),
              (Samples{MinuteSamples(T0, Ramp(1, 5)), MinuteSamples(T0 + 20 * Minute, second)}));
    // 5 + 10 + 10 samples.
    EXPECT_EQ(channel.GetCount(), 25u);
    EXPECT_EQ(channel.GetLastTime(), T0 + 39 * Minute);
}

TEST(GChJoin, StrictRefusesAnOverlapOfCountedBlocks)
{
    const auto counted = [](std::int64_t first, std::vector<double> values, std::uint32_t counter) {
        auto block = Block(first, std::move(values));
        // Counter flag 4, with the counter belonging to the block's last sample.
        block->SetCounterFlag(4);
        block->SetCounter(counter);
        return block;
    };
    // The counters agree with the times: the other block's last sample is 4 samples after ours.
    const GCh other = Channel({counted(T0 + 5 * Minute, Ramp(105, 114), 14)});

    GCh strict = Channel({counted(T0, Ramp(1, 10), 9)});
    const State before(strict);
    // Strict mode refuses the overlap of counted blocks and leaves the channel as it was.
    ExpectRefused(strict.Join(other, true, Tolerance), 118, 7014);
    EXPECT_EQ(State(strict), before);

    GCh loose = Channel({counted(T0, Ramp(1, 10), 9)});
    ExpectJoined(loose.Join(other, false, Tolerance));
    ASSERT_EQ(loose.GetBlocks().size(), 1u);
    EXPECT_EQ(loose.GetCount(), 15u);
    // The merged block takes the other block's counter flag and counter.
    EXPECT_EQ(loose.GetBlocks()[0]->GetCounterFlag(), 4u);
    EXPECT_EQ(loose.GetBlocks()[0]->GetCounter(), 14u);
}

TEST(GChJoin, TimedSamplesMergeByTime)
{
    // Interval -1: the blocks of these channels carry per-sample times.
    const GCh other = Channel({Timed({{T0 + 2000, 20}, {T0 + 3000, 30}, {T0 + 5000, 50}})}, -1);

    GCh channel = Channel({Timed({{T0 + 1000, 1}, {T0 + 2000, 2}, {T0 + 4000, 4}})}, -1);
    ExpectJoined(channel.Join(other, false, Tolerance));
    // The samples are sorted by time; at the shared T0+2000 this channel's 2 wins over the other
    // channel's 20.
    EXPECT_EQ(SamplesOf(channel), (Samples{{{T0 + 1000, 1},
                                            {T0 + 2000, 2},
                                            {T0 + 3000, 30},
                                            {T0 + 4000, 4},
                                            {T0 + 5000, 50}}}));
    EXPECT_EQ(channel.GetCount(), 5u);
    EXPECT_EQ(channel.GetLastTime(), T0 + 5000);

    // With strict on, a counted block refuses the equal time.
    auto counted = Timed({{T0 + 1000, 1}, {T0 + 2000, 2}});
    counted->SetCounterFlag(2);
    GCh strict = Channel({counted}, -1);
    const State before(strict);
    ExpectRefused(strict.Join(other, true, Tolerance), 118, 7027);
    EXPECT_EQ(State(strict), before);
}

TEST(GChJoin, RefusesChannelsThatDiffer)
{
    struct RefusalCase
    {
        const char* name;
        bool strict;
        std::function<void(GCh& self, GCh& other)> change;
        int code;
        int tag;
    };
    // The first row shows that type codes are compared before the empty count and the interval.
    // Without strict, the checks cover type, counts, interval, time difference, start order and
    // the blocks. Strict adds biases, names, serial, decimals, limits and scale; an upper limit
    // off by 0.0000001 and a model name differing only in case are both refused.
    const RefusalCase cases[] = {
        {"type codes, before anything else", false,
         [](GCh&, GCh& o) {
             o.SetType(14);
             o.SetCount(0);
             o.SetInterval(1);
         },
         112, 7050},
        {"this channel empty", false, [](GCh& s, GCh&) { s.SetCount(0); }, 117, 7051},
        {"other channel empty", false, [](GCh&, GCh& o) { o.SetCount(0); }, 117, 7052},
        {"intervals", false, [](GCh&, GCh& o) { o.SetInterval(2 * Minute); }, 103, 7053},
        {"time differences", false, [](GCh&, GCh& o) { o.SetTimeDiff(0); }, 101, 7054},
        {"this channel starts later", false, [](GCh& s, GCh&) { s.SetFirstTime(T0 + 6 * Minute); },
         115, 7057},
        {"standard bias", true, [](GCh&, GCh& o) { o.SetStdBias(0); }, 111, 7055},
        {"daylight bias", true, [](GCh&, GCh& o) { o.SetDstBias(0); }, 102, 7056},
        {"model name case", true, [](GCh&, GCh& o) { o.SetModelName(u"MODEL"_s); }, 105, 7058},
        {"serial", true, [](GCh&, GCh& o) { o.SetSerial(2); }, 110, 7059},
        {"base name", true, [](GCh&, GCh& o) { o.SetBaseName(u"other"_s); }, 106, 7060},
        {"logger name", true, [](GCh&, GCh& o) { o.SetLoggerName(u"other"_s); }, 106, 7061},
        {"channel name", true, [](GCh&, GCh& o) { o.SetChName(u"other"_s); }, 106, 7062},
        {"decimals", true, [](GCh&, GCh& o) { o.SetDecimals(2); }, 100, 7063},
        {"upper limit", true, [](GCh&, GCh& o) { o.SetUpperLimit(30.0000001); }, 114, 7064},
        {"lower limit", true, [](GCh&, GCh& o) { o.SetLowerLimit(0); }, 104, 7065},
        {"scale unit", true, [](GCh&, GCh& o) { o.SetScaleUnit(u"%"_s); }, 113, 7066},
        {"scale expression", true, [](GCh&, GCh& o) { o.SetScaleExpr(u"x"_s); }, 109, 7067},
        {"first strict difference in order", true,
         [](GCh&, GCh& o) {
             // With three strict differences, the daylight bias is the one reported, so it is
             // checked before the serial and the scale expression.
             o.SetScaleExpr(u"x"_s);
             o.SetSerial(2);
             o.SetDstBias(0);
         },
         102, 7056},
        // Blocks that the stored properties do not show.
        {"this channel without blocks", false, [](GCh& s, GCh&) { s.SetRawData({}); }, 199, 7070},
        {"other channel without blocks", false, [](GCh&, GCh& o) { o.SetRawData({}); }, 199, 7071},
        {"this channel's first block starts later", false,
         [](GCh& s, GCh&) { s.SetRawData({Block(T0 + 6 * Minute, Ramp(1, 5))}); }, 199, 7072},
        {"this channel's blocks out of order", false,
         [](GCh& s, GCh&) {
             // The second block starts before the first, so the blocks are out of time order.
             s.SetRawData({Block(T0 + 3 * Minute, {1}), Block(T0, {2})});
         },
         199, 7076},
        {"first time not above 0", false,
         [](GCh& s, GCh& o) {
             // A first time of 0 is refused, tag 7073, even though the blocks are in order.
             s.SetRawData({Block(0, {1})});
             s.SetFirstTime(0);
             o.SetRawData({Block(Minute, {2})});
         },
         199, 7073},
        {"other block misaligned by counter flag", false,
         [](GCh&, GCh& o) { o.GetBlocks()[0]->SetCounterFlag(1); }, 199, 7040},
        {"fused block of another class", false,
         [](GCh&, GCh& o) {
             // A plain GChRawData continuing the other channel's first block: fusing it fails on
             // the class names, and the checks below still find this channel and its original
             // block unchanged.
             auto raw = std::make_shared<GChRawData>();
             raw->SetType(CelsiusType);
             raw->SetInterval(Minute);
             raw->SetFirstTime(T0 + 10 * Minute);
             raw->SetLastTime(T0 + 10 * Minute);
             raw->SetCount(1);
             const std::uint8_t code[] = {0xE8, 0x03};
             raw->AppendBytes(code);
             o.SetRawData({Block(T0 + 5 * Minute, Ramp(6, 10)), raw});
         },
         108, 7000},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both channels get the same identity, so a strict join succeeds until a case changes one
        // property.
        const auto identify = [](GCh& ch) {
            ch.SetSerial(1);
            ch.SetModelName(u"model"_s);
            ch.SetBaseName(u"base"_s);
            ch.SetLoggerName(u"logger"_s);
            ch.SetChName(u"ch"_s);
            ch.SetDecimals(1);
            ch.SetUpperLimit(30);
            ch.SetLowerLimit(-10);
            ch.SetTimeDiff(9 * 3'600'000);
            ch.SetStdBias(-9 * 3'600'000);
            ch.SetDstBias(-3'600'000);
            ch.SetScaleUnit(u"kPa"_s);
            ch.SetScaleExpr(u"x*2"_s);
        };
        const auto original = Block(T0, Ramp(1, 5));
        GCh self = Channel({original});
        // The other block is 20 s off the grid, so every join here also shifts it back onto T0+5
        // min.
        GCh other = Channel({Block(T0 + 5 * Minute + 20 * Second, Ramp(6, 10))});
        identify(self);
        identify(other);
        // A copy joins first, which proves the unchanged pair is accepted; each refusal therefore
        // comes from the case's change alone.
        ExpectJoined(GCh(self).Join(other, true, Tolerance));

        c.change(self, other);
        const State before(self);
        const std::vector<std::shared_ptr<GChRawData>> blocksBefore = self.GetBlocks();
        ExpectRefused(self.Join(other, c.strict, Tolerance), c.code, c.tag);
        // Nothing changed: the same block objects, untouched.
        EXPECT_EQ(State(self), before);
        // The same block pointers, and the original block's own count and last time are unchanged,
        // so a refused join did not alter the channel's blocks in place.
        EXPECT_EQ(self.GetBlocks(), blocksBefore);
        EXPECT_EQ(original->GetCount(), 5u);
        EXPECT_EQ(original->GetLastTime(), T0 + 4 * Minute);
    }
}

TEST(GChJoin, WithoutStrictOtherLoggersJoin)
{
    // Without strict, differences in names, serial, decimals, limits, biases and scale do not stop
    // the join.
    GCh channel = Channel({Block(T0, Ramp(1, 5))});
    GCh other = Channel({Block(T0 + 5 * Minute, Ramp(6, 10))});
    other.SetSerial(77);
    other.SetModelName(u"other model"_s);
    other.SetBaseName(u"b"_s);
    other.SetLoggerName(u"l"_s);
    other.SetChName(u"c"_s);
    other.SetDecimals(3);
    other.SetUpperLimit(1);
    other.SetLowerLimit(0);
    other.SetStdBias(0);
    other.SetDstBias(0);
    other.SetScaleUnit(u"u"_s);
    other.SetScaleExpr(u"e"_s);

    ExpectJoined(channel.Join(other, false, Tolerance));
    EXPECT_EQ(channel.GetCount(), 10u);
    EXPECT_EQ(channel.GetSerial(), 0u);  // this channel's properties stay
}

// A fused block whose last time lies before its first time.
TEST(GChJoin, MergeBlocksChecksTheResult)
{
    auto backwards = Timed({{T0 + 1000, 1}, {T0 + 3000, 3}});
    // The last time is set to T0, before the first sample at T0+1000.
    backwards->SetLastTime(T0);
    GCh channel = Channel({backwards}, -1);
    const GCh other = Channel({Timed({{T0 + 2000, 2}})}, -1);
    const State before(channel);
    ExpectRefused(channel.Join(other, false, Tolerance), 199, 7074);
    EXPECT_EQ(State(channel), before);
}

TEST(MergeRawDataPair, FixedIntervalRefusals)
{
    struct PairCase
    {
        const char* name;
        std::function<void(GChRawData& current, std::shared_ptr<GChRawData>& following)> change;
        int mode;
        int code;
        int tag;
    };
    // Mode 0 refuses an overlap with 118/7014, and the other rows use mode 1. A gap is no error
    // tag: it returns 119 with tag 0 and leaves current alone.
    const PairCase cases[] = {
        {"continuing block merges", [](GChRawData&, std::shared_ptr<GChRawData>&) {}, 0, 0, 0},
        {"gap keeps apart",
         [](GChRawData&, std::shared_ptr<GChRawData>& f) { f = Block(T0 + 5 * Minute, {4, 5}); }, 1,
         119, 0},
        {"class names",
         [](GChRawData&, std::shared_ptr<GChRawData>& f) { f = Timed({{T0 + 3 * Minute, 4}}); }, 1,
         108, 7000},
        {"current after following", [](GChRawData& c, std::shared_ptr<GChRawData>&) {
             // current now starts after following, which begins at T0+3 min.
             c.SetFirstTime(T0 + 4 * Minute);
         }, 1, 115, 7001},
        {"current empty", [](GChRawData& c, std::shared_ptr<GChRawData>&) { c.SetCount(0); }, 1, 117,
         7002},
        {"following empty", [](GChRawData&, std::shared_ptr<GChRawData>& f) { f->SetCount(0); }, 1,
         117, 7003},
        {"intervals", [](GChRawData&, std::shared_ptr<GChRawData>& f) { f->SetInterval(Second); }, 1,
         103, 7004},
        {"interval 0",
         [](GChRawData& c, std::shared_ptr<GChRawData>& f) {
             c.SetInterval(0);
             f->SetInterval(0);
         },
         1, 103, 7005},
        {"current last time", [](GChRawData& c, std::shared_ptr<GChRawData>&) {
             // One ms away from the last time that first time, count and interval give.
             c.SetLastTime(c.GetLastTime() + 1);
         }, 1, 116, 7006},
        {"following last time", [](GChRawData&, std::shared_ptr<GChRawData>& f) {
             f->SetLastTime(f->GetLastTime() - 1);
         }, 1, 116, 7007},
        {"element sizes", [](GChRawData&, std::shared_ptr<GChRawData>& f) { f->SetElementSize(4); },
         1, 199, 7008},
        {"current bytes not whole elements", [](GChRawData& c, std::shared_ptr<GChRawData>&) {
             // One extra byte leaves the store short of a whole number of elements.
             c.GetStore().push_back(0);
         }, 1, 199, 7009},
        {"following bytes not whole elements", [](GChRawData&, std::shared_ptr<GChRawData>& f) {
             f->GetStore().push_back(0);
         }, 1, 199, 7010},
        {"current bytes not count", [](GChRawData& c, std::shared_ptr<GChRawData>&) {
             // 8 extra bytes stay whole elements but no longer match the count of 3.
             c.GetStore().resize(c.GetStore().size() + 8);
         }, 1, 199, 7011},
        {"following bytes not count", [](GChRawData&, std::shared_ptr<GChRawData>& f) {
             f->GetStore().resize(f->GetStore().size() - 8);
         }, 1, 199, 7012},
        {"overlap in strict mode",
         [](GChRawData&, std::shared_ptr<GChRawData>& f) { f = Block(T0 + 2 * Minute, {4, 5}); }, 0,
         118, 7014},
        {"alignment refused", [](GChRawData&, std::shared_ptr<GChRawData>& f) {
             // Only following gets a counter flag, so the merge fails with ComputeJoinShift's tag
             // for differing counter flags.
             f->SetCounterFlag(2);
         }, 1, 199, 7040},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        // current holds 1..3 at T0..T0+2 min, and following holds 4 and 5 from T0+3 min,
        // continuing it directly.
        const auto current = Block(T0, {1, 2, 3});
        std::shared_ptr<GChRawData> following = Block(T0 + 3 * Minute, {4, 5});
        c.change(*current, following);
        // The clone is taken after the case's change, so a refusal is compared with the changed
        // state.
        const auto before = current->Clone();
        const Result result = MergeRawDataPair(c.mode, *current, *following, Tolerance);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.tag, c.tag);
        if (c.code == 0) {
            // Merged: 5 samples up to T0+4 min, the last one being following's 5.
            EXPECT_EQ(current->GetCount(), 5u);
            EXPECT_EQ(current->GetLastTime(), T0 + 4 * Minute);
            EXPECT_EQ(current->GetValue(4), 5.0);
        } else {
            EXPECT_EQ(current->GetCount(), before->GetCount());
            EXPECT_EQ(current->GetLastTime(), before->GetLastTime());
            EXPECT_EQ(current->GetStore(), before->GetStore());
        }
    }
}

TEST(MergeRawDataPair, TimedSamples)
{
    struct PairCase
    {
        const char* name;
        std::function<void(GChRawData& current, std::shared_ptr<GChRawData>& following)> change;
        int mode;
        int code;
        int tag;
        double atEqualTime;
    };
    // At the shared time 300, mode 1 keeps current's value, mode 2 takes following's, and mode 0
    // refuses the equal time.
    const PairCase cases[] = {
        {"keep current", [](GChRawData&, std::shared_ptr<GChRawData>&) {}, 1, 0, 0, 3},
        {"take following", [](GChRawData&, std::shared_ptr<GChRawData>&) {}, 2, 0, 0, 30},
        {"equal time in strict mode", [](GChRawData&, std::shared_ptr<GChRawData>&) {}, 0, 118, 7027,
         3},
        {"class names", [](GChRawData&, std::shared_ptr<GChRawData>& f) { f = Block(T0, {2}); }, 1,
         108, 7020, 3},
        {"current empty", [](GChRawData& c, std::shared_ptr<GChRawData>&) { c.SetCount(0); }, 1, 117,
         7021, 3},
        {"following empty", [](GChRawData&, std::shared_ptr<GChRawData>& f) { f->SetCount(0); }, 1,
         117, 7022, 3},
        {"type codes", [](GChRawData&, std::shared_ptr<GChRawData>& f) { f->SetType(14); }, 1, 112,
         7023, 3},
        {"element sizes", [](GChRawData&, std::shared_ptr<GChRawData>& f) { f->SetElementSize(8); },
         1, 107, 7024, 3},
        {"current bytes", [](GChRawData& c, std::shared_ptr<GChRawData>&) {
             c.GetStore().push_back(0);
         }, 1, 199, 7025, 3},
        {"following bytes", [](GChRawData&, std::shared_ptr<GChRawData>& f) {
             f->GetStore().pop_back();
         }, 1, 199, 7026, 3},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The blocks share time 300, and following's 200 and 400 must be interleaved around
        // current's samples.
        const auto current = Timed({{100, 1}, {300, 3}});
        std::shared_ptr<GChRawData> following = Timed({{200, 2}, {300, 30}, {400, 4}});
        // Following's counter flag and counter, which a successful merge carries over to current.
        following->SetCounterFlag(2);
        following->SetCounter(9);
        c.change(*current, following);
        const Result result = MergeRawDataPair(c.mode, *current, *following, Tolerance);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.tag, c.tag);
        if (c.code == 0) {
            ASSERT_EQ(current->GetCount(), 4u);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(current->GetTime(i), 100 * (i + 1));
            EXPECT_EQ(current->GetValue(1), 2.0);
            EXPECT_EQ(current->GetValue(2), c.atEqualTime);
            EXPECT_EQ(current->GetValue(3), 4.0);
            // The following block's last sample is the later one.
            EXPECT_EQ(current->GetLastTime(), 400);
            EXPECT_EQ(current->GetCounterFlag(), 2u);
            EXPECT_EQ(current->GetCounter(), 9u);
        } else {
            // The test counts 16 store bytes per timed sample, so a store of two samples means
            // current was left unchanged.
            EXPECT_EQ(current->GetStore().size() / 16, 2u);
            EXPECT_EQ(current->GetLastTime(), 300);
            EXPECT_EQ(current->GetCounterFlag(), 0u);
        }
    }
}

TEST(ComputeJoinShift, OntoTheGridOrWhereTheCounterSays)
{
    const auto counted = [](std::int64_t first, int samples, std::uint32_t flag,
                            std::uint32_t counter) {
        auto block = Block(first, std::vector<double>(samples, 1.0));
        block->SetCounterFlag(flag);
        block->SetCounter(counter);
        return block;
    };
    struct ShiftCase
    {
        const char* name;
        std::uint32_t flag;
        std::uint32_t counterA;
        std::uint32_t counterB;
        std::int64_t bLast;  // b holds 3 samples; a holds 5 from T0 to T0 + 4 min
        std::int64_t tolerance;
        std::int64_t offset;
    };
    // a ends at T0+4 min, so its next slot is T0+5 min. With flag 0, b moves to the nearest grid
    // point, and half an interval rounds forward. With a counter, b's last sample is expected
    // (counterB - counterA - 1) intervals after that slot: 15 - 10 - 1 = 4, which is T0+9 min.
    // Within the tolerance b moves there, so 5 s late gives -5 s; 100 s off with a 60 s tolerance
    // falls back to the grid's +20 s.
    const ShiftCase cases[] = {
        {"on the grid", 0, 0, 0, T0 + 9 * Minute, Tolerance, 0},
        {"20 s past a grid point", 0, 0, 0, T0 + 9 * Minute + 20 * Second, Tolerance, -20 * Second},
        {"40 s past a grid point", 0, 0, 0, T0 + 9 * Minute + 40 * Second, Tolerance, 20 * Second},
        {"half an interval", 0, 0, 0, T0 + 9 * Minute + 30 * Second, Tolerance, 30 * Second},
        // Counters: b's last sample is 4 samples after a's next slot (T0 + 9 min).
        {"counter within the interval", 4, 10, 15, T0 + 9 * Minute + 5 * Second, Tolerance,
         -5 * Second},
        {"counter beyond tolerance, onto the grid", 4, 10, 15, T0 + 9 * Minute + 100 * Second,
         Tolerance, 20 * Second},
        {"counter within a wide tolerance", 4, 10, 15, T0 + 9 * Minute + 100 * Second,
         2 * Minute, -100 * Second},
        {"counter behind the prediction", 4, 10, 15, T0 + 8 * Minute + 30 * Second, Tolerance,
         30 * Second},
        // Wrapped counters: 16-bit 65534 -> 2 is 3 samples on; 32-bit 0xFFFFFFFE -> 1 is 2 on.
        {"16-bit counter wrapped", 2, 65534, 2, T0 + 8 * Minute + 10 * Second, Tolerance,
         -10 * Second},
        {"32-bit counter wrapped", 4, 0xFFFF'FFFE, 1, T0 + 7 * Minute - 10 * Second, Tolerance,
         10 * Second},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = counted(T0, 5, c.flag, c.counterA);
        // b's first time is bLast minus two intervals, so its last sample falls at bLast.
        const auto b = counted(c.bLast - 2 * Minute, 3, c.flag, c.counterB);
        EXPECT_EQ(ComputeJoinShift(*a, *b, c.tolerance), c.offset);
    }
}

TEST(ComputeJoinShift, RefusesBrokenPreconditions)
{
    struct RefusalCase
    {
        const char* name;
        std::function<void(GChRawData& a, GChRawData& b)> change;
        int tag;
    };
    // Each refusal throws a Result with code 199 and no source, and the tag names the broken
    // condition. Intervals of -1 and 0 share 7038. Flag 3 with b's counter below a's is refused as
    // a wrap of unknown width, and flag 2 with counters above 65535 as beyond 16 bits.
    const RefusalCase cases[] = {
        {"a without bytes", [](GChRawData& a, GChRawData&) { a.GetStore().clear(); }, 7030},
        {"b without bytes", [](GChRawData&, GChRawData& b) { b.GetStore().clear(); }, 7031},
        {"a without samples", [](GChRawData& a, GChRawData&) { a.SetCount(0); }, 7032},
        {"b without samples", [](GChRawData&, GChRawData& b) { b.SetCount(0); }, 7033},
        {"a first time", [](GChRawData& a, GChRawData&) { a.SetFirstTime(-1); }, 7034},
        {"b first time", [](GChRawData&, GChRawData& b) { b.SetFirstTime(-1); }, 7035},
        {"a last time", [](GChRawData& a, GChRawData&) { a.SetLastTime(-1); }, 7036},
        {"b last time", [](GChRawData&, GChRawData& b) { b.SetLastTime(-1); }, 7037},
        {"own times",
         [](GChRawData& a, GChRawData& b) {
             a.SetInterval(-1);
             b.SetInterval(-1);
         },
         7038},
        {"interval 0",
         [](GChRawData& a, GChRawData& b) {
             a.SetInterval(0);
             b.SetInterval(0);
         },
         7038},
        {"intervals", [](GChRawData&, GChRawData& b) { b.SetInterval(Second); }, 7039},
        {"counter flags", [](GChRawData&, GChRawData& b) { b.SetCounterFlag(4); }, 7040},
        {"wrapped counter of unknown width",
         [](GChRawData& a, GChRawData& b) {
             a.SetCounterFlag(3);
             b.SetCounterFlag(3);
             a.SetCounter(10);
             b.SetCounter(5);
         },
         7042},
        {"16-bit counter beyond 16 bits",
         [](GChRawData& a, GChRawData& b) {
             a.SetCounterFlag(2);
             b.SetCounterFlag(2);
             a.SetCounter(70005);
             b.SetCounter(70000);
         },
         7043},
        {"b before a", [](GChRawData&, GChRawData& b) { b.ShiftTime(-10 * Minute); }, 7044},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = Block(T0, {1, 2, 3});
        const auto b = Block(T0 + 5 * Minute, {4, 5});
        c.change(*a, *b);
        try {
            ComputeJoinShift(*a, *b, Tolerance);
            // Reached only if ComputeJoinShift returned instead of throwing.
            ADD_FAILURE() << "not refused";
        } catch (const Result& result) {
            EXPECT_EQ(result.code, 199);
            EXPECT_EQ(result.tag, c.tag);
            EXPECT_EQ(result.where, "");
        }
    }
}

} // namespace
