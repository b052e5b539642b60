// Zooming and panning the display ranges from the resting states and the zoom modes: the rubber
// band, the click zoom, zooming out with Shift, the whole range on a double click, the wheel and
// the pan of the second scheme. Every gesture posts one command, already applied, that undoes it.

#include "StateScene.h"

#include "core/graph/ScrollBar.h"
#include "core/graph/edit/GraphAxesCmdChangeDisplayRange.h"
#include "core/graph/edit/IdleStateEffectPopupValue.h"
#include "core/graph/edit/IdleStateTypes.h"
#include "core/graph/edit/ScrollGraphHelperImpl.h"
#include "core/graph/edit/ZoomEffect.h"
#include "core/graph/edit/ZoomState.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace vngGraph;
using vngGraphTest::GraphScene;
using vngGraphTest::StateScene;

namespace {

struct Range {
    double lo = 0.0;
    double hi = 0.0;
};

Range Shown(const Axis& axis)
{
    return Range{axis.GetScrollBar()->GetDisplayMin(), axis.GetScrollBar()->GetDisplayMax()};
}

// The window column of a time, on the time axis as it is shown now.
int ColumnOf(const StateScene& s, double time)
{
    const Axis& axis = *s.scene.time;
    return s.graph.GetFrame()->GetOriginX()
        + int(std::lround((time - Shown(axis).lo) / axis.GetScale()));
}

// Checks that an axis shows a narrower range than before, or the same.
void ExpectZoomedOrKept(const Range& shown, const Range& before, bool zoomed)
{
    if (zoomed) {
        EXPECT_LT(shown.hi - shown.lo, before.hi - before.lo);
    } else {
        EXPECT_EQ(shown.lo, before.lo);
        EXPECT_EQ(shown.hi, before.hi);
    }
}

// Checks that the gesture posted exactly one display-range command, already applied, and that
// undoing it brings the graph back to `before`.
void ExpectOneUndoableZoom(StateScene& s, const std::string& before)
{
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_FALSE(s.window.posted[0].execute);
    EXPECT_NE(dynamic_cast<GraphAxesCmdChangeDisplayRange*>(s.window.posted[0].command.get()),
              nullptr);
    s.UndoAllPosted();
    EXPECT_TRUE(s.Is(before));
}

TEST(RubberBand, ZoomsByTheDragsSize)
{
    const Range day{GraphScene::T0, GraphScene::T0 + GraphScene::Day};
    const Range left{-10.0, 40.0};
    // dx, dy: the drag from the plot's centre; zoomed: whether the X (Y) axes change.
    const struct {
        const char* name;
        int direction;
        int dx, dy;
        bool posts;
    } cases[] = {
        {"a click", 0, 0, 0, false},          {"1 pixel", 0, 1, 1, false},
        {"2 pixels: a click zoom", 0, 2, 0, true}, {"3 by 3 pixels: a click zoom", 0, -3, 3, true},
        {"4 pixels: the rectangle", 0, 4, 0, true}, {"Y axes only", 1, 40, 60, true},
        {"both", 2, 40, 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateScene s;
        s.table.SetIdleState(std::make_shared<IdleStateTypeA>(c.direction));
        s.graph.SetMode(0);
        const std::string before = s.Snapshot();
        const POINT from = s.PlotCentre();
        const POINT to{from.x + c.dx, from.y + c.dy};
        const double u = s.scene.time->GetScale();
        const double v = s.scene.left->GetScale();
        const double atFrom = day.lo + (from.x - s.graph.GetFrame()->GetOriginX()) * u;
        s.window.Drag(from, to);
        // The rectangle is gone after the drop.
        EXPECT_NE(s.graph.GetEffect(), std::static_pointer_cast<Effect>(
                                            static_cast<IdleState*>(s.table.GetIdleState())
                                                ->GetZoomEffect()));
        if (!c.posts) {
            EXPECT_TRUE(s.window.posted.empty());
            EXPECT_TRUE(s.Is(before));
            continue;
        }
        const Range x = Shown(*s.scene.time);
        const Range y = Shown(*s.scene.left);
        const bool click = std::abs(c.dx) <= 3 && std::abs(c.dy) <= 3;
        if (c.direction == 1) {
            EXPECT_EQ(x.lo, day.lo);
            EXPECT_EQ(x.hi, day.hi);
        } else if (click) {
            // Half the plot's width about the start.
            EXPECT_NEAR(x.hi - x.lo, (day.hi - day.lo) / 2.0, 2 * u);
            EXPECT_NEAR((x.lo + x.hi) / 2.0, atFrom, 2 * u);
        } else {
            EXPECT_NEAR(x.lo, atFrom, u);
            EXPECT_NEAR(x.hi - x.lo, c.dx * u, u);
        }
        if (c.direction == 0) {
            EXPECT_EQ(y.lo, left.lo);
            EXPECT_EQ(y.hi, left.hi);
        } else {
            EXPECT_NEAR(y.hi - y.lo, std::abs(c.dy) * v, v);
        }
        ExpectOneUndoableZoom(s, before);
    }
}

TEST(RubberBand, AReversedRectangleZoomsAsTheMirroredOne)
{
    constexpr double H = 3600.0;
    Range forward, backward;
    for (const bool reversed : {false, true}) {
        StateScene s;
        const int a = ColumnOf(s, GraphScene::T0 + 6 * H);
        const int b = ColumnOf(s, GraphScene::T0 + 12 * H);
        const int y = s.PlotCentre().y;
        if (reversed)
            s.window.Drag(POINT{b, y + 30}, POINT{a, y - 30});
        else
            s.window.Drag(POINT{a, y - 30}, POINT{b, y + 30});
        (reversed ? backward : forward) = Shown(*s.scene.time);
    }
    EXPECT_EQ(forward.lo, backward.lo);
    EXPECT_EQ(forward.hi, backward.hi);
    const double u = GraphScene::Day / 561.0;
    EXPECT_NEAR(forward.lo, GraphScene::T0 + 6 * H, u);
    EXPECT_NEAR(forward.hi, GraphScene::T0 + 12 * H, u);
}

TEST(RubberBand, ShiftZoomsOutByTwoAboutTheStartOnEveryAxis)
{
    constexpr double H = 3600.0;
    StateScene s;
    s.scene.time->SetDisplayRange(GraphScene::T0 + 6 * H, GraphScene::T0 + 12 * H);
    s.scene.left->SetDisplayRange(0.0, 20.0);
    s.Paint();
    const std::string before = s.Snapshot();
    // Shift as the key handler sees it: the zoom-out cursor.
    s.window.shift = true;
    s.window.OnKeyDown(16, 1, 0);
    EXPECT_EQ(s.window.cursors.back(), 106);
    const POINT centre = s.PlotCentre();
    // A drag of more than a pixel (a shorter one does nothing), as short as a click: zooms out.
    s.window.Drag(centre, POINT{centre.x + 2, centre.y});
    const Range x = Shown(*s.scene.time);
    const Range y = Shown(*s.scene.left);
    EXPECT_NEAR(x.hi - x.lo, 12 * H, 2 * GraphScene::Day / 561.0);
    EXPECT_NEAR((x.lo + x.hi) / 2.0, GraphScene::T0 + 9 * H, 2 * H / 561.0 * 6);
    EXPECT_NEAR(y.hi - y.lo, 40.0, 1.0);
    ExpectOneUndoableZoom(s, before);
}

TEST(RubberBand, EscapeOrTheRightButtonEndTheDragWithoutZooming)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "escape" : "right button");
        StateScene s;
        const std::string before = s.Snapshot();
        const POINT centre = s.PlotCentre();
        s.window.Press(centre);
        s.window.Move(POINT{centre.x + 80, centre.y + 40});
        auto* idle = static_cast<IdleState*>(s.table.GetIdleState());
        EXPECT_EQ(s.graph.GetEffect(), std::static_pointer_cast<Effect>(idle->GetZoomEffect()));
        if (escape)
            s.window.OnKeyDown(27, 1, 0);
        else
            s.window.OnRButtonUp(POINT{centre.x + 80, centre.y + 40});
        EXPECT_NE(s.graph.GetEffect(), std::static_pointer_cast<Effect>(idle->GetZoomEffect()));
        EXPECT_EQ(idle->IsDragging(), 0);
        s.window.Release(POINT{centre.x + 80, centre.y + 40});
        EXPECT_TRUE(s.window.posted.empty());
        EXPECT_TRUE(s.window.hooks.empty()); // no graph menu for the right button of a drag
        EXPECT_TRUE(s.Is(before));
    }
}

