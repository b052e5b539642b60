// The shape drag protocol and the five insert modes: what is built from a drag, when nothing is,
// the one GraphShapesCmdInsert for the sink to execute, the in-place editor after text boxes and
// balloons, and the way back to mode 0.

#include "StateScene.h"

#include "core/graph/GraphShapes.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/EventEditText.h"
#include "core/graph/edit/GraphShapesCmds.h"
#include "core/graph/edit/GraphShapesEffectInsert.h"
#include "core/graph/edit/GraphShapesStateInsert.h"
#include "core/graph/edit/GraphTitleState.h"
#include "core/graph/edit/ShapeBaseStateOperationDrag.h"
#include "core/graph/edit/ShapeTextBoxState.h"

#include <gtest/gtest.h>

using namespace vngGraph;
using vngGraphTest::StateScene;

namespace {

// A drag state over one target, recording the protocol's calls.
class TargetDrag : public ShapeBaseStateOperationDrag {
public:
    // The 100 handed to the base is the cursor DragsDropsAndCancels expects last during a drag;
    // once the target is locked, the locked test expects 102 instead.
    explicit TargetDrag(std::shared_ptr<ShapeBase> target)
        : ShapeBaseStateOperationDrag(100), m_target(std::move(target))
    {
    }
    // IsLocked follows the flags of the shape returned here: setting FlagLocked on it makes the
    // next press report 1.
    std::shared_ptr<ShapeBase> GetTarget() const override { return m_target; }
    StateBase* GetHandleState(const CPoint&) override { return this; }
    // Each hook appends its word and a space, so a test compares the whole call order as one
    // string, such as "begin drag drop " for a moved drag or "begin cancel " for a click in place.
    void OnDragBegin() override { log += "begin "; }
    void OnDrag(const CPoint&) override { log += "drag "; }
    void OnDrop() override { log += "drop "; }
    void OnDragCancel() override { log += "cancel "; }
    std::string log;

private:
    std::shared_ptr<ShapeBase> m_target;
};

// Makes the drag the current state over the given shape, or over the scene's text box when none is
// given, so each test starts inside the drag protocol.
struct DragScene : StateScene {
    explicit DragScene(std::shared_ptr<ShapeBase> target = {})
        : drag(target ? target : scene.textBox)
    {
        // The state is entered before the records are cleared, so whatever entering writes to the
        // window stays out of the tests' expectations.
        graph.GetCurrentState()->ChangeState(&drag);
        window.ClearRecords();
    }
    TargetDrag drag;
};

TEST(ShapeDrag, DragsDropsAndCancels)
{
    DragScene s;
    const POINT p = StateScene::Centre(*s.scene.textBox);
    // A 20-pixel drag to the right gives one begin, one drag and one drop. Capture is taken once
    // but may be released more than once, hence EXPECT_GE.
    s.window.Drag(p, POINT{p.x + 20, p.y});
    EXPECT_EQ(s.drag.log, "begin drag drop ");
    EXPECT_EQ(s.window.captures, 1);
    EXPECT_GE(s.window.releases, 1);
    EXPECT_EQ(s.window.cursors.back(), 100);
    // A release on the press point is a cancel.
    s.drag.log.clear();
    // With no move between press and release, OnDrag is never called and the release goes to
    // OnDragCancel instead of OnDrop.
    s.window.Press(p);
    s.window.Release(p);
    EXPECT_EQ(s.drag.log, "begin cancel ");
}

TEST(ShapeDrag, ALockedTargetShowsTheRefusedCursorAndIsNotDropped)
{
    DragScene s;
    s.scene.textBox->SetFlags(s.scene.textBox->GetFlags() | ShapeBase::FlagLocked);
    const POINT p = StateScene::Centre(*s.scene.textBox);
    s.window.Press(p);
    // IsLocked already reports 1 at the press, before any move. The move then shows cursor 102
    // rather than 100, and the release cancels with nothing posted.
    EXPECT_EQ(s.drag.IsLocked(), 1);
    s.window.Move(POINT{p.x + 30, p.y});
    EXPECT_EQ(s.window.cursors.back(), 102);
    s.window.Release(POINT{p.x + 30, p.y});
    EXPECT_EQ(s.drag.log, "begin cancel ");
    EXPECT_TRUE(s.window.posted.empty());
}

TEST(ShapeDrag, HooksAndTheTitleFirst)
{
    DragScene s;
    const POINT p = StateScene::Centre(*s.scene.textBox);
    s.window.OnLButtonDblClk(p);
    EXPECT_EQ(s.window.HookNames(), (std::vector<std::string>{"PropertyShape"}));
    EXPECT_EQ(s.window.hooks.back().object, s.scene.textBox);

    // The right button is ignored during a drag; after it: the shape's menu, and the state leaves
    // the shape, which the pointer, still on it, enters again.
    s.window.Press(p);
    // While the button is pressed, a right-button release runs no hook and the drag stays current.
    s.window.OnRButtonUp(p);
    EXPECT_EQ(s.window.hooks.size(), 1u);
    EXPECT_EQ(s.Current(), &s.drag);
    s.window.Release(p);
    // Once released, the same right-button release opens PopupMenuShape, and the text box state's
    // move state takes over because the pointer still rests on the box.
    s.window.OnRButtonUp(p);
    EXPECT_EQ(s.window.HookNames().back(), "PopupMenuShape");
    EXPECT_EQ(s.Current(), s.table.GetShapeState()->GetTextBoxState()->GetMoveState().get());

    // Moving (button up) onto the title: the title's state, tested before anything else.
    s.graph.GetCurrentState()->ChangeState(&s.drag);
    // The title is cleared first, so finding the graph's title there afterwards proves this move
    // handed the pointer to the title state.
    s.table.GetTitleState()->SetTitle(nullptr);
    s.window.Move(StateScene::Centre(*s.graph.GetTitle()));
    EXPECT_EQ(s.table.GetTitleState()->GetTitle(), s.graph.GetTitle());
    // On the target itself the state stays.
    s.graph.GetCurrentState()->ChangeState(&s.drag);
    s.window.Move(p);
    EXPECT_EQ(s.Current(), &s.drag);
}

// Returns the newest shape only when a command was posted and the graph holds more than three
// shapes; otherwise it returns null, so a mode that built nothing is not mistaken for one that
// did.
std::shared_ptr<ShapeBase> Inserted(const StateScene& s)
{
    if (s.window.posted.empty())
        return nullptr;
    const auto& shapes = s.graph.GetShapes()->GetShapes();
    return shapes.size() > 3 ? shapes.back() : nullptr;
}

// The cases show the threshold: a shape needs more than ten pixels along x or y. (10, -10) and
// (-10, 10) build nothing, while (-11, 0) and (0, 11) each build a shape even though the other
// axis is zero.
TEST(Insert, ADragOfMoreThanTenPixelsInsertsTheShapeOfTheMode)
{
    // mode, the drag from the plot's centre, and what must come of it.
    const struct {
        const char* name;
        int mode;
        int cursor;
        // d is added to the plot centre to give the release point, so its signs set the drag's
        // direction.
        POINT d;
        bool inserts;
    } cases[] = {
        {"line", 6, 110, {60, -30}, true},
        {"line of 10 by 10 pixels", 6, 110, {10, -10}, false},
        {"arrow", 7, 111, {-11, 0}, true},
        {"rectangle", 5, 112, {0, 11}, true},
        {"text box", 8, 113, {-80, -40}, true},
        {"balloon", 9, 114, {50, 40}, true},
        {"balloon of 10 pixels", 9, 114, {-10, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateScene s;
        const std::string before = s.Snapshot();
        // Setting the mode sets its cursor at once, before any press.
        s.graph.SetMode(std::uint8_t(c.mode));
        EXPECT_EQ(s.window.cursors.back(), c.cursor);
        const POINT from = s.PlotCentre();
        const POINT to{from.x + c.d.x, from.y + c.d.y};
        s.window.Press(from);
        EXPECT_NE(s.graph.GetEffect()->GetParent(), &s.graph); // the rubber band, not adopted
        s.window.Move(to);
        s.window.Release(to);
        // The mode falls back to 0 after every drag that moved, including the too-short ones that
        // insert nothing; only a release on the press point keeps it.
        EXPECT_EQ(s.graph.GetMode(), 0);
        // The state of what lies under the pointer holds it, as after a move there.
        const StateBase* held = s.Current();
        // A move away and straight back must leave the state unchanged, which shows the release
        // already set the state that a move there would give.
        s.window.Move(POINT{to.x + 1, to.y});
        s.window.Move(to);
        EXPECT_EQ(s.Current(), held);
        if (!c.inserts) {
            EXPECT_TRUE(s.window.posted.empty());
            EXPECT_TRUE(s.window.events.empty());
            continue;
        }
        ASSERT_EQ(s.window.posted.size(), 1u);
        // execute is true, so the sink runs the insert, unlike the legend's move, which is posted
        // already applied.
        EXPECT_TRUE(s.window.posted[0].execute);
        EXPECT_NE(dynamic_cast<GraphShapesCmdInsert*>(s.window.posted[0].command.get()), nullptr);
        const std::shared_ptr<ShapeBase> shape = Inserted(s);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->GetAssociationAxisX(), s.scene.time);
        EXPECT_EQ(shape->GetAssociationAxisY(), s.scene.left);
        s.Paint();
        if (auto line = std::dynamic_pointer_cast<ShapeLine>(shape)) {
            // A line keeps the press point as its origin and stores its end relative to it, so the
            // end equals d, for example (60, -30), not a window point.
            EXPECT_EQ(line->GetOrigin(), from);
            EXPECT_EQ(line->GetEndPoint(), c.d);
        } else if (auto ballon = std::dynamic_pointer_cast<ShapeBallon>(shape)) {
            EXPECT_EQ(ballon->GetOrigin(), from);
            EXPECT_EQ(ballon->GetLine()->GetEndPoint(), c.d);
            // A drag of (50, 40) gives the same tail code that TailDirection gives for a drag down
            // and to the right.
            EXPECT_EQ(ballon->GetLinePosition(), 0x11); // down and to the right
        } else if (auto box = std::dynamic_pointer_cast<ShapeTextBox>(shape)) {
            // A text box is normalised to its top-left corner: for d = (-80, -40) the origin is
            // the release point, the width 80 and the height 40.
            EXPECT_EQ(box->GetOrigin(), (POINT{std::min(from.x, to.x), std::min(from.y, to.y)}));
            EXPECT_EQ(box->GetWidth(), std::abs(c.d.x));
            EXPECT_EQ(box->GetHeight(), std::abs(c.d.y));
        }
        // The editor opens for text boxes and balloons only.
        const bool edits = c.mode == 8 || c.mode == 9;
        // Modes 8 and 9 each raise exactly one edit event and the other modes none; the event's
        // second member is expected true.
        ASSERT_EQ(s.window.events.size(), edits ? 1u : 0u);
        if (edits) {
            EXPECT_TRUE(s.window.events[0].second);
            if (c.mode == 8)
                EXPECT_NE(dynamic_cast<EventEditTextTextBox*>(s.window.events[0].first.get()),
                          nullptr);
            else
                EXPECT_NE(dynamic_cast<EventEditTextBallon*>(s.window.events[0].first.get()),
                          nullptr);
        }
        // Undoing every posted command must bring back the snapshot taken before the mode was set.
        s.UndoAllPosted();
        EXPECT_TRUE(s.Is(before));
    }
}

TEST(Insert, AReleaseAtTheStartKeepsTheModeAndInsertsNothing)
{
    StateScene s;
    s.graph.SetMode(8);
    auto& state = *s.table.GetInsertTextBoxState();
    const POINT p = s.PlotCentre();
    s.window.Press(p);
    // While the button is pressed, the graph shows the text box mode's own band effect.
    EXPECT_EQ(s.graph.GetEffect(), state.GetEffect());
    s.window.Release(p);
    EXPECT_EQ(s.graph.GetMode(), 8);
    EXPECT_TRUE(s.window.posted.empty());
    // The pointer resting there re-enters the mode's state, as a move does, which removes the band.
    EXPECT_EQ(s.Current(), &state);
    EXPECT_NE(s.graph.GetEffect(), state.GetEffect());
}

TEST(Insert, TheRightButtonCancelsAtAnyTime)
{
    // Runs once with no press and once in the middle of a drag. Either way the mode is cleared,
    // the idle state takes over, the band is gone, and a later left release posts nothing.
    for (const bool dragging : {false, true}) {
        SCOPED_TRACE(dragging);
        StateScene s;
        s.graph.SetMode(6);
        const POINT p = s.PlotCentre();
        if (dragging) {
            s.window.Press(p);
            s.window.Move(POINT{p.x + 50, p.y + 50});
        }
        s.window.OnRButtonUp(POINT{p.x + 50, p.y + 50});
        EXPECT_EQ(s.graph.GetMode(), 0);
        EXPECT_EQ(s.Current(), s.table.GetIdleState());
        // The state's effect is cast to Effect so both sides of the comparison have the same
        // pointer type.
        EXPECT_NE(s.graph.GetEffect(), std::static_pointer_cast<Effect>(
                                            s.table.GetInsertLineState()->GetEffect()));
        s.window.Release(POINT{p.x + 50, p.y + 50});
        EXPECT_TRUE(s.window.posted.empty());
    }
}

TEST(Insert, DoubleClickAsksForThePropertiesOfNoShape)
{
    StateScene s;
    s.graph.SetMode(5);
    s.window.OnLButtonDblClk(s.PlotCentre());
    ASSERT_EQ(s.window.HookNames(), (std::vector<std::string>{"PropertyShape"}));
    // In mode 5 no shape exists yet, so the hook's object is null.
    EXPECT_FALSE(s.window.hooks[0].object);
}

TEST(Insert, TheTitleAndTheLegendTakeThePointerAndGiveItBack)
{
    StateScene s;
    s.graph.SetMode(9);
    s.window.Move(StateScene::Centre(*s.graph.GetLegend()));
    // The legend's state takes the pointer even in an insert mode; back on the plot, the balloon
    // insert state returns with its cursor, 114.
    EXPECT_EQ(s.Current(), s.table.GetLegendState());
    s.window.Move(s.PlotCentre());
    EXPECT_EQ(s.Current(), s.table.GetInsertBallonState());
    EXPECT_EQ(s.window.cursors.back(), 114);
}

// Sectors switch between 41 and 42 pixels across 100, near tan 22.5° ≈ 0.414, so each sector is
// centred on an axis or a diagonal. For example, (100, -41) stays in the rightward sector while
// (100, -42) moves to the next one.
TEST(Insert, TheTailPointsTheWayTheDragWent)
{
    // The drag's angle in 45-degree sectors, screen y turned upward.
    const struct {
        POINT to;
        BYTE code;
    } cases[] = {
        {{100, 0}, 0x12},   {{100, -41}, 0x12},  {{100, -42}, 0x14}, {{100, -100}, 0x14},
        {{42, -100}, 0x14}, {{41, -100}, 0x24},  {{0, -100}, 0x24},   {{-100, -100}, 0x44},
        {{-100, 0}, 0x42},
        {{-100, 41}, 0x42}, {{-100, 100}, 0x41}, {{0, 100}, 0x21},   {{100, 100}, 0x11},
        {{100, 41}, 0x12},  {{-100, -41}, 0x42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        // The drag starts at the origin, so each case's point is the drag vector itself.
        EXPECT_EQ(GraphShapesStateInsertBallon::TailDirection(POINT{0, 0}, c.to), c.code);
    }
}

} // namespace
