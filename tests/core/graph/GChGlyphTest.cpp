// The channel glyph: axis ties, stale-plot layout, line hit test, memento round trip, the sample
// view its data operations hand out and the property-pane getters.

#include "ChannelGraphFixture.h"
#include "DrawerCanvas.h"
#include "TestChannel.h"

#include "core/base/XmlElement.h"
#include "core/graph/Axis.h"
#include "core/graph/ChSampleRange.h"
#include "core/graph/GCh.h"
#include "core/graph/GChStuff.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/edit/GChMemento.h"
#include "core/graph/edit/GlyphIntMemento.h"
#include "core/graph/edit/MementoFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

using vngGraph::Axis;
using vngGraph::ChSample;
using vngGraph::ChSampleRange;
using vngGraph::GapMark;
using vngGraph::GCh;
using vngGraph::Glyph;
using vngGraph::PlotPoint;
using vngGraphTest::MakeAxis;
using vngGraphTest::TestChannel;

namespace {

// Linear search of the subject's observer list, so the order of the list does not matter.
bool Observes(const vngGraph::Subject& subject, const vngGraph::Observer* observer)
{
    const auto& list = subject.GetObservers();
    return std::find(list.begin(), list.end(), observer) != list.end();
}

// The parent observer is told 0x44 only when the axis really changes. Tying the same axis again
// sends nothing and leaves the channel's flags alone.
TEST(GChAxes, SetAxisMovesTheChannelBetweenAxisObserversAndMarksThePlotStale)
{
    const auto a = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
    const auto b = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
    TestChannel channel;
    RecordingObserver parent;
    channel.Attach(&parent);

    channel.SetAxisY(a);
    EXPECT_TRUE(Observes(*a, &channel));
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x44}));

    // The flags are reset and the record cleared, so the repeated SetAxisY below can be checked
    // for silence.
    channel.SetFlags(Glyph::FlagVisible);
    parent.Clear();
    channel.SetAxisY(a);
    EXPECT_TRUE(parent.flags.empty());
    EXPECT_EQ(channel.GetFlags(), Glyph::FlagVisible);

    channel.SetAxisY(b);
    EXPECT_FALSE(Observes(*a, &channel));
    EXPECT_TRUE(Observes(*b, &channel));
    EXPECT_EQ(channel.GetAxisY(), b);
    EXPECT_EQ(parent.flags, (std::vector<std::uint32_t>{0x44}));

    // A change of the axis reaches the channel.
    channel.SetFlags(Glyph::FlagVisible);
    // The channel observes b, so the range change sets FlagRedrawPlot on the channel.
    b->SetRange(0, 50);
    EXPECT_NE(channel.GetFlags() & Glyph::FlagRedrawPlot, 0u);

    // A null axis unties that side and leaves the channel out of b's observers.
    channel.SetAxisY(nullptr);
    EXPECT_FALSE(Observes(*b, &channel));
    EXPECT_FALSE(channel.GetAxisY());
}

// The channel holds its axes by shared reference, and it leaves each axis's observer list when it
// is destroyed.
TEST(GChAxes, AChannelKeepsItsAxesAndADestroyedChannelLeavesNoObserverBehind)
{
    const auto x = MakeAxis(Axis::TypeTimeX, 0, 100, 100);
    auto channel = TestChannel::Make({{10, 10}, {20, 20}});
    std::weak_ptr<Axis> held;
    {
        const auto y = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
        held = y;
        channel->SetAxisX(x);
        channel->SetAxisY(y);
    }
    // Nobody else holds the Y axis: the channel still plots against it.
    ASSERT_TRUE(channel->GetAxisY());
    EXPECT_EQ(channel->GetAxisY(), held.lock());
    // Two samples inside the 0 to 100 ranges with no gap between them give a single run.
    channel->Layout(0);
    EXPECT_EQ(channel->GetRuns().size(), 1u);

    // The channel was the last owner of the Y axis, so resetting it frees that axis, and X is left
    // with no observers.
    channel.reset();
    EXPECT_TRUE(held.expired());
    EXPECT_TRUE(x->GetObservers().empty());
    x->SetRange(0, 10); // would reach a destroyed channel otherwise
}