TEST(RubberBand, TheRightButtonWithoutADragOpensTheGraphMenu)
{
    StateScene s;
    s.window.RightClick(s.PlotCentre());
    EXPECT_EQ(s.window.HookNames(), (std::vector<std::string>{"PopupMenuGraph"}));
}

TEST(IdleTypeA, DoubleClickShowsTheWholeRangeOfEveryAxis)
{
    StateScene s;
    s.scene.time->SetDisplayRange(GraphScene::T0 + 3600.0, GraphScene::T0 + 7200.0);
    s.scene.right->SetDisplayRange(20.0, 30.0);
    s.Paint();
    const std::string before = s.Snapshot();
    s.window.OnLButtonDblClk(s.PlotCentre());
    EXPECT_EQ(Shown(*s.scene.time).lo, GraphScene::T0);
    EXPECT_EQ(Shown(*s.scene.time).hi, GraphScene::T0 + GraphScene::Day);
    EXPECT_EQ(Shown(*s.scene.right).lo, 0.0);
    EXPECT_EQ(Shown(*s.scene.right).hi, 100.0);
    ExpectOneUndoableZoom(s, before);
}

TEST(ZoomModes, EachModeZoomsItsAxesAndStays)
{
    // dx, dy: the drag from the plot's centre; x, y: whether the X (Y) axes zoom. A direction the
    // drag does not span keeps its range.
    const struct {
        int mode;
        int dx, dy;
        bool x, y;
    } cases[] = {{2, 100, 100, true, false}, {3, 100, 100, false, true}, {4, 100, 100, true, true},
                 {4, 100, 0, true, false},   {4, 0, -100, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", drag " << c.dx << ", " << c.dy);
        StateScene s;
        s.graph.SetMode(std::uint8_t(c.mode));
        ZoomState& zoom = *s.table.GetZoomState();
        ASSERT_EQ(s.Current(), &zoom);
        EXPECT_EQ(zoom.GetZoomEffect()->direction, c.mode - 2);
        EXPECT_EQ(s.window.cursors.back(), 105);
        const std::string before = s.Snapshot();
        const Range x0 = Shown(*s.scene.time);
        const Range y0 = Shown(*s.scene.left);
        const POINT centre = s.PlotCentre();
        s.window.Drag(centre, POINT{centre.x + c.dx, centre.y + c.dy});
        ExpectZoomedOrKept(Shown(*s.scene.time), x0, c.x);
        ExpectZoomedOrKept(Shown(*s.scene.left), y0, c.y);
        EXPECT_EQ(s.Current(), &zoom);
        ExpectOneUndoableZoom(s, before);
    }
}

