// The line plot of a channel: pixel mapping, runs split at gaps, same-pixel thinning and the
// sample range the generator asks for.

#include "ChannelGraphFixture.h"
#include "TestChannel.h"

#include "core/graph/Axis.h"
#include "core/graph/ChSampleRange.h"
#include "core/graph/GCh.h"
#include "core/graph/PlotGenerateLineGraph3.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using vngGraph::Axis;
using vngGraph::ChSample;
using vngGraph::GapMark;
using vngGraph::NoValue;
using vngGraph::PlotGenerateLineGraph3;
using vngGraph::PlotRuns;
using vngGraphTest::MakeAxis;
using vngGraphTest::TestChannel;

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Keeps only the pixel coordinates of each run, so the expected tables can ignore the time and
// value that each point also carries.
std::vector<Pixels> PixelsOf(const PlotRuns& runs)
{
    std::vector<Pixels> out;
    for (const auto& run : runs) {
        out.emplace_back();
        for (const auto& p : run)
            out.back().emplace_back(p.x, p.y);
    }
    return out;
}

// A channel on axes without graph (thinning on) where one value unit is one pixel: X and Y show
// [0, 100] over 100 pixels.
struct PlotRig {
    // With range and length both 100, value 10 lands on pixel 10. The tables show Y pixels
    // negated, so value 10 gives y -10.
    std::shared_ptr<Axis> x = MakeAxis(Axis::TypeTimeX, 0.0, 100.0, 100);
    std::shared_ptr<Axis> y = MakeAxis(Axis::TypeLeftY, 0.0, 100.0, 100);
    std::shared_ptr<TestChannel> channel = TestChannel::Make();
    PlotGenerateLineGraph3 generator;

    PlotRig()
    {
        channel->SetAxisX(x);
        channel->SetAxisY(y);
    }
    // Replaces the channel's samples on every call, so one rig can run several generations in a
    // row.
    PlotRuns Generate(std::vector<ChSample> samples)
    {
        channel->SetSamples(std::move(samples));
        PlotRuns runs;
        generator.Generate(*channel, runs);
        return runs;
    }
};

struct RunsCase {
    const char* name;
    std::vector<ChSample> samples;
    std::vector<Pixels> expected;
};

class PlotRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(PlotRunsTest, SplitsAtGapsAndThinsSamePixelSamples)
{
    PlotRig rig;
    EXPECT_EQ(PixelsOf(rig.Generate(GetParam().samples)), GetParam().expected);
}

// In these tables NoValue samples are skipped and GapMark ends a run. A run is never empty, so
// leading, doubled or trailing gaps add no run. Times 10.1 to 10.6 all fall in column 10, and a
// height already emitted in that column is dropped. When the data leaves the column, its last
// height is appended unless it equals the last point emitted.
INSTANTIATE_TEST_SUITE_P(
    Generate, PlotRunsTest,
    ::testing::Values(
        RunsCase{"AllNoValue", {{10, NoValue}, {20, NoValue}, {30, NoValue}}, {}},
        RunsCase{"NoSamples", {}, {}},
        RunsCase{"OneGapMakesTwoRuns",
                 {{10, 10}, {20, 20}, {30, GapMark}, {40, 30}, {50, 40}},
                 {{{10, -10}, {20, -20}}, {{40, -30}, {50, -40}}}},
        RunsCase{"LeadingAndDoubleGapsMakeNoEmptyRun",
                 {{5, NoValue}, {10, 10}, {20, GapMark}, {25, GapMark}, {30, 20}},
                 {{{10, -10}}, {{30, -20}}}},
        RunsCase{"TrailingGapMakesNoEmptyRun", {{10, 10}, {20, GapMark}}, {{{10, -10}}}},
        RunsCase{"ThreeSamplesOnOnePixelGiveOnePoint",
                 {{10.1, 5.1}, {10.2, 5.2}, {10.3, 5.3}, {12, 7}},
                 {{{10, -5}, {12, -7}}}},
        // Heights 5, 50, 30 are emitted; the repeated 5 is not, but the line leaves the column
        // where the data left it.
        RunsCase{"ColumnExitPointIsAppended",
                 {{10.1, 5}, {10.2, 50}, {10.3, 30}, {10.4, 5}, {11, 7}},
                 {{{10, -5}, {10, -50}, {10, -30}, {10, -5}, {11, -7}}}},
        RunsCase{"ColumnExitPointAtTheEndOfData",
                 {{10.1, 5}, {10.2, 50}, {10.3, 30}, {10.4, 5}},
                 {{{10, -5}, {10, -50}, {10, -30}, {10, -5}}}},
        RunsCase{"ExitEqualToLastPointIsNotRepeated",
                 {{10.1, 5}, {10.2, 50}, {10.3, 5}, {10.4, 50}, {11, 7}},
                 {{{10, -5}, {10, -50}, {11, -7}}}},
        // Heights beyond the plot (above 100, below 0) are thinned as those inside it.
        RunsCase{"HeightsBeyondThePlotAreThinnedToo",
                 {{10.1, 150}, {10.2, -20}, {10.3, 150.5}, {10.4, -20.5}, {10.6, 50}, {11, 7}},
                 {{{10, -150}, {10, 20}, {10, 21}, {10, -50}, {11, -7}}}},
        // Each column starts with no heights: the next column emits 5 again.
        RunsCase{"NextColumnForgetsTheHeights",
                 {{10.1, 5}, {10.2, 5}, {11.1, 5}, {11.2, 5}, {12, 5}},
                 {{{10, -5}, {11, -5}, {12, -5}}}},
        RunsCase{"GapFlushesTheColumn",
                 {{10.1, 5}, {10.2, 50}, {10.3, 5}, {10.5, GapMark}, {20, 1}},
                 {{{10, -5}, {10, -50}, {10, -5}}, {{20, -1}}}}),
    [](const ::testing::TestParamInfo<RunsCase>& info) { return info.param.name; });

