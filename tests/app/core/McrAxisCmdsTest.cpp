/*
 * Tests for the axis macro commands, run through CommandFixture on a graph holding three minute
 * series. Most cases are rows of the Composites table. Each row builds its command lazily, so it
 * sees the graph as it stands when RunRows reaches it. RunRows then checks which refresh steps
 * fire, whether history records the command, which named parts it ran, and a final state check.
 * The remaining tests cover refused arguments, and deleting an axis with and without channels and
 * shapes on it.
 */
#include "CommandFixture.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/McrGraphCmds.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeBase.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using appcoretest::CommandFixture;

// Every series in the fixture starts at this instant, so samples of different channels fall on the
// same minutes.
constexpr std::int64_t kStart = 1700000000000;  // ms UTC

// Two channels of °C on the left Y axis (20), one of % on the right one (30), the X axis (10).
class McrAxisCmdsTest : public CommandFixture {
protected:
    // MakeMinutes takes a name, a type number, a start and a sample count, one sample per minute.
    // Here t1 and t2 get 10 samples each and h gets 5.
    McrAxisCmdsTest()
    {
        Load({MakeMinutes("t1", 13, kStart, 10), MakeMinutes("t2", 13, kStart, 10),
              MakeMinutes("h", 208, kStart, 5)});
    }

    // at(0) throws if the side has no axis. A check that runs after every axis has moved off one
    // side must not call that side's helper.
    std::shared_ptr<vngGraph::Axis> Left() const { return graph->GetAxes()->GetLeftYAxes().at(0); }
    std::shared_ptr<vngGraph::Axis> Right() const { return graph->GetAxes()->GetRightYAxes().at(0); }
};