TEST(ZoomModes, AClickZoomsInByTwoAndEscapeOrTheRightButtonLeave)
{
    StateScene s;
    s.graph.SetMode(2);
    const POINT centre = s.PlotCentre();
    s.window.Press(centre);
    s.window.Release(centre);
    ASSERT_EQ(s.window.posted.size(), 1u);
    const Range x = Shown(*s.scene.time);
    EXPECT_NEAR(x.hi - x.lo, GraphScene::Day / 2.0, 2 * GraphScene::Day / 561.0);

    s.window.OnKeyDown(27, 1, 0);
    EXPECT_EQ(s.graph.GetMode(), 0);
    EXPECT_EQ(s.Current(), s.table.GetIdleState());

    s.graph.SetMode(4);
    s.window.Press(centre);
    s.window.Move(POINT{centre.x + 30, centre.y + 30});
    s.window.OnRButtonUp(POINT{centre.x + 30, centre.y + 30});
    EXPECT_EQ(s.graph.GetMode(), 0);
    EXPECT_EQ(s.Current(), s.table.GetIdleState());
    EXPECT_EQ(s.window.posted.size(), 1u);
}

class SchemeB : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.table.SetIdleState(idle);
        s.graph.SetMode(0);
        s.window.ClearRecords();
    }
    StateScene s;
    std::shared_ptr<IdleStateTypeB> idle = std::make_shared<IdleStateTypeB>();
};