// dataRangeCalls counts data fetches, which shows whether Layout rebuilt the runs or reused them.
TEST(GChLayout, RebuildsTheRunsOnlyWhenThePlotIsStale)
{
    const auto x = MakeAxis(Axis::TypeTimeX, 0, 100, 100);
    const auto y = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
    const auto channel = TestChannel::Make({{10, 10}, {20, 20}});
    channel->SetAxisX(x);
    channel->SetAxisY(y);
    ASSERT_NE(channel->GetFlags() & Glyph::FlagRedrawPlot, 0u);
    channel->Layout(0);
    ASSERT_EQ(channel->GetRuns().size(), 1u);
    EXPECT_EQ(channel->dataRangeCalls.load(), 1);

    channel->SetSamples({{30, 30}});
    // This overwrites whatever SetSamples flagged. With no stale-plot bit set, Layout keeps the
    // old two-point run and fetches nothing.
    channel->SetFlags(Glyph::FlagVisible | Glyph::FlagLayout);
    channel->Layout(1);
    EXPECT_EQ(channel->dataRangeCalls.load(), 1);
    EXPECT_EQ(channel->GetRuns()[0].size(), 2u);

    // The line drawer reports every change with 0x42, so the next layout rebuilds.
    channel->GetLineGraph()->SetWidth(3);
    channel->Layout(0);
    EXPECT_EQ(channel->dataRangeCalls.load(), 2);
    EXPECT_EQ(channel->GetRuns()[0].size(), 1u);
}

TEST(GChDraw, PaintsTheRunsThroughTheLineDrawer)
{
    const auto x = MakeAxis(Axis::TypeTimeX, 0, 100, 100);
    const auto y = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
    const auto channel = TestChannel::Make({{10, 10}, {30, 10}});
    channel->SetAxisX(x);
    channel->SetAxisY(y);
    channel->GetLineGraph()->SetColor(0x0000FF);
    channel->LayoutIfStale(0);
    // With the origin at y 50 and one value unit per pixel, value 10 is drawn on row 40. Row 20
    // must stay clear.
    channel->SetOrigin(0, 50);
    DrawerCanvas canvas(60, 60);
    channel->Paint(canvas.dc());
    EXPECT_TRUE(canvas.Painted(20, 40));
    EXPECT_FALSE(canvas.Painted(20, 20));
    // Painting clears the 0x42 bits that the line drawer's change set.
    EXPECT_EQ(channel->GetFlags() & 0x42u, 0u);
}

// Runs (one value unit per pixel): [(10,-50) (40,-50)], gap, [(60,-50) (60,-54)]. The runs stay
// when the axes go.
std::shared_ptr<TestChannel> HitChannel()
{
    const auto x = MakeAxis(Axis::TypeTimeX, 0, 100, 100);
    const auto y = MakeAxis(Axis::TypeLeftY, 0, 100, 100);
    // The GapMark sample splits the data into two runs. Times 60.2 and 60.4 both land on pixel 60,
    // which makes the second run a vertical column.
    const auto channel =
        TestChannel::Make({{10, 50}, {40, 50}, {50, GapMark}, {60.2, 50}, {60.4, 54}});
    channel->SetAxisX(x);
    channel->SetAxisY(y);
    channel->Layout(0);
    return channel;
}

// expected is HitTestLine's answer. hitPixel is what the record holds afterwards: the run's point
// for answers 2 and 1, and zero for a segment hit or a miss, which overwrite the 7s.
struct HitCase {
    const char* name;
    POINT point;
    int expected;
    POINT hitPixel;
};

class GChHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(GChHitTest, AnswersPointColumnSegmentOrNothing)
{
    const auto channel = HitChannel();
    ASSERT_EQ(channel->GetRuns().size(), 2u);
    PlotPoint hit{7, 7, 7.0, 7.0};
    EXPECT_EQ(channel->HitTestLine(GetParam().point, &hit), GetParam().expected);
    EXPECT_EQ(hit.x, GetParam().hitPixel.x);
    EXPECT_EQ(hit.y, GetParam().hitPixel.y);
    // A null record gives the same answer.
    EXPECT_EQ(channel->HitTestLine(GetParam().point, nullptr), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    HitTestLine, GChHitTest,
    ::testing::Values(HitCase{"PointThreeRightThreeAbove", {13, -53}, 2, {10, -50}},
                      HitCase{"ColumnThreeRightTenAbove", {13, -60}, 1, {10, -50}},
                      HitCase{"FourRightIsNoLongerTheColumn", {14, -60}, 0, {0, 0}},
                      HitCase{"SixLeftOfEveryRun", {4, -50}, 0, {0, 0}},
                      HitCase{"OnTheLongSegment", {25, -52}, 3, {0, 0}},
                      HitCase{"BesideAShortSegmentOnly", {64, -52}, 0, {0, 0}},
                      HitCase{"FarAway", {25, -80}, 0, {0, 0}}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST(GChHitTestLine, AHiddenChannelIsNeverHitAndKeepsTheRecord)
{
    const auto channel = HitChannel();
    // The record stays at 7, so a hidden channel returns before touching it.
    channel->SetFlags(channel->GetFlags() & ~Glyph::FlagVisible);
    PlotPoint hit{7, 7, 7.0, 7.0};
    EXPECT_EQ(channel->HitTestLine(POINT{10, -50}, &hit), 0);
    EXPECT_EQ(hit.x, 7);
}

// before and after widen the found index range by that many samples, before moving the start down
// when negative, and the result is clamped to the data. begin and end are half-open indices.
struct FindCase {
    const char* name;
    double from, to;
    int before, after;
    std::size_t begin, end;
};

class SampleRangeFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(SampleRangeFind, SearchesWidensAndClamps)
{
    // Times 0, 10, ..., 90.
    TestChannel channel(TestChannel::Series(0, 10, std::vector<double>(10, 1.0)));
    const FindCase& c = GetParam();
    const ChSampleRange range = channel.GetDataRange(c.from, c.to, c.before, c.after);
    EXPECT_EQ(range.GetBegin(), c.begin);
    EXPECT_EQ(range.GetEnd(), c.end);
    EXPECT_EQ(range.size(), c.end - c.begin);
}

INSTANTIATE_TEST_SUITE_P(
    Find, SampleRangeFind,
    ::testing::Values(FindCase{"Inside", 25, 55, 0, 0, 3, 6},
                      FindCase{"WidenedOnBothSides", 25, 55, -1, 1, 2, 7},
                      FindCase{"EndsOnSamplesAreIncluded", 30, 50, 0, 0, 3, 6},
                      FindCase{"ClampedAtTheFront", 0, 20, -5, 0, 0, 3},
                      FindCase{"ClampedAtTheBack", 80, 1e300, 0, 5, 8, 10},
                      FindCase{"Everything", 0, DBL_MAX, 0, 0, 0, 10},
                      FindCase{"BeforeAllData", -50, -10, 0, 1, 0, 1},
                      FindCase{"ReversedWindowIsEmpty", 60, 40, 0, 0, 6, 6},
                      FindCase{"NaNIsEmpty", std::nan(""), 40, 0, 0, 0, 5}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return info.param.name; });

TEST(SampleRange, ForEachReadsEveryViewedSampleInOrderAcrossBatches)
{
    // Three full batches plus 7 samples, starting at sample 5, so the view begins and ends partway
    // through a batch.
    const std::size_t count = 3 * ChSampleRange::BatchSize + 7;
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = double(i);
    const TestChannel channel(TestChannel::Series(0, 1, values));
    const ChSampleRange range = channel.GetSamples(5, DBL_MAX, 0, 0);
    ASSERT_EQ(range.size(), count - 5);
    double expected = 5;
    std::size_t seen = 0;
    range.ForEach([&](const ChSample& s) {
        EXPECT_EQ(s.value, expected);
        expected += 1;
        ++seen;
    });
    EXPECT_EQ(seen, range.size());
    EXPECT_EQ(range.At(0).time, 5.0);
    // A default range is empty.
    EXPECT_TRUE(ChSampleRange().empty());
}

TEST(GChStuffGetters, ReadTheLineDrawer)
{
    TestChannel channel;
    // Each getter must answer the value just set on the channel's line drawer.
    const auto drawer = channel.GetLineGraph();
    drawer->SetColor(0x123456);
    drawer->SetWidth(4);
    drawer->SetStyle(2);
    drawer->SetSymbol(vngGraph::GdiDrawSymbol::SymbolDiamond);
    drawer->SetSymbolDist(12);
    EXPECT_EQ(vngGraph::GChStuff::GetLineColor(&channel), 0x123456u);
    EXPECT_EQ(vngGraph::GChStuff::GetLineWidth(&channel), 4);
    EXPECT_EQ(vngGraph::GChStuff::GetLineStyle(&channel), 2);
    EXPECT_EQ(vngGraph::GChStuff::GetSymbol(&channel), vngGraph::GdiDrawSymbol::SymbolDiamond);
    EXPECT_EQ(vngGraph::GChStuff::GetSymbolDist(&channel), 12);
}

class GChMementoTest : public vngGraphTest::ChannelGraphFixture {};

TEST_F(GChMementoTest, RoundTripThroughXmlRestoresAxesGlyphAndDrawer)
{
    const auto source = AddChannel({{10, 10}}, timeX, right1);
    source->GetLineGraph()->SetColor(0x00FF00);
    source->GetLineGraph()->SetWidth(3);
    source->SetOrigin(7, 8);

    const auto memento = std::dynamic_pointer_cast<vngGraph::GChMemento>(source->CreateMemento());
    ASSERT_TRUE(memento);
    // 10 and 30 are the ids the fixture gives timeX and right1.
    EXPECT_EQ(*memento->axisX, 10);
    EXPECT_EQ(*memento->axisY, 30);
    const auto element = memento->ToXmlElement();
    const auto reread = vngGraph::MementoFactory::Create(*element);

    // The target is tied to left1, so getting right1 back can only come from the memento.
    const auto target = AddChannel({{10, 10}}, timeX, left1);
    target->RestoreMemento(*reread);
    EXPECT_EQ(target->GetAxisX(), timeX);
    EXPECT_EQ(target->GetAxisY(), right1);
    EXPECT_EQ(target->GetLineGraph()->GetColor(), 0x00FF00u);
    EXPECT_EQ(target->GetLineGraph()->GetWidth(), 3);
    EXPECT_EQ(target->GetOriginX(), 7);
    EXPECT_EQ(target->GetOriginY(), 8);
}

TEST_F(GChMementoTest, AnIdThatNamesNoAxisUntiesThatSide)
{
    const auto channel = AddChannel({{10, 10}}, timeX, left1);
    vngGraph::GChMemento memento;
    // axisX is left unset, so the X tie must stay while the Y side is untied.
    memento.axisY = 25; // only two left Y axes
    channel->RestoreMemento(memento);
    EXPECT_FALSE(channel->GetAxisY());
    EXPECT_EQ(channel->GetAxisX(), timeX);
    EXPECT_FALSE(std::find(left1->GetObservers().begin(), left1->GetObservers().end(),
                           channel.get())
                 != left1->GetObservers().end());
}

TEST_F(GChMementoTest, AxisIdsWithoutAGraphThrowAndChangeNothing)
{
    const auto channel = Tied({{10, 10}}, timeX, left1);
    auto glyph = std::make_shared<vngGraph::GlyphIntMemento>();
    glyph->origin = POINT{30, 40};
    vngGraph::GChMemento memento;
    memento.glyph = glyph;
    memento.axisY = 21;
    // The throw happens before anything is applied: neither the axis nor the glyph's origin
    // changes.
    EXPECT_THROW(channel->RestoreMemento(memento), std::logic_error);
    EXPECT_EQ(channel->GetAxisY(), left1);
    EXPECT_EQ(channel->GetOriginX(), 0);

    // Without axis ids a channel outside a graph restores the rest.
    memento.axisY = std::nullopt;
    channel->RestoreMemento(memento);
    EXPECT_EQ(channel->GetOriginX(), 30);
}

} // namespace
