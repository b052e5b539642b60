/*
 * Checks the GraphMenuRules functions, which set each context-menu item of axes, axis cursors,
 * channels, the graph, the legend and the title to enabled, disabled or checked, and which turn a
 * chosen item id into an undoable command. The fixture loads three series into the
 * CommandFixture's graph. It offers helpers that reach Y axes and channels by index and that add
 * axes, until a list is full if asked. OneStep runs a command, requires exactly one new history
 * step, runs a check and undoes back to the same description. Each test compares item states with
 * the graph's layout. It then confirms three things: disabled items and items handled elsewhere
 * yield a null command, enabled ones change the graph, and a glyph of the wrong kind throws
 * SeriousError.
 */
#include "CommandFixture.h"

#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/McrChCmds.h"
#include "app/core/McrGraphWndCmds.h"
#include "app/core/ResourceDll.h"
#include "app/shell/GraphMenuRules.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/TestChannel.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/Cmd.h"
#include "platform/widgets/Menus.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <optional>

namespace {

using namespace GraphMenuRules;
using appcoretest::CommandFixture;
using vngGraph::Axis;

constexpr std::int64_t kStart = 1700000000000;  // ms UTC

// Linear search that returns the first entry with the id. Nullopt means the menu rules did not
// list the item at all, which is how the time axis's rows assert that delete and move are absent.
std::optional<unsigned int> StateOf(const MenuItemStates& states, unsigned int id)
{
    for (const MenuItemState& item : states)
        if (item.id == id)
            return item.state;
    return std::nullopt;
}

// Two channels of °C on the left Y axis, one of % on the right one, the time axis.
class GraphMenuRulesTest : public CommandFixture {
protected:
    // Every test starts from this load. The axis table below restores the layout to exactly one
    // left and one right Y axis after each of its rows.
    GraphMenuRulesTest()
    {
        Load({MakeMinutes("t1", 13, kStart, 10), MakeMinutes("t2", 13, kStart, 10),
              MakeMinutes("h", 208, kStart, 5)});
    }

    const vngGraph::GraphAxes& Axes() const { return *graph->GetAxes(); }
    // at() makes an index past the list throw instead of reading out of range, so a wrong layout
    // fails the test at once.
    std::shared_ptr<Axis> Left(std::size_t i = 0) const { return Axes().GetLeftYAxes().at(i); }
    std::shared_ptr<Axis> Right(std::size_t i = 0) const { return Axes().GetRightYAxes().at(i); }
    // Indices follow load order, so Channel(2) is "h", the one on the right axis.
    std::shared_ptr<vngGraph::GCh> Channel(std::size_t i) const { return graph->GetChannels()->GetList().at(i); }

    void AddAxes(vngGraph::AxisType type, std::size_t count)
    {
        // Any type but TypeLeftY adds a right (Y2) axis. The tests expect each new axis to become
        // the outer end of its list, for example Left(1) after one call on a single left axis.
        for (std::size_t i = 0; i < count; ++i)
            graph->GetAxes()->AddAxis(0, type == Axis::TypeLeftY ? graph->GetFactory()->CreateAxisY1()
                                                                 : graph->GetFactory()->CreateAxisY2());
    }
    void FillList(vngGraph::AxisType type)
    {
        // Adds axes directly, without history, until GraphAxes refuses the type; the rows below
        // name the full list as ten axes.
        while (Axes().HasRoomFor(type))
            AddAxes(type, 1);
    }

