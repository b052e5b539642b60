// The title move and the line, text-box and balloon states on the test graph: drags of each part,
// one GlyphCmdChange per drag that undoes it whole, the edge table and the double clicks.

#include "StateScene.h"

#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/GraphTitleStateMove.h"
#include "core/graph/edit/ShapeBallonState.h"
#include "core/graph/edit/ShapeLineState.h"
#include "core/graph/edit/ShapeTextBoxState.h"

#include <gtest/gtest.h>

using namespace vngGraph;
using vngGraphTest::StateScene;

namespace {

// These tests drive a StateScene's recording window with hovers, presses, moves, releases, drags
// and double clicks, then check the current state, the shape geometry and the commands the window
// recorded as posted. Every test, and every table case, builds a fresh scene, so modes, flags and
// edges set in one case never reach another. Undo checks take a snapshot first, then UndoAllPosted
// reverses the posted commands last first and repaints, and Is compares the dumps. The edge tests
// skip the hover: they give the state its shape and edge, place the window cursor on the grab
// point and switch the current state directly before dragging.
POINT Shifted(POINT p, int dx, int dy)
{
    return POINT{p.x + dx, p.y + dy};
}

// Enters the states of what lies at the point.
void Hover(StateScene& s, POINT p)
{
    s.window.Move(p);
}

TEST(TitleMove, ADropReanchorsAndACancelOrALockChangesNothing)
{
    StateScene s;
    GraphTitle& title = *s.graph.GetTitle();
    const POINT centre = StateScene::Centre(title);
    // The snapshot is taken after the constructor's paint and before any gesture, so Is(before)
    // compares against the untouched graph.
    const std::string before = s.Snapshot();

    // A release at the press point.
    Hover(s, centre);
    // Hovering the title's centre must select the title's move state; ASSERT stops here because
    // the presses below would otherwise go to another state.
    ASSERT_EQ(s.Current(), static_cast<StateBase*>(s.table.GetTitleState()->GetMoveState().get()));
    s.window.Press(centre);
    s.window.Move(Shifted(centre, 30, 30));
    // Releasing at the press point after moving away posts nothing, and after a repaint the dump
    // still matches the snapshot.
    s.window.Release(centre);
    EXPECT_TRUE(s.window.posted.empty());
    s.Paint();
    EXPECT_TRUE(s.Is(before));

    // Anchored right and bottom: the new distances from those edges.
    title.SetMode(AutoSizing::ModeRight | AutoSizing::ModeBottom);
    // The repaint after the mode change comes before the centre is read, so the hover lands on the
    // title where it is now laid out.
    s.Paint();
    const POINT c = StateScene::Centre(title);
    Hover(s, c);
    s.window.Press(c);
    s.window.Move(Shifted(c, -40, 25));
    s.window.Release(Shifted(c, -40, 25));
    ASSERT_EQ(s.window.posted.size(), 1u);
    const RECT g = s.graph.GetArea();
    const POINT o = title.GetOrigin();
    EXPECT_EQ(title.GetMode(), AutoSizing::ModeRight | AutoSizing::ModeBottom);
    EXPECT_EQ(title.GetPosition(), GraphTitle::PositionFree);
    // The right length is the gap between the title's right side and the graph's right side: a
    // graph 600 wide with a title 100 wide at x 380 gives 600 - 100 - 380 = 120.
    EXPECT_EQ(title.GetLength().right, (g.right - g.left) - title.GetWidth() - o.x);
    EXPECT_EQ(title.GetLength().bottom, (g.bottom - g.top) - title.GetHeight() - o.y);

    // Locked: pressed, but it does not move.
    s.window.ClearRecords();
    // OR-ing the flag keeps the title's other flags as they were.
    title.SetFlags(title.GetFlags() | ShapeBase::FlagLocked);
    const POINT locked = StateScene::Centre(title);
    const POINT lockedOrigin = title.GetOrigin();
    Hover(s, locked);
    s.window.Press(locked);
    s.window.Move(Shifted(locked, 50, 0));
    s.window.Release(Shifted(locked, 50, 0));
    EXPECT_TRUE(s.window.posted.empty());
    EXPECT_EQ(title.GetOrigin(), lockedOrigin);
}

TEST(TitleMove, ADoubleClickEditsTheText)
{
    StateScene s;
    const POINT centre = StateScene::Centre(*s.graph.GetTitle());
    Hover(s, centre);
    s.window.OnLButtonDblClk(centre);
    EXPECT_EQ(s.window.events.size(), 1u);
}

TEST(LineStates, StartEndAndMoveEachPostOneChangeThatUndoesTheWholeLine)
{
    StateScene s;
    ShapeLine& line = *s.scene.line;
    const POINT start = line.GetOrigin();
    // The end point is stored relative to the origin, so its window position is origin plus
    // offset: origin (100,50) with end (80,-20) gives (180,30).
    const POINT end = Shifted(start, line.GetEndPoint().x, line.GetEndPoint().y);
    const std::string before = s.Snapshot();
    const ShapeLineState& state = *s.table.GetShapeState()->GetLineState();

    Hover(s, start);
    ASSERT_EQ(s.Current(), static_cast<StateBase*>(state.GetStartPointState().get()));
    s.window.Drag(start, Shifted(start, -20, 15));
    EXPECT_EQ(line.GetOrigin(), Shifted(start, -20, 15));
    // Dragging the start moves the origin while the window end stays put, so the stored end offset
    // shifts by the opposite amount.
    EXPECT_EQ(Shifted(line.GetOrigin(), line.GetEndPoint().x, line.GetEndPoint().y), end);

    // A repaint after each drag makes the next hover hit-test the line where it now lies.
    s.Paint();
    Hover(s, end);
    ASSERT_EQ(s.Current(), static_cast<StateBase*>(state.GetEndPointState().get()));
    s.window.Drag(end, Shifted(end, 10, 10));

    s.Paint();
    // A point a quarter of the way along lies away from both end handles, so the hover selects the
    // move state.
    const POINT onLine = Shifted(line.GetOrigin(), line.GetEndPoint().x / 4, line.GetEndPoint().y / 4);
    Hover(s, onLine);
    ASSERT_EQ(s.Current(), static_cast<StateBase*>(state.GetMoveState().get()));
    s.window.Drag(onLine, Shifted(onLine, 5, -5));

    // Three drags give three commands, one each; undoing them last first must give back the
    // snapshot.
    ASSERT_EQ(s.window.posted.size(), 3u);
    s.UndoAllPosted();
    EXPECT_TRUE(s.Is(before));
}

TEST(TextBoxStates, TheEdgeTable)
{
    // Each case holds an edge bit mask, the drag offset and the cursor kind the edge state is
    // expected to report.
    const struct {
        int edge;
        int dx, dy;
        int cursor;
    } cases[] = {
        // Left edge onto the right edge: 1 pixel, left of it.
        {ShapeTextBox::EdgeLeft, 1000, 0, 9},
        {ShapeTextBox::EdgeRight, 30, 0, 9},
        {ShapeTextBox::EdgeTop | ShapeTextBox::EdgeLeft, -10, -20, 7},
        {ShapeTextBox::EdgeBottom | ShapeTextBox::EdgeLeft, -5, 7, 8},
        {ShapeTextBox::EdgeBottom, 0, 12, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        StateScene s;
        ShapeTextBox& box = *s.scene.textBox;
        // Fitting is switched off and the scene repainted before the origin and size are read, so
        // w and h are the sizes the drag starts from.
        box.SetAutoFitSize(0);
        s.Paint();
        const POINT o = box.GetOrigin();
        const int w = box.GetWidth();
        const int h = box.GetHeight();
        ShapeTextBoxState& state = *s.table.GetShapeState()->GetTextBoxState();
        state.SetShape(s.scene.textBox);
        state.SetGraph(&s.graph);
        state.GetEdgeState()->SetEdge(c.edge);
        EXPECT_EQ(state.GetEdgeState()->GetCursorKind(), c.cursor);
        // Grab the edge at its corner-most point.
        const POINT grab{(c.edge & 1) ? o.x : (c.edge & 2) ? o.x + w : o.x + w / 2,
                         (c.edge & 4) ? o.y : (c.edge & 8) ? o.y + h : o.y + h / 2};
        s.window.cursor = grab;
        // The cursor is placed first, then the edge state is entered directly from the current
        // one, with no hover.
        s.Current()->ChangeState(state.GetEdgeState().get());
        int dx = c.dx;
        if (c.edge == ShapeTextBox::EdgeLeft)
            dx = w; // exactly onto the right edge
        s.window.Drag(grab, Shifted(grab, dx, c.dy));
        ASSERT_EQ(s.window.posted.size(), 1u);
        if (c.edge == ShapeTextBox::EdgeLeft) {
            EXPECT_EQ(box.GetWidth(), 1);
            EXPECT_EQ(box.GetOrigin().x, o.x + w - 1);
        } else if (c.edge == ShapeTextBox::EdgeRight) {
            EXPECT_EQ(box.GetWidth(), w + 30);
            EXPECT_EQ(box.GetOrigin().x, o.x);
        } else if (c.edge == (ShapeTextBox::EdgeTop | ShapeTextBox::EdgeLeft)) {
            EXPECT_EQ(box.GetWidth(), w + 10);
            EXPECT_EQ(box.GetHeight(), h + 20);
            EXPECT_EQ(box.GetOrigin(), Shifted(o, -10, -20));
        } else if (c.edge == (ShapeTextBox::EdgeBottom | ShapeTextBox::EdgeLeft)) {
            EXPECT_EQ(box.GetWidth(), w + 5);
            EXPECT_EQ(box.GetHeight(), h + 7);
            EXPECT_EQ(box.GetOrigin(), Shifted(o, -5, 0));
        } else if (c.edge == ShapeTextBox::EdgeBottom) {
            EXPECT_EQ(box.GetHeight(), h + 12);
            EXPECT_EQ(box.GetOrigin(), o);
        }
        // After the undo only the width and origin are compared, so they must be back to their
        // values from before the drag.
        s.UndoAllPosted();
        EXPECT_EQ(box.GetWidth(), w);
        EXPECT_EQ(box.GetOrigin(), o);
    }
}

TEST(TextBoxStates, TheLeftEdgeDraggedPastTheRightFlipsTheBox)
{
    StateScene s;
    ShapeTextBox& box = *s.scene.textBox;
    box.SetAutoFitSize(0);
    s.Paint();
    const POINT o = box.GetOrigin();
    const int w = box.GetWidth();
    ShapeTextBoxState& state = *s.table.GetShapeState()->GetTextBoxState();
    state.SetShape(s.scene.textBox);
    state.GetEdgeState()->SetEdge(ShapeTextBox::EdgeLeft);
    const POINT grab{o.x, o.y + 5};
    s.window.cursor = grab;
    s.Current()->ChangeState(state.GetEdgeState().get());
    // Dragging the left edge w + 25 to the right flips the box: with o.x 200 and w 80, it ends at
    // x 280 and 25 wide.
    s.window.Drag(grab, Shifted(grab, w + 25, 0));
    EXPECT_EQ(box.GetOrigin().x, o.x + w);
    EXPECT_EQ(box.GetWidth(), 25);
}

TEST(TextBoxStates, ADoubleClickEditsATextBoxAndShowsARectanglesProperties)
{
    StateScene s;
    const POINT centre = StateScene::Centre(*s.scene.textBox);
    Hover(s, centre);
    ASSERT_EQ(s.Current(),
              static_cast<StateBase*>(s.table.GetShapeState()->GetTextBoxState()->GetMoveState().get()));
    s.window.OnLButtonDblClk(centre);
    EXPECT_EQ(s.window.events.size(), 1u);
    // With its text disabled, a double click on the box opens the shape properties hook instead of
    // editing text.
    s.scene.textBox->SetEnableText(0);
    s.window.OnLButtonDblClk(centre);
    EXPECT_EQ(s.window.HookNames(), (std::vector<std::string>{"PropertyShape"}));
}

TEST(BallonStates, TheBoxBodyMovesTheLeaderEndAndTheSpotStays)
{
    StateScene s;
    ShapeBallon& ballon = *s.scene.balloon;
    const POINT spot = ballon.GetOrigin();
    const POINT end = ballon.GetLine()->GetEndPoint();
    const POINT body = StateScene::Centre(*ballon.GetTextBox());
    // The text box's origin is relative to the balloon's origin, so adding the spot turns the box
    // centre into window coordinates.
    const POINT onBody = Shifted(body, spot.x, spot.y);
    Hover(s, onBody);
    ASSERT_EQ(s.Current(), static_cast<StateBase*>(
                               s.table.GetShapeState()->GetBallonState()->GetLineEndPointState().get()));
    s.window.OnLButtonDblClk(onBody);
    EXPECT_EQ(s.window.events.size(), 1u);
    // Dragging the body moves the leader's end by the drag's offset while the balloon's origin,
    // the spot, stays fixed.
    s.window.Drag(onBody, Shifted(onBody, 20, 10));
    EXPECT_EQ(ballon.GetOrigin(), spot);
    EXPECT_EQ(ballon.GetLine()->GetEndPoint(), Shifted(end, 20, 10));
    ASSERT_EQ(s.window.posted.size(), 1u);
}

TEST(BallonStates, TheLeaderMovesTheWholeBalloonAndThePointedSpotMovesAlone)
{
    StateScene s;
    ShapeBallon& ballon = *s.scene.balloon;
    const ShapeBallonState& state = *s.table.GetShapeState()->GetBallonState();
    const std::string before = s.Snapshot();
    const POINT spot = ballon.GetOrigin();
    const POINT end = ballon.GetLine()->GetEndPoint();
    // The box's corner in window coordinates.
    const auto boxCorner = [&] {
        const POINT o = ballon.GetTextBox()->GetOrigin();
        return Shifted(ballon.GetOrigin(), o.x, o.y);
    };
    const POINT corner = boxCorner();

    // The end is relative to the spot, so half of it gives the leader's midpoint.
    const POINT onLeader = Shifted(spot, end.x / 2, end.y / 2);
    Hover(s, onLeader);
    ASSERT_EQ(s.Current(), static_cast<StateBase*>(state.GetMoveState().get()));
    s.window.Drag(onLeader, Shifted(onLeader, 15, 5));
    s.Paint();
    EXPECT_EQ(ballon.GetOrigin(), Shifted(spot, 15, 5));
    EXPECT_EQ(ballon.GetLine()->GetEndPoint(), end);
    // The leader drag carries the box along with the origin.
    EXPECT_EQ(boxCorner(), Shifted(corner, 15, 5));

    const POINT moved = ballon.GetOrigin();
    // After the repaint, hovering exactly on the moved spot must select the leader's start-point
    // state.
    Hover(s, moved);
    ASSERT_EQ(s.Current(), static_cast<StateBase*>(state.GetLineStartPointState().get()));
    s.window.Drag(moved, Shifted(moved, -25, 30));
    s.Paint();
    EXPECT_EQ(ballon.GetOrigin(), Shifted(moved, -25, 30));
    // Only the spot moves, so the box's offset from the origin changes by the opposite of the
    // drag.
    EXPECT_EQ(boxCorner(), Shifted(corner, 15, 5)); // the box stays where it was on screen

    ASSERT_EQ(s.window.posted.size(), 2u);
    s.UndoAllPosted();
    EXPECT_TRUE(s.Is(before));
}

TEST(BallonStates, AResizeStopsFittingReattachesTheLeaderAndOneUndoRestoresAll)
{
    const struct {
        BYTE position;
        int expectedY; // of the leader's end, relative to the new top: -1 top, -2 middle, -3 bottom
    } cases[] = {{0x14, -3}, {0x12, -2}, {0x11, -1}, {0x10, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        StateScene s;
        ShapeBallon& ballon = *s.scene.balloon;
        ballon.SetLinePosition(c.position);
        s.Paint();
        ShapeTextBox& box = *ballon.GetTextBox();
        // Fitting must be on before the resize, so the test can see the drag turn it off.
        ASSERT_NE(box.GetAutoFitSize(), 0);
        const std::string before = s.Snapshot();
        const POINT spot = ballon.GetOrigin();
        const POINT bo = box.GetOrigin();
        const int h = box.GetHeight();
        ShapeBallonState& state = *s.table.GetShapeState()->GetBallonState();
        state.SetShape(s.scene.balloon);
        state.GetEdgeState()->SetEdge(0x400); // the top edge
        // The grab is 3 pixels in from the box's left corner on its top edge, in window
        // coordinates (spot plus box origin).
        const POINT grab{spot.x + bo.x + 3, spot.y + bo.y};
        s.window.cursor = grab;
        s.Current()->ChangeState(state.GetEdgeState().get());
        s.window.Drag(grab, Shifted(grab, 0, -16));
        EXPECT_EQ(box.GetAutoFitSize(), 0);
        EXPECT_EQ(box.GetHeight(), h + 16);
        // With bo.y -60 and h 40, the top becomes -76 and the height 56, so the leader's end is
        // expected at -76, -48 or -20 for top, middle or bottom.
        const int top = bo.y - 16;
        const int expected = c.expectedY == -1 ? top : c.expectedY == -2 ? top + (h + 16) / 2
                                                                        : top + h + 16;
        EXPECT_EQ(ballon.GetLine()->GetEndPoint().y, expected);
        ASSERT_EQ(s.window.posted.size(), 1u);
        // One undo must restore the fitting, the size and the leader's end together.
        s.UndoAllPosted();
        EXPECT_TRUE(s.Is(before));
    }
}

} // namespace
