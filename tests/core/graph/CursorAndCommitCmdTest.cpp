// The axis-cursor command, the channel fit, the commit of an in-place text edit with the size
// lock, the scroll-bar display command and the runner of several commands.

#include "ChannelGraphFixture.h"
#include "DrawerCanvas.h"
#include "MementoFixture.h"

#include "core/graph/AxisCursor.h"
#include "core/graph/GChStuff.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/AxisCursorCmdSetValueBoth.h"
#include "core/graph/edit/EventEditTextTextBoxCmtSetText.h"
#include "core/graph/edit/GChCmds.h"
#include "core/graph/edit/ScrollBarCmdSetDisplayBoth.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"

#include <gtest/gtest.h>

#include <QString>

#include <cfloat>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace vngGraph;
using mementoFixture::SeriousErrorMessage;
using vngGraphTest::AxisRanges;
using vngGraphTest::RangesOf;

// ---- axis cursors ----

TEST(AxisCursorCmdSetValueBoth, TheNewValuesAreClampedAndUndoReturnsTheOldOnes)
{
    // The axis spans 0 to 100 and the two cursors start at 30 and 60, which are the values undo
    // must bring back.
    const auto axis = std::make_shared<Axis>(Axis::TypeTimeX);
    axis->SetRange(0.0, 100.0);
    const auto cursor = axis->GetAxisCursor();
    cursor->SetCursor1(30.0);
    cursor->SetCursor2(60.0);

    // Cursor 1 is asked to go to 150, outside the 0 to 100 range, and cursor 2 to 20; a freshly
    // made command is still open and changes nothing until Do.
    const auto move = GraphStuff::CreateCmdSetAxisCursorValues(cursor, 150.0, 20.0);
    EXPECT_EQ(move->GetState(), Cmd::StateOpen);
    move->Do();
    EXPECT_TRUE(move->IsEffective());
    EXPECT_EQ(cursor->GetCursor1(), 100.0) << "clamped to the nearer end";
    EXPECT_EQ(cursor->GetCursor2(), 20.0);
    // UndoOnce restores the 30 and 60 the cursor held when the command was made, not the values it
    // was given.
    move->UndoOnce();
    EXPECT_EQ(cursor->GetCursor1(), 30.0);
    EXPECT_EQ(cursor->GetCursor2(), 60.0);

    // Where the cursors stand already: not effective, before it ever ran too.
    const auto stay = GraphStuff::CreateCmdSetAxisCursorValues(cursor, 30.0, 60.0);
    // IsEffective only compares the held old pair with the new pair, so it can be asked before Do;
    // equal pairs mean the command changes nothing.
    EXPECT_FALSE(stay->IsEffective());
}

TEST(AxisCursorCmdSetValueBoth, ACommandNeverFilledIsNotEffective)
{
    const auto axis = std::make_shared<Axis>(Axis::TypeLeftY);
    AxisCursorCmdSetValueBoth unfilled(axis->GetAxisCursor());
    // A command built from the cursor alone has DBL_MAX in the old and new fields checked here, so
    // old equals new and it reports no effect.
    EXPECT_EQ(unfilled.oldA, DBL_MAX);
    EXPECT_EQ(unfilled.newB, DBL_MAX);
    EXPECT_FALSE(unfilled.IsEffective());
    // IEEE comparison makes NaN unequal even to itself, so giving oldA and newA the same NaN still
    // counts as a change.
    unfilled.newA = std::numeric_limits<double>::quiet_NaN();
    unfilled.oldA = unfilled.newA;
    EXPECT_TRUE(unfilled.IsEffective()) << "a NaN always differs";
    // A null cursor is refused at construction with a serious error whose text carries the class
    // name.
    EXPECT_EQ(SeriousErrorMessage([] { AxisCursorCmdSetValueBoth(nullptr); }),
              "serious error:AxisCursorCmdSetValueBoth(22)");
}

// ---- channel commands ----

class ChannelFitTest : public vngGraphTest::ChannelGraphFixture {};

TEST_F(ChannelFitTest, AFitThatMovesOnlyX)
{
    // The channel is plotted against timeX and left1, and only X is narrowed to 20 to 30, so the
    // fit has work to do on X alone.
    const auto channel = AddChannel({}, timeX, left1);
    timeX->SetDisplayRange(20.0, 30.0);
    RecordingObserver yHeard;
    left1->Attach(&yHeard);

    const auto fit = GChStuff::CreateCmdFit(channel);
    fit->Do();
    EXPECT_TRUE(fit->IsEffective());
    // AxisRanges lists the range ends and then the display ends, so after the fit both axes show
    // all of 0 to 100.
    EXPECT_EQ(RangesOf(*timeX), (AxisRanges{0.0, 100.0, 0.0, 100.0}));
    EXPECT_EQ(RangesOf(*left1), (AxisRanges{0.0, 100.0, 0.0, 100.0}));
    EXPECT_TRUE(yHeard.flags.empty()) << "Y showed its whole range already";
    // Undo puts only the X display back to 20 to 30; Y was never changed.
    fit->UndoOnce();
    EXPECT_EQ(RangesOf(*timeX), (AxisRanges{0.0, 100.0, 20.0, 30.0}));
    left1->Detach(&yHeard);

    // Once the first fit is redone, a second fit finds both axes at their full ranges and reports
    // no effect.
    fit->Do();
    const auto again = GChStuff::CreateCmdFit(channel);
    again->Do();
    EXPECT_FALSE(again->IsEffective());
}

