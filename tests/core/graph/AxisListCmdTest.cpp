// The commands that add, delete and move axes, change what all axes show, fit the graph and give
// an axis its automatic range.

#include "ChannelGraphFixture.h"
#include "MementoFixture.h"

#include "core/graph/GraphStuff.h"
#include "core/graph/edit/GraphAxesCmdChangeDisplayRange.h"
#include "core/graph/edit/GraphAxesCmds.h"
#include "core/graph/edit/GraphCmdAutoAxisRange.h"
#include "core/graph/edit/GraphCmdFitGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vngGraph;
using mementoFixture::SeriousErrorMessage;
using vngGraphTest::AxisRanges;
using vngGraphTest::RangesOf;

using AxisList = GraphAxes::AxisList;

// Tests run against the fixture's graph. As the expectations below show, it starts with left Y
// list {left1, left2}, right Y list {right1} and time X list {timeX}, and each axis has range and
// display range 0 to 100. Axes() dereferences the graph's container, so every check reads the live
// lists.
class AxisListCmdTest : public vngGraphTest::ChannelGraphFixture {
protected:
    GraphAxes& Axes() const { return *graph->GetAxes(); }
};

TEST_F(AxisListCmdTest, TheConstructorsRefuseEmptyOperands)
{
    // Each command is built once with a null container or graph and once with an empty axis
    // pointer. Construction alone must raise a serious error, and the two operands of one command
    // give different messages, so both checks are shown to run.
    const auto axes = graph->GetAxes();
    const std::shared_ptr<Axis> none;
    // Wrapping each construction in a callable lets SeriousErrorMessage run it and return the text
    // of the error it raises.
    struct Case {
        std::function<void()> make;
        const char* message;
    };
    const Case cases[] = {
        {[&] { GraphAxesCmdAdd(nullptr, left1); }, "serious error:GraphAxesCmdAdd(22)"},
        {[&] { GraphAxesCmdAdd(axes, none); }, "serious error:GraphAxesCmdAdd(27)"},
        {[&] { GraphAxesCmdDelete(nullptr, left1); }, "serious error:GraphAxesCmdDelete(24)"},
        {[&] { GraphAxesCmdDelete(axes, none); }, "serious error:GraphAxesCmdDelete(29)"},
        {[&] { GraphAxesCmdMoveLeft(nullptr, left1); }, "serious error:GraphAxesCmdMoveLeft(23)"},
        {[&] { GraphAxesCmdMoveLeft(axes, none); }, "serious error:GraphAxesCmdMoveLeft(28)"},
        {[&] { GraphAxesCmdMoveRight(nullptr, left1); },
         "serious error:GraphAxesCmdMoveRight(23)"},
        {[&] { GraphAxesCmdMoveRight(axes, none); }, "serious error:GraphAxesCmdMoveRight(28)"},
        {[&] { GraphCmdAutoAxisRange(nullptr, left1); },
         "serious error:GraphCmdAutoAxisRange(24)"},
        {[&] { GraphCmdAutoAxisRange(graph, none); }, "serious error:GraphCmdAutoAxisRange(29)"},
    };
    // EXPECT rather than ASSERT, so every case is reported even after one fails.
    for (const Case& c : cases)
        EXPECT_EQ(SeriousErrorMessage(c.make), c.message);
}

TEST_F(AxisListCmdTest, TheLastXAxisIsNeverDeleted)
{
    // Three Y axes do not help.
    GraphAxesCmdDelete lastX(graph->GetAxes(), timeX);
    // Deleting the only time X axis fails on Do and, as the next check shows, leaves the list as
    // it was.
    EXPECT_EQ(SeriousErrorMessage([&] { lastX.Do(); }), "serious error:GraphAxesCmdDelete(42)");
    EXPECT_EQ(Axes().GetTimeXAxes(), AxisList{timeX});

    // With two time X axes and no value X axis either can go.
    const auto second = AddAxis(Axis::TypeTimeX, 0.0, 10.0);
    GraphAxesCmdDelete first(graph->GetAxes(), timeX);
    first.Do();
    EXPECT_EQ(Axes().GetTimeXAxes(), AxisList{second});
    // The undo puts timeX back at the front, where it was, not at the end of the list.
    first.UndoOnce();
    EXPECT_EQ(Axes().GetTimeXAxes(), (AxisList{timeX, second}));
}

