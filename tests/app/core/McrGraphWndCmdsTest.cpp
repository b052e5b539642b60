/*
 * Exercises the graph-window macro commands: the wrapper that records a graph command, whether or
 * not it was already done; the shape drawing-order and delete commands; the time shift of channels
 * that refits axes; and a thinning result. Each case runs a command through the fixture's Run,
 * passing the expected refresh steps and, where it matters, whether a history step is recorded.
 * Helpers turn graph state into short strings so results can be compared as text. Cases that
 * change the history undo it again, so the next pass starts from the same state.
 */
#include "CommandFixture.h"

#include "app/core/AppModel.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/CmdAppDeleteCh.h"
#include "app/core/McrChCmds.h"
#include "app/core/McrGivenCmds.h"
#include "app/core/McrGraphWndCmds.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using appcoretest::CommandFixture;

constexpr std::int64_t kStart = 1700000000000;  // ms UTC
// One hour in milliseconds (3,600,000), used as a channel time offset. Channel times are read back
// in seconds, so checks divide it by 1000.
constexpr std::int64_t kHour = 3600 * 1000;

// The refresh steps, in this order, that a recorded McrWndGraphCmd reports.
const QStringList kWndGraphSteps{"graph", "property", "cursors", "shape selection", "axis selection"};

class McrGraphWndCmdsTest : public CommandFixture {
protected:
    // The shapes' positions in the drawing order of the first list.
    QStringList Order(const std::vector<std::shared_ptr<vngGraph::ShapeBase>>& shapes) const
    {
        QStringList order;
        // Writes, for each shape in the graph's drawing order, its index in `shapes`; a shape
        // missing from `shapes` gives shapes.size(). For example, drawing shapes[1], shapes[2],
        // shapes[0] gives "1 2 0".
        for (const auto& shape : graph->GetShapes()->GetShapes())
            order << QString::number(std::find(shapes.begin(), shapes.end(), shape) - shapes.begin());
        return order;
    }

    QString Range(const std::shared_ptr<vngGraph::Axis>& axis) const
    {
        // Reads the range from the axis's scroll bar, as "min max", for example "-20 80".
        const auto bar = axis->GetScrollBar();
        return QStringLiteral("%1 %2").arg(bar->GetRangeMin()).arg(bar->GetRangeMax());
    }
};

TEST_F(McrGraphWndCmdsTest, AGraphWindowCommandHandedOverAlreadyDoneIsNotDoneAgain)
{
    LoadChannels(1);
    const auto axis = YAxis(0);
    const QString before = Range(axis);

    // The interaction state has moved the range itself; the sink records it.
    const auto moved = vngGraph::AxisStuff::CreateAxisCmdSetAxisRange(axis, -50, 50);
    // The command is done before it is wrapped, as the interaction state would do it. The ASSERT
    // makes sure -50 .. 50 really differs from the starting range, so the undo and redo checks
    // mean something.
    moved->Do();
    const QString after = Range(axis);
    ASSERT_NE(after, before);
    // With false the wrapper does not do the command again, so the range stays as it is; yet one
    // history step is recorded and undo and redo still move the range between the two values.
    model->ExecuteCmd(true, std::make_shared<McrWndGraphCmd>(moved, false));
    EXPECT_EQ(refresh.steps, kWndGraphSteps);
    EXPECT_EQ(Range(axis), after);
    EXPECT_EQ(model->history.GetCount(), 1u);
    model->Undo();
    EXPECT_EQ(Range(axis), before);
    model->Redo();
    EXPECT_EQ(Range(axis), after);
    // Undo brings back the starting range, and clearing the history lets the next part start from
    // an empty history.
    model->Undo();
    model->history.Clear();

    // Handed over to be done: the wrapper does it.
    Run(std::make_shared<McrWndGraphCmd>(vngGraph::AxisStuff::CreateAxisCmdSetAxisRange(axis, -20, 80), true),
        {kWndGraphSteps}, [&] { EXPECT_EQ(Range(axis), "-20 80"); });

    // A command that changes nothing leaves no step, either way; one the state did already is not
    // even refreshed for.
    for (const bool execute : {true, false}) {
        SCOPED_TRACE(execute);
        const auto same = vngGraph::AxisStuff::CreateAxisCmdSetAxisRange(axis, -20, 80);
        // The range is already -20 80 from the previous part, so this command changes nothing;
        // without execute it is also done beforehand, as the state would have done it.
        if (!execute)
            same->Do();
        Run(std::make_shared<McrWndGraphCmd>(same, execute), {execute ? kWndGraphSteps : QStringList{}, false});
    }
}

