/*
 * Tests for the channel macro commands: reordering, deleting, assigning a Y axis, showing or
 * hiding, cutting data and fitting. Each case builds a command and hands it to the fixture's Run,
 * which checks the refresh steps fired and whether history records it, then runs a state check.
 * Several cases also compare the named parts the command ran, which shows that an auto-range part
 * appears only for axes whose value extent shifts. Out-of-range or empty arguments must record
 * nothing or throw SeriousError.
 */
#include "CommandFixture.h"

#include "app/core/AppModel.h"
#include "app/core/McrChCmds.h"
#include "app/core/PrmScaleExpr.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using appcoretest::CommandFixture;

constexpr std::int64_t kStart = 1700000000000;  // ms UTC
// This is the common start as it appears on the display time line, in ms. Cut times are measured
// from it.
constexpr std::int64_t kShownMs = kStart + 9 * 3600 * 1000;

class McrChCmdsTest : public CommandFixture {};

TEST_F(McrChCmdsTest, MovingAChannelInTheList)
{
    // The channels are named "L c0" to "L c4".
    LoadChannels(5);
    struct Row {
        int from;
        int to;
        QString order;  // empty: nothing recorded
    };
    // The second number is an insertion point counted in the original list. For example, {0, 3}
    // removes c0 and places it before c3, giving 1 2 0 3 4. A target of 5 means the end. Rows
    // where the channel would land where it already is, or where either index is out of range,
    // record nothing.
    const Row rows[] = {
        {0, 3, "1 2 0 3 4"}, {3, 0, "3 0 1 2 4"}, {1, 5, "0 2 3 4 1"}, {4, 0, "4 0 1 2 3"},
        {2, 2, ""},          {2, 3, ""},          {5, 0, ""},          {1, -1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(row.from).arg(row.to).toStdString());
        const bool recorded = !row.order.isEmpty();
        Run(std::make_shared<McrChReplace>(row.from, row.to),
            {recorded ? QStringList{"graph", "channels", "data table", "thinning", "property", "cursors", "data table channels"} : QStringList{},
             recorded},
            [&] {
                QStringList order;
                for (const QString& name : ChannelNames())
                    order << name.mid(3);  // "L cN"
                EXPECT_EQ(order.join(u' '), recorded ? row.order : "0 1 2 3 4");
            });
        // Each row starts from the original order, so the recorded step is undone before the next
        // row runs.
        UndoToStart();
    }
}

TEST_F(McrChCmdsTest, DeletingChannelsGivenInAnyOrder)
{
    LoadChannels(5);
    // The positions come unsorted. The result must still drop exactly c1 and c3.
    const auto command = std::make_shared<McrChDelete>(std::vector{3, 1});
    Run(command, {{"graph", "channels", "data table", "thinning", "property", "cursors", "data table channels"}},
        [&] { EXPECT_EQ(ChannelNames(), QStringList({"L c0", "L c2", "L c4"})); });
}

TEST_F(McrChCmdsTest, ChannelsToANewAxisOrAnExistingOne)
{
    // Type 13 channels land on the left axis and type 208 on the right. A 10-sample series spans
    // values 0..9 and a 5-sample one 0..4, so each axis's extent depends on which channels it
    // holds.
    Load({MakeMinutes("t1", 13, kStart, 10), MakeMinutes("t2", 13, kStart, 5), MakeMinutes("h1", 208, kStart, 10),
          MakeMinutes("h2", 208, kStart, 5)});
    const auto left = graph->GetAxes()->GetLeftYAxes().at(0);    // °C: t1, t2
    const auto right = graph->GetAxes()->GetRightYAxes().at(0);  // %: h1, h2
    ASSERT_EQ(model->channels[1]->GetAxisY(), left);
    ASSERT_EQ(model->channels[3]->GetAxisY(), right);
    // The new axis takes its unit text from the moved channel's scale expression. It is expected
    // to read kPa, without the brackets.
    const auto expression = std::make_shared<PrmScaleExpr>();
    expression->unit = QStringLiteral("[kPa]");
    model->channels[0]->SetScaleExpr(expression);
    // Auto range is on for both axes so that range parts can appear when their extents change.
    for (const auto& axis : {left, right})
        axis->SetAutoRange(1);

    // t1 and h1 to a new axis: every axis loses or gains samples.
    const auto made = graph->GetFactory()->CreateAxisY2();
    made->SetAutoRange(1);
    // The first provider supplies an axis to add and the second an existing target. An empty
    // GraphAxis means none. Here the command adds the axis, sets its unit, moves two channels and
    // re-ranges all three axes, since left and right each lose their 0..9 series.
    const auto toNew = std::make_shared<McrChSetAxisY>(
        std::vector{model->channels[0], model->channels[2]}, [&] { return McrChSetAxisY::GraphAxis{graph, made}; },
        [] { return McrChSetAxisY::GraphAxis{}; });
    Run(toNew, {{"graph", "property", "cursors"}}, [&] {
        EXPECT_EQ(PartNames(*toNew), QStringList({"GraphAxesCmdAdd", "AxisCmdSetUnitText", "GChCmdSetAxisY",
                                              "GChCmdSetAxisY", "GraphCmdAutoAxisRange", "GraphCmdAutoAxisRange",
                                              "GraphCmdAutoAxisRange"}));
        EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(made), "kPa");
        EXPECT_EQ(model->channels[2]->GetAxisY(), made);
        EXPECT_EQ(left->GetScrollBar()->GetRangeMax(), vngGraph::GraphStuff::CalcAutoRange(left).second);
    });
    model->Undo();

    // h1 to the axis of the temperatures: the humidity axis shows less.
    const auto toExisting = std::make_shared<McrChSetAxisY>(
        std::vector{model->channels[2]}, [] { return McrChSetAxisY::GraphAxis{}; },
        [&] { return McrChSetAxisY::GraphAxis{graph, left}; });
    Run(toExisting, {{"graph", "property", "cursors"}}, [&] {
        EXPECT_EQ(PartNames(*toExisting), QStringList({"GChCmdSetAxisY", "GraphCmdAutoAxisRange"}));
        EXPECT_EQ(model->channels[2]->GetAxisY(), left);
        EXPECT_EQ(right->GetScrollBar()->GetRangeMax(), vngGraph::GraphStuff::CalcAutoRange(right).second);
    });
    model->Undo();

    // t2 to its own axis changes no range.
    Run(std::make_shared<McrChSetAxisY>(
            std::vector{model->channels[1]}, [] { return McrChSetAxisY::GraphAxis{}; },
            [&] { return McrChSetAxisY::GraphAxis{graph, left}; }),
        {{"graph", "property", "cursors"}, false});

    // With both providers empty there is no target, and execution throws.
    const auto noAxis = std::make_shared<McrChSetAxisY>(
        std::vector{model->channels[1]}, [] { return McrChSetAxisY::GraphAxis{}; },
        [] { return McrChSetAxisY::GraphAxis{}; });
    EXPECT_THROW(model->ExecuteCmd(true, noAxis), SeriousError);
}

