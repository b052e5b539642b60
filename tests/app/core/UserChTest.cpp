/*
 * Checks how UserCh::FromMacroCh copies a macro channel view into a channel: the serial is parsed
 * as hexadecimal, the limits as decimals, the kind becomes type 1000, and the samples are laid
 * into raw-data blocks. FakeCh and FakeBlock give fixed answers plus the per-case serial, limits
 * and blocks. The first test runs a table of Cases through one check loop. The second test checks
 * what FromMacroCh leaves at its defaults and what Clone carries over.
 */
#include "app/core/UserCh.h"

#include "VnGraphMacro.h"
#include "core/filelib/GChRawData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <stdexcept>
#include <vector>

namespace appcoretest {
namespace {

// One sample as a block hands it out; with hasValue false the block's GetData answers false, and
// the channel is expected to store DBL_MAX in place of the value.
struct Sample {
    std::int64_t time;
    double value;
    bool hasValue = true;
};

class FakeBlock : public VnGraphMacroDataBlock {
public:
    FakeBlock(std::int64_t interval, std::vector<Sample> samples)
        : interval(interval), samples(std::move(samples))
    {
    }
    std::int64_t GetInterval() const override { return interval; }
    int GetCount() const override { return static_cast<int>(samples.size()); }
    // Throwing on an index outside 0..count-1 makes any read past GetCount fail the test instead
    // of returning stale values.
    bool GetData(int index, std::int64_t& time, double& value) const override
    {
        if (index < 0 || index >= GetCount())
            throw std::out_of_range("");
        time = samples[index].time;
        value = samples[index].value;
        return samples[index].hasValue;
    }

    std::int64_t interval;
    std::vector<Sample> samples;
};

// Name, kind, decimals, unit, scale expression and time difference are the same for every case;
// only the serial, the limits and the blocks vary.
class FakeCh : public VnGraphMacroCh {
public:
    QString GetSerial() const override { return serial; }
    QString GetName() const override { return QStringLiteral("外気温"); }
    int GetKind() const override { return 1; }
    int GetDecimals() const override { return 2; }
    QString GetUpperLimit() const override { return upper; }
    QString GetLowerLimit() const override { return lower; }
    QString GetUnit() const override { return QStringLiteral("℃"); }
    QString GetScaleExpr() const override { return QStringLiteral("1x+0"); }
    std::int64_t GetTimeDiff() const override { return 32400000; }
    int GetBlockCount() const override { return static_cast<int>(blocks.size()); }
    const VnGraphMacroDataBlock* GetBlock(int index) const override
    {
        // An index out of range gives nullptr here, unlike FakeBlock::GetData, which throws.
        return index >= 0 && index < GetBlockCount() ? &blocks[index] : nullptr;
    }

