// The graph root: what Create builds, modes and effects, the layout of the plot box and the
// placement of axes, title and legend, Clear and the routing of the memento slots.

#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphScaleLine.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/edit/Effect.h"
#include "core/graph/edit/GraphMemento.h"
#include "core/graph/edit/IdleStateEffectPopupValue.h"
#include "core/graph/edit/IdleStatePopupValue.h"
#include "core/graph/edit/StateBase.h"
#include "core/graph/edit/StateTable.h"
#include "core/graph/edit/ZoomEffect.h"
#include "core/graph/edit/ZoomState.h"

#include "TestChannel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vngGraph;
using vngGraphTest::TestChannel;

namespace {

// Size of the graph area set in SetUp; every expected plot box below lies within 0..W and 0..H.
constexpr int W = 640;
constexpr int H = 480;

// True when the observer pointer is found in the subject's observer list.
bool Observes(const Subject& subject, const Observer* observer)
{
    const auto& list = subject.GetObservers();
    return std::find(list.begin(), list.end(), observer) != list.end();
}

// Sets or clears only the visible bit, writing the flags directly without any other setter.
void SetVisible(Glyph& glyph, bool visible)
{
    glyph.SetFlags(visible ? glyph.GetFlags() | Glyph::FlagVisible
                           : glyph.GetFlags() & ~Glyph::FlagVisible);
}

// The plot box (left, top, right, bottom) that the frame was given: the frame's area is the box
// grown by one pixel, relative to the pixel left of its bottom-left corner.
RECT PlotBoxOf(const Graph& graph)
{
    // For example, origin (39, 469) with area (0, -462, 562, 1) gives the box (40, 8, 600, 469).
    const POINT o = graph.GetFrame()->GetOrigin();
    const RECT a = graph.GetFrame()->GetArea();
    return RECT{o.x + 1, o.y + a.top + 1, o.x + a.right - 1, o.y};
}

// The room a placed glyph takes: its area grown by its margin record.
SIZE ExtentOf(const RECT& area, const RECT& margin)
{
    // For example, area (0, 0, 50, 20) with margin (2, 3, 4, 5) takes 56 by 28 pixels.
    return SIZE{area.right + margin.right - (area.left - margin.left),
                area.bottom + margin.bottom - (area.top - margin.top)};
}

class GraphRoot : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh graph tied to the fixture's factory; Create must return 0 before
        // the area is set.
        graph = std::make_shared<Graph>();
        graph->SetFactory(factory);
        ASSERT_EQ(graph->Create(nullptr), 0);
        graph->SetArea(0, 0, W, H);
        // Title and legend start hidden, so the plot box depends only on axes and padding unless a
        // test shows them.
        SetVisible(*graph->GetTitle(), false);
        SetVisible(*graph->GetLegend(), false);
    }

    // Returns the same axis so that a test keeps a handle to it after handing it to the graph.
    std::shared_ptr<Axis> Add(std::shared_ptr<Axis> axis)
    {
        graph->GetAxes()->AddAxis(0, axis);
        return axis;
    }

    void Lay()
    {
        // Every layout in these tests goes through Layout(1), except
        // UnchangedPlotHeightLeavesTheYAxesAlone, which calls Layout(0) directly.
        graph->Layout(1);
    }

    std::shared_ptr<GraphFactory> factory = std::make_shared<GraphFactory>();
    std::shared_ptr<Graph> graph;
};