TEST_F(McrChCmdsTest, ShowingOrHidingAChannelShowsItsHiddenAxis)
{
    // Cumulative illuminance comes hidden, on a hidden axis.
    const auto illuminance = MakeMinutes("lx", 329, kStart, 10);
    // Clearing FlagVisible makes the channel load hidden, and its axis comes up hidden too.
    illuminance->SetFlags(illuminance->GetFlags() & ~vngGraph::Glyph::FlagVisible);
    Load({MakeMinutes("t", 13, kStart, 10), illuminance});
    const auto hidden = illuminance->GetAxisY();
    ASSERT_FALSE(hidden->IsVisible());
    // Both showing and hiding record GlyphCmdSetVisible and make the hidden axis visible. Undo
    // hides the axis again.
    for (const int visible : {1, 0}) {
        SCOPED_TRACE(visible);
        const auto command = std::make_shared<McrChSetVisibleGraph>(std::vector{1}, visible);
        Run(command, {{"graph", "channels", "cursors", "property", "thinning", "data table channels"}}, [&] {
            EXPECT_EQ(PartNames(*command), QStringList({"GlyphCmdSetVisible", "GraphCmdKeepDisplayRange"}));
            EXPECT_TRUE(hidden->IsVisible());
            EXPECT_EQ(model->channels[1]->IsVisible(), visible == 1);
        });
        model->Undo();
        EXPECT_FALSE(hidden->IsVisible());
    }
    Run(std::make_shared<McrChSetVisibleGraph>(std::vector{0}, 0), {{"graph", "channels", "cursors", "property", "thinning", "data table channels"}},
        [&] { EXPECT_FALSE(model->channels[0]->IsVisible()); });
}

TEST_F(McrChCmdsTest, CuttingTheDataOfSeveralChannelsAndFittingOne)
{
    LoadChannels(3);
    // The cut lies five minutes after the shown start, on channels 0 and 2 only. Channel 0 keeps 6
    // of its 10 samples and channel 1 is untouched.
    const auto command = std::make_shared<McrChDeleteData>(std::vector{0, 2}, kShownMs + 5 * 60000, 0, 0);
    Run(command, {{"graph", "channels", "property", "data table", "cursors", "thinning", "data table channels"}}, [&] {
        // The last channel ends earlier: the time axis takes its automatic range; the values'
        // extent stays, and so does the Y axis.
        EXPECT_EQ(PartNames(*command),
                  QStringList({"CmdAppDeleteChData", "CmdAppDeleteChData", "GraphCmdAutoAxisRange"}));
        const auto [start, end] = vngGraph::GraphStuff::CalcAutoRange(XAxis());
        EXPECT_EQ(XAxis()->GetScrollBar()->GetRangeMin(), start);
        EXPECT_EQ(XAxis()->GetScrollBar()->GetRangeMax(), end);
        EXPECT_EQ(model->channels[0]->GetCount(), 6u);
        EXPECT_EQ(model->channels[1]->GetCount(), 10u);
        EXPECT_EQ(model->channels[2]->GetCount(), 4u);
    });
    // An empty channel list is refused at construction.
    EXPECT_THROW(McrChDeleteData({}, 0, 0, 0), SeriousError);

    // The display is narrowed first, so fitting channel 0 visibly restores the display max to the
    // range max.
    YAxis(0)->SetDisplayRange(1.0, 2.0);
    Run(std::make_shared<McrFitCh>(model->channels[0]), {{"graph", "property", "cursors"}},
        [&] { EXPECT_EQ(YAxis(0)->GetScrollBar()->GetDisplayMax(), YAxis(0)->GetScrollBar()->GetRangeMax()); });
}

}  // namespace
