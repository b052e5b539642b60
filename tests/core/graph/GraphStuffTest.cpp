/*
 * Tests the free functions of GraphStuff, run against graphs built by the fixture or against bare
 * channel lists. They cover picking X and Y axes, listing axes and shapes, value and time ranges
 * with their fallbacks, auto range, filling the legend, hit tests and building edit commands.
 * RangeChannel and Ranges give GetValueRange and GetTimeRange channels whose minimum and maximum
 * answers are fixed, NoValue and GapMark included. FixedClock replaces UtcClock's source with a
 * fixed time, so fallbacks that depend on the current UTC day become predictable; it must outlive
 * every call it is meant to affect.
 */
#include "core/graph/GraphStuff.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisUnit.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/GlyphText.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/LabelGenerate.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/UtcClock.h"
#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/GraphCmdAddCh.h"
#include "core/graph/edit/GraphCmdDeleteCh.h"
#include "core/graph/edit/GraphCmdKeepDisplayRange.h"
#include "core/graph/edit/GraphCmdSetVisibleCh.h"
#include "platform/draw/GdiPlus.h"
#include "tests/core/graph/GraphStuffFixture.h"
#include "tests/core/graph/MementoFixture.h"
#include "tests/core/graph/TestChannel.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using vngGraph::Axis;
using vngGraph::AxisType;
using vngGraph::ChSample;
using vngGraph::GCh;
using vngGraph::Graph;
using vngGraph::NoValue;
using vngGraph::GapMark;
using vngGraphTest::TestChannel;
namespace GraphStuff = vngGraph::GraphStuff;
using AxisRange = GraphStuff::AxisRange;
using GraphChannelsList = vngGraph::GraphChannels::ChannelList;
using mementoFixture::SeriousErrorMessage;

using GraphStuffTest = vngGraphTest::GraphStuffFixture;

// A channel whose four range answers are set directly, "no value" markers included.
class RangeChannel : public TestChannel {
public:
    // Stores the four answers as given; any of them may be NoValue or GapMark, which the range
    // tests expect to be skipped.
    RangeChannel(double tMin, double tMax, double vMin, double vMax)
        : m_tMin(tMin), m_tMax(tMax), m_vMin(vMin), m_vMax(vMax)
    {
    }
    double GetTimeMin() const override { return m_tMin; }
    double GetTimeMax() const override { return m_tMax; }
    double GetValueMin() const override { return m_vMin; }
    double GetValueMax() const override { return m_vMax; }

private:
    double m_tMin, m_tMax, m_vMin, m_vMax;
};

// Builds one RangeChannel per row, read as {time min, time max, value min, value max}, keeping row
// order; an empty row list gives an empty vector.
std::vector<std::shared_ptr<GCh>> Ranges(std::initializer_list<std::array<double, 4>> rows)
{
    std::vector<std::shared_ptr<GCh>> channels;
    for (const auto& r : rows)
        channels.push_back(std::make_shared<RangeChannel>(r[0], r[1], r[2], r[3]));
    return channels;
}

// Installs a fixed UTC time for the life of the object.
class FixedClock {
public:
    explicit FixedClock(std::int64_t now)
    {
        // The shared time is set before the source is swapped, so the installed lambda never reads
        // an older value.
        s_now = now;
        // The lambda captures nothing and reads the static s_now, so it stays valid however the
        // source is stored; the source it replaces is kept for the destructor.
        m_previous = vngGraph::UtcClock::SetSource([] { return s_now; });
    }
    // Puts back the source that was installed before this clock, so nested clocks must end in
    // reverse order, which scoped locals give.
    ~FixedClock() { vngGraph::UtcClock::SetSource(m_previous); }

private:
    // Shared by every FixedClock, so constructing a second clock also changes what the first
    // clock's source returns.
    static inline std::int64_t s_now = 0;
    vngGraph::UtcClock::Source m_previous;
};