TEST_F(AxisListCmdTest, TheLastYAxisIsNeverDeleted)
{
    // Removing through the container rather than through commands leaves left1 the only Y axis on
    // either side.
    Axes().RemoveAxis(left2);
    Axes().RemoveAxis(right1);
    GraphAxesCmdDelete lastY(graph->GetAxes(), left1);
    EXPECT_EQ(SeriousErrorMessage([&] { lastY.Do(); }), "serious error:GraphAxesCmdDelete(51)");
    EXPECT_EQ(Axes().GetLeftYAxes(), AxisList{left1});

    // This command names left2, which the container no longer holds. Putting right1 back first
    // gives the graph a second Y axis, so Do then fails with a message other than the last-Y one
    // above.
    GraphAxesCmdDelete gone(graph->GetAxes(), left2);
    Axes().AddAxis(0, right1);
    EXPECT_EQ(SeriousErrorMessage([&] { gone.Do(); }), "serious error:GraphAxesCmdDelete(60)");
}

TEST_F(AxisListCmdTest, ADeletedAxisComesBackUnderItsId)
{
    GraphAxesCmdDelete del(graph->GetAxes(), left2);
    del.Do();
    // The command reports the id the axis had in the container, here 21.
    EXPECT_EQ(del.GetId(), 21);
    EXPECT_EQ(Axes().GetLeftYAxes(), AxisList{left1});

    // Undo re-inserts the same axis object under that id and makes the graph its parent again.
    del.UndoOnce();
    EXPECT_EQ(Axes().GetAxisId(left2), 21);
    EXPECT_EQ(left2->GetParent(), graph.get());
    // The graph hears of the axis again.
    graph->SetFlags(Glyph::FlagVisible);
    left2->Invalidate(Glyph::FlagLayout);
    EXPECT_EQ(graph->GetFlags() & Glyph::FlagLayout, Glyph::FlagLayout);

    del.Do();
    EXPECT_EQ(Axes().GetLeftYAxes(), AxisList{left1});
}

TEST_F(AxisListCmdTest, AnAddedAxisIsAppendedRemovedAndAppendedAgain)
{
    const auto axis = std::make_shared<Axis>(Axis::TypeRightY);
    GraphAxesCmdAdd add(graph->GetAxes(), axis);
    add.Do();
    EXPECT_TRUE(add.IsEffective());
    // The appended axis gets id 31 in the container.
    EXPECT_EQ(Axes().GetAxisId(axis), 31);
    add.UndoOnce();
    EXPECT_EQ(Axes().GetRightYAxes(), AxisList{right1});
    // Redo appends the same object again, after right1, as the first Do did.
    add.Do();
    EXPECT_EQ(Axes().GetRightYAxes(), (AxisList{right1, axis}));
}

TEST_F(AxisListCmdTest, AFullListIsRefusedBeforeAnythingChanges)
{
    // Fills the left Y list with AddAxis until HasRoomFor says no; the ASSERT stops the test if
    // that count is not MaxAxesPerList.
    while (Axes().HasRoomFor(Axis::TypeLeftY))
        AddAxis(Axis::TypeLeftY, 0.0, 1.0);
    const AxisList full = Axes().GetLeftYAxes();
    ASSERT_EQ(full.size(), GraphAxes::MaxAxesPerList);

    const auto axis = std::make_shared<Axis>(Axis::TypeLeftY);
    GraphAxesCmdAdd add(graph->GetAxes(), axis);
    // The refusal comes before anything is attached: the list still equals the full copy and the
    // new axis has no parent.
    EXPECT_EQ(SeriousErrorMessage([&] { add.Do(); }), "serious error:GraphAxesCmdAdd(35)");
    EXPECT_EQ(Axes().GetLeftYAxes(), full);
    EXPECT_EQ(axis->GetParent(), nullptr);
}

TEST_F(AxisListCmdTest, AMoveAcrossThePlotAndBack)
{
    GraphAxesCmdMoveLeft left(graph->GetAxes(), right1);
    // right1 crosses the plot: it lands at the front of the left list, ahead of left1 and left2,
    // and takes the left Y type.
    left.Do();
    EXPECT_EQ(Axes().GetLeftYAxes(), (AxisList{right1, left1, left2}));
    EXPECT_TRUE(Axes().GetRightYAxes().empty());
    EXPECT_EQ(right1->GetType(), Axis::TypeLeftY);

    left.UndoOnce();
    EXPECT_EQ(Axes().GetRightYAxes(), AxisList{right1});
    EXPECT_EQ(Axes().GetLeftYAxes(), (AxisList{left1, left2}));
    EXPECT_EQ(right1->GetType(), Axis::TypeRightY);

    // left1 crosses the other way and goes to the front of the right list, ahead of right1.
    GraphAxesCmdMoveRight right(graph->GetAxes(), left1);
    right.Do();
    EXPECT_EQ(Axes().GetRightYAxes(), (AxisList{left1, right1}));
    right.UndoOnce();
    EXPECT_EQ(Axes().GetLeftYAxes(), (AxisList{left1, left2}));
}