    // Runs the command as a menu does: one step of the history, undone to the state before.
    void OneStep(const std::shared_ptr<Cmd>& command, const std::function<void()>& check)
    {
        // In a void helper ASSERT only returns from OneStep, so a null command skips the run and
        // the undo.
        ASSERT_TRUE(command);
        const QStringList before = Describe();
        // The position must grow by exactly one, so a command that records nothing or several
        // steps fails here.
        const std::size_t steps = model->history.GetPosition();
        ExecuteCmd(true, command);
        EXPECT_EQ(model->history.GetPosition(), steps + 1);
        check();
        // Undoing restores the graph for the next OneStep in the same test, and the comparison
        // proves that undo put back everything the command touched.
        model->Undo();
        EXPECT_EQ(Describe(), before);
    }
};

TEST_F(GraphMenuRulesTest, AxisItemsFollowTheAxisAndItsPlaceInTheLists)
{
    // Short names keep each table row on one line.
    constexpr unsigned int C = MenuItemState::Checked, E = MenuItemState::Enabled, D = MenuItemState::Disabled;
    struct Row {
        const char* name;
        std::function<std::shared_ptr<Axis>()> setUp;  // the axis of the menu
        std::optional<unsigned int> del, left, right;   // nullopt: not in the menu's states
    };
    // The rows together pin the rules. Delete is disabled only for the last Y axis. A move toward
    // the outer side is disabled for the outermost axis of that list, for example the single left
    // axis cannot move left. A move into the opposite list is disabled once that list is full.
    const std::vector<Row> rows = {
        {"left axis beside a right one", [&] { return Left(); }, E, D, E},
        {"right axis beside a left one", [&] { return Right(); }, E, E, D},
        {"the only Y axis",
         [&] {
             // This is the only row that changes the graph through a command, so the Undo after
             // the checks brings the right axis back. Rows that use AddAxes or FillList bypass
             // history and are cleaned up by the removal loop.
             ExecuteCmd(true, vngGraph::GraphStuff::CreateCmdDeleteAxis(graph, Right()));
             return Left();
         },
         D, D, E},
        {"inner of two left axes", [&] { AddAxes(Axis::TypeLeftY, 1); return Left(0); }, E, E, E},
        {"outer of two left axes", [&] { AddAxes(Axis::TypeLeftY, 1); return Left(1); }, E, D, E},
        {"outer of two right axes", [&] { AddAxes(Axis::TypeRightY, 1); return Right(1); }, E, E, D},
        {"innermost right axis beside ten left axes", [&] { FillList(Axis::TypeLeftY); return Right(0); }, E, D, D},
        {"innermost left axis beside ten right axes", [&] { FillList(Axis::TypeRightY); return Left(0); }, E, D, D},
        {"the time axis", [&] { return XAxis(); }, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto axis = row.setUp();
        const MenuItemStates states = AxisItemStates(*graph, axis);
        EXPECT_EQ(StateOf(states, IdAxisDelete), row.del);
        EXPECT_EQ(StateOf(states, IdAxisMoveLeft), row.left);
        EXPECT_EQ(StateOf(states, IdAxisMoveRight), row.right);
        // The popup name depends only on whether the axis type is an X type.
        EXPECT_EQ(AxisPopupName(*axis), Axis::IsXType(axis->GetType()) ? "AxisX" : "AxisY");
        // A move that the menu disables is never made, whatever the menu shows.
        if (row.left == D) {
            // The menu can still deliver a disabled id, so the rules themselves must refuse to
            // build the move.
            EXPECT_FALSE(CreateAxisCmd(IdAxisMoveLeft, graph, axis));
        }
        if (row.right == D) {
            EXPECT_FALSE(CreateAxisCmd(IdAxisMoveRight, graph, axis));
        }
        model->Undo();
        // Walks both Y lists through member-function pointers and removes from the back, the outer
        // end, until one axis remains in each.
        for (const auto list : {&vngGraph::GraphAxes::GetLeftYAxes, &vngGraph::GraphAxes::GetRightYAxes})
            while ((Axes().*list)().size() > 1) {
                const auto outer = (Axes().*list)().back();
                graph->GetAxes()->RemoveAxis(outer);
            }
        // ASSERT stops the loop so later rows are not built on a layout that was not restored.
        ASSERT_EQ(Axes().CountYAxes(), 2u);
    }

    // The check marks: title, cursor, scroll bar shown or auto-hidden, grid lines.
    const auto axis = Left();
    // Title shown and cursor hidden, so the two items must differ: checked versus merely enabled.
    axis->GetAxisTitle()->SetFlags(axis->GetAxisTitle()->GetFlags() | vngGraph::Glyph::FlagVisible);
    axis->GetAxisCursor()->SetFlags(axis->GetAxisCursor()->GetFlags() & ~vngGraph::Glyph::FlagVisible);
    // View mode 1 checks only the visible item and mode 2 only the auto-hide item; mode 0 checks
    // neither.
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        axis->GetScrollBar()->SetViewMode(mode);
        const MenuItemStates states = AxisItemStates(*graph, axis);
        EXPECT_EQ(StateOf(states, IdAxisTitleVisible), C);
        EXPECT_EQ(StateOf(states, IdAxisCursorVisible), E);
        EXPECT_EQ(StateOf(states, IdAxisScrollbarVisible), mode == 1 ? C : E);
        EXPECT_EQ(StateOf(states, IdAxisScrollbarAutoHide), mode == 2 ? C : E);
        // The grid-line check follows AxisStuff's own test, so this stays right whatever the
        // default axis style is.
        EXPECT_EQ(StateOf(states, IdAxisScaleLineVisible),
                  vngGraph::AxisStuff::IsScaleLineAxis(axis) ? C : E);
    }
}

TEST_F(GraphMenuRulesTest, AxisItemsAreOneStepEach)
{
    const auto axis = Left();
    // Mode 2 is auto-hidden. The visible item turns it into mode 1, shown, while from mode 1 the
    // same item gives 0, hidden.
    axis->GetScrollBar()->SetViewMode(2);
    // "スクロールバーを表示する" shows an auto-hidden bar, and hides a shown one.
    OneStep(CreateAxisCmd(IdAxisScrollbarVisible, graph, axis),
            [&] { EXPECT_EQ(axis->GetScrollBar()->GetViewMode(), 1); });
    // Set directly, outside history, because the previous OneStep undid its change back to mode 2.
    axis->GetScrollBar()->SetViewMode(1);
    OneStep(CreateAxisCmd(IdAxisScrollbarVisible, graph, axis),
            [&] { EXPECT_EQ(axis->GetScrollBar()->GetViewMode(), 0); });
    const bool cursor = axis->GetAxisCursor()->IsVisible();
    OneStep(CreateAxisCmd(IdAxisCursorVisible, graph, axis),
            [&] { EXPECT_NE(axis->GetAxisCursor()->IsVisible(), cursor); });
    OneStep(CreateAxisCmd(IdAxisDelete, graph, axis), [&] { EXPECT_EQ(Axes().CountYAxes(), 1u); });
    // The only left axis moving right empties the left list and becomes the innermost right axis,
    // Right(0).
    OneStep(CreateAxisCmd(IdAxisMoveRight, graph, axis), [&] {
        EXPECT_TRUE(Axes().GetLeftYAxes().empty());
        EXPECT_EQ(Right(0), axis);
    });
    // Property and the id 0 yield no command, which is unlike the disabled moves in meaning but
    // the same null result.
    EXPECT_FALSE(CreateAxisCmd(IdAxisProperty, graph, axis));
    EXPECT_FALSE(CreateAxisCmd(0, graph, axis));
    // An axis item aimed at the time axis is a misuse, not a disabled item: it throws rather than
    // returning null.
    EXPECT_THROW(CreateAxisCmd(IdAxisDelete, graph, XAxis()), SeriousError);
}

TEST_F(GraphMenuRulesTest, AxisCursorValueAtTheClickAndItsCommands)
{
    // Display range 10..20 on a vertical cursor 100 pixels high. Values run top-down: y 0 gives
    // 20, y 100 gives 10, and y 25 gives 20 - 25/100*10 = 17.5.
    const auto cursor = Left()->GetAxisCursor();
    cursor->SetDisplayRange(10, 20);
    cursor->SetArea(0, 0, 16, 100);
    cursor->SetOrientation(1);
    EXPECT_EQ(AxisCursorPopupName(*cursor), "AxisCursorY");
    EXPECT_DOUBLE_EQ(AxisCursorValueAt(*cursor, {5, 0}), 20);
    EXPECT_DOUBLE_EQ(AxisCursorValueAt(*cursor, {5, 100}), 10);
    EXPECT_DOUBLE_EQ(AxisCursorValueAt(*cursor, {5, 25}), 17.5);
    // Horizontal and 200 pixels wide: x 0 gives 10 and x 50 gives 10 + 50/200*10 = 12.5.
    cursor->SetOrientation(0);
    cursor->SetArea(0, 0, 200, 16);
    EXPECT_EQ(AxisCursorPopupName(*cursor), "AxisCursorX");
    EXPECT_DOUBLE_EQ(AxisCursorValueAt(*cursor, {0, 5}), 10);
    EXPECT_DOUBLE_EQ(AxisCursorValueAt(*cursor, {50, 5}), 12.5);
    // A zero-sized area yields the lower end of the display range, 10, at any point.
    cursor->SetArea(0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(AxisCursorValueAt(*cursor, {3, 3}), 10);
    // Only the specify item gets a state; the move and swap items are left to the menu's defaults.
    EXPECT_EQ(AxisCursorItemStates(), (MenuItemStates{{IdCursorSpecify, MenuItemState::Enabled}}));

    // The range must hold the values below. The set-value command puts cursor 1 at 30 and cursor 2
    // at 40 as one step before the moves are tried.
    cursor->SetRange(0, 100);
    ExecuteCmd(true, std::make_shared<McrAxisCursorSetValue>(cursor, 30, 40));
    // MoveA takes the clicked value, 12, for cursor 1 alone and leaves cursor 2 at 40. MoveB does
    // the same for cursor 2.
    OneStep(CreateAxisCursorCmd(IdCursorMoveA, cursor, 12), [&] {
        EXPECT_DOUBLE_EQ(cursor->GetCursor1(), 12);
        EXPECT_DOUBLE_EQ(cursor->GetCursor2(), 40);
    });
    OneStep(CreateAxisCursorCmd(IdCursorMoveB, cursor, 15), [&] {
        EXPECT_DOUBLE_EQ(cursor->GetCursor1(), 30);
        EXPECT_DOUBLE_EQ(cursor->GetCursor2(), 15);
    });
    // Swapping twice gives the first values back, in two steps.
    const std::size_t steps = model->history.GetPosition();
    for (int i = 0; i < 2; ++i)
        ExecuteCmd(true, CreateAxisCursorCmd(IdCursorSwap, cursor, 0));
    EXPECT_EQ(model->history.GetPosition(), steps + 2);
    EXPECT_DOUBLE_EQ(cursor->GetCursor1(), 30);
    EXPECT_DOUBLE_EQ(cursor->GetCursor2(), 40);
    // Specify gives no command here, although the window menu opens a dialog for it.
    EXPECT_FALSE(CreateAxisCursorCmd(IdCursorSpecify, cursor, 0));
}

TEST_F(GraphMenuRulesTest, ChannelMenuListsEveryYAxisOnceWithItsOwnId)
{
    ResourceDll resources;
    // Loads the program's menus, so ids and texts are the real ones.
    resources.Load({553, 586});
    QMenu* menu = resources.menus->GetSubMenu(QStringLiteral("Ch"));
    ASSERT_TRUE(menu);
    // The axis list is the Ch menu's last sub-menu, and the test assumes that position.
    QMenu* sub = menu->actions().last()->menu();
    ASSERT_TRUE(sub);
    // Formats each item as "id text", so separators show as "0 " and the comparisons cover ids and
    // texts together.
    const auto items = [&] {
        QStringList texts;
        for (QAction* action : sub->actions())
            texts << QStringLiteral("%1 %2").arg(CommandId(action)).arg(action->text());
        return texts;
    };

    Left()->GetAxisTitle()->SetText(QStringLiteral("温度"));
    FillAxisItems(*menu, vngGraph::GraphStuff::GetYAxes(*graph));
    // Called twice on purpose: five items afterwards shows that a refill replaces the axis items
    // instead of appending.
    FillAxisItems(*menu, vngGraph::GraphStuff::GetYAxes(*graph));
    const QStringList two = items();
    // Two axes, a separator and the two new-axis items, the right one first (32794) and then the
    // left (32793).
    ASSERT_EQ(two.size(), 5);
    EXPECT_TRUE(two[0].startsWith("32768 温度"));
    EXPECT_TRUE(two[1].startsWith("32769 "));
    EXPECT_EQ(two.mid(2), (QStringList{"0 ", "32794 新しいY軸（グラフの右側）", "32793 新しいY軸（グラフの左側）"}));

    // Two full lists: twenty items, the last one 32787, below the menu's other ids.
    FillList(Axis::TypeLeftY);
    FillList(Axis::TypeRightY);
    const auto axesY = vngGraph::GraphStuff::GetYAxes(*graph);
    FillAxisItems(*menu, axesY);
    const QStringList full = items();
    ASSERT_EQ(full.size(), 23);
    EXPECT_TRUE(full[19].startsWith("32787 "));

    const auto channel = Channel(2);  // "h", on the right axis
    // Exactly one axis item is checked, the one that holds "h". Both new-axis items are disabled
    // because both lists are full.
    const MenuItemStates states = ChItemStates(*graph, *channel, axesY);
    for (std::size_t i = 0; i < axesY.size(); ++i)
        EXPECT_EQ(StateOf(states, IdChFirstAxis + i),
                  axesY[i] == channel->GetAxisY() ? MenuItemState::Checked : MenuItemState::Enabled);
    EXPECT_EQ(StateOf(states, IdChNewAxisLeft), MenuItemState::Disabled);
    EXPECT_EQ(StateOf(states, IdChNewAxisRight), MenuItemState::Disabled);
    // No new axis for a full list, whatever the menu shows; the twentieth axis takes the channel.
    EXPECT_FALSE(CreateChCmd(IdChNewAxisLeft, graph, channel, axesY));
    EXPECT_FALSE(CreateChCmd(IdChNewAxisRight, graph, channel, axesY));
    OneStep(CreateChCmd(32787, graph, channel, axesY), [&] { EXPECT_EQ(channel->GetAxisY(), axesY[19]); });
    // One past the last axis item matches no axis, so no command.
    EXPECT_FALSE(CreateChCmd(32788, graph, channel, axesY));
}

TEST_F(GraphMenuRulesTest, ChannelItemsAreOneStepEach)
{
    const auto channel = Channel(0);
    auto axesY = vngGraph::GraphStuff::GetYAxes(*graph);
    // Channel 0 is on the left axis, the first in axesY, so the first item is checked and the
    // right axis's item is only enabled.
    const auto states = ChItemStates(*graph, *channel, axesY);
    EXPECT_EQ(StateOf(states, IdChFirstAxis), MenuItemState::Checked);
    EXPECT_EQ(StateOf(states, IdChFirstAxis + 1), MenuItemState::Enabled);
    EXPECT_EQ(StateOf(states, IdChNewAxisLeft), MenuItemState::Enabled);

    // The channel's own axis: nothing to do.
    EXPECT_FALSE(CreateChCmd(IdChFirstAxis, graph, channel, axesY));
    OneStep(CreateChCmd(IdChFirstAxis + 1, graph, channel, axesY), [&] { EXPECT_EQ(channel->GetAxisY(), Right()); });
    // A new left axis goes to the outer end, Left(1), and takes the channel in the same step.
    OneStep(CreateChCmd(IdChNewAxisLeft, graph, channel, axesY), [&] {
        ASSERT_EQ(Axes().GetLeftYAxes().size(), 2u);
        EXPECT_EQ(channel->GetAxisY(), Left(1));
    });
    OneStep(CreateChCmd(IdChNewAxisRight, graph, channel, axesY), [&] {
        ASSERT_EQ(Axes().GetRightYAxes().size(), 2u);
        EXPECT_EQ(channel->GetAxisY(), Right(1));
    });
    const auto appCh = std::dynamic_pointer_cast<AppCh>(channel);
    // The data table flag is toggled: zero becomes nonzero and nonzero becomes zero.
    const int table = appCh->visibleDataTable;
    OneStep(CreateChCmd(IdChDataTable, graph, channel, axesY),
            [&] { EXPECT_EQ(appCh->visibleDataTable != 0, table == 0); });
    // Fit is the one item here checked by command type only, not run.
    EXPECT_TRUE(std::dynamic_pointer_cast<McrFitCh>(CreateChCmd(IdChFit, graph, channel, axesY)));
    EXPECT_FALSE(CreateChCmd(IdChProperty, graph, channel, axesY));
    EXPECT_FALSE(CreateChCmd(IdChPopupValue, graph, channel, axesY));

    // A glyph that is no application channel.
    const auto plain = vngGraphTest::TestChannel::Make();
    EXPECT_FALSE(CreateChCmd(IdChFirstAxis + 1, graph, plain, axesY));
    EXPECT_THROW(CreateChCmd(IdChDataTable, graph, plain, axesY), SeriousError);
}

TEST_F(GraphMenuRulesTest, GraphLegendAndTitleItems)
{
    // On the starting layout both add-axis items are enabled and they are the only items the graph
    // rules list.
    EXPECT_EQ(GraphItemStates(*graph), (MenuItemStates{{IdGraphAddAxisRight, MenuItemState::Enabled},
                                                       {IdGraphAddAxisLeft, MenuItemState::Enabled}}));
    // The graph menu hands its new axis to the window's command sink.
    OneStep(std::make_shared<McrWndGraphCmd>(CreateGraphCmd(IdGraphAddAxisRight, graph), true),
            [&] { EXPECT_EQ(Axes().GetRightYAxes().size(), 2u); });
    FillList(Axis::TypeLeftY);
    EXPECT_EQ(GraphItemStates(*graph), (MenuItemStates{{IdGraphAddAxisRight, MenuItemState::Enabled},
                                                       {IdGraphAddAxisLeft, MenuItemState::Disabled}}));
    EXPECT_FALSE(CreateGraphCmd(IdGraphAddAxisLeft, graph));
    EXPECT_FALSE(CreateGraphCmd(IdGraphZoom, graph));
    // These ids are left to the main frame, while Fit is not.
    for (const unsigned int id : {32819u, 32820u, 32821u, 32964u})
        EXPECT_TRUE(IsMainFrameGraphCmd(id)) << id;
    EXPECT_FALSE(IsMainFrameGraphCmd(IdGraphFit));

    const auto legend = graph->GetLegend();
    // Each pair gives a legend item id and the position it must produce.
    const std::vector<std::pair<unsigned int, int>> legendMoves = {{32833, 0}, {32835, 1}, {32834, 2}, {32832, 3}};
    for (const auto& [id, target] : legendMoves) {
        SCOPED_TRACE(id);
        const int position = target;  // the lambda below captures it: clang 14 cannot capture a structured binding
        const auto command = CreateLegendCmd(id, legend);
        // A legend already at the target leaves no change to check, so OneStep is skipped for it;
        // the command is still built for every id.
        if (legend->GetPosition() == position)
            continue;
        OneStep(std::make_shared<McrWndGraphCmd>(command, true), [&] { EXPECT_EQ(legend->GetPosition(), position); });
    }
    EXPECT_FALSE(CreateLegendCmd(IdLegendProperty, legend));

    const auto title = graph->GetTitle();
    // Title item ids with the positions they set, from 1 to 6; the same skip applies as for the
    // legend.
    const std::vector<std::pair<unsigned int, int>> titleMoves = {{32956, 1}, {32962, 2}, {32958, 3},
                                                                  {32959, 4}, {32960, 5}, {32961, 6}};
    for (const auto& [id, target] : titleMoves) {
        SCOPED_TRACE(id);
        const int position = target;
        const auto command = CreateTitleCmd(id, graph);
        if (title->GetPosition() == position)
            continue;
        OneStep(std::make_shared<McrWndGraphCmd>(command, true), [&] { EXPECT_EQ(title->GetPosition(), position); });
    }
    // Editing the title's text gives no command from these rules.
    EXPECT_FALSE(CreateTitleCmd(IdTitleEditText, graph));
}

}  // namespace