// GetDefaultXAxis returns null with no axes and the first value X axis while no time axis exists.
// Once a time axis exists it returns the first time X axis, even though value axes were added
// earlier; later axes of the same type never win.
TEST_F(GraphStuffTest, DefaultXAxisPrefersTheFirstTimeAxis)
{
    EXPECT_EQ(GraphStuff::GetDefaultXAxis(*graph), nullptr);
    const auto value1 = AddAxis(Axis::TypeValueX);
    AddAxis(Axis::TypeValueX);
    EXPECT_EQ(GraphStuff::GetDefaultXAxis(*graph), value1);
    const auto time1 = AddAxis(Axis::TypeTimeX);
    AddAxis(Axis::TypeTimeX);
    EXPECT_EQ(GraphStuff::GetDefaultXAxis(*graph), time1);
    EXPECT_EQ(GraphStuff::GetDefaultXAxisOfDoc(*graph), time1);
}

TEST_F(GraphStuffTest, FindYAxisForUnit)
{
    const auto x = AddAxis(Axis::TypeTimeX);
    // Left: L0 "[°C]", L1 "" (empty unit); right: R0 "mV", R1 "[%]".
    const auto l0 = AddAxis(Axis::TypeLeftY, QStringLiteral("[°C]"));
    const auto l1 = AddAxis(Axis::TypeLeftY);
    const auto r0 = AddAxis(Axis::TypeRightY, QStringLiteral("mV"));
    const auto r1 = AddAxis(Axis::TypeRightY, QStringLiteral("[%]"));
    const std::shared_ptr<Axis> none;
    // This order fixes the indices of the exclude column: 0 is l0, 1 is l1, 2 is r0 and 3 is r1.
    const std::shared_ptr<Axis> axes[] = {l0, l1, r0, r1};

    // An empty-unit axis tied to at most one channel, hidden ones counted, is free and is returned
    // before any unit compare. Otherwise brackets around an axis unit are trimmed, and units are
    // compared exactly and case-sensitively, the left list before the right. Brackets on the
    // requested unit are kept. An empty requested unit takes the first Y axis not left out, left
    // before right. A left-out axis is never returned.
    const struct {
        const char* what;
        int channelsOnL1;
        const char16_t* unit;
        std::vector<int> exclude; // indices into axes
        std::shared_ptr<Axis> expected;
    } cases[] = {
        {"brackets trimmed on the axis side", 2, u"°C", {}, l0},
        {"unit text compared exactly", 2, u"mV", {}, r0},
        {"right list searched after the left", 2, u"%", {}, r1},
        {"case-sensitive", 2, u"MV", {}, none},
        {"channel-side brackets match nothing", 2, u"[°C]", {}, none},
        {"channel-side brackets take a free empty axis", 0, u"[°C]", {}, l1},
        {"empty unit axis with one channel is still free", 1, u"kPa", {}, l1},
        {"empty unit axis with two channels is not free", 2, u"kPa", {}, none},
        {"free empty axis wins before the unit compare", 0, u"mV", {}, l1},
        {"empty unit: first left axis whatever its unit", 2, u"", {}, l0},
        {"empty unit: first left axis not left out", 2, u"", {0}, l1},
        {"empty unit: right list when the left is left out", 2, u"", {0, 1}, r0},
        {"a left-out axis is never returned", 2, u"mV", {2}, none},
        {"a left-out free axis is passed", 0, u"mV", {1}, r0},
    };
    // Holds the channels placed on l1 for the current row; they are removed before the next row so
    // the counts do not pile up across rows.
    std::vector<std::shared_ptr<TestChannel>> onL1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& ch : onL1)
            graph->GetChannels()->Remove(ch);
        onL1.clear();
        for (int i = 0; i < c.channelsOnL1; ++i)
            onL1.push_back(AddChannel(x, l1));
        // A hidden channel counts as well.
        if (!onL1.empty())
            Hide(*onL1.back());
        // Maps the row's indices to axes; an empty list leaves every axis eligible.
        std::vector<std::shared_ptr<Axis>> exclude;
        for (int i : c.exclude)
            exclude.push_back(axes[i]);
        EXPECT_EQ(GraphStuff::FindYAxisForUnit(*graph, QString::fromUtf16(c.unit), exclude),
                  c.expected);
    }
}

