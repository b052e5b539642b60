// Moving the legend with the mouse: the drag bounds, the distances that follow the legend's
// anchoring, the docking bands of the drop and the one GraphLegendCmdMove of a drop.

#include "StateScene.h"

#include "core/graph/edit/GraphLegendEffectMove.h"
#include "core/graph/edit/GraphLegendState.h"
#include "core/graph/edit/GraphMoveCmds.h"
#include "core/graph/edit/GraphTitleState.h"

#include <gtest/gtest.h>

using namespace vngGraph;
using vngGraphTest::StateScene;

namespace {

// Puts the pointer on the legend's centre so every test starts in the legend state, and checks
// that it did.
struct LegendScene : StateScene {
    LegendScene()
    {
        window.Move(Centre(Legend()));
        EXPECT_EQ(Current(), table.GetLegendState());
    }
    GraphLegend& Legend() const { return *graph.GetLegend(); }
    GraphLegendState& State() const { return *table.GetLegendState(); }
};

// Entering alone sets the bounds and the move effect's area, which spans the whole graph; no drag
// is under way yet.
TEST(LegendState, EnteringSetsTheBoundsAndTheBands)
{
    LegendScene s;
    // The graph's area (800 x 500) less the legend's extent (100 x 66).
    EXPECT_EQ(s.State().GetBounds(), (RECT{0, 0, 700, 434}));
    EXPECT_EQ(s.State().GetMoveEffect()->GetArea(), (RECT{0, 0, 800, 500}));
    EXPECT_EQ(s.window.cursors.back(), 100);
    EXPECT_EQ(s.State().IsDragging(), 0);
}

// Each anchoring bit turns the new origin into its side's distance, written to both fields of that
// axis. Left gives x 500, right gives 700 - 500 = 200, top gives y 112 and bottom gives 434 - 112
// = 322. With both horizontal bits or none, the set lengths stay.
TEST(LegendState, TheDistancesFollowTheAnchoring)
{
    // mode: the legend's auto-sizing mode; the drag moves the legend by (-200, -100) to origin
    // (500, 112), inside the bounds (0, 0, 700, 434).
    const RECT start{7, 8, 9, 10};
    const struct {
        const char* name;
        int mode;
        RECT distances;
    } cases[] = {
        {"left", 0x1, {500, 8, 500, 10}},   {"right", 0x4, {200, 8, 200, 10}},
        {"top", 0x2, {7, 112, 9, 112}},     {"bottom", 0x8, {7, 322, 9, 322}},
        {"left and right", 0x5, start},     {"none", 0x0, start},
        {"left and bottom", 0x9, {500, 322, 500, 322}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LegendScene s;
        s.Legend().SetMode(c.mode);
        // The lengths are set before the press, so any field the drag leaves alone still reads 7,
        // 8, 9 or 10.
        s.Legend().SetLength(start);
        const POINT origin = s.Legend().GetOrigin();
        const POINT p = StateScene::Centre(s.Legend());
        s.window.Press(p);
        EXPECT_EQ(s.graph.GetEffect(), s.State().GetMoveEffect());
        // The legend follows the pointer's delta exactly and turns PositionFree while dragged, and
        // the move effect's point tracks the pointer.
        s.window.Move(POINT{p.x - 200, p.y - 100});
        EXPECT_EQ(s.Legend().GetOrigin(), (POINT{origin.x - 200, origin.y - 100}));
        EXPECT_EQ(s.Legend().GetPosition(), GraphLegend::PositionFree);
        EXPECT_EQ(s.Legend().GetLength(), c.distances);
        EXPECT_EQ(s.State().GetMoveEffect()->point, (POINT{p.x - 200, p.y - 100}));
    }
}

// Overshooting in either direction clamps the origin to the bounds: +500 stops at (700, 434) and
// -2000 at (0, 0).
TEST(LegendState, TheOriginStaysWithinTheBounds)
{
    LegendScene s;
    const POINT p = StateScene::Centre(s.Legend());
    s.window.Press(p);
    s.window.Move(POINT{p.x + 500, p.y + 500});
    EXPECT_EQ(s.Legend().GetOrigin(), (POINT{700, 434}));
    s.window.Move(POINT{p.x - 2000, p.y - 2000});
    EXPECT_EQ(s.Legend().GetOrigin(), (POINT{0, 0}));
}

// A drop near an edge docks the legend to that side. (5, 5) lies in both the left and top bands,
// and the left band wins.
TEST(LegendState, TheDropTakesTheBandsPositionInOneCommand)
{
    const struct {
        const char* name;
        POINT drop;
        int position;
    } cases[] = {
        {"left band", {10, 250}, GraphLegend::PositionLeft},
        {"a corner belongs to the left band", {5, 5}, GraphLegend::PositionLeft},
        {"top band", {400, 20}, GraphLegend::PositionTop},
        {"right band", {790, 250}, GraphLegend::PositionRight},
        {"bottom band", {400, 490}, GraphLegend::PositionBottom},
        {"inside: free", {300, 250}, GraphLegend::PositionFree},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LegendScene s;
        const std::string before = s.Snapshot();
        s.window.Drag(StateScene::Centre(s.Legend()), c.drop);
        EXPECT_EQ(s.Legend().GetPosition(), c.position);
        EXPECT_NE(s.graph.GetEffect(), s.State().GetMoveEffect());
        EXPECT_EQ(s.State().IsDragging(), 0);
        ASSERT_EQ(s.window.posted.size(), 1u);
        // execute is false because the legend has already moved when the command is posted; the
        // command serves the history.
        EXPECT_FALSE(s.window.posted[0].execute);
        const auto* move = dynamic_cast<GraphLegendCmdMove*>(s.window.posted[0].command.get());
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->after.position, c.position);
        // The legend starts docked on the right.
        EXPECT_EQ(move->before.position, GraphLegend::PositionRight);
        s.UndoAllPosted();
        EXPECT_TRUE(s.Is(before));
        // Redone from the history it moves the legend again.
        s.window.posted[0].command->Do();
        EXPECT_EQ(s.Legend().GetPosition(), c.position);
    }
}

// A release on the press point posts nothing and restores PositionRight, even after a move away
// and back that had turned the legend free.
TEST(LegendState, AReleaseAtTheStartPostsNothingAndLeavesTheLegendAsItWas)
{
    for (const bool wandered : {false, true}) {
        SCOPED_TRACE(wandered ? "moved away and back" : "a click");
        LegendScene s;
        const std::string before = s.Snapshot();
        const POINT p = StateScene::Centre(s.Legend());
        s.window.Press(p);
        if (wandered) {
            s.window.Move(POINT{p.x - 50, p.y});
            EXPECT_EQ(s.Legend().GetPosition(), GraphLegend::PositionFree);
            s.window.Move(p);
        }
        s.window.Release(p);
        EXPECT_TRUE(s.window.posted.empty());
        EXPECT_EQ(s.Legend().GetPosition(), GraphLegend::PositionRight);
        s.Paint();
        EXPECT_TRUE(s.Is(before));
    }
}

TEST(LegendState, ButtonsAndLeaving)
{
    LegendScene s;
    const POINT p = StateScene::Centre(s.Legend());
    s.window.OnLButtonDblClk(p);
    EXPECT_EQ(s.window.HookNames(), (std::vector<std::string>{"PropertyLegend"}));

    // The right button does nothing during a drag.
    s.window.Press(p);
    // While the button is pressed, the right button runs no hook.
    s.window.OnRButtonUp(p);
    EXPECT_EQ(s.window.hooks.size(), 1u);
    s.window.Release(p);

    // Without a drag: the state leaves the legend, then the legend's menu; the pointer, still on
    // the legend, takes the legend state again.
    s.window.RightClick(p);
    EXPECT_EQ(s.window.HookNames().back(), "PopupMenuLegend");
    EXPECT_EQ(s.window.hooks.back().object, s.graph.GetLegend());
    EXPECT_EQ(s.Current(), s.table.GetLegendState());

    // Moving off the legend hands back; onto the title, the title state takes the pointer.
    s.window.Move(p);
    ASSERT_EQ(s.Current(), s.table.GetLegendState());
    // Clearing the title first makes the check prove that this move handed the pointer to the
    // title state.
    s.table.GetTitleState()->SetTitle(nullptr);
    s.window.Move(StateScene::Centre(*s.graph.GetTitle()));
    EXPECT_EQ(s.table.GetTitleState()->GetTitle(), s.graph.GetTitle());
    s.window.Move(p);
    // 200 pixels left of the legend's centre lies off the legend, so the idle state takes over.
    s.window.Move(POINT{p.x - 200, p.y});
    EXPECT_EQ(s.Current(), s.table.GetIdleState());
}

} // namespace