TEST_F(AxisListCmdTest, AMoveTheChecksRefuseIsAnError)
{
    // The outermost left Y axis cannot go further left, the outermost right Y axis further right.
    GraphAxesCmdMoveLeft left(graph->GetAxes(), left2);
    // Both refused moves raise an error on Do and, as the checks after them show, change neither
    // list.
    EXPECT_EQ(SeriousErrorMessage([&] { left.Do(); }), "serious error:GraphAxesCmdMoveLeft(38)");
    GraphAxesCmdMoveRight right(graph->GetAxes(), right1);
    EXPECT_EQ(SeriousErrorMessage([&] { right.Do(); }), "serious error:GraphAxesCmdMoveRight(39)");
    EXPECT_EQ(Axes().GetLeftYAxes(), (AxisList{left1, left2}));
    EXPECT_EQ(Axes().GetRightYAxes(), AxisList{right1});
}

// ---- display ranges ----

TEST_F(AxisListCmdTest, RecordsDifferOnAnyPairAndOnNaN)
{
    // A newly built command starts in StateDone, so its first operation is expected to be an undo.
    GraphAxesCmdChangeDisplayRange command(graph.get());
    EXPECT_EQ(command.GetState(), Cmd::StateDone);
    command.oldRange = GraphAxesDisplayRange::Capture(*graph);
    command.newRange = command.oldRange;
    EXPECT_FALSE(command.IsEffective());

    // One changed value in one pair is enough to make the command effective.
    command.newRange.rightY[0].second = 99.0;
    EXPECT_TRUE(command.IsEffective());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    command.newRange = command.oldRange;
    // The same NaN on both sides still counts as a difference, since NaN never compares equal to
    // itself.
    command.oldRange.leftY[1].first = nan;
    command.newRange.leftY[1].first = nan;
    EXPECT_TRUE(command.IsEffective());

    command.newRange = command.oldRange;
    // An extra pair makes the lists differ in length, which also counts as a change.
    command.newRange.valueX.emplace_back(0.0, 1.0);
    EXPECT_TRUE(command.IsEffective());
}

TEST_F(AxisListCmdTest, AZoomIsUndoneAndRedoneByPosition)
{
    auto zoom = std::make_shared<GraphAxesCmdChangeDisplayRange>(graph.get());
    // The ranges are captured before and after the zoom, and the axes stay zoomed, matching the
    // StateDone the command starts in.
    zoom->oldRange = GraphAxesDisplayRange::Capture(*graph);
    timeX->SetDisplayRange(20.0, 40.0);
    left2->SetDisplayRange(10.0, 30.0);
    zoom->newRange = GraphAxesDisplayRange::Capture(*graph);

    // Recorded as already applied: its first operation is an undo; doing it first is an error.
    EXPECT_EQ(SeriousErrorMessage([&] { zoom->Do(); }), "serious error:Cmd(84)");
    zoom->UndoOnce();
    EXPECT_EQ(RangesOf(*timeX), (AxisRanges{0.0, 100.0, 0.0, 100.0}));
    EXPECT_EQ(RangesOf(*left2), (AxisRanges{0.0, 100.0, 0.0, 100.0}));
    // Redo applies newRange by list position: the time X pair goes to timeX and the second left Y
    // pair to left2, while left1's pair is unchanged.
    zoom->Do();
    EXPECT_EQ(RangesOf(*timeX), (AxisRanges{0.0, 100.0, 20.0, 40.0}));
    EXPECT_EQ(RangesOf(*left1), (AxisRanges{0.0, 100.0, 0.0, 100.0}));
    EXPECT_EQ(RangesOf(*left2), (AxisRanges{0.0, 100.0, 10.0, 30.0}));
}

TEST_F(AxisListCmdTest, ARecordAppliesAsManyPairsAsThereAreAxes)
{
    GraphAxesDisplayRange record = GraphAxesDisplayRange::Capture(*graph);
    // Three left Y pairs for two left Y axes: left1 gets 5 to 15, left2 gets 6 to 16 and the third
    // pair has no axis.
    record.leftY = {{5.0, 15.0}, {6.0, 16.0}, {7.0, 17.0}};
    record.rightY.clear();
    // This is set after the capture, and rightY has been emptied, so no pair is left for right1
    // and ApplyTo leaves its 50 to 60 display range in place.
    right1->SetDisplayRange(50.0, 60.0);
    record.ApplyTo(*graph);
    EXPECT_EQ(RangesOf(*left1).displayMin, 5.0);
    EXPECT_EQ(RangesOf(*left2).displayMin, 6.0);
    EXPECT_EQ(RangesOf(*right1), (AxisRanges{0.0, 100.0, 50.0, 60.0}));
}

