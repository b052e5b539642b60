// The axis-cursor and scroll-bar states on the test graph: knob and band drags, selection and key
// steps, held buttons with their repeat timer, pans, edges, the thumb and the whole-range double
// click, each ending in one posted command.

#include "StateScene.h"

#include "core/graph/AxisCursor.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/AxisCursorCmdSetValueBoth.h"
#include "core/graph/edit/AxisCursorEffectDisplay.h"
#include "core/graph/edit/AxisCursorState.h"
#include "core/graph/edit/AxisCursorStateOperationDrag.h"
#include "core/graph/edit/AxisCursorStateSelect.h"
#include "core/graph/edit/AxisState.h"
#include "core/graph/edit/ScrollBarCmdSetDisplayBoth.h"
#include "core/graph/edit/ScrollBarEffectDisplay.h"
#include "core/graph/edit/GraphTitleStateMove.h"
#include "core/graph/edit/ScrollBarState.h"
#include "core/graph/edit/ScrollBarStateOperationClick.h"
#include "core/graph/edit/ScrollBarStateOperationDrag.h"

#include <gtest/gtest.h>

using namespace vngGraph;
using vngGraphTest::StateScene;

namespace {

// Converts the middle of a rectangle given in the glyph's own coordinates into window coordinates,
// so a press lands on that part wherever the glyph is laid out. Integer division drops half
// pixels.
POINT CentreOf(const Glyph& glyph, const RECT& r)
{
    return StateScene::ToWindow(glyph, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

POINT Shifted(POINT p, int dx, int dy)
{
    return POINT{p.x + dx, p.y + dy};
}

// at() throws on an index past the posted records, and the reference dynamic_cast throws
// std::bad_cast when the command is of another type. Either way a wrong post fails the test
// instead of being read as a cursor command.
const AxisCursorCmdSetValueBoth& CursorCmd(const StateScene& s, std::size_t i)
{
    return dynamic_cast<const AxisCursorCmdSetValueBoth&>(*s.window.posted.at(i).command);
}

TEST(AxisCursorStates, AKnobDragPostsOneCommandAndAClickNone)
{
    StateScene s;
    AxisCursor& cursor = *s.scene.time->GetAxisCursor();
    const double a = cursor.GetCursor1();
    const POINT knob = CentreOf(cursor, cursor.GetMarker1());
    // The move comes before the press because hovering chooses the knob's state and its display
    // effect; the press then goes to that state.
    s.window.Move(knob);
    AxisCursorState& state = *s.table.GetAxisState()->GetAxisCursorState();
    ASSERT_EQ(s.Current(), state.GetCursor1State().get());
    EXPECT_EQ(cursor.GetHighlight(), AxisCursor::HighlightMarkerAHot);
    EXPECT_EQ(s.graph.GetTopEffect(), std::static_pointer_cast<Effect>(state.GetEffect()));

    s.window.Press(knob);
    EXPECT_EQ(cursor.GetHighlight(), AxisCursor::HighlightMarkerAPressed);
    s.window.Move(Shifted(knob, 40, 30));
    // On the flat time axis only the horizontal 40 pixels count and the 30-pixel vertical offset
    // changes nothing. For example, with 30 units per pixel the cursor moves by 1200.
    const double upp = state.GetCursor1State()->GetUnitsPerPixel();
    EXPECT_DOUBLE_EQ(cursor.GetCursor1(), a + 40 * upp);
    // The drag alone posts nothing; the single command comes with the release.
    EXPECT_TRUE(s.window.posted.empty());
    s.window.Release(Shifted(knob, 40, 30));
    ASSERT_EQ(s.window.posted.size(), 1u);
    // The cursor already stands at its new value when the command is posted with execute false.
    // Undoing that command brings back a, as checked below.
    EXPECT_FALSE(s.window.posted[0].execute);
    EXPECT_TRUE(CursorCmd(s, 0).IsEffective());
    s.UndoAllPosted();
    EXPECT_EQ(cursor.GetCursor1(), a);

    // A press and release without movement: its command changes nothing. (The release left the
    // pointer on the axis' labels, where the scroll bar shows over the strip; the pointer comes
    // back over the plot.)
    s.window.Move(s.PlotCentre());
    // Dropping the drag's record makes index 0 below the click's own post.
    s.window.ClearRecords();
    const POINT again = CentreOf(cursor, cursor.GetMarker1());
    s.window.Move(again);
    s.window.Press(again);
    s.window.Release(again);
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_FALSE(CursorCmd(s, 0).IsEffective());
}

TEST(AxisCursorStates, KnobTwoWinsWhereTheKnobsOverlap)
{
    StateScene s;
    AxisCursor& cursor = *s.scene.time->GetAxisCursor();
    // Equal values put both knobs on one spot. Paint lays the markers out again, so marker 1's
    // centre also lies on knob two, whose state must win.
    cursor.SetCursor2(cursor.GetCursor1());
    s.Paint();
    s.window.Move(CentreOf(cursor, cursor.GetMarker1()));
    EXPECT_EQ(s.Current(),
              s.table.GetAxisState()->GetAxisCursorState()->GetCursor2State().get());
}

TEST(AxisCursorStates, TheBandDragStopsBothAtTheRangeEndsKeepingTheirDistance)
{
    // Each direction gets a fresh scene. 2000 pixels is far past either end of the range, so the
    // band must stop there.
    for (const int direction : {-1, 1}) {
        SCOPED_TRACE(direction);
        StateScene s;
        AxisCursor& cursor = *s.scene.time->GetAxisCursor();
        const double distance = cursor.GetCursor2() - cursor.GetCursor1();
        const POINT band = CentreOf(cursor, cursor.GetBand());
        s.window.Move(band);
        ASSERT_EQ(s.Current(),
                  s.table.GetAxisState()->GetAxisCursorState()->GetCenterBtnState().get());
        s.window.Press(band);
        s.window.Move(Shifted(band, direction * 2000, 0));
        s.window.Release(Shifted(band, direction * 2000, 0));
        // Only the cursor on the side of the drag reaches the range end. The distance check below
        // shows the other cursor follows at the same spacing.
        if (direction < 0)
            EXPECT_EQ(cursor.GetCursor1(), cursor.GetRangeMin());
        else
            EXPECT_EQ(cursor.GetCursor2(), cursor.GetRangeMax());
        EXPECT_DOUBLE_EQ(cursor.GetCursor2() - cursor.GetCursor1(), distance);
        EXPECT_EQ(s.window.posted.size(), 1u);
        // A band drag leaves both cursors selected.
        EXPECT_EQ(cursor.GetSelection(), AxisCursor::SelectBoth);
    }
}

TEST(AxisCursorStates, AnUprightCursorDragsButIsNeverSelected)
{
    StateScene s;
    AxisCursor& cursor = *s.scene.left->GetAxisCursor();
    ASSERT_TRUE(cursor.IsVertical());
    const double a = cursor.GetCursor1();
    const POINT knob = CentreOf(cursor, cursor.GetMarker1());
    s.window.Move(knob);
    s.window.Press(knob);
    s.window.Move(Shifted(knob, 0, -10)); // upwards: larger values
    s.window.Release(Shifted(knob, 0, -10));
    EXPECT_GT(cursor.GetCursor1(), a);
    EXPECT_EQ(cursor.GetSelection(), AxisCursor::SelectNone);
    // An upright cursor gets no keyboard state, so the key below has nothing to reach and posts
    // nothing.
    EXPECT_EQ(s.graph.GetKeyboardState(), nullptr);
    s.window.ClearRecords();
    s.window.OnKeyDown(39, 1, 0);
    EXPECT_TRUE(s.window.posted.empty());
}

TEST(AxisCursorStates, TheArrowKeysStepTheSelectedPartToTheNeighbouringDataTimes)
{
    StateScene s;
    AxisCursor& cursor = *s.scene.time->GetAxisCursor();
    const double a = cursor.GetCursor1(); // on a sample: one a minute
    const double b = cursor.GetCursor2();
    const POINT knob = CentreOf(cursor, cursor.GetMarker1());
    s.window.Move(knob);
    s.window.Press(knob);
    // A press and release without movement selects knob A and makes the select state receive the
    // keys.
    s.window.Release(knob);
    ASSERT_EQ(cursor.GetSelection(), AxisCursor::SelectA);
    AxisCursorStateSelect* select =
        s.table.GetAxisState()->GetAxisCursorState()->GetSelectState().get();
    ASSERT_EQ(s.graph.GetKeyboardState(), select);

    // The pointer elsewhere: the keys still reach the selection.
    s.window.Move(s.PlotCentre());
    s.window.ClearRecords();
    s.window.OnKeyDown(39, 1, 0);
    ASSERT_EQ(s.window.posted.size(), 1u);
    // Key 39 moves the selected cursor to the next sample, 60 units later; cursor 2 is untouched.
    EXPECT_DOUBLE_EQ(cursor.GetCursor1(), a + 60.0);
    EXPECT_EQ(cursor.GetCursor2(), b);
    // Two steps back with key 37, from a + 60, end at a − 60.
    s.window.OnKeyDown(37, 1, 0);
    s.window.OnKeyDown(37, 1, 0);
    EXPECT_DOUBLE_EQ(cursor.GetCursor1(), a - 60.0);
    s.window.OnKeyDown(40, 1, 0); // not an arrow of the step
    // Three posts: one step forward and two back. The last key adds none.
    EXPECT_EQ(s.window.posted.size(), 3u);

    // No later data time: nothing.
    cursor.SetCursor1(cursor.GetRangeMax());
    s.window.ClearRecords();
    s.window.OnKeyDown(39, 1, 0);
    EXPECT_TRUE(s.window.posted.empty());

    // A press on the selected knob keeps the selection, one elsewhere drops it.
    s.Paint();
    const POINT selected = CentreOf(cursor, cursor.GetMarker1());
    // The double click is handed straight to the select state. Over the selected knob it leaves
    // that state as the keyboard state.
    select->OnRButtonDblClk(selected);
    EXPECT_EQ(s.graph.GetKeyboardState(), select);
    s.window.Press(s.PlotCentre());
    s.window.Release(s.PlotCentre());
    EXPECT_EQ(cursor.GetSelection(), AxisCursor::SelectNone);
    EXPECT_EQ(s.graph.GetKeyboardState(), nullptr);
}

TEST(AxisCursorStates, TheBandStepLandsTheLaterCursorOnTheNextDataTime)
{
    StateScene s;
    AxisCursor& cursor = *s.scene.time->GetAxisCursor();
    // Ten units past a sample put cursor 2 off the sample grid before the band is selected.
    cursor.SetCursor2(cursor.GetCursor2() + 10.0); // between two samples
    s.Paint();
    const double a = cursor.GetCursor1();
    const double b = cursor.GetCursor2();
    const POINT band = CentreOf(cursor, cursor.GetBand());
    s.window.Move(band);
    s.window.Press(band);
    s.window.Release(band);
    s.window.ClearRecords();
    s.window.OnKeyDown(39, 1, 0);
    ASSERT_EQ(s.window.posted.size(), 1u);
    // Cursor 2 stood 10 units past a sample, so the next sample is 50 units on. Cursor 1 moves by
    // the same 50, off its own sample, which keeps the band's width.
    EXPECT_DOUBLE_EQ(cursor.GetCursor2(), b + 50.0);
    EXPECT_DOUBLE_EQ(cursor.GetCursor1(), a + 50.0);
}

TEST(AxisCursorStates, ARightReleaseDuringADragPostsItAndOpensTheMenu)
{
    StateScene s;
    AxisCursor& cursor = *s.scene.time->GetAxisCursor();
    const double a = cursor.GetCursor1();
    const POINT knob = CentreOf(cursor, cursor.GetMarker1());
    s.window.Move(knob);
    s.window.Press(knob);
    s.window.Move(Shifted(knob, 25, 0));
    // The right button goes up while the left is still held mid-drag.
    s.window.OnRButtonUp(Shifted(knob, 25, 0));
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_EQ(CursorCmd(s, 0).oldA, a);
    EXPECT_EQ(CursorCmd(s, 0).newA, cursor.GetCursor1());
    EXPECT_EQ(s.window.HookNames().back(), "PopupMenuAxisCursor");
    // The menu's state leaves the knob; the pointer, still on it, enters it again without a drag.
    EXPECT_EQ(s.Current(), s.table.GetAxisState()->GetAxisCursorState()->GetCursor1State().get());
    // The knob's state is current again but not dragging, so further moves do not shift the
    // cursor.
    EXPECT_EQ(s.table.GetAxisState()->GetAxisCursorState()->GetCursor1State()->IsDragging(), 0);
}

TEST(AxisCursorStates, AKnobHandsOverToTheTitleUnderThePointer)
{
    StateScene s;
    AxisCursor& cursor = *s.scene.time->GetAxisCursor();
    const POINT knob = CentreOf(cursor, cursor.GetMarker1());
    s.window.Move(knob);
    GraphTitle& title = *s.graph.GetTitle();
    title.SetPosition(GraphTitle::PositionFree);
    const RECT a = title.GetArea();
    // The free title is placed so that its centre lies 30 pixels below the knob. The next move
    // then lands on the title instead of the knob.
    title.SetOrigin(knob.x - (a.left + a.right) / 2, knob.y + 30 - (a.top + a.bottom) / 2);
    s.Paint();
    s.window.Move(Shifted(knob, 0, 30));
    EXPECT_EQ(s.Current(), static_cast<StateBase*>(s.table.GetTitleState()->GetMoveState().get()));
}

// The time axis' bar, always shown, displaying the second quarter of the day.
struct BarScene : StateScene {
    // The base StateScene is built before this member, so the scene's time axis already exists
    // when the reference is bound.
    ScrollBar& bar = *scene.time->GetScrollBar();
    BarScene()
    {
        bar.SetViewMode(ScrollBar::ViewAlways);
        // With the display set from T0 + 6 h to T0 + 12 h, a quarter-day span, the parts'
        // positions are fixed by the Paint that follows.
        scene.time->SetDisplayRange(Start(), Start() + Span());
        Paint();
        window.ClearRecords();
    }
    static double Start() { return vngGraphTest::GraphScene::T0 + 6 * 3600.0; }
    static double Span() { return 6 * 3600.0; }
    POINT PartCentre(int part) const { return CentreOf(bar, bar.GetPart(part)); }
    double Upp() const { return ScrollBarState::UnitsPerPixel(bar); }
    const ScrollBarCmdSetDisplayBoth& Cmd(std::size_t i) const
    {
        return dynamic_cast<const ScrollBarCmdSetDisplayBoth&>(*window.posted.at(i).command);
    }
};

TEST(ScrollBarStates, AHeldButtonStepsAtThePressAfter500MsAndEvery50Ms)
{
    BarScene s;
    const POINT button = s.PartCentre(ScrollBar::PartIncreaseButton);
    s.window.Move(button);
    // Hovering a button makes the bar's first part state current.
    ASSERT_EQ(s.Current(), s.table.GetAxisState()->GetScrollBarState()->GetPartState(0));
    EXPECT_EQ(s.bar.GetHighlight(), 1);
    const double upp = s.Upp();
    s.window.Press(button);
    EXPECT_EQ(s.bar.GetHighlight(), 2);
    // The press steps at once, by two units per pixel. Each repeat adds another two: 2, 4, then 6
    // after the second timer tick.
    EXPECT_NEAR(s.bar.GetDisplayMin(), BarScene::Start() + 2 * upp, 1e-6);
    const UINT id = ScrollBarStateOperationClick::TimerId;
    // The first repeat waits 500 ms; from then on the timer period is 50 ms.
    EXPECT_EQ(s.window.timers.at(id).period, 500);
    ASSERT_TRUE(s.window.FireTimer(id));
    EXPECT_NEAR(s.bar.GetDisplayMin(), BarScene::Start() + 4 * upp, 1e-6);
    EXPECT_EQ(s.window.timers.at(id).period, 50);
    ASSERT_TRUE(s.window.FireTimer(id));
    // Steps move both ends together, so the displayed span stays at 6 h.
    EXPECT_NEAR(s.bar.GetDisplayMax() - s.bar.GetDisplayMin(), BarScene::Span(), 1e-6);
    EXPECT_TRUE(s.window.posted.empty());
    s.window.Release(button);
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_NEAR(s.Cmd(0).newFirst, BarScene::Start() + 6 * upp, 1e-6);
    // The release kills the repeat timer, so firing it again does nothing.
    EXPECT_FALSE(s.window.FireTimer(id));
    s.UndoAllPosted();
    EXPECT_EQ(s.bar.GetDisplayMin(), BarScene::Start());
}

TEST(ScrollBarStates, LeavingAPressedButtonPostsAndStopsTheRepeat)
{
    BarScene s;
    const POINT button = s.PartCentre(ScrollBar::PartDecreaseButton);
    s.window.Move(button);
    s.window.Press(button);
    // Moving off the pressed button ends the operation: one effective command is posted and the
    // timer stops without a release.
    s.window.Move(s.PlotCentre());
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_TRUE(s.Cmd(0).IsEffective());
    EXPECT_FALSE(s.window.FireTimer(ScrollBarStateOperationClick::TimerId));
}

TEST(ScrollBarStates, APanClickMovesOneSpanAndStopsAtTheRangeEnd)
{
    BarScene s;
    const POINT pan = s.PartCentre(ScrollBar::PartIncreasePan);
    s.window.Move(pan);
    s.window.Press(pan);
    s.window.Release(pan);
    // A pan click moves the display by a whole span: from T0 + 6 h to T0 + 12 h.
    EXPECT_DOUBLE_EQ(s.bar.GetDisplayMin(), BarScene::Start() + BarScene::Span());
    // Two more: the second stops at range max with the span kept.
    for (int i = 0; i < 2; ++i) {
        // The display has moved, so the bar is painted again to place the pan part where it now
        // lies.
        s.Paint();
        const POINT again = s.PartCentre(ScrollBar::PartIncreasePan);
        s.window.Move(again);
        s.window.Press(again);
        s.window.Release(again);
    }
    EXPECT_EQ(s.bar.GetDisplayMax(), s.bar.GetRangeMax());
    EXPECT_DOUBLE_EQ(s.bar.GetDisplayMax() - s.bar.GetDisplayMin(), BarScene::Span());
}

TEST(ScrollBarStates, EdgesKeepAMinimumSpanAndTheThumbItsSpan)
{
    // Edge cases drag an edge 3000 pixels toward the opposite end. Thumb cases drag far past
    // either range end.
    const struct {
        int part;
        int dx;
        double span; // in units per pixel, 0: the saved span
    } cases[] = {
        {ScrollBar::PartIncreaseEdge, -3000, 11},
        {ScrollBar::PartDecreaseEdge, 3000, 12},
        {ScrollBar::PartCenterButton, 3000, 0},
        {ScrollBar::PartCenterButton, -3000, 0},
    };
    for (const auto& c : cases) {
        // The part and the offset are folded into one traced number, so a failure names its case.
        SCOPED_TRACE(c.part * 10000 + c.dx);
        BarScene s;
        const POINT p = s.PartCentre(c.part);
        s.window.Move(p);
        s.window.Move(p); // an edge shows its cursor from the first move
        s.window.Press(p);
        s.window.Move(Shifted(p, c.dx, 0));
        s.window.Release(Shifted(p, c.dx, 0));
        const double span = s.bar.GetDisplayMax() - s.bar.GetDisplayMin();
        // Shrinking stops at a minimum span: 11 units per pixel for the increase edge dragged left
        // and 12 for the decrease edge dragged right. The thumb keeps its 6 h span.
        EXPECT_NEAR(span, c.span > 0 ? c.span * s.Upp() : BarScene::Span(), 1e-6);
        if (c.part == ScrollBar::PartCenterButton)
            EXPECT_EQ(c.dx > 0 ? s.bar.GetDisplayMax() : s.bar.GetDisplayMin(),
                      c.dx > 0 ? s.bar.GetRangeMax() : s.bar.GetRangeMin());
        else
            EXPECT_EQ(s.window.cursors.back(), 9);
        EXPECT_EQ(s.window.posted.size(), 1u);
    }
}

TEST(ScrollBarStates, ADoubleClickOnTheThumbShowsTheWholeRange)
{
    BarScene s;
    const POINT thumb = s.PartCentre(ScrollBar::PartCenterButton);
    s.window.Move(thumb);
    // Unlike the drags, the double click posts its command with execute true. The display shows
    // the whole range afterwards.
    s.window.OnLButtonDblClk(thumb);
    ASSERT_EQ(s.window.posted.size(), 1u);
    EXPECT_TRUE(s.window.posted[0].execute);
    EXPECT_EQ(s.bar.GetDisplayMin(), s.bar.GetRangeMin());
    EXPECT_EQ(s.bar.GetDisplayMax(), s.bar.GetRangeMax());
}

TEST(ScrollBarStates, AnOnDemandBarHidesWhenThePointerLeavesIt)
{
    BarScene s;
    s.bar.SetViewMode(ScrollBar::ViewAuto);
    s.Paint();
    // The move is repeated, as for the edges above, before the bar is expected to be visible.
    s.window.Move(StateScene::AxisBody(*s.scene.time)); // the axis shows the bar
    s.window.Move(StateScene::AxisBody(*s.scene.time));
    ASSERT_TRUE(s.bar.IsVisible());
    const POINT thumb = s.PartCentre(ScrollBar::PartCenterButton);
    s.window.Move(thumb);
    // On the thumb, a scroll-bar part state takes over from the axis state, and the scroll-bar
    // effect goes on top.
    ASSERT_NE(s.Current(), s.table.GetAxisState());
    EXPECT_EQ(s.graph.GetTopEffect(),
              std::static_pointer_cast<Effect>(
                  s.table.GetAxisState()->GetScrollBarState()->GetEffect()));
    // Two moves onto the plot take the pointer off an on-demand bar, which then hides.
    s.window.Move(s.PlotCentre());
    s.window.Move(s.PlotCentre());
    EXPECT_FALSE(s.bar.IsVisible());
}

} // namespace