TEST_F(GraphStuffTest, AxisListsAndShapeList)
{
    const auto l0 = AddAxis(Axis::TypeLeftY);
    const auto l1 = AddAxis(Axis::TypeLeftY);
    const auto r0 = AddAxis(Axis::TypeRightY);
    const auto t0 = AddAxis(Axis::TypeTimeX);
    const auto v0 = AddAxis(Axis::TypeValueX);

    // CountYAxes counts left and right Y axes together; the X list gives time axes before value
    // axes, and the Y list gives left axes before right ones.
    EXPECT_EQ(GraphStuff::CountYAxes(*graph), 3);
    EXPECT_EQ(GraphStuff::GetXAxes(*graph), (std::vector{t0, v0}));
    EXPECT_EQ(GraphStuff::GetYAxes(*graph), (std::vector{l0, l1, r0}));

    // IsNotLastY1 is false only for the last axis of the left Y list, here l1; an axis outside
    // that list, like r0, counts as not last. IsNotLastY2 works the same way on the right list, so
    // r0 turns true once it is removed.
    EXPECT_TRUE(GraphStuff::IsNotLastY1(*graph, l0));
    EXPECT_FALSE(GraphStuff::IsNotLastY1(*graph, l1));
    EXPECT_TRUE(GraphStuff::IsNotLastY1(*graph, r0));
    EXPECT_FALSE(GraphStuff::IsNotLastY2(*graph, r0));
    EXPECT_TRUE(GraphStuff::IsNotLastY2(*graph, l1));
    graph->GetAxes()->RemoveAxis(r0);
    EXPECT_TRUE(GraphStuff::IsNotLastY2(*graph, r0));

    vngGraph::GraphFactory factory;
    const auto a = factory.CreateShapeLine();
    const auto b = factory.CreateShapeTextBox();
    graph->GetShapes()->Insert(-1, a);
    graph->GetShapes()->Insert(-1, b);
    // GetShapeList hands back a separate vector, so clearing it below leaves the graph's two
    // shapes in place.
    auto shapes = GraphStuff::GetShapeList(*graph);
    EXPECT_EQ(shapes, (std::vector<std::shared_ptr<vngGraph::ShapeBase>>{a, b}));
    shapes.clear();
    EXPECT_EQ(graph->GetShapes()->GetShapes().size(), 2u);
}