TEST_F(McrAxisCmdsTest, Composites)
{
    // Each row holds a description, a factory for the command, the expected refresh steps with the
    // recorded flag, the expected part names in order, and a state check. An empty part list with
    // false means nothing reaches history.
    const std::vector<CompositeRow> rows = {
        {"an axis property edit skips the property pane once",
         [&] {
             // A single axis command wrapped alone. Its row expects a first refresh set without
             // "property", as the description says.
             return std::make_shared<McrAxisChangeProperty>(
                 vngGraph::AxisStuff::CreateAxisCmdSetTitleVisible(1, Left()), 1);
         },
         {{"graph", "cursors"}, true, {"graph", "property", "cursors"}},
         {"AxisCmdSetTitleVisible"},
         [&] { EXPECT_TRUE(Left()->GetAxisTitle()->IsVisible()); }},
        {"an axis property edit of no command",
         [&] { return std::make_shared<McrAxisChangeProperty>(nullptr, 0); },
         {{"graph", "property", "cursors"}, false},
         {},
         {}},
        {"an axis property edit of a list refreshes the property pane at once",
         [&] {
             // The list constructor wraps both commands, so two parts of the same name are
             // expected, one per axis.
             return std::make_shared<McrAxisChangeProperty>(std::vector{
                 vngGraph::AxisStuff::CreateAxisCmdSetTitleVisible(1, Left()),
                 vngGraph::AxisStuff::CreateAxisCmdSetTitleVisible(1, Right())});
         },
         {{"graph", "property", "cursors"}},
         {"AxisCmdSetTitleVisible", "AxisCmdSetTitleVisible"},
         {}},
        {"axis cursors",
         [&] { return std::make_shared<McrAxisCursorSetValue>(Left()->GetAxisCursor(), 2.0, 6.0); },
         {{"graph", "cursors", "property"}},
         {"AxisCursorCmdSetValueBoth"},
         [&] {
             // Both cursors are set by the single AxisCursorCmdSetValueBoth part, not by two
             // separate edits.
             EXPECT_EQ(Left()->GetAxisCursor()->GetCursor1(), 2.0);
             EXPECT_EQ(Left()->GetAxisCursor()->GetCursor2(), 6.0);
         }},
        {"the right axis crosses to the left",
         [&] { return std::make_shared<McrAxisMoveLeft>(graph, Right()); },
         {{"graph", "axis selection", "cursors", "property"}},
         {"GraphAxesCmdMoveLeft"},
         [&] {
             // After the move the right side is empty, so Right() would throw here. The check
             // reads the axis lists directly.
             EXPECT_EQ(graph->GetAxes()->GetLeftYAxes().size(), 2u);
             EXPECT_TRUE(graph->GetAxes()->GetRightYAxes().empty());
         }},
        {"the left axis crosses to the right",
         [&] { return std::make_shared<McrAxisMoveRight>(graph, Left()); },
         {{"graph", "axis selection", "cursors", "property"}},
         {"GraphAxesCmdMoveRight"},
         [&] { EXPECT_EQ(graph->GetAxes()->GetRightYAxes().size(), 2u); }},
        {"fit an axis",
         [&] {
             // The display range is narrowed first so that the fit has something to undo. After
             // the fit, display min equals range min again.
             Left()->SetDisplayRange(2.0, 3.0);
             return std::make_shared<McrFitAxis>(Left());
         },
         {{"graph", "property", "cursors"}},
         {"AxisCmdFit"},
         [&] { EXPECT_EQ(Left()->GetScrollBar()->GetDisplayMin(), Left()->GetScrollBar()->GetRangeMin()); }},
        {"fit the graph",
         [&] {
             // Only the right axis is narrowed. A single GraphAxesCmdChangeDisplayRange part is
             // expected for the whole graph fit.
             Right()->SetDisplayRange(2.0, 3.0);
             return std::make_shared<McrFitGraph>(graph);
         },
         {{"graph", "property", "cursors"}},
         {"GraphAxesCmdChangeDisplayRange"},
         [&] { EXPECT_EQ(Right()->GetScrollBar()->GetDisplayMax(), Right()->GetScrollBar()->GetRangeMax()); }},
        {"legend at the bottom",
         [&] { return std::make_shared<McrLegendMove>(graph->GetLegend(), 3); },
         {{"graph", "property", "axis selection", "cursors"}},
         {"GraphLegendCmdMove"},
         [&] { EXPECT_EQ(graph->GetLegend()->GetPosition(), 3); }},
        {"X cursor hidden while the X default says hidden: the axis alone",
         [&] {
             // With the X default already hidden, only the axis itself changes. No default-update
             // part appears.
             model->layoutInfo->axisX.cursorVisible = 0;
             return std::make_shared<McrAxisSetAxisCursorVisible>(XAxis(), 0);
         },
         {{"graph", "property", "cursors"}},
         {"AxisCmdSetAxisCursorVisible"},
         [&] { EXPECT_FALSE(XAxis()->GetAxisCursor()->IsVisible()); }},
        {"Y title hidden already while the Y default says shown: the default alone",
         [&] {
             // The axis title is already hidden, so only the stored Y default changes from 1 to 0,
             // through the UpdateAppRegAxis part.
             model->layoutInfo->axisY.titleVisible = 1;
             return std::make_shared<McrAxisSetTitleVisible>(Left(), 0);
         },
         {{"graph", "property", "cursors"}},
         {"McrAxisSetTitleVisible_UpdateAppRegAxis"},
         [&] { EXPECT_EQ(model->layoutInfo->axisY.titleVisible, 0); }},
        {"Y title hidden as axis and default are",
         [&] {
             // Axis and default already agree on hidden, so nothing is done and nothing is
             // recorded.
             model->layoutInfo->axisY.titleVisible = 0;
             return std::make_shared<McrAxisSetTitleVisible>(Left(), 0);
         },
         {{"graph", "property", "cursors"}, false},
         {},
         {}},
        {"scroll bar of the right axis hidden: axis and default",
         [&] { return std::make_shared<McrAxisSetScrollbarViewMode>(Right(), 0); },
         {{"graph", "property", "cursors"}},
         {"ScrollBarCmdSetViewMode", "McrAxisSetScrollbarViewMode_UpdateAppRegAxis"},
         [&] {
             // Hiding a Y axis's scroll bar updates only the Y default. The X default keeps its
             // value of 1.
             EXPECT_EQ(Right()->GetScrollBar()->GetViewMode(), 0);
             EXPECT_EQ(model->layoutInfo->axisY.scrollbarViewMode, 0);
             EXPECT_EQ(model->layoutInfo->axisX.scrollbarViewMode, 1);
         }},
        {"grid lines of the X axis",
         [&] { return std::make_shared<McrAxisSetScaleLineVisible>(XAxis(), 1); },
         {{"graph", "property", "cursors"}},
         {"AxisCmdSetGraphScaleLineVisible"},
         [&] { EXPECT_TRUE(vngGraph::AxisStuff::IsScaleLineAxis(XAxis())); }},
    };
    RunRows(rows);
}