TEST_F(AxisListCmdTest, ADisplayRangeCommandDoesNothingOnceTheGraphIsGone)
{
    auto zoom = std::make_shared<GraphAxesCmdChangeDisplayRange>(graph.get());
    zoom->oldRange = GraphAxesDisplayRange::Capture(*graph);
    zoom->newRange = zoom->oldRange;
    zoom->newRange.timeX[0] = {1.0, 2.0};
    // Only a copy of the time X pointer is kept. With the fixture's other pointers and the graph
    // released, undo and redo must apply nothing, and the kept axis keeps its 0 to 100 display
    // range.
    const std::shared_ptr<Axis> axis = timeX;
    timeX.reset();
    left1.reset();
    left2.reset();
    right1.reset();
    graph.reset();
    zoom->UndoOnce();
    zoom->Do();
    EXPECT_EQ(RangesOf(*axis), (AxisRanges{0.0, 100.0, 0.0, 100.0}));

    // A graph that no shared pointer owns counts as gone.
    Graph loose;
    GraphAxesCmdChangeDisplayRange orphan(&loose);
    orphan.newRange.timeX = {{1.0, 2.0}};
    // No expectation follows: the undo and the redo only have to return without raising an error.
    orphan.UndoOnce();
    orphan.Do();
}

TEST_F(AxisListCmdTest, AFitThatChangesNothingRunsOnceAndIsThenIneffective)
{
    const auto fit = GraphStuff::CreateCmdFitGraph(graph);
    // Before Do the command counts as effective. After Do on a graph whose display ranges already
    // equal their full ranges, the records match and it no longer does.
    EXPECT_TRUE(fit->IsEffective());
    fit->Do();
    EXPECT_FALSE(fit->IsEffective());
}

TEST_F(AxisListCmdTest, AFitShowsEveryWholeRangeAndUndoesToTheZoom)
{
    left1->SetDisplayRange(30.0, 40.0);
    right1->SetDisplayRange(70.0, 80.0);
    const auto fit = GraphStuff::CreateCmdFitGraph(graph);
    // The fit is a display-range change command, so it undoes and redoes like a zoom.
    EXPECT_EQ(fit->GetName(), QStringLiteral("GraphAxesCmdChangeDisplayRange"));
    fit->Do();
    EXPECT_TRUE(fit->IsEffective());
    EXPECT_EQ(RangesOf(*left1), (AxisRanges{0.0, 100.0, 0.0, 100.0}));
    EXPECT_EQ(RangesOf(*right1), (AxisRanges{0.0, 100.0, 0.0, 100.0}));
    // Undo returns both axes to the zooms set before the command was built.
    fit->UndoOnce();
    EXPECT_EQ(RangesOf(*left1), (AxisRanges{0.0, 100.0, 30.0, 40.0}));
    EXPECT_EQ(RangesOf(*right1), (AxisRanges{0.0, 100.0, 70.0, 80.0}));
}

// ---- automatic range ----

TEST_F(AxisListCmdTest, TheAutomaticRangeIsSetOnceAndUndone)
{
    AddChannel(vngGraphTest::TestChannel::Series(10, 10, {200, 300, 400}), timeX, left1);
    // CalcAutoRange computes the expected bounds apart from the command, which must set both the
    // range and the display range to them.
    const auto [minimum, maximum] = GraphStuff::CalcAutoRange(left1);
    const auto autoRange = GraphStuff::CreateCmdAutoAxisRange(graph, left1);
    autoRange->Do();
    EXPECT_TRUE(autoRange->IsEffective());
    EXPECT_EQ(RangesOf(*left1), (AxisRanges{minimum, maximum, minimum, maximum}));
    autoRange->UndoOnce();
    EXPECT_EQ(RangesOf(*left1), (AxisRanges{0.0, 100.0, 0.0, 100.0}));
    autoRange->Do();
    EXPECT_EQ(RangesOf(*left1).rangeMax, maximum);

    // Now the axis has its automatic range: a second command changes nothing.
    const auto again = GraphStuff::CreateCmdAutoAxisRange(graph, left1);
    // The new command finds the same bounds already set, so its records match and it is
    // ineffective.
    again->Do();
    EXPECT_FALSE(again->IsEffective());
}

} // namespace