TEST_F(McrGraphWndCmdsTest, ShapeOrderAndDelete)
{
    LoadChannels(1);
    // Three lines on the first Y axis, drawn in the order 0 1 2.
    const std::vector shapes{AddLine(YAxis(0)), AddLine(YAxis(0)), AddLine(YAxis(0))};
    using Make = std::function<std::shared_ptr<Cmd>(const std::shared_ptr<vngGraph::ShapeBase>&)>;
    struct Row {
        const char* name;
        Make make;
        int shape;
        QString order;  // empty: nothing recorded
    };
    // Each row gives the command, the index of the shape it acts on and the drawing order it
    // should leave. For example, "top" on shape 0 draws it last ("1 2 0"), and "forward" on 0
    // swaps it with 1 ("1 0 2"). An empty order means the shape is already where the command would
    // put it.
    const Row rows[] = {
        {"top", [&](const auto& shape) { return std::make_shared<McrShapeTop>(graph, shape); }, 0, "1 2 0"},
        {"top of the top", [&](const auto& shape) { return std::make_shared<McrShapeTop>(graph, shape); }, 2, ""},
        {"bottom", [&](const auto& shape) { return std::make_shared<McrShapeBottom>(graph, shape); }, 2, "2 0 1"},
        {"bottom of the bottom", [&](const auto& shape) { return std::make_shared<McrShapeBottom>(graph, shape); }, 0,
         ""},
        {"forward", [&](const auto& shape) { return std::make_shared<McrShapeForward>(graph, shape); }, 0, "1 0 2"},
        {"back", [&](const auto& shape) { return std::make_shared<McrShapeBack>(graph, shape); }, 1, "1 0 2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool recorded = !row.order.isEmpty();
        // When nothing is recorded the drawing order must still be 0 1 2.
        Run(row.make(shapes[static_cast<std::size_t>(row.shape)]), {{"graph", "shape selection", "cursors", "property"}, recorded},
            [&] { EXPECT_EQ(Order(shapes).join(u' '), recorded ? row.order : "0 1 2"); });
        // Undoing after each row gives every row the order 0 1 2 to start from.
        model->Undo();
        EXPECT_EQ(Order(shapes).join(u' '), "0 1 2");
    }

    // Deleting takes the main window's graph, whatever graph the menu had.
    const auto other = std::make_shared<vngGraph::Graph>();
    Run(std::make_shared<McrShapeDelete>(other, shapes[1]), {{"graph", "property", "shape selection", "cursors"}},
        [&] { EXPECT_EQ(Order(shapes).join(u' '), "0 2"); });
}

// The time axis follows the shifted channels; the first Y axis takes its automatic range when it
// has it.
TEST_F(McrGraphWndCmdsTest, ShiftingChannelsInTimeFitsTheTimeAxisAndAnAutomaticFirstYAxis)
{
    LoadChannels(3);
    const auto axis = YAxis(0);
    const QStringList steps{"graph", "channels", "property", "data table", "cursors", "thinning", "data table channels"};
    // Builds a fresh command for each pass: channel 0 moves an hour later, channel 2 an hour
    // earlier, and channel 1 keeps its time.
    const auto shift = [] {
        return std::make_shared<McrChSetOffsetTime>(
            std::vector<McrChSetOffsetTime::Offset>{{0, kHour}, {2, -kHour}});
    };
    // The first Y axis is checked with automatic range on (1), then off (0).
    for (const int autoRange : {1, 0}) {
        SCOPED_TRACE(autoRange);
        axis->SetAutoRange(autoRange);
        // The range is set after the flag, so a refit to the automatic range shows up as a change
        // from 100 200.
        axis->SetRange(100, 200);
        const double first = model->channels[0]->GetTimeMin();  // s
        const double third = model->channels[2]->GetTimeMin();
        const auto command = shift();
        Run(command, {steps}, [&] {
            // kHour / 1000 is 3600 s, the shift in the unit GetTimeMin reports.
            EXPECT_EQ(model->channels[0]->GetTimeMin(), first + kHour / 1000);
            EXPECT_EQ(model->channels[2]->GetTimeMin(), third - kHour / 1000);
            const auto [minimum, maximum] = vngGraph::GraphStuff::CalcAutoRange(axis);
            EXPECT_EQ(Range(axis), autoRange != 0 ? QStringLiteral("%1 %2").arg(minimum).arg(maximum) : "100 200");
            const auto [start, end] = vngGraph::GraphStuff::CalcAutoRange(XAxis());
            EXPECT_EQ(Range(XAxis()), QStringLiteral("%1 %2").arg(start).arg(end));
            // The expected parts are two time offsets and an automatic X axis range; the first Y
            // axis's range command is added only when that axis has automatic range.
            QStringList parts{"CmdAppSetOffsetTime", "CmdAppSetOffsetTime", "GraphCmdAutoAxisRange"};
            if (autoRange != 0)
                parts << "AxisCmdSetAxisRange";
            EXPECT_EQ(PartNames(*command), parts);
        });
        // Undo must give back 100 200 in both passes, including the one where the axis was
        // refitted.
        model->Undo();
        EXPECT_EQ(Range(axis), "100 200");
    }
}

TEST_F(McrGraphWndCmdsTest, AThinningResultRefreshesTheDataTableOnlyWhenItShowsThere)
{
    LoadChannels(2);
    for (const int show : {0, 1}) {
        SCOPED_TRACE(show);
        // "data table" comes between "thinning" and "property" only when the result shows in the
        // data table.
        QStringList steps{"graph", "channels", "cursors", "thinning"};
        if (show != 0)
            steps << "data table";
        steps << "property" << "data table channels";
        // The result adds a channel "thin" and deletes channel 0, which leaves the names "L c1"
        // and "L thin".
        const std::vector<std::shared_ptr<Cmd>> result{
            std::make_shared<CmdAppAddCh>(std::vector{MakeMinutes("thin", 13, kStart, 5)}),
            std::make_shared<CmdAppDeleteCh>(std::vector{0}, false)};
        Run(std::make_shared<McrThinData>(result, show), {steps},
            [&] { EXPECT_EQ(ChannelNames(), QStringList({"L c1", "L thin"})); });
        // Undo restores both channels for the next pass.
        model->Undo();
    }
}

}  // namespace