// A null cursor is refused at construction. View mode 3 is refused only when executed. Either way
// history stays empty and the Y default keeps 1, so a refused command leaves no trace.
TEST_F(McrAxisCmdsTest, RefusedValues)
{
    EXPECT_THROW(McrAxisCursorSetValue(nullptr, 0.0, 1.0), SeriousError);
    EXPECT_THROW(model->ExecuteCmd(true, std::make_shared<McrAxisSetScrollbarViewMode>(Left(), 3)), SeriousError);
    EXPECT_EQ(model->history.GetCount(), 0u);
    EXPECT_EQ(model->layoutInfo->axisY.scrollbarViewMode, 1);
}

TEST_F(McrAxisCmdsTest, DeletingAnAxisMovesItsChannelsAndShapesToTheNextOne)
{
    const auto left = Left();
    const auto right = Right();
    // Each axis gets one shape, so the deletion must reassociate a shape as well as move channels.
    AddLine(left);
    AddLine(right);
    // Auto range is on for the receiving axis, so the deletion ends with a GraphCmdAutoAxisRange
    // part.
    right->SetAutoRange(1);
    const auto command = std::make_shared<McrAxisDelete>(graph, left);
    Run(command, {{"graph", "property", "axis selection", "cursors"}}, [&] {
        // Expected order: the shape is reassociated first, the axis is deleted, the two channels
        // it held (t1, t2) move one by one, and the receiver is re-ranged last.
        EXPECT_EQ(PartNames(*command), QStringList({"ShapeBaseCmdSetAssociationAxis", "GraphAxesCmdDelete",
                                                "GChCmdSetAxisY", "GChCmdSetAxisY", "GraphCmdAutoAxisRange"}));
        EXPECT_EQ(vngGraph::GraphStuff::CountYAxes(*graph), 1);
        for (const auto& channel : model->channels)
            EXPECT_EQ(channel->GetAxisY(), right);
        // Every shape, including the one that was on the deleted axis, must end on the X axis and
        // the right axis.
        for (const auto& shape : vngGraph::GraphStuff::GetShapeList(*graph)) {
            EXPECT_EQ(shape->GetAssociationAxisX(), XAxis());
            EXPECT_EQ(shape->GetAssociationAxisY(), right);
        }
        // Its range now holds the temperatures 0 .. 9 besides the humidities 0 .. 4.
        EXPECT_EQ(right->GetScrollBar()->GetRangeMin(), vngGraph::GraphStuff::CalcAutoRange(right).first);
    });
    // Undo must restore the original axis of each channel, both for moved channels and for
    // untouched ones.
    model->Undo();
    EXPECT_EQ(model->channels[0]->GetAxisY(), left);
    EXPECT_EQ(model->channels[2]->GetAxisY(), right);
}

TEST_F(McrAxisCmdsTest, DeletingAnAxisWithoutChannelsOrShapesDeletesItAlone)
{
    const auto spare = graph->GetFactory()->CreateAxisY2();
    graph->GetAxes()->AddAxis(0, spare);
    // Auto range is on here too, yet only GraphAxesCmdDelete is expected: with nothing moving, the
    // receiver is not re-ranged.
    Right()->SetAutoRange(1);
    const auto command = std::make_shared<McrAxisDelete>(graph, spare);
    Run(command, {{"graph", "property", "axis selection", "cursors"}},
        [&] { EXPECT_EQ(PartNames(*command), QStringList{"GraphAxesCmdDelete"}); });
}

}  // namespace