    QString serial;
    QString upper;
    QString lower;
    std::vector<FakeBlock> blocks;
};

// Samples at `first`, `first` + `step`, ... with values 1, 2, ...
std::vector<Sample> Samples(std::int64_t first, std::int64_t step, int count)
{
    std::vector<Sample> samples;
    for (int i = 0; i < count; ++i)
        samples.push_back({first + i * step, i + 1.0});
    return samples;
}

// The expected result of one case: interval -1 means the blocks share no grid, and count 0 with
// first and last time -1 means no sample was kept.
struct Case {
    const char* name;
    QString serial, upper, lower;
    std::vector<FakeBlock> blocks;
    std::uint32_t serialValue;
    double upperValue, lowerValue;
    std::int64_t interval;
    std::uint32_t count;
    std::int64_t firstTime, lastTime;
    // Every kept sample in order: its time and value as the channel's blocks give them.
    std::vector<Sample> stored;
};

TEST(UserChTest, FillsTheChannelFromTheMacroChannelData)
{
    const std::int64_t t0 = 1700000000000;
    // For "180000 ms apart", the gap is three 60000 ms steps, so the blocks keep the common
    // interval and count 3. For "90000 ms apart", the gap is 1.5 steps, so the interval becomes
    // -1, yet both samples keep their own times.
    const std::vector<Case> cases = {
        {"serial read as hexadecimal, limits as decimals, a missing value kept as no data",
         "1A2B", "50.5", "-10", {FakeBlock(60000, {{t0, 1.5}, {t0 + 60000, 9, false}, {t0 + 120000, 3}})},
         0x1A2B, 50.5, -10, 60000, 3, t0, t0 + 120000,
         {{t0, 1.5}, {t0 + 60000, DBL_MAX}, {t0 + 120000, 3}}},
        {"empty serial and limits, no block", "", "", "", {},
         0, DBL_MAX, -DBL_MAX, -1, 0, -1, -1, {}},
        {"a serial that is no hexadecimal number gives its leading digits", "1AZ9", "", "", {},
         0x1A, DBL_MAX, -DBL_MAX, -1, 0, -1, -1, {}},
        {"blocks 180000 ms apart lie on the 60000 ms grid", "G", "", "",
         {FakeBlock(60000, Samples(t0, 60000, 2)), FakeBlock(60000, Samples(t0 + 180000, 60000, 1))},
         0, DBL_MAX, -DBL_MAX, 60000, 3, t0, t0 + 180000,
         {{t0, 1}, {t0 + 60000, 2}, {t0 + 180000, 1}}},
        {"blocks 90000 ms apart share no grid",
         "", "", "", {FakeBlock(60000, Samples(t0, 60000, 1)), FakeBlock(60000, Samples(t0 + 90000, 60000, 1))},
         0, DBL_MAX, -DBL_MAX, -1, 2, t0, t0 + 90000, {{t0, 1}, {t0 + 90000, 1}}},
        {"blocks of different intervals share no grid",
         "", "", "", {FakeBlock(60000, Samples(t0, 60000, 1)), FakeBlock(30000, Samples(t0 + 120000, 30000, 1))},
         0, DBL_MAX, -DBL_MAX, -1, 2, t0, t0 + 120000, {{t0, 1}, {t0 + 120000, 1}}},
        {"empty blocks are skipped", "", "", "",
         {FakeBlock(60000, {}), FakeBlock(0, {})},
         0, DBL_MAX, -DBL_MAX, -1, 0, -1, -1, {}},
        {"an empty block between two does not break the grid", "", "", "",
         {FakeBlock(60000, Samples(t0, 60000, 1)), FakeBlock(1000, {}), FakeBlock(60000, Samples(t0 + 60000, 60000, 1))},
         0, DBL_MAX, -DBL_MAX, 60000, 2, t0, t0 + 60000, {{t0, 1}, {t0 + 60000, 1}}},
        {"interval 0: the samples keep their own times", "", "", "",
         {FakeBlock(0, {{t0, 1}, {t0 + 7, 2, false}, {t0 + 1000, 3}})},
         0, DBL_MAX, -DBL_MAX, 0, 3, t0, t0 + 1000, {{t0, 1}, {t0 + 7, DBL_MAX}, {t0 + 1000, 3}}},
        {"two blocks with their own times have no common interval", "", "", "",
         {FakeBlock(0, Samples(t0, 5, 2)), FakeBlock(0, Samples(t0 + 100, 5, 1))},
         0, DBL_MAX, -DBL_MAX, -1, 3, t0, t0 + 100, {{t0, 1}, {t0 + 5, 2}, {t0 + 100, 1}}},
        // A channel view of the host answers -1 for such blocks; spacing by -1 would run the
        // times backwards.
        {"interval -1: the samples keep their own times too", "", "", "",
         {FakeBlock(-1, Samples(t0, 2500, 3))},
         0, DBL_MAX, -DBL_MAX, -1, 3, t0, t0 + 5000, {{t0, 1}, {t0 + 2500, 2}, {t0 + 5000, 3}}},
    };

    for (const Case& c : cases) {
        // Tags every failure inside this iteration with the case name.
        SCOPED_TRACE(c.name);
        FakeCh source;
        source.serial = c.serial;
        source.upper = c.upper;
        source.lower = c.lower;
        source.blocks = c.blocks;

        UserCh ch;
        ch.FromMacroCh(source);

        EXPECT_EQ(ch.GetSerial(), c.serialValue);
        EXPECT_EQ(ch.GetChName(), QStringLiteral("外気温"));
        // Kind 1 of the macro channel is expected to arrive as type 1000, the same type every
        // stored block must answer.
        EXPECT_EQ(ch.GetType(), 1000u);
        EXPECT_EQ(ch.GetDecimals(), 2);
        EXPECT_EQ(ch.GetUpperLimit(), c.upperValue);
        EXPECT_EQ(ch.GetLowerLimit(), c.lowerValue);
        EXPECT_EQ(ch.GetTimeDiff(), 32400000);
        EXPECT_EQ(ch.GetScaleUnit(), QStringLiteral("℃"));
        EXPECT_EQ(ch.GetInterval(), c.interval);
        EXPECT_EQ(ch.GetCount(), c.count);
        EXPECT_EQ(ch.GetFirstTime(), c.firstTime);
        EXPECT_EQ(ch.GetLastTime(), c.lastTime);

        std::vector<std::pair<std::int64_t, double>> stored;
        // Joins the samples of all raw blocks in order; a block with a positive interval must be
        // the RawDataValidInterval class, and one with 0 or -1 the RawDataInvalidInterval class,
        // which stores its own times.
        for (const auto& block : ch.GetRawData()) {
            EXPECT_EQ(block->GetType(), 1000u);
            EXPECT_EQ(block->GetClassName(), block->GetInterval() > 0 ? "RawDataValidInterval"
                                                                      : "RawDataInvalidInterval");
            for (int j = 0; j < static_cast<int>(block->GetCount()); ++j)
                stored.emplace_back(block->GetTime(j), block->GetValue(j));
        }
        std::vector<std::pair<std::int64_t, double>> expected;
        for (const Sample& s : c.stored)
            expected.emplace_back(s.time, s.value);
        // Compares the whole sequence, so a dropped, doubled or reordered sample fails as well as
        // a wrong value.
        EXPECT_EQ(stored, expected);
    }
}

// What the engine does not give keeps the defaults, and the channel answers as the channel
// class it copies into.
TEST(UserChTest, KeepsTheDefaultsAndAnswersAsCalcCh)
{
    FakeCh source;
    // One block with interval 1000 and samples at 5000 and 6000, so the clone is expected to
    // report last time 6000.
    source.blocks = {FakeBlock(1000, Samples(5000, 1000, 2))};
    UserCh ch;
    ch.FromMacroCh(source);

    EXPECT_TRUE(ch.GetModelName().isEmpty());
    EXPECT_TRUE(ch.GetBaseName().isEmpty());
    EXPECT_TRUE(ch.GetLoggerName().isEmpty());
    EXPECT_TRUE(ch.GetScaleExpr().isEmpty());
    // Both biases stay at the largest int64, which FromMacroCh never sets.
    EXPECT_EQ(ch.GetStdBias(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ch.GetDstBias(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ch.GetChNumber(), 0);
    EXPECT_EQ(ch.GetClassName(), "CalcCh");

    // The clone must keep the class name, interval, last time and its single raw block.
    const auto copy = ch.Clone();
    EXPECT_EQ(copy->GetClassName(), "CalcCh");
    EXPECT_EQ(copy->GetInterval(), 1000);
    EXPECT_EQ(copy->GetLastTime(), 6000);
    ASSERT_EQ(copy->GetRawData().size(), 1u);
}

} // namespace
} // namespace appcoretest