TEST_F(SchemeB, TheWheelZoomsAboutThePointer)
{
    const POINT at{s.PlotCentre().x - 100, s.PlotCentre().y};
    for (const auto& [delta, factor, cursor] :
         {std::tuple{short(120), 0.8, 105}, std::tuple{short(-120), 1.25, 106}}) {
        SCOPED_TRACE(delta);
        const std::string before = s.Snapshot();
        const Range x0 = Shown(*s.scene.time);
        const double u0 = s.scene.time->GetScale();
        const int p = at.x - s.graph.GetFrame()->GetOriginX();
        const double underPointer = x0.lo + p * u0;
        s.window.posted.clear();
        s.window.Wheel(at, delta);
        const Range x = Shown(*s.scene.time);
        EXPECT_NEAR(x.hi - x.lo, std::min((x0.hi - x0.lo) * factor, GraphScene::Day), 1e-6);
        if (factor < 1.0) {
            EXPECT_NEAR(x.lo + p * (x.hi - x.lo) / s.scene.time->GetLength(), underPointer, 1e-6);
        }
        EXPECT_EQ(Shown(*s.scene.left).lo, -10.0);
        EXPECT_NE(std::find(s.window.cursors.begin(), s.window.cursors.end(), cursor),
                  s.window.cursors.end());
        ExpectOneUndoableZoom(s, before);
    }
}

TEST_F(SchemeB, TheWheelZoomsTheYAxesWhileTheButtonIsHeldUnmoved)
{
    const POINT at = s.PlotCentre();
    s.window.Press(at);
    s.window.Wheel(at, 120);
    EXPECT_EQ(Shown(*s.scene.time).lo, GraphScene::T0);
    EXPECT_NEAR(Shown(*s.scene.left).hi - Shown(*s.scene.left).lo, 40.0, 1e-9);
    // The drag no longer pans after a wheel step.
    s.window.Move(POINT{at.x + 50, at.y});
    EXPECT_EQ(Shown(*s.scene.time).lo, GraphScene::T0);
    s.window.Release(POINT{at.x + 50, at.y});
    ASSERT_EQ(s.window.posted.size(), 2u);
    // The pan's command holds no change of its own.
    EXPECT_FALSE(s.window.posted[1].command->IsEffective());
}