// Besides the pixel, each point keeps the sample's own time and value unchanged.
TEST(PlotGenerate, SamplesOnAPixelBoundaryMapToThatPixel)
{
    // 0.1 units per pixel: 0.3 / 0.1 is 2.9999999999999996 in doubles.
    PlotRig rig;
    rig.x->SetRange(0.0, 10.0);
    rig.y->SetRange(0.0, 10.0);
    const PlotRuns runs = rig.Generate({{0.3, 0.7}});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0][0].x, 3);
    EXPECT_EQ(runs[0][0].y, -7);
    EXPECT_EQ(runs[0][0].time, 0.3);
    EXPECT_EQ(runs[0][0].value, 0.7);
}

TEST(PlotGenerate, ReadsTheDisplayedRangeWidenedByOneSampleOnEachSide)
{
    PlotRig rig;
    rig.x->SetDisplayRange(25.0, 55.0);
    std::vector<ChSample> samples;
    for (int t = 0; t <= 100; t += 10)
        samples.push_back({double(t), 1.0});
    const PlotRuns runs = rig.Generate(samples);
    ASSERT_EQ(runs.size(), 1u);
    std::vector<double> times;
    for (const auto& p : runs[0])
        times.push_back(p.time);
    // Only 30, 40 and 50 lie inside [25, 55]. 20 and 60 are the single neighbour taken on each
    // side, and 10 and 70 are left out.
    EXPECT_EQ(times, (std::vector<double>{20, 30, 40, 50, 60}));
    // 0.3 units per pixel now: 20 lies 5 / 0.3 pixels left of the display minimum.
    EXPECT_EQ(runs[0].front().x, -17);
    // The generator reports the displayed range, not the range widened by the two neighbours.
    EXPECT_EQ(rig.generator.GetRangeStart(), 25.0);
    EXPECT_EQ(rig.generator.GetRangeEnd(), 55.0);
    EXPECT_EQ(rig.generator.GetAxisX(), rig.x);
    EXPECT_EQ(rig.generator.GetAxisY(), rig.y);
}

TEST(PlotGenerate, HiddenChannelOrMissingAxisGivesNoRuns)
{
    PlotRig rig;
    const std::vector<ChSample> samples{{10, 10}, {20, 20}};
    // A baseline: with the channel visible and both axes set, the samples give one run.
    ASSERT_EQ(rig.Generate(samples).size(), 1u);

    // Clears only the visible bit and leaves the other flags as they were.
    rig.channel->SetFlags(rig.channel->GetFlags() & ~vngGraph::Glyph::FlagVisible);
    EXPECT_TRUE(rig.Generate(samples).empty());

    rig.channel->SetFlags(rig.channel->GetFlags() | vngGraph::Glyph::FlagVisible);
    rig.channel->SetAxisY(nullptr);
    EXPECT_TRUE(rig.Generate(samples).empty());
    // Only the baseline call asked the channel for its data range. The hidden call and the call
    // without a Y axis stop before reading any data.
    EXPECT_EQ(rig.channel->dataRangeCalls.load(), 1);
}

TEST(PlotGenerate, FarValuesSaturateInsteadOfOverflowing)
{
    PlotRig rig;
    // At one unit per pixel, 1e300 is far beyond int's range. The test asks only that each
    // coordinate keep its sign and exceed a million in magnitude. Value 1e300 gives a negative y
    // because Y pixels are negated.
    const PlotRuns runs = rig.Generate({{-1e300, 1e300}, {1e300, -1e300}});
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 2u);
    EXPECT_LT(runs[0][0].x, -1000000);
    EXPECT_LT(runs[0][0].y, -1000000);
    EXPECT_GT(runs[0][1].x, 1000000);
    EXPECT_GT(runs[0][1].y, 1000000);
}

TEST(PlotGenerate, CloneIsANewGeneratorWithoutObserverInTheDefaultState)
{
    PlotRig rig;
    rig.Generate({{10, 10}});
    // The clone is made after a Generate, so the checks show that the axis and range Generate
    // stored are not carried over.
    const auto clone = std::dynamic_pointer_cast<PlotGenerateLineGraph3>(rig.generator.Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.get(), &rig.generator);
    EXPECT_TRUE(clone->GetObservers().empty());
    EXPECT_FALSE(clone->GetAxisX());
    EXPECT_EQ(clone->GetRangeStart(), 0.0);
}

class PlotThinningTest : public vngGraphTest::ChannelGraphFixture {};

TEST_F(PlotThinningTest, FollowsTheGraphsValuePopupSetting)
{
    const std::vector<ChSample> samePixel{{10.1, 5.1}, {10.2, 5.2}, {10.3, 5.3}};
    const auto channel = AddChannel(samePixel, timeX, left1);
    PlotGenerateLineGraph3 generator;
    PlotRuns runs;

    // By default the fixture's graph leaves thinning on, so the three samples in column 10 give a
    // single point.
    generator.Generate(*channel, runs);
    EXPECT_TRUE(generator.IsThinning());
    EXPECT_EQ(PixelsOf(runs), (std::vector<Pixels>{{{10, -5}}}));

    // With the popup value setting at 0 the generator stops thinning. The same runs object now
    // holds exactly three points, so Generate replaces whatever it held before.
    graph->SetPopupValueSetting(0);
    generator.Generate(*channel, runs);
    EXPECT_FALSE(generator.IsThinning());
    EXPECT_EQ(PixelsOf(runs), (std::vector<Pixels>{{{10, -5}, {10, -5}, {10, -5}}}));
}

} // namespace