TEST(GChCmds, AnEmptyChannelIsRefused)
{
    const std::shared_ptr<GCh> none;
    // Each case pairs a constructor call on the empty channel with the exact serious-error text
    // expected from it.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { GChCmdFit{none}; }, "serious error:GChCmdFit(24)"},
        {[&] { GChCmdSetAxisY(none, nullptr); }, "serious error:GChCmdSetAxisY(19)"},
        {[&] { GChCmdSetColor(none, 0); }, "serious error:GChCmdSetColor(21)"},
        {[&] { GChCmdSetWidth(none, 0); }, "serious error:GChCmdSetWidth(21)"},
        {[&] { GChCmdSetStyle(none, 0); }, "serious error:GChCmdSetStyle(21)"},
        {[&] { GChCmdSetSymbol(none, 0); }, "serious error:GChCmdSetSymbol(21)"},
        {[&] { GChCmdSetSymbolDist(none, 0); }, "serious error:GChCmdSetSymbolDist(21)"},
    };
    for (const auto& [make, message] : cases)
        EXPECT_EQ(SeriousErrorMessage(make), message);
}

// ---- the text commit ----

// The box's text and size lock at every notification it gives.
class StateRecorder : public Observer {
public:
    // The recorder keeps a reference, so the box must outlive it.
    explicit StateRecorder(const ShapeTextBox& box) : m_box(box) {}
    void Update(Sender*, std::uint32_t) override
    {
        // Reading the box inside each Update captures the state between the steps of one command,
        // which shows the order of the steps.
        seen.emplace_back(m_box.GetText(), m_box.GetSizeLock());
    }
    std::vector<std::pair<QString, int>> seen;

private:
    const ShapeTextBox& m_box;
};

TEST(EventEditTextTextBoxCmtSetText, CommitsTextAndSizeLockAsOneStep)
{
    const auto box = std::make_shared<ShapeTextBox>(nullptr);
    box->SetText(QStringLiteral("old"));
    box->SetEnableText(1);
    StateRecorder recorder(*box);
    box->Attach(&recorder);

    // A non-empty, two-line text is committed to a box whose lock is still 0, so both the text and
    // the lock differ.
    const auto commit =
        std::make_shared<EventEditTextTextBoxCmtSetText>(box, QStringLiteral("line 1\nline 2"));
    commit->Do();
    EXPECT_TRUE(commit->IsEffective());
    // One part for the text and one for the size lock, because both values change.
    EXPECT_EQ(commit->GetParts().size(), 2u);
    EXPECT_EQ(box->GetText(), QStringLiteral("line 1\nline 2"));
    EXPECT_EQ(box->GetSizeLock(), 1);

    // Undo restores the text first, then the lock.
    recorder.seen.clear();
    commit->UndoOnce();
    ASSERT_FALSE(recorder.seen.empty());
    // The first notification already has the old text but still lock 1, and the last has lock 0,
    // so the text part is undone before the lock part.
    EXPECT_EQ(recorder.seen.front(), std::pair(QStringLiteral("old"), 1));
    EXPECT_EQ(recorder.seen.back(), std::pair(QStringLiteral("old"), 0));
    commit->Do();
    EXPECT_EQ(box->GetSizeLock(), 1);
    // Detaching before the recorder leaves scope keeps the box from holding a pointer to a
    // destroyed observer.
    box->Detach(&recorder);
}

TEST(EventEditTextTextBoxCmtSetText, AnEmptyTextClearsTheSizeLock)
{
    const auto box = std::make_shared<ShapeTextBox>(nullptr);
    box->SetText(QStringLiteral("old"));
    box->SetSizeLock(1);
    const auto commit = std::make_shared<EventEditTextTextBoxCmtSetText>(box, QString());
    commit->Do();
    EXPECT_EQ(box->GetText(), QString());
    EXPECT_EQ(box->GetSizeLock(), 0);
    // Besides clearing the lock, an empty commit sets the enable-text flag to 0.
    EXPECT_EQ(box->GetEnableText(), 0);
}

TEST(EventEditTextTextBoxCmtSetText, CommittingWhatTheBoxShowsIsNotEffective)
{
    const auto box = std::make_shared<ShapeTextBox>(nullptr);
    box->SetText(QStringLiteral("same"));
    box->SetSizeLock(1);
    const auto commit =
        std::make_shared<EventEditTextTextBoxCmtSetText>(box, QStringLiteral("same"));
    commit->Do();
    EXPECT_FALSE(commit->IsEffective());
    // Neither the text nor the lock differs, so no part is made at all.
    EXPECT_TRUE(commit->GetParts().empty());

    // Only the lock differs: the text part is dropped.
    box->SetSizeLock(0);
    const auto lockOnly =
        std::make_shared<EventEditTextTextBoxCmtSetText>(box, QStringLiteral("same"));
    lockOnly->Do();
    EXPECT_TRUE(lockOnly->IsEffective());
    ASSERT_EQ(lockOnly->GetParts().size(), 1u);
    // The part left is named after the size-lock command.
    EXPECT_EQ(lockOnly->GetParts()[0]->GetName(), QStringLiteral("ShapeTextBoxCmdSetSizeLock"));
}