TEST_F(SchemeB, APanMovesEveryAxisAndStopsAtTheFirstEnd)
{
    s.scene.time->SetDisplayRange(GraphScene::T0 + 6 * 3600.0, GraphScene::T0 + 12 * 3600.0);
    s.scene.left->SetDisplayRange(0.0, 20.0);  // room above: 20
    s.scene.right->SetDisplayRange(40.0, 60.0); // room above: 40
    s.Paint();
    const std::string before = s.Snapshot();
    const double uTime = s.scene.time->GetScale();
    const double uLeft = s.scene.left->GetScale();
    const double uRight = s.scene.right->GetScale();
    const POINT at = s.PlotCentre();

    // Right by 40 pixels: the content follows, the range goes back in time.
    s.window.Press(at);
    s.window.Move(POINT{at.x + 40, at.y + 1000});
    EXPECT_EQ(s.window.cursors.back(), 104);
    // The pop-up is hidden while panning.
    EXPECT_NE(s.graph.GetTopEffect(), std::static_pointer_cast<Effect>(idle->GetPopupEffect()));
    EXPECT_NEAR(Shown(*s.scene.time).lo, GraphScene::T0 + 6 * 3600.0 - 40 * uTime, 1e-6);
    // Down by far more than any axis allows: both Y axes stop after the left one's 20 units.
    const int steps = int(std::ceil(20.0 / uLeft));
    EXPECT_NEAR(Shown(*s.scene.left).lo, std::min(0.0 + steps * uLeft, 30.0), 1e-9);
    EXPECT_NEAR(Shown(*s.scene.right).lo, 40.0 + steps * uRight, 1e-9);
    s.window.Release(POINT{at.x + 40, at.y + 1000});
    EXPECT_EQ(s.graph.GetTopEffect(), std::static_pointer_cast<Effect>(idle->GetPopupEffect()));
    ExpectOneUndoableZoom(s, before);
}

TEST_F(SchemeB, APressWithoutMovePostsACommandThatChangesNothing)
{
    s.window.Press(s.PlotCentre());
    s.window.Release(s.PlotCentre());
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_FALSE(s.window.posted[0].command->IsEffective());
}

TEST_F(SchemeB, TheRightButtonDuringAPanPostsWhatThePanChanged)
{
    const std::string before = s.Snapshot();
    s.scene.time->SetDisplayRange(GraphScene::T0 + 6 * 3600.0, GraphScene::T0 + 12 * 3600.0);
    s.Paint();
    const std::string zoomed = s.Snapshot();
    const POINT at = s.PlotCentre();
    s.window.Press(at);
    s.window.Move(POINT{at.x + 30, at.y});
    s.window.OnRButtonUp(POINT{at.x + 30, at.y});
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_TRUE(s.window.posted[0].command->IsEffective());
    s.window.Release(POINT{at.x + 30, at.y});
    EXPECT_EQ(s.window.posted.size(), 1u);
    s.UndoAllPosted();
    EXPECT_TRUE(s.Is(zoomed));
    EXPECT_NE(zoomed, before);
}

TEST(ScrollHelper, ADirectionWithoutAxesPansNothing)
{
    StateScene s;
    for (const auto& axis : {s.scene.left, s.scene.right})
        s.graph.GetAxes()->RemoveAxis(axis);
    ScrollGraphHelperImpl helper;
    EXPECT_EQ(helper.GetDirection(), 2);
    helper.Capture(&s.graph, 0);
    EXPECT_EQ(helper.GetYUpperBound(), INT_MAX);
    EXPECT_EQ(helper.GetYLowerBound(), INT_MIN);
    EXPECT_TRUE(helper.GetYRecords().empty());
    ASSERT_EQ(helper.GetXRecords().size(), 1u);
    // The whole day is shown: no room either way.
    EXPECT_EQ(helper.GetXUpperBound(), 0);
    EXPECT_EQ(helper.GetXLowerBound(), 0);
    helper.ScrollSteps(50, 50);
    EXPECT_EQ(Shown(*s.scene.time).lo, GraphScene::T0);

    // A zoom to a span of 1e-9 or less, or one whose ends do not order, keeps the range.
    helper.ZoomAt(10, 0, 1e-20);
    EXPECT_EQ(Shown(*s.scene.time).lo, GraphScene::T0);
    EXPECT_EQ(Shown(*s.scene.time).hi, GraphScene::T0 + GraphScene::Day);
}

} // namespace