TEST_F(GraphRoot, CreateBuildsTheChildrenAndEntersTheIdleState)
{
    // Before Create a graph has no children and no current state, while the pop-up value setting
    // is already 1.
    auto fresh = std::make_shared<Graph>();
    EXPECT_FALSE(fresh->GetBack() || fresh->GetFrame() || fresh->GetLegend() || fresh->GetTitle()
                 || fresh->GetScaleLine());
    EXPECT_EQ(fresh->GetCurrentState(), nullptr);
    EXPECT_EQ(fresh->GetPopupValueSetting(), 1);
    ASSERT_EQ(fresh->Create(nullptr), 0);

    // Each child built by Create must be parented to the graph and have the graph among its
    // observers.
    for (const Glyph* child : std::initializer_list<const Glyph*>{
             fresh->GetBack().get(), fresh->GetFrame().get(), fresh->GetLegend().get(),
             fresh->GetTitle().get(), fresh->GetScaleLine().get()}) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetParent(), fresh.get());
        EXPECT_TRUE(Observes(*child, fresh.get()));
    }
    EXPECT_EQ(fresh->GetTitle()->GetOrigin(), (POINT{100, 100}));
    // The three effect layers exist right after Create, but unlike the children they have no
    // parent and the graph does not observe them.
    for (const auto* effect : {&fresh->GetEffect(), &fresh->GetBackEffect(), &fresh->GetTopEffect()}) {
        ASSERT_TRUE(*effect);
        EXPECT_EQ((*effect)->GetParent(), nullptr);
        EXPECT_FALSE(Observes(**effect, fresh.get()));
    }
    // The idle state, entered, shows no data pop-up before a move fills it.
    const auto* idle = dynamic_cast<const IdleStatePopupValue*>(fresh->GetCurrentState());
    ASSERT_NE(idle, nullptr);
    EXPECT_NE(fresh->GetTopEffect(), idle->GetPopupEffect());
    // Create leaves mode 0, whose state is the table's idle state bound to this graph; with a null
    // argument to Create there is no window and no keyboard state.
    EXPECT_EQ(fresh->GetMode(), 0);
    EXPECT_EQ(fresh->GetCurrentState(), fresh->GetStateTable()->GetIdleState());
    EXPECT_EQ(fresh->GetCurrentState()->GetGraph(), fresh.get());
    EXPECT_EQ(fresh->GetKeyboardState(), nullptr);
    EXPECT_EQ(fresh->GetWindow(), nullptr);
}

TEST_F(GraphRoot, FactoryPointsBackAtTheGraph)
{
    // SetFactory also points the factory back at the graph through a raw pointer.
    EXPECT_EQ(graph->GetFactory(), factory);
    EXPECT_EQ(factory->GetGraph(), graph.get());
}

TEST_F(GraphRoot, ModesPickTheirStates)
{
    const StateTable& table = *graph->GetStateTable();
    using E = StateTable::Entry;
    // direction: the zoom direction the mode writes into the zoom state's rectangle (-1: none).
    const struct {
        int mode;
        E entry;
        int direction;
    } cases[] = {
        {0, E::EntryIdle, -1},          {1, E::EntryIdle, -1},        {2, E::EntryZoom, 0},
        {3, E::EntryZoom, 1},           {4, E::EntryZoom, 2},         {5, E::EntryInsertRect, -1},
        {6, E::EntryInsertLine, -1},    {7, E::EntryInsertArrow, -1},
        {8, E::EntryInsertTextBox, -1}, {9, E::EntryInsertBallon, -1},
        {10, E::EntryIdle, -1},         {12, E::EntryIdle, -1},       {255, E::EntryIdle, -1},
    };
    // Modes 0 and 1 pick the idle state, modes 2 to 4 the zoom state with directions 0 to 2, and
    // modes 5 to 9 the insert states. Other values, 10, 12 and 255 among them, fall back to idle,
    // while GetMode still reports the value that was set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        graph->SetMode(std::uint8_t(c.mode));
        StateBase* state = table.Get(c.entry).get();
        EXPECT_EQ(graph->GetMode(), c.mode);
        EXPECT_EQ(graph->GetCurrentState(), state);
        EXPECT_EQ(state->GetGraph(), graph.get());
        // Only zoom rows write a direction, so only those rows check it.
        if (c.direction >= 0) {
            EXPECT_EQ(table.GetZoomState()->GetZoomEffect()->direction, c.direction);
        }
    }
}

