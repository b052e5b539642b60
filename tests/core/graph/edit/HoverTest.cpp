// The hover dispatch of the resting states and the object states it leads to: title, legend,
// axis, shape and channel line, first hit wins; what each object state does with the pointer, the
// buttons and the wheel.

#include "StateScene.h"

#include "core/base/SeriousError.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/GCh.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/AxisCursorState.h"
#include "core/graph/edit/AxisState.h"
#include "core/graph/edit/GChEffect.h"
#include "core/graph/edit/GChState.h"
#include "core/graph/edit/GraphAxesCmdChangeDisplayRange.h"
#include "core/graph/edit/GraphLegendState.h"
#include "core/graph/edit/GraphTitleState.h"
#include "core/graph/edit/GraphTitleStateMove.h"
#include "core/graph/edit/IdleStateTypes.h"
#include "core/graph/edit/ScrollBarState.h"
#include "core/graph/edit/ShapeBallonState.h"
#include "core/graph/edit/ShapeBaseState.h"
#include "core/graph/edit/ShapeLineState.h"
#include "core/graph/edit/ShapeTextBoxState.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vngGraph;
using vngGraphTest::StateScene;

namespace {

// Which object state the last hover prepared (the makers fill their states; Forget empties them).
std::string Prepared(const StateScene& s)
{
    if (s.table.GetTitleState()->GetTitle())
        return "title";
    if (s.table.GetLegendState()->GetLegend())
        return "legend";
    if (s.table.GetAxisState()->GetAxis())
        return "axis";
    const ShapeBaseState& shapes = *s.table.GetShapeState();
    if (shapes.GetLineState()->GetShape() || shapes.GetTextBoxState()->GetShape()
        || shapes.GetBallonState()->GetShape())
        return "shape";
    if (s.table.GetChState()->GetChannel())
        return "channel";
    return "none";
}

void Forget(StateScene& s)
{
    s.table.GetTitleState()->SetTitle(nullptr);
    s.table.GetLegendState()->SetLegend(nullptr);
    s.table.GetAxisState()->SetAxis(nullptr);
    s.table.GetShapeState()->GetLineState()->SetShape(nullptr);
    s.table.GetShapeState()->GetTextBoxState()->SetShape(nullptr);
    s.table.GetShapeState()->GetBallonState()->SetShape(nullptr);
    s.table.GetChState()->SetChannel(nullptr);
}

// A plotted point of the channel in window coordinates.
POINT PlotPointOf(const GCh& channel, std::size_t index)
{
    const PlotPoint& p = channel.GetRuns().front()[index];
    const POINT o = channel.GetOrigin();
    return POINT{o.x + p.x, o.y + p.y};
}

// Puts the glyph's area centre on the point.
void CentreOn(Glyph& glyph, POINT point)
{
    const RECT a = glyph.GetArea();
    glyph.SetOrigin(point.x - (a.left + a.right) / 2, point.y - (a.top + a.bottom) / 2);
}

TEST(Hover, FirstHitWinsInTheOrderTitleLegendAxisShapeChannel)
{
    const struct {
        const char* name;
        std::function<POINT(StateScene&)> arrange;
        const char* expected;
    } cases[] = {
        {"title over an axis",
         [](StateScene& s) {
             const POINT p = StateScene::AxisBody(*s.scene.left);
             s.graph.GetTitle()->SetPosition(GraphTitle::PositionFree);
             CentreOn(*s.graph.GetTitle(), p);
             return p;
         },
         "title"},
        {"legend over an axis",
         [](StateScene& s) {
             const POINT p = StateScene::AxisBody(*s.scene.left);
             s.graph.GetLegend()->SetPosition(GraphLegend::PositionFree);
             CentreOn(*s.graph.GetLegend(), p);
             return p;
         },
         "legend"},
        {"axis over a shape",
         [](StateScene& s) {
             const POINT p = StateScene::AxisBody(*s.scene.left);
             CentreOn(*s.scene.textBox, p);
             return p;
         },
         "axis"},
        {"shape over a channel line",
         [](StateScene& s) {
             const POINT p = PlotPointOf(*s.scene.humidity, 400);
             CentreOn(*s.scene.textBox, p);
             return p;
         },
         "shape"},
        {"a channel line alone", [](StateScene& s) { return PlotPointOf(*s.scene.humidity, 400); },
         "channel"},
        {"the plain plot",
         [](StateScene& s) { return POINT{s.Plot().left + 3, s.Plot().top + 3}; }, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateScene s;
        const POINT p = c.arrange(s);
        s.Paint();
        Forget(s);
        s.window.Move(p);
        EXPECT_EQ(Prepared(s), c.expected);
    }
}

TEST(Hover, EachObjectLandsInItsState)
{
    StateScene s;
    s.window.Move(StateScene::Centre(*s.graph.GetTitle()));
    EXPECT_EQ(s.table.GetTitleState()->GetTitle(), s.graph.GetTitle());
    EXPECT_EQ(s.Current(), s.table.GetTitleState()->GetMoveState().get());

    s.window.Move(StateScene::Centre(*s.graph.GetLegend()));
    EXPECT_EQ(s.Current(), s.table.GetLegendState());
    EXPECT_EQ(s.window.cursors.back(), 100);

    // Off the legend the legend state hands back to the idle state, which hands the same move on.
    s.window.Move(StateScene::AxisBody(*s.scene.time));
    EXPECT_EQ(s.Current(), s.table.GetAxisState());
    EXPECT_EQ(s.table.GetAxisState()->GetAxis(), s.scene.time);

    // Shapes: the kind's state takes the shape and hands on to the part's state. (The axis state
    // hands back first.)
    s.window.Move(StateScene::Centre(*s.scene.textBox));
    EXPECT_EQ(s.table.GetShapeState()->GetTextBoxState()->GetShape(), s.scene.textBox);
    EXPECT_EQ(s.Current(), s.table.GetShapeState()->GetTextBoxState()->GetMoveState().get());

    // Off the box the move state hands back, and on to the channel under the pointer.
    s.window.Move(PlotPointOf(*s.scene.humidity, 200));
    EXPECT_EQ(s.Current(), s.table.GetChState());
    EXPECT_EQ(s.table.GetChState()->GetChannel(), s.scene.humidity);
    EXPECT_EQ(s.table.GetChState()->GetWheelTarget(), s.table.GetIdleState());

    // Off every object: the idle state with its pop-up.
    s.window.Move(POINT{s.Plot().left + 3, s.Plot().top + 3});
    EXPECT_EQ(s.Current(), s.table.GetIdleState());
    EXPECT_EQ(s.window.cursors.back(), 1);
}

TEST(AxisStateTest, TargetsByPartAndPlacementsByKind)
{
    StateScene s;
    AxisState& state = *s.table.GetAxisState();
    const struct {
        std::shared_ptr<Axis> axis;
        int placement;
    } axes[] = {{s.scene.left, 0}, {s.scene.right, 2}, {s.scene.time, 3}};
    for (const auto& a : axes) {
        state.SetAxis(a.axis);
        EXPECT_EQ(state.GetAxisCursorState()->GetPlacement(), a.placement);
        EXPECT_EQ(state.GetScrollBarState()->GetPlacement(), a.placement);
        EXPECT_EQ(state.GetAxisCursorState()->GetAxisCursor(), a.axis->GetAxisCursor());
        EXPECT_EQ(state.GetScrollBarState()->GetScrollBar(), a.axis->GetScrollBar());
        EXPECT_EQ(state.GetScrollBarState()->GetLabelFormat(), a.axis->GetLabelFormat());
    }

    state.SetAxis(s.scene.time);
    state.SetGraph(&s.graph);
    s.scene.time->GetScrollBar()->SetViewMode(1); // shown, so that it can be hit
    s.Paint();
    EXPECT_EQ(state.FindTarget(StateScene::PointOnPart(*s.scene.time, 3)), &state);
    EXPECT_EQ(state.FindTarget(StateScene::PointOnPart(*s.scene.time, 2)),
              state.GetScrollBarState().get());
    EXPECT_EQ(state.FindTarget(StateScene::PointOnPart(*s.scene.time, 1)),
              state.GetAxisCursorState().get());
    EXPECT_EQ(state.FindTarget(s.PlotCentre()), nullptr);
    // The title or the legend over the axis wins.
    s.graph.GetLegend()->SetPosition(GraphLegend::PositionFree);
    CentreOn(*s.graph.GetLegend(), StateScene::PointOnPart(*s.scene.time, 3));
    s.Paint();
    EXPECT_EQ(state.FindTarget(StateScene::PointOnPart(*s.scene.time, 3)),
              s.table.GetLegendState());
}

TEST(AxisStateTest, AnAutomaticScrollBarShowsOverTheBodyOnly)
{
    StateScene s;
    const std::shared_ptr<ScrollBar> bar = s.scene.time->GetScrollBar();
    ASSERT_EQ(bar->GetViewMode(), 2);
    ASSERT_FALSE(bar->IsVisible());

    s.window.Move(StateScene::AxisBody(*s.scene.time));
    ASSERT_EQ(s.Current(), s.table.GetAxisState());
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_NE(s.graph.GetFlags() & Glyph::FlagRedraw, 0u);

    // The cursor strip lies under the shown bar: on it the scroll-bar states take over with the
    // bar still shown; leaving the bar hides it and hands back to the idle state, which hands the
    // pointer on to the axis body under it, where the bar shows again.
    s.window.Move(StateScene::PointOnPart(*s.scene.time, 2));
    EXPECT_TRUE(bar->IsVisible());
    s.window.Move(StateScene::AxisBody(*s.scene.time));
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(s.Current(), s.table.GetAxisState());

    // The right button: the axis' menu; the state leaves the axis, hiding the bar, and the pointer
    // still resting on the body takes it back.
    s.window.RightClick(StateScene::AxisBody(*s.scene.time));
    EXPECT_EQ(s.window.HookNames().back(), "PopupMenuAxis");
    EXPECT_EQ(s.window.hooks.back().object, s.scene.time);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(s.Current(), s.table.GetAxisState());
    s.table.GetAxisState()->OnRButtonUp(StateScene::AxisBody(*s.scene.time));
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(s.Current(), s.table.GetIdleState());

    // Leaving the axis for the strip of the cursor (bar hidden): the bar stays hidden.
    s.window.Move(StateScene::AxisBody(*s.scene.time));
    EXPECT_TRUE(bar->IsVisible());
    const POINT plot = s.PlotCentre();
    s.table.GetAxisState()->OnMouseMove(plot);
    EXPECT_FALSE(bar->IsVisible());
}

TEST(AxisStateTest, DoubleClickShowsTheAxisProperties)
{
    StateScene s;
    s.window.Move(StateScene::AxisBody(*s.scene.left));
    ASSERT_EQ(s.Current(), s.table.GetAxisState());
    s.window.OnLButtonDblClk(StateScene::AxisBody(*s.scene.left));
    EXPECT_EQ(s.window.HookNames(), (std::vector<std::string>{"PropertyAxis"}));
    EXPECT_EQ(s.window.hooks.back().object, s.scene.left);
    // The state left the axis; the pointer, still on it, brings the axis state back.
    EXPECT_EQ(s.Current(), s.table.GetAxisState());
}

TEST(ChannelState, HighlightsWithTwoYAxesAndHandsBackOffTheLine)
{
    StateScene s;
    const POINT onLine = PlotPointOf(*s.scene.humidity, 300);
    s.window.Move(onLine);
    ASSERT_EQ(s.Current(), s.table.GetChState());
    const auto highlight = s.table.GetChState()->GetHighlight();
    EXPECT_EQ(s.graph.GetEffect(), highlight);
    EXPECT_EQ(highlight->GetOrigin(), s.scene.right->GetOrigin());
    EXPECT_EQ(highlight->GetStroke()->GetColor(), vngGraphTest::GraphScene::HumidityColor);

    s.window.OnLButtonDblClk(onLine);
    s.table.GetChState()->OnRButtonUp(onLine);
    EXPECT_EQ(s.window.HookNames(), (std::vector<std::string>{"PropertyCh", "PopupMenuCh"}));
    EXPECT_EQ(s.window.hooks.front().object, s.scene.humidity);
    EXPECT_EQ(s.Current(), s.table.GetIdleState());

    s.window.Move(onLine);
    ASSERT_EQ(s.Current(), s.table.GetChState());
    s.window.Move(POINT{onLine.x, s.Plot().top + 2});
    EXPECT_EQ(s.Current(), s.table.GetIdleState());

    // With one Y axis no channel is highlighted.
    s.graph.GetAxes()->RemoveAxis(s.scene.right);
    s.scene.humidity->SetAxisY(s.scene.left);
    s.Paint();
    s.window.Move(PlotPointOf(*s.scene.humidity, 300));
    ASSERT_EQ(s.Current(), s.table.GetChState());
    EXPECT_NE(s.graph.GetEffect(), highlight);
}

TEST(ChannelState, TheWheelReachesTheIdleState)
{
    StateScene s;
    s.table.SetIdleState(std::make_shared<IdleStateTypeB>());
    s.graph.SetMode(0);
    const POINT onLine = PlotPointOf(*s.scene.humidity, 300);
    s.window.Move(onLine);
    ASSERT_EQ(s.Current(), s.table.GetChState());
    EXPECT_EQ(s.table.GetChState()->GetWheelTarget(), s.table.GetIdleState());
    const double span = s.scene.time->GetScrollBar()->GetDisplayMax()
        - s.scene.time->GetScrollBar()->GetDisplayMin();
    s.window.Wheel(onLine, 120);
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_NE(dynamic_cast<GraphAxesCmdChangeDisplayRange*>(s.window.posted[0].command.get()),
              nullptr);
    EXPECT_NEAR(s.scene.time->GetScrollBar()->GetDisplayMax()
                    - s.scene.time->GetScrollBar()->GetDisplayMin(),
                span * 0.8, span * 1e-9);
}

TEST(TitleState, EntersTheMoveStateOnTheTitleOnly)
{
    StateScene s;
    GraphTitleState& state = *s.table.GetTitleState();
    state.SetTitle(s.graph.GetTitle());
    state.SetGraph(&s.graph);
    EXPECT_EQ(state.FindTarget(StateScene::Centre(*s.graph.GetTitle())),
              state.GetMoveState().get());
    EXPECT_EQ(state.FindTarget(s.PlotCentre()), nullptr);
    EXPECT_EQ(state.GetMoveState()->GetTarget(), s.graph.GetTitle());
    EXPECT_EQ(state.GetMoveState()->GetCursorKind(), 100);

    // Entered off the title: straight back to the idle state.
    s.window.cursor = s.PlotCentre();
    s.graph.GetCurrentState()->ChangeState(&state);
    EXPECT_EQ(s.Current(), s.table.GetIdleState());
}

TEST(ShapeState, PicksTheStateOfTheShapesKindBalloonFirst)
{
    StateScene s;
    ShapeBaseState& state = *s.table.GetShapeState();
    EXPECT_EQ(state.SelectSubState(s.scene.balloon), state.GetBallonState().get());
    EXPECT_EQ(state.GetBallonState()->GetShape(), s.scene.balloon);
    EXPECT_EQ(state.SelectSubState(s.scene.textBox), state.GetTextBoxState().get());
    EXPECT_EQ(state.SelectSubState(s.scene.line), state.GetLineState().get());
    EXPECT_EQ(state.GetLineState()->GetOwner(), &state);
    try {
        state.SelectSubState(std::make_shared<ShapeDataPopup>(nullptr));
        FAIL();
    } catch (const SeriousError& e) {
        EXPECT_STREQ(e.what(), "serious error:ShapeBaseState(67)");
    }

    // Among the shapes drawn after the stop shape only: the text box lies under the balloon.
    const POINT onBox = StateScene::Centre(*s.scene.textBox);
    s.table.GetIdleState()->SetGraph(&s.graph);
    EXPECT_EQ(state.FindShapeState(*s.table.GetIdleState(), onBox, nullptr),
              state.GetTextBoxState().get());
    EXPECT_EQ(state.FindShapeState(*s.table.GetIdleState(), onBox, s.scene.textBox), nullptr);
    EXPECT_EQ(state.FindShapeState(*s.table.GetIdleState(), s.PlotCentre(), nullptr), nullptr);
}

} // namespace