TEST(GraphStuffRanges, ValueRange)
{
    // With no usable value the range is 0..100. When every minimum and maximum is one value v, the
    // range is widened by a tenth of |v| each way: 20 gives 18..22, -5 gives -5.5..-4.5 and 0
    // stays 0..0. Otherwise the range runs from the lowest minimum to the highest maximum, and
    // NoValue or GapMark entries on either end are skipped.
    const struct {
        const char* what;
        std::vector<std::shared_ptr<GCh>> channels;
        AxisRange expected;
    } cases[] = {
        {"no channels", {}, {0, 100}},
        {"single value 20", Ranges({{0, 1, 20, 20}, {0, 1, 20, 20}}), {18, 22}},
        {"single value -5", Ranges({{0, 1, -5, -5}}), {-5.5, -4.5}},
        {"single value 0", Ranges({{0, 1, 0, 0}}), {0, 0}},
        {"span over channels", Ranges({{0, 1, 3, 7}, {0, 1, -2, 4}}), {-2, 7}},
        {"no-value minimum skipped", Ranges({{0, 1, NoValue, 9}, {0, 1, 1, 2}}), {1, 9}},
        {"gap-marker maximum skipped", Ranges({{0, 1, 1, GapMark}, {0, 1, 2, 5}}), {1, 5}},
        {"no valid value at all", Ranges({{0, 1, NoValue, NoValue}}), {0, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AxisRange range = GraphStuff::GetValueRange(c.channels);
        // EXPECT_DOUBLE_EQ tolerates rounding in widened ends such as -5.5 and -4.5.
        EXPECT_DOUBLE_EQ(range.first, c.expected.first);
        EXPECT_DOUBLE_EQ(range.second, c.expected.second);
    }
}

TEST(GraphStuffRanges, TimeRangeFallsBackToTheClocksUtcDay)
{
    constexpr double kDay = 86400.0;
    // The clock stands at noon of UTC day 19000, so the fallback range is that whole day, 19000 *
    // 86400 to 19001 * 86400 seconds.
    const FixedClock clock(19000 * 86400 + 12 * 3600 + 5); // noon of day 19000
    const double today = 19000 * kDay;
    // A NoValue or GapMark end of a channel is ignored while its other end still counts. The
    // clock's day is used whenever no valid minimum or no valid maximum is left over all channels.
    const struct {
        const char* what;
        std::vector<std::shared_ptr<GCh>> channels;
        AxisRange expected;
    } cases[] = {
        {"no channels", {}, {today, today + kDay}},
        {"earliest and latest", Ranges({{100, 200, 0, 0}, {50, 150, 0, 0}}), {50, 200}},
        {"no-value minimum ignored, its maximum kept",
         Ranges({{NoValue, 500, 0, 0}, {100, 200, 0, 0}}),
         {100, 500}},
        {"gap-marker maximum ignored", Ranges({{10, GapMark, 0, 0}, {20, 30, 0, 0}}), {10, 30}},
        {"no minimum at all", Ranges({{NoValue, 500, 0, 0}}), {today, today + kDay}},
        {"no maximum at all", Ranges({{5, NoValue, 0, 0}}), {today, today + kDay}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GraphStuff::GetTimeRange(c.channels), c.expected);
    }

    // Exactly at midnight the new day already counts as today: 19001 * 86400 falls back to day
    // 19001, not day 19000.
    const FixedClock midnight(19001 * 86400);
    EXPECT_EQ(GraphStuff::GetTimeRange({}), AxisRange(today + kDay, today + 2 * kDay));
}

TEST_F(GraphStuffTest, CalcAutoRange)
{
    // A null axis and an axis that was never added to the graph are both refused with a serious
    // error, each with its own message.
    EXPECT_EQ(SeriousErrorMessage([] { GraphStuff::CalcAutoRange(nullptr); }),
              "serious error:GraphStuff(389)");
    EXPECT_EQ(SeriousErrorMessage(
                  [] { GraphStuff::CalcAutoRange(std::make_shared<Axis>(Axis::TypeLeftY)); }),
              "serious error:GraphStuff(396)");

    // Day 30 of the fixed clock makes the X fallback 30 * 86400 to 31 * 86400.
    const FixedClock clock(30 * 86400 + 7);
    const auto x = AddAxis(Axis::TypeTimeX);
    const auto x2 = AddAxis(Axis::TypeTimeX);
    const auto y = AddAxis(Axis::TypeLeftY);
    const auto y2 = AddAxis(Axis::TypeRightY);
    // Expected ranges go through the axis' own label generator, so the test checks the raw range
    // that CalcAutoRange feeds to AdjustRange, not the rounding AdjustRange applies.
    const auto adjusted = [](const std::shared_ptr<Axis>& axis, double lo, double hi) {
        return axis->GetLabelGenerate()->AdjustRange(lo, hi);
    };

    // Only hidden and empty channels: the fallbacks, widened by the axis' generator.
    Hide(*AddChannel(x, y, TestChannel::Series(1000, 10, {1, 2})));
    AddChannel(x, y);
    EXPECT_EQ(GraphStuff::CalcAutoRange(y), adjusted(y, 0, 100));
    EXPECT_EQ(GraphStuff::CalcAutoRange(x), adjusted(x, 30 * 86400.0, 31 * 86400.0));

    // Visible channels with data count only on the axis they are tied to.
    AddChannel(x, y, TestChannel::Series(2000, 10, {5, 15, 10}));
    AddChannel(x2, y2, TestChannel::Series(9000, 10, {-50, 50}));
    // The expectations show samples ten apart: three samples from 2000 end at 2020, two from 9000
    // end at 9010, and the values 5, 15, 10 give 5..15. The hidden channel at 1000 leaves no
    // trace.
    EXPECT_EQ(GraphStuff::CalcAutoRange(y), adjusted(y, 5, 15));
    EXPECT_EQ(GraphStuff::CalcAutoRange(x), adjusted(x, 2000, 2020));
    EXPECT_EQ(GraphStuff::CalcAutoRange(y2), adjusted(y2, -50, 50));
    EXPECT_EQ(GraphStuff::CalcAutoRange(x2), adjusted(x2, 9000, 9010));
}

TEST_F(GraphStuffTest, UpdateLegendListsVisibleChannelsUpToMaxCh)
{
    const auto x = AddAxis(Axis::TypeTimeX);
    const auto y = AddAxis(Axis::TypeLeftY);
    std::vector<std::shared_ptr<TestChannel>> channels;
    // Seven channels, numbered No.1 to No.7 and named name0 to name6; channels 1 and 2 are hidden
    // below.
    for (int i = 0; i < 7; ++i) {
        auto ch = AddChannel(x, y, {}, QStringLiteral("name%1").arg(i));
        ch->SetNumberText(QStringLiteral("No.%1").arg(i + 1));
        channels.push_back(ch);
    }
    Hide(*channels[1]);
    Hide(*channels[2]);
    // Channel 3 gets its own colour, symbol and dash so its legend entry can be checked for each.
    const auto line = channels[3]->GetLineGraph();
    line->SetColor(0x00336699);
    line->SetSymbol(vngGraph::GdiDrawSymbol::SymbolDiamond);
    line->SetStyle(GdiPlus::DashStyleDot);

    const auto& legend = graph->GetLegend();
    legend->SetMaxCh(3);
    // With MaxCh 3 only the first three visible channels get entries, indices 0, 3 and 4, labelled
    // by number text under the default label type.
    GraphStuff::UpdateLegend(*graph);
    const auto labels = [&legend] {
        std::vector<QString> texts;
        for (const auto& item : legend->GetItems())
            texts.push_back(item->GetLabel()->GetText());
        return texts;
    };
    EXPECT_EQ(labels(), (std::vector<QString>{"No.1", "No.4", "No.5"}));

    // Entry 1 belongs to channel 3. The symbol keeps the COLORREF as given, while the pen holds
    // the same colour as opaque ARGB: COLORREF 0x00336699 has red 0x99, green 0x66 and blue 0x33
    // in low-to-high byte order, which gives 0xFF996633.
    const auto& item = legend->GetItems()[1];
    EXPECT_EQ(item->GetSymbol()->GetColor(), COLORREF(0x00336699));
    EXPECT_EQ(item->GetPen().GetColor(), ARGB(0xFF996633));
    EXPECT_EQ(item->GetSymbol()->GetSymbol(), vngGraph::GdiDrawSymbol::SymbolDiamond);
    EXPECT_EQ(item->GetPen().GetDashStyle(), GdiPlus::DashStyleDot);

    // Label type 1 switches the entries to channel names; MaxCh 0 leaves the legend empty, and
    // MaxCh 10 lists all five visible channels.
    legend->SetLabelType(1);
    legend->SetMaxCh(0);
    GraphStuff::UpdateLegend(*graph);
    EXPECT_TRUE(labels().empty());
    legend->SetMaxCh(10);
    GraphStuff::UpdateLegend(*graph);
    EXPECT_EQ(labels(), (std::vector<QString>{"name0", "name3", "name4", "name5", "name6"}));
}

// A channel that answers hits inside its area, as the application's channel answers hits on its
// line.
class AreaChannel : public TestChannel {
public:
    // PtInRect counts the right and bottom edges as outside, which the edge points in the hit
    // tests rely on.
    bool HitTest(const POINT& point) const override { return PtInRect(GetArea(), point); }
};

TEST_F(GraphStuffTest, HitTests)
{
    // Title and legend: hidden ones are never hit.
    const auto& title = graph->GetTitle();
    title->SetText(QStringLiteral("Title"));
    // Layout gives the title an area from its text; the test point is that area's centre moved by
    // the title's origin.
    title->Layout(1);
    const RECT titleArea = title->GetArea();
    const POINT inTitle{title->GetOriginX() + (titleArea.left + titleArea.right) / 2,
                        title->GetOriginY() + (titleArea.top + titleArea.bottom) / 2};
    EXPECT_EQ(GraphStuff::HitTestTitle(*graph, inTitle), title);
    EXPECT_EQ(GraphStuff::HitTestTitle(*graph, POINT{-500, -500}), nullptr);
    Hide(*title);
    EXPECT_EQ(GraphStuff::HitTestTitle(*graph, inTitle), nullptr);

    const auto& legend = graph->GetLegend();
    // The legend covers x 400..499 and y 50..89 in graph pixels, so x 399 just misses it.
    legend->SetOrigin(400, 50);
    legend->SetArea(0, 0, 100, 40);
    EXPECT_EQ(GraphStuff::HitTestLegend(*graph, POINT{450, 60}), legend);
    EXPECT_EQ(GraphStuff::GetLegendAt(*graph, POINT{450, 60}), legend);
    EXPECT_EQ(GraphStuff::HitTestLegend(*graph, POINT{399, 60}), nullptr);
    Hide(*legend);
    EXPECT_EQ(GraphStuff::HitTestLegend(*graph, POINT{450, 60}), nullptr);
    EXPECT_EQ(GraphStuff::GetLegendAt(*graph, POINT{450, 60}), nullptr);

    // Axes in the order left Y, time X, right Y, value X; hidden axes too.
    const auto valueX = AddAxis(Axis::TypeValueX);
    const auto rightY = AddAxis(Axis::TypeRightY);
    const auto timeX = AddAxis(Axis::TypeTimeX);
    const auto leftY = AddAxis(Axis::TypeLeftY);
    for (const auto& axis : {valueX, rightY, timeX, leftY}) {
        axis->SetOrigin(100, 100);
        axis->SetArea(0, 0, 50, 50);
    }
    leftY->SetArea(0, 0, 10, 10);
    timeX->SetArea(0, 0, 20, 20);
    rightY->SetArea(0, 0, 30, 30);
    Hide(*leftY);
    // All four axes share origin (100, 100), and their areas grow from 10 to 50 pixels in the
    // order leftY, timeX, rightY, valueX. A point therefore lies in every axis from some size
    // upward, and the expected axis shows the search order. (150, 150) sits on the exclusive edge
    // of the largest area, and (99, 105) lies left of the origin.
    const struct {
        POINT point;
        std::shared_ptr<Axis> expected;
    } axisCases[] = {
        {{105, 105}, leftY}, {{115, 115}, timeX}, {{125, 125}, rightY},
        {{145, 145}, valueX}, {{150, 150}, nullptr}, {{99, 105}, nullptr},
    };
    for (const auto& c : axisCases) {
        SCOPED_TRACE(c.point.x);
        EXPECT_EQ(GraphStuff::HitTestAxis(*graph, c.point), c.expected);
    }

    // Channels: the last drawn is tried first; hidden ones too.
    auto first = std::make_shared<AreaChannel>();
    auto second = std::make_shared<AreaChannel>();
    for (const auto& ch : {first, second}) {
        ch->SetAxisX(timeX);
        ch->SetAxisY(leftY);
        // Areas are relative to the channel origin (10, 200). In graph pixels the first spans x
        // 10..109 and the second x 60..159, both over y 150..199.
        ch->SetOrigin(10, 200);
        graph->GetChannels()->Insert(-1, ch);
    }
    first->SetArea(0, -50, 100, 0);
    second->SetArea(50, -50, 150, 0);
    // (70, 190) lies in both areas, and the channel inserted later is returned; (20, 200) sits on
    // the exclusive bottom edge, so nothing is hit.
    EXPECT_EQ(GraphStuff::HitTestChannel(*graph, POINT{70, 190}), second);
    EXPECT_EQ(GraphStuff::HitTestChannel(*graph, POINT{20, 190}), first);
    EXPECT_EQ(GraphStuff::HitTestChannel(*graph, POINT{20, 200}), nullptr);
    Hide(*second);
    EXPECT_EQ(GraphStuff::HitTestChannel(*graph, POINT{70, 190}), second);
}

// Shapes without axes keep their pixels.
TEST_F(GraphStuffTest, HitTestShapeFindsTheTopmostShape)
{
    vngGraph::GraphFactory factory;
    const auto lower = factory.CreateShapeRect();
    const auto upper = factory.CreateShapeRect();
    // Both rectangles cover x 300..339 and y 300..319, so on overlap the one inserted last is
    // expected, and a point above and left of the origin hits neither.
    for (const auto& box : {lower, upper}) {
        graph->GetShapes()->Insert(-1, box);
        box->SetOrigin(300, 300);
        box->SetArea(0, 0, 40, 20);
    }
    EXPECT_EQ(GraphStuff::HitTestShape(*graph, POINT{302, 302}), upper);
    EXPECT_EQ(GraphStuff::HitTestShape(*graph, POINT{290, 290}), nullptr);
}

TEST_F(GraphStuffTest, ChannelCreatorsBuildTheirCommands)
{
    const auto x = AddAxis(Axis::TypeTimeX);
    const auto y = AddAxis(Axis::TypeLeftY);
    x->SetAutoRange(0);
    y->SetAutoRange(0);
    auto ch = TestChannel::Make(TestChannel::Series(0, 1, {1, 2}));
    ch->SetAxisX(x);
    ch->SetAxisY(y);

    // The creator only builds the command: it comes back undone, and the channel list stays empty
    // until Do.
    const std::shared_ptr<Cmd> add = GraphStuff::CreateCmdAddCh(graph, {ch});
    ASSERT_TRUE(std::dynamic_pointer_cast<vngGraph::GraphCmdAddCh>(add));
    EXPECT_EQ(add->GetState(), Cmd::StateUndone);
    EXPECT_EQ(graph->GetChannels()->GetCount(), 0u);
    add->Do();
    EXPECT_EQ(graph->GetChannels()->GetList(), (GraphChannelsList{ch}));
    add->UndoOnce();
    EXPECT_EQ(graph->GetChannels()->GetCount(), 0u);

    auto other = AddChannel(x, y);
    auto kept = AddChannel(x, y);
    // Index 0 selects the first channel in the list, 'other'; UndoOnce puts it back in front of
    // 'kept'.
    const std::shared_ptr<Cmd> del = GraphStuff::CreateCmdDeleteCh(graph, {0}, false);
    ASSERT_TRUE(std::dynamic_pointer_cast<vngGraph::GraphCmdDeleteCh>(del));
    del->Do();
    EXPECT_EQ(graph->GetChannels()->GetList(), (GraphChannelsList{kept}));
    del->UndoOnce();
    EXPECT_EQ(graph->GetChannels()->GetList(), (GraphChannelsList{other, kept}));

    // Index 1 is 'kept', and 0 as the last argument hides it. The set-visible command comes
    // wrapped in a GraphCmdKeepDisplayRange, and Do and UndoOnce are called on the wrapper.
    const std::shared_ptr<Cmd> hide = GraphStuff::CreateCmdSetVisibleCh(graph, {1}, 0);
    const auto outer = std::dynamic_pointer_cast<vngGraph::GraphCmdKeepDisplayRange>(hide);
    ASSERT_TRUE(outer);
    EXPECT_TRUE(std::dynamic_pointer_cast<vngGraph::GraphCmdSetVisibleCh>(outer->GetInner()));
    hide->Do();
    EXPECT_FALSE(kept->IsVisible());
    EXPECT_TRUE(other->IsVisible());
    hide->UndoOnce();
    EXPECT_TRUE(kept->IsVisible());

    // The creators pass refused operands on to the command, which throws.
    EXPECT_EQ(SeriousErrorMessage([] { GraphStuff::CreateCmdAddCh(nullptr, {}); }),
              "serious error:GraphCmdAddCh(50)");
    // An empty index list is the operand refused for deletion.
    EXPECT_EQ(SeriousErrorMessage([this] { GraphStuff::CreateCmdDeleteCh(graph, {}, true); }),
              "serious error:GraphCmdDeleteCh(51)");
}

} // namespace