TEST_F(GraphRoot, EffectLayersSwapTheirObservers)
{
    const auto first = std::make_shared<Effect>();
    const auto second = std::make_shared<Effect>();

    graph->SetEffect(first);
    EXPECT_EQ(graph->GetEffect(), first);
    EXPECT_TRUE(Observes(*first, graph.get()));
    graph->SetEffect(first); // the same effect: nothing
    EXPECT_EQ(std::count(first->GetObservers().begin(), first->GetObservers().end(), graph.get()),
              1);

    graph->SetEffect(second);
    EXPECT_FALSE(Observes(*first, graph.get()));
    EXPECT_TRUE(Observes(*second, graph.get()));

    // ClearEffect detaches the graph and installs a different effect that the graph does not
    // observe, so GetEffect stays non-null.
    graph->ClearEffect();
    EXPECT_FALSE(Observes(*second, graph.get()));
    ASSERT_TRUE(graph->GetEffect());
    EXPECT_NE(graph->GetEffect(), second);
    EXPECT_FALSE(Observes(*graph->GetEffect(), graph.get()));

    graph->SetTopEffect(first);
    EXPECT_TRUE(Observes(*first, graph.get()));
    graph->ClearTopEffect();
    EXPECT_FALSE(Observes(*first, graph.get()));

    // A change of an installed effect reaches the graph.
    graph->SetEffect(first);
    // Flags are zeroed first, so a Redraw seen afterwards can only come from the effect's
    // Invalidate.
    graph->SetFlags(0);
    first->Invalidate(Glyph::FlagRedraw);
    EXPECT_EQ(graph->GetFlags(), Glyph::FlagRedraw);
}

TEST_F(GraphRoot, BackEffectIsAdoptedFromItsFormerParent)
{
    // The effect starts parented to and observed by another graph; SetBackEffect must take over
    // both the parent and the observer role.
    Graph other;
    const auto effect = std::make_shared<Effect>();
    effect->SetParent(&other);
    effect->Attach(&other);

    graph->SetBackEffect(effect);
    EXPECT_EQ(graph->GetBackEffect(), effect);
    EXPECT_EQ(effect->GetParent(), graph.get());
    EXPECT_FALSE(Observes(*effect, &other));
    EXPECT_TRUE(Observes(*effect, graph.get()));

    // Setting null detaches this graph and leaves some other effect in the back slot rather than
    // the old one.
    graph->SetBackEffect(nullptr);
    EXPECT_FALSE(Observes(*effect, graph.get()));
    EXPECT_NE(graph->GetBackEffect(), effect);
}

TEST_F(GraphRoot, BackgroundChangesMarkThePlotLayer)
{
    graph->SetFlags(Glyph::FlagVisible);
    // A change in the background adds RedrawPlot on top of the flag passed, while a Layout flag
    // from the frame passes through alone.
    graph->GetBack()->Invalidate(Glyph::FlagRedraw);
    EXPECT_EQ(graph->GetFlags(), Glyph::FlagVisible | Glyph::FlagRedraw | Glyph::FlagRedrawPlot);

    graph->SetFlags(Glyph::FlagVisible);
    graph->GetFrame()->Invalidate(Glyph::FlagLayout);
    EXPECT_EQ(graph->GetFlags(), Glyph::FlagVisible | Glyph::FlagLayout);
}

TEST_F(GraphRoot, GeometrySettersAlwaysMarkThePlotLayer)
{
    graph->SetFlags(Glyph::FlagVisible);
    // Area and origin setters add RedrawPlot even when nothing changes; a real size change adds
    // Layout as well.
    graph->SetArea(0, 0, W, H); // unchanged
    EXPECT_EQ(graph->GetFlags(), Glyph::FlagVisible | Glyph::FlagRedrawPlot);

    graph->SetFlags(Glyph::FlagVisible);
    graph->SetRight(W + 1);
    EXPECT_EQ(graph->GetFlags(), Glyph::FlagVisible | Glyph::FlagLayout | Glyph::FlagRedrawPlot);

    graph->SetFlags(Glyph::FlagVisible);
    graph->SetOriginY(0); // unchanged
    EXPECT_EQ(graph->GetFlags(), Glyph::FlagVisible | Glyph::FlagRedrawPlot);
}