TEST(ShapeTextBoxCmdSetSizeLock, TheLockTakesEffectOnTheArea)
{
    // Tied to a Y axis a box keeps its edges in axis values; locked, in pixels. The area stays.
    const auto y = std::make_shared<Axis>(Axis::TypeLeftY);
    y->SetOrigin(0, 300);
    y->SetLength(300);
    y->SetRange(0.0, 30.0);
    const auto box = std::make_shared<ShapeTextBox>(nullptr);
    box->BindAxes(nullptr, y);
    // The area runs from -50 to 0 in pixels; the box is tied only to the Y axis.
    box->SetArea(RECT{0, -50, 80, 0});
    const double valueTop = box->GetTopValue();

    const auto lock = MakeShapeTextBoxCmdSetSizeLock(1, box);
    lock->Do();
    EXPECT_EQ(box->GetArea(), (RECT{0, -50, 80, 0}));
    EXPECT_EQ(box->GetTopValue(), -50.0) << "pixels now";
    // Undo turns the box back to axis values, and the top edge reads as the value it had before
    // the lock.
    lock->UndoOnce();
    EXPECT_EQ(box->GetTopValue(), valueTop);
}

// ---- the scroll-bar display command ----

TEST(ScrollBarCmdSetDisplayBoth, OrdersTheEndsAndIsRecordedAsApplied)
{
    const auto axis = std::make_shared<Axis>(Axis::TypeTimeX);
    axis->SetRange(0.0, 100.0);
    const auto bar = axis->GetScrollBar();
    auto command = std::make_shared<ScrollBarCmdSetDisplayBoth>(bar);
    EXPECT_EQ(command->GetState(), Cmd::StateOpen);
    // The fields are filled by hand, with the new ends given in reverse order, 50 before 10.
    command->oldFirst = 0.0;
    command->oldSecond = 100.0;
    command->newFirst = 50.0;
    command->newSecond = 10.0;
    EXPECT_TRUE(command->IsEffective());

    RecordingObserver heard;
    bar->Attach(&heard);
    command->Do();
    // Do orders the ends, so 50 and 10 become a display of 10 to 50.
    EXPECT_EQ(bar->GetDisplayMin(), 10.0);
    EXPECT_EQ(bar->GetDisplayMax(), 50.0);
    // The bar sends exactly one notification for the change.
    EXPECT_EQ(heard.flags, (std::vector<std::uint32_t>{0x44}));
    command->UndoOnce();
    EXPECT_EQ(bar->GetDisplayMin(), 0.0);
    EXPECT_EQ(bar->GetDisplayMax(), 100.0);
    // A redo that finds the new range shown already changes and tells nothing.
    bar->SetDisplayRange(10.0, 50.0);
    heard.Clear();
    command->Do();
    EXPECT_TRUE(heard.flags.empty());
    bar->Detach(&heard);

    // Equal old and new pairs make the command report no effect.
    ScrollBarCmdSetDisplayBoth still(bar);
    still.oldFirst = still.newFirst = 5.0;
    still.oldSecond = still.newSecond = 6.0;
    EXPECT_FALSE(still.IsEffective());
    EXPECT_EQ(SeriousErrorMessage([] { ScrollBarCmdSetDisplayBoth(nullptr); }),
              "serious error:ScrollBarCmdSetDisplay(22)");
}

// ---- the runner ----

TEST(CmdDoAll, DoesEachCommandAndStopsAtADoneOne)
{
    // An empty list runs nothing and raises nothing.
    Cmd::DoAll({});
    const auto box = std::make_shared<ShapeTextBox>(nullptr);
    const std::vector<std::shared_ptr<Cmd>> commands = {
        MakeShapeTextBoxCmdSetText(QStringLiteral("a"), box),
        MakeShapeTextBoxCmdSetSizeLock(1, box),
    };
    Cmd::DoAll(commands);
    EXPECT_EQ(commands[0]->GetState(), Cmd::StateDone);
    EXPECT_EQ(commands[1]->GetState(), Cmd::StateDone);

    // After undoing only the second command, the new list puts that undone one first and the still
    // done first command second.
    commands[1]->UndoOnce();
    const std::vector<std::shared_ptr<Cmd>> again = {commands[1], commands[0]};
    // DoAll redoes the first entry, then raises a serious error on reaching the entry that is
    // already done.
    EXPECT_EQ(SeriousErrorMessage([&] { Cmd::DoAll(again); }), "serious error:Cmd(84)");
    EXPECT_EQ(commands[1]->GetState(), Cmd::StateDone) << "the ones before stay done";
}

} // namespace