// The 40 pixels of the side without a Y axis, the 8-pixel gap on top, and the legend's room.
TEST_F(GraphRoot, PlotBoxInsetTable)
{
    // Padding (3, 5, 7, 11) is read as left, top, right, bottom, as the starting box (3, 5, W - 7,
    // H - 11) shows.
    graph->SetPadding(3, 5, 7, 11);
    // With no Y axis and no side legend, only the right side gets the 40 pixels. A lone Y axis
    // leaves that room to the opposite side. A side legend takes the room's place, so the opposite
    // side gets 40 pixels unless a Y axis stands there. A top legend replaces the 8-pixel gap.
    const struct {
        const char* name;
        bool leftY, rightY;
        int legend; // -1 hidden, else its position
        bool leftGetsRoom, rightGetsRoom, topGap;
    } cases[] = {
        {"no axes, no legend: right only", false, false, -1, false, true, true},
        {"left axis only", true, false, -1, false, true, true},
        {"right axis only", false, true, -1, true, false, true},
        {"both axes", true, true, -1, false, false, true},
        {"legend right, no axes: left", false, false, 2, true, false, true},
        {"legend left, no axes: right first", false, false, 0, false, true, true},
        {"legend left, right axis", false, true, 0, false, false, true},
        {"legend top: no gap", false, false, 1, false, true, false},
        {"legend bottom", false, false, 3, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The Y lists are copied before removal, so the loop never walks a list that it is
        // shrinking.
        for (const auto& axis : GraphAxes::AxisList(graph->GetAxes()->GetLeftYAxes()))
            graph->GetAxes()->RemoveAxis(axis);
        for (const auto& axis : GraphAxes::AxisList(graph->GetAxes()->GetRightYAxes()))
            graph->GetAxes()->RemoveAxis(axis);
        // Y axes come fresh from the factory, so their widths and overhangs are the factory
        // defaults.
        std::shared_ptr<Axis> left = c.leftY ? Add(factory->CreateAxisY1()) : nullptr;
        std::shared_ptr<Axis> right = c.rightY ? Add(factory->CreateAxisY2()) : nullptr;
        GraphLegend& legend = *graph->GetLegend();
        SetVisible(legend, c.legend >= 0);
        if (c.legend >= 0)
            legend.SetPosition(c.legend);
        Lay();

        // The legend's room is its area grown by its margin, taken from the side it sits on.
        const SIZE l = ExtentOf(legend.GetArea(), legend.GetMargin());
        RECT want{3, 5, W - 7, H - 11};
        if (c.leftGetsRoom)
            want.left += 40;
        if (c.rightGetsRoom)
            want.right -= 40;
        if (c.topGap)
            want.top += 8;
        switch (c.legend) {
        case 0: want.left += l.cx; break;
        case 1: want.top += l.cy; break;
        case 2: want.right -= l.cx; break;
        case 3: want.bottom -= l.cy; break;
        default: break;
        }
        // For the row 'right axis only': left is 3 + 40, right is W - 7 minus the axis width, and
        // top is 5 + 8 plus the axis' overhang.
        int overhang = 0;
        if (left) {
            want.left += left->GetWidth();
            overhang = std::max(overhang, left->GetHeight() - left->GetLength());
        }
        if (right) {
            want.right -= right->GetWidth();
            overhang = std::max(overhang, right->GetHeight() - right->GetLength());
        }
        // Y axes reaching beyond their length push the plot's top down.
        want.top += overhang;
        EXPECT_EQ(PlotBoxOf(*graph), want);
    }
}

TEST_F(GraphRoot, TitleAndLegendOnTopStackDownwards)
{
    GraphTitle& title = *graph->GetTitle();
    title.SetText(QStringLiteral("Title"));
    title.SetPosition(GraphTitle::PositionTopCenter);
    SetVisible(title, true);
    GraphLegend& legend = *graph->GetLegend();
    legend.SetPosition(GraphLegend::PositionTop);
    SetVisible(legend, true);
    // With the title at top centre and the legend on top, there is no 8-pixel gap: the title sits
    // at y 0, the legend directly below it at t.cy, and the plot starts under both.
    Lay();

    const SIZE t = ExtentOf(title.GetArea(), static_cast<const Margin&>(title).GetMargin());
    const SIZE l = ExtentOf(legend.GetArea(), legend.GetMargin());
    ASSERT_GT(t.cy, 0);
    EXPECT_EQ(title.GetOrigin(), (POINT{(W - t.cx) / 2, 0}));
    // The legend is centred by its own width, while the title is centred by its extent, margin
    // included.
    EXPECT_EQ(legend.GetOrigin(), (POINT{(W - legend.GetWidth()) / 2, t.cy}));
    EXPECT_EQ(PlotBoxOf(*graph).top, t.cy + l.cy);
}

TEST_F(GraphRoot, TitlePositionsTable)
{
    GraphTitle& title = *graph->GetTitle();
    title.SetText(QStringLiteral("A title"));
    SetVisible(title, true);
    // Positions 1 to 3 are top and 4 to 6 bottom, and position % 3 picks left (1), centre (2) or
    // right (0). For example, position 6 puts the title at x W - t.cx, flush with the right edge.
    for (int position = 1; position <= 6; ++position) {
        SCOPED_TRACE(position);
        title.SetPosition(position);
        Lay();
        const RECT m = static_cast<const Margin&>(title).GetMargin();
        const SIZE t = ExtentOf(title.GetArea(), m);
        const int x = position % 3 == 1 ? m.left : position % 3 == 2 ? (W - t.cx) / 2 : W - t.cx;
        const RECT box = PlotBoxOf(*graph);
        // A top title sits below the 8-pixel gap and pushes the plot top down by its extent; a
        // bottom title lifts the plot bottom by its extent, and its origin is lowered by the
        // margin's top.
        if (position <= 3) {
            EXPECT_EQ(title.GetOrigin(), (POINT{x, 8}));
            EXPECT_EQ(box.top, 8 + t.cy);
        } else {
            EXPECT_EQ(title.GetOrigin(), (POINT{x, H - t.cy + m.top}));
            EXPECT_EQ(box.bottom, H - t.cy);
        }
    }

    // Free without anchor flags: the title stays where it is and takes no room.
    title.SetPosition(GraphTitle::PositionFree);
    title.SetOrigin(123, 45);
    Lay();
    EXPECT_EQ(title.GetOrigin(), (POINT{123, 45}));
    EXPECT_EQ(PlotBoxOf(*graph).top, 8);
}

TEST_F(GraphRoot, SideLegendIsCentredOnThePlot)
{
    Add(factory->CreateAxisY1());
    GraphLegend& legend = *graph->GetLegend();
    legend.SetPosition(GraphLegend::PositionRight);
    SetVisible(legend, true);
    Lay();
    const RECT box = PlotBoxOf(*graph);
    // The frame is the plot box grown by one pixel on each side, hence the + 2; the legend is
    // centred on that height, starting one pixel above the box.
    const int plotHeight = box.bottom - box.top + 2;
    EXPECT_EQ(legend.GetOriginY(), box.top - 1 + (plotHeight - legend.GetHeight()) / 2);
    // Horizontally the legend starts its left margin to the right of the box.
    EXPECT_EQ(legend.GetOriginX(), box.right + legend.GetMargin().left);
}

TEST_F(GraphRoot, AxesAreStackedOutwardsFromThePlot)
{
    const auto inner = Add(factory->CreateAxisY1());
    const auto outer = Add(factory->CreateAxisY1());
    const auto right = Add(factory->CreateAxisY2());
    const auto time1 = Add(factory->CreateAxisTime());
    const auto time2 = Add(factory->CreateAxisTime());
    const auto value1 = Add(std::make_shared<Axis>(Axis::TypeValueX));
    const auto value2 = Add(std::make_shared<Axis>(Axis::TypeValueX));
    Lay();
    const RECT box = PlotBoxOf(*graph);

    // The last axis of each list lies furthest out.
    EXPECT_EQ(outer->GetOriginX() + outer->GetLeft(), 0);
    // Inner sits right of outer, so the plot box starts after both widths, and outer touches x 0.
    EXPECT_EQ(inner->GetOriginX() + inner->GetLeft(), outer->GetWidth());
    EXPECT_EQ(box.left, outer->GetWidth() + inner->GetWidth());
    EXPECT_EQ(right->GetOriginX() + right->GetRight(), W);
    EXPECT_EQ(box.right, W - right->GetWidth());
    // Time axes stack downwards from the plot in the same way, the second one touching the bottom
    // edge H.
    EXPECT_EQ(time2->GetOriginY() + time2->GetBottom(), H);
    EXPECT_EQ(time1->GetOriginY() + time1->GetBottom(), H - time2->GetHeight());
    EXPECT_EQ(box.bottom, H - time1->GetHeight() - time2->GetHeight());
    // Value X axes share the top edge and are not stacked.
    EXPECT_EQ(value1->GetOriginY() + value1->GetTop(), 8);
    EXPECT_EQ(value2->GetOriginY() + value2->GetTop(), 8);

    // Every axis starts at the plot origin and spans the plot area.
    const POINT origin = graph->GetFrame()->GetOrigin();
    const RECT area = graph->GetFrame()->GetArea();
    for (const auto& y : {inner, outer, right}) {
        EXPECT_EQ(y->GetOriginY(), origin.y);
        EXPECT_EQ(y->GetLength(), area.bottom - area.top);
    }
    for (const auto& x : {time1, time2, value1, value2}) {
        EXPECT_EQ(x->GetOriginX(), origin.x);
        EXPECT_EQ(x->GetLength(), area.right - area.left);
    }
    // The scale line copies the frame's geometry, while the back covers the graph's whole area.
    EXPECT_EQ(graph->GetScaleLine()->GetOrigin(), origin);
    EXPECT_EQ(graph->GetScaleLine()->GetArea(), area);
    EXPECT_EQ(graph->GetBack()->GetArea(), (RECT{0, 0, W, H}));
}

TEST_F(GraphRoot, ShownScrollBarsTakeAPixelFromThePlot)
{
    const auto left = Add(factory->CreateAxisY1());
    const auto time = Add(factory->CreateAxisTime());
    const auto right = Add(factory->CreateAxisY2());
    const auto value = Add(std::make_shared<Axis>(Axis::TypeValueX));
    const auto all = {left, time, right, value};

    // mode: the view mode of the one axis under test; the others never show their bar.
    const auto check = [&](const std::shared_ptr<Axis>& shown, int mode, bool takesRoom) {
        for (const auto& axis : all)
            axis->GetScrollBar()->SetViewMode(axis == shown ? mode : ScrollBar::ViewNever);
        if (mode == ScrollBar::ViewAuto)
            SetVisible(*shown->GetScrollBar(), true);
        Lay();
        Lay();
        // The overhang is the largest of each Y axis' reach above its length and the value X axis'
        // height, since value X axes sit on the top edge.
        const int overhang = std::max({0, left->GetHeight() - left->GetLength(),
                                       right->GetHeight() - right->GetLength(), value->GetHeight()});
        const RECT box{left->GetWidth(), 8 + overhang, W - right->GetWidth(),
                       H - time->GetHeight()};
        // A shown bar costs one pixel on its axis' side: left shifts the frame origin right, time
        // lifts it, and right and value shrink the area. For example, ViewAlways on the left axis
        // gives origin x box.left and a frame one pixel narrower.
        const int l = takesRoom && shown == left, t = takesRoom && shown == time;
        const int r = takesRoom && shown == right, v = takesRoom && shown == value;
        EXPECT_EQ(graph->GetFrame()->GetOrigin(), (POINT{box.left - 1 + l, box.bottom - t}));
        EXPECT_EQ(graph->GetFrame()->GetArea(),
                  (RECT{0, box.top - box.bottom - 1 + t + v, box.right - box.left + 2 - l - r, 1}));
    };
    for (const auto& axis : all) {
        SCOPED_TRACE(int(axis->GetType()));
        check(axis, ScrollBar::ViewNever, false);
        check(axis, ScrollBar::ViewAlways, true);
        // Over the cursor strip a shown bar takes no room.
        check(axis, ScrollBar::ViewAuto, false);
    }
}

TEST_F(GraphRoot, UnchangedPlotHeightLeavesTheYAxesAlone)
{
    const auto left = Add(factory->CreateAxisY1());
    Add(factory->CreateAxisTime());
    graph->Layout(0);
    // Length and scale of the Y axis after the first layout; a wider graph of the same height must
    // keep both.
    const int length = left->GetLength();
    const double scale = left->GetScale();

    // Flags are reset to Visible only, so a RedrawPlot seen afterwards could only come from the
    // second layout.
    left->SetFlags(Glyph::FlagVisible);
    graph->SetRight(W + 50); // wider, same height
    graph->Layout(0);
    EXPECT_EQ(left->GetLength(), length);
    EXPECT_EQ(left->GetScale(), scale);
    EXPECT_EQ(left->GetFlags() & Glyph::FlagRedrawPlot, 0u);
}

TEST_F(GraphRoot, LayoutLaysOutStaleShapesAndPlacesChannels)
{
    Add(factory->CreateAxisY1());
    const auto time = Add(factory->CreateAxisTime());
    const auto channel = TestChannel::Make(TestChannel::Series(0, 1, {1, 2, 3}));
    channel->SetAxisX(time);
    channel->SetAxisY(graph->GetAxes()->GetLeftYAxes().front());
    graph->GetChannels()->Insert(-1, channel);
    const auto shape = std::make_shared<ShapeLine>(nullptr);
    graph->GetShapes()->Insert(-1, shape);
    // After layout the channel sits at the frame origin with its Layout flag cleared and Redraw
    // set, and the shape ends with the same pair of flags.
    Lay();
    EXPECT_EQ(channel->GetOrigin(), graph->GetFrame()->GetOrigin());
    EXPECT_EQ(channel->GetFlags() & Glyph::FlagLayout, 0u);
    EXPECT_NE(channel->GetFlags() & Glyph::FlagRedraw, 0u);
    EXPECT_EQ(shape->GetFlags() & Glyph::FlagLayout, 0u);
    EXPECT_NE(shape->GetFlags() & Glyph::FlagRedraw, 0u);
}

TEST_F(GraphRoot, ClearKeepsTheXAxesAndLeavesOneLeftYAxis)
{
    const auto time1 = Add(factory->CreateAxisTime());
    const auto time2 = Add(factory->CreateAxisTime());
    const auto left = Add(factory->CreateAxisY1());
    Add(factory->CreateAxisY2());
    Add(factory->CreateAxisY2());
    const auto channel = TestChannel::Make(TestChannel::Series(0, 1, {1, 2}));
    channel->SetAxisX(time1);
    channel->SetAxisY(left);
    graph->GetChannels()->Insert(-1, channel);
    graph->GetShapes()->Insert(-1, std::make_shared<ShapeLine>(nullptr));
    graph->GetShapes()->Insert(-1, std::make_shared<ShapeLine>(nullptr));

    // Clear empties channels and shapes, keeps both time X axes in order, and drops every right Y
    // axis. It replaces the left ones with one new axis parented to the graph, and the removed
    // channel loses both of its axes.
    graph->Clear();
    EXPECT_TRUE(graph->GetChannels()->GetList().empty());
    EXPECT_TRUE(graph->GetShapes()->GetShapes().empty());
    EXPECT_EQ(graph->GetAxes()->GetTimeXAxes(), (GraphAxes::AxisList{time1, time2}));
    ASSERT_EQ(graph->GetAxes()->GetLeftYAxes().size(), 1u);
    EXPECT_NE(graph->GetAxes()->GetLeftYAxes().front(), left);
    EXPECT_EQ(graph->GetAxes()->GetLeftYAxes().front()->GetParent(), graph.get());
    EXPECT_TRUE(graph->GetAxes()->GetRightYAxes().empty());
    EXPECT_FALSE(channel->GetAxisX() || channel->GetAxisY());
}

// Whichever base the memento slots are reached through, they stand for the whole graph.
TEST_F(GraphRoot, MarginAndPaddingSlotsLeadToTheGraphMemento)
{
    // Padding and margin get distinct values so that a restore of each can be told apart.
    graph->SetPadding(1, 2, 3, 4);
    graph->Margin::Set(5, 6, 7, 8);
    Margin& margin = *graph;
    Padding& padding = *graph;
    Glyph& glyph = *graph;
    for (const auto& memento : {margin.CreateMemento(), padding.CreateMemento(),
                                glyph.CreateMemento()}) {
        const auto* whole = dynamic_cast<const GraphMemento*>(memento.get());
        ASSERT_NE(whole, nullptr);
        // Every part of the graph memento must be present, checked as non-null pointers.
        EXPECT_TRUE(whole->glyph && whole->padding && whole->back && whole->frame && whole->axes
                    && whole->legend && whole->title && whole->channels && whole->shapes
                    && whole->scaleLine);
    }

    const auto saved = padding.CreateMemento();
    graph->SetPadding(0, 0, 0, 0);
    graph->Margin::Set(0, 0, 0, 0);
    // Restoring through the margin base brings back padding and margin together, since the memento
    // stands for the whole graph.
    margin.RestoreMemento(*saved);
    EXPECT_EQ(graph->GetPadding(), (RECT{1, 2, 3, 4}));
    EXPECT_EQ(graph->GetMargin(), (RECT{5, 6, 7, 8}));

    // Bare padding or margin mementos are not graph mementos: nothing changes.
    graph->SetPadding(9, 9, 9, 9);
    padding.RestoreMemento(*static_cast<const GraphMemento&>(*saved).padding);
    EXPECT_EQ(graph->GetPadding(), (RECT{9, 9, 9, 9}));
}

} // namespace
