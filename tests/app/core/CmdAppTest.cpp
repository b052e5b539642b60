/*
 * Tests the app-level commands, mostly through CommandFixture::Run, which executes a command,
 * checks its refresh steps and history growth, then undoes and redoes it while comparing text
 * snapshots of the whole document. The cases cover adding channels and binding them to Y axes,
 * deleting channels, cutting channel data, data-table flags, time offsets, memo edits, memo tabs
 * and the lambda command. Table-driven tests reset the model and clear the graph before each row,
 * so every row starts from the same document. All channels come from the fixture's minute makers,
 * whose samples lie 60000 ms apart from a given first time.
 */
#include "CommandFixture.h"

#include "app/core/AppModel.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/CmdAppChangeMemoStr.h"
#include "app/core/CmdAppDeleteCh.h"
#include "app/core/CmdAppDeleteChData.h"
#include "app/core/CmdAppSetOffsetTime.h"
#include "app/core/CmdAppSetStringToMemoTab.h"
#include "app/core/CmdAppSetVisibleDataTable.h"
#include "app/core/CmdLambda.h"
#include "app/core/PrmScaleExpr.h"
#include "core/base/SeriousError.h"
#include "core/filelib/GCh.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphStuff.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using appcoretest::CommandFixture;
using appcoretest::MemoEditor;

// Most channels start their first sample here, and MakeMinutes spaces the following samples 60000
// ms apart.
constexpr std::int64_t kStart = 1700000000000;  // ms UTC
// This is nine hours in milliseconds: 9 * 3600 * 1000 = 32,400,000. It equals the time difference
// the fixture gives every channel, so the first sample on the display time line is kStart +
// kTokyo.
constexpr std::int64_t kTokyo = 9 * 3600 * 1000;

// An empty subclass, so the fixture's tests get their own TEST_F suite name.
class CmdAppTest : public CommandFixture {};

TEST_F(CmdAppTest, AddedChannelsFindOrMakeTheAxisOfTheirUnit)
{
    // Each row gives a channel factory, the Y axes expected after the add, and the axis tie of
    // each channel.
    struct Case {
        const char* name;
        // The channels are built inside a lambda so that each row's channels are created only
        // after that row's model reset and graph clear.
        std::function<std::vector<std::shared_ptr<AppCh>>()> channels;
        QStringList axes;  // type, visibility and unit of each Y axis after the add
        // These are the AxisId values of each channel's Y axis, in channel order, so {20, 20, 30}
        // means the first two channels share one axis.
        std::vector<int> ties;  // Y axis id of each channel
    };
    const std::vector<Case> cases = {
        {"two of a unit share the first (left) axis, another unit goes right",
         [] {
             return std::vector{MakeMinutes("a", 13, kStart, 3), MakeMinutes("b", 13, kStart, 3),
                                MakeMinutes("h", 208, kStart, 3)};
         },
         {"1 shown °C", "2 shown %"}, {20, 20, 30}},
        {"cumulative illuminance gets a hidden axis",
         [] { return std::vector{MakeMinutes("t", 13, kStart, 3), MakeMinutes("lx", 329, kStart, 3)}; },
         {"1 shown °C", "2 hidden lxh"}, {20, 30}},
        {"a macro channel of cumulative UV gets a hidden axis",
         [] {
             // The channel is built with type 0, and its kind is then replaced. The row checks the
             // axis chosen for the channel with the kind as set.
             auto uv = MakeMinutes("uv", 0, kStart, 3);
             uv->kind = AppCh::Kind{false, 0, 9};
             return std::vector{uv};
         },
         {"1 hidden W/cm2h"}, {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->Reset();
        graph->Clear();
        // graph->Clear leaves one unitless left Y axis. Removing it makes the add build every Y
        // axis itself, so the expected axis list is complete.
        graph->GetAxes()->RemoveAxis(YAxis(0));
        const auto channels = c.channels();
        // The check runs right after the execute, before Run undoes and redoes the command.
        Run(std::make_shared<CmdAppAddCh>(channels), {}, [&] {
            QStringList axes;
            // Each Y axis is rendered as "type visibility unit", so it can be compared with the
            // row's axes list.
            for (const auto& axis : vngGraph::GraphStuff::GetYAxes(*graph))
                axes << QStringLiteral("%1 %2 %3")
                            .arg(axis->GetType())
                            .arg(axis->IsVisible() ? "shown" : "hidden")
                            .arg(vngGraph::AxisStuff::GetUnitText(axis));
            EXPECT_EQ(axes, c.axes);
            std::vector<int> ties;
            for (const auto& channel : channels) {
                ties.push_back(AxisId(channel->GetAxisY()));
                // Every added channel is bound to the graph's default X axis, whatever its unit.
                EXPECT_EQ(channel->GetAxisX(), XAxis());
            }
            EXPECT_EQ(ties, c.ties);
            // Adding channels clears the model's empty flag.
            EXPECT_EQ(model->isEmpty, 0);
        });
        // This holds after Run's final redo, which brings the added channels back.
        EXPECT_EQ(model->channels.size(), channels.size());
    }
}

TEST_F(CmdAppTest, AChannelOfAKnownUnitTakesItsAxisAndAnEmptyAxisTakesTheUnit)
{
    graph->Clear();  // one left Y axis without a unit
    // The unitless axis left by Clear takes the unit of the first loaded channel, which is why it
    // then reports °C.
    Load({MakeMinutes("a", 13, kStart, 3)});
    ASSERT_EQ(vngGraph::GraphStuff::CountYAxes(*graph), 1);
    EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(YAxis(0)), "°C");
    // A second channel of the same unit reuses that axis instead of making a new one.
    Run(std::make_shared<CmdAppAddCh>(std::vector{MakeMinutes("b", 13, kStart, 3)}), {},
        [&] { EXPECT_EQ(vngGraph::GraphStuff::CountYAxes(*graph), 1); });
}

TEST_F(CmdAppTest, UndoRemovesTheChannelsAtTheEndAndRedoBringsBackTheSameAxes)
{
    LoadChannels(2);
    const auto humidity = MakeMinutes("h", 208, kStart, 3);
    // Humidity has a unit no axis has yet, so the add makes a new Y axis.
    model->ExecuteCmd(true, std::make_shared<CmdAppAddCh>(std::vector{humidity}));
    const std::shared_ptr<vngGraph::Axis> made = humidity->GetAxisY();
    // A later step refers to the axis the add made.
    model->ExecuteCmd(true, vngGraph::GraphStuff::CreateCmdDeleteAxis(graph, made));
    // Two undos: the first reverts the axis delete, and the second reverts the add, removing the
    // channel from the end of the list along with the axis the add made.
    model->Undo();
    model->Undo();
    EXPECT_EQ(ChannelNames(), QStringList({"L c0", "L c1"}));
    EXPECT_EQ(vngGraph::GraphStuff::CountYAxes(*graph), 1);
    // Redo must restore the very same axis object, because the recorded delete-axis step holds
    // that pointer. The next redo depends on it.
    model->Redo();
    EXPECT_EQ(humidity->GetAxisY(), made);
    EXPECT_NO_THROW(model->Redo());
    EXPECT_EQ(AxisId(made), 0);
}

TEST_F(CmdAppTest, AnEmptyAddIsRefused)
{
    // The constructor rejects an empty channel list before anything is executed. The error records
    // the source file and the position it came from.
    try {
        CmdAppAddCh command({});
        FAIL();
    } catch (const SeriousError& error) {
        EXPECT_EQ(error.file, "Cmd\\CmdAppAddCh");
        EXPECT_EQ(error.line, 24);
    }
    // The data-table command rejects an empty list in the same way.
    EXPECT_THROW(CmdAppSetVisibleDataTable({}), SeriousError);
}

TEST_F(CmdAppTest, DeletingChannelsAndTheirUndoKeepTheOrder)
{
    LoadChannels(5);
    // The positions are given out of order. The result shows that the two channels at original
    // positions 1 and 3 are removed, whatever order the positions arrive in.
    Run(std::make_shared<CmdAppDeleteCh>(std::vector{3, 1}, true), {},
        [&] { EXPECT_EQ(ChannelNames(), QStringList({"L c0", "L c2", "L c4"})); });
    EXPECT_EQ(ChannelNames(), QStringList({"L c0", "L c2", "L c4"}));
    // Undo puts each removed channel back at its old position.
    model->Undo();
    EXPECT_EQ(ChannelNames(), QStringList({"L c0", "L c1", "L c2", "L c3", "L c4"}));
}

TEST_F(CmdAppTest, APositionOutsideTheListOrGivenTwiceChangesNothing)
{
    LoadChannels(3);
    const QStringList before = Describe();
    // In a three-channel list, 3 is past the end, -1 is negative, and {1, 1} repeats a position.
    // Each case must throw before anything is deleted, so the snapshot stays equal.
    for (const std::vector<int>& positions : {std::vector{0, 3}, std::vector{-1}, std::vector{1, 1}}) {
        EXPECT_THROW(model->ExecuteCmd(true, std::make_shared<CmdAppDeleteCh>(positions, false)), SeriousError);
        EXPECT_EQ(Describe(), before);
    }
    // A refused command leaves no history entry.
    EXPECT_EQ(model->history.GetCount(), 0u);
}

TEST_F(CmdAppTest, DeletingDataCutsOrEmptiesTheChannelAndUndoPutsItBack)
{
    const std::int64_t shown = kStart + kTokyo;  // first sample on the display time line
    struct Case {
        const char* name;
        std::int64_t cut;
        int daylight;
        int before;
        int count;  // samples left
    };
    // Each loaded channel has 10 samples, one per minute from shown. For example, a cut at shown+5
    // min that keeps the later part removes samples 0 to 4 and leaves 5, while the other direction
    // removes 6 to 9 and leaves 6. With daylight set, the cut at shown+62 min is an hour later and
    // acts at shown+2 min, so 2 samples go and 8 are left.
    const Case cases[] = {
        {"before the sixth sample", shown + 5 * 60000, 0, 1, 5},
        {"after the sixth sample", shown + 5 * 60000, 0, 0, 6},
        {"daylight time is an hour later", shown + 3600000 + 2 * 60000, 1, 1, 8},
        {"after a time before the first sample", shown - 60000, 0, 0, 0},
        {"before a time after the last sample", shown + 3600000, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->Reset();
        graph->Clear();
        LoadChannels(1);
        const auto channel = model->channels[0];
        // The name, table flag and scale expression are set before the cut, to show that the cut
        // keeps them.
        channel->name = QStringLiteral("renamed");
        channel->visibleDataTable = 1;
        const auto expression = std::make_shared<PrmScaleExpr>();
        expression->name = QStringLiteral("x2");
        channel->SetScaleExpr(expression);
        Run(std::make_shared<CmdAppDeleteChData>(0, c.cut, c.daylight, c.before), {}, [&] {
            EXPECT_EQ(channel->GetCount(), static_cast<std::uint32_t>(c.count));
            EXPECT_EQ(channel->name, "renamed");
            EXPECT_EQ(channel->GetScaleExpr(), expression);
            // A channel emptied by the cut reports type 0 from its data.
            if (c.count == 0) {
                EXPECT_EQ(channel->GetCh()->GetType(), 0u);
            }
        });
    }
}

TEST_F(CmdAppTest, UndoOfADataCutGivesBackVisibilityAndTableFlag)
{
    LoadChannels(1);
    const auto channel = model->channels[0];
    // The cut keeps 9 of the 10 samples.
    model->ExecuteCmd(true, std::make_shared<CmdAppDeleteChData>(0, kStart + kTokyo + 60000, 0, 1));
    // Visibility and the table flag change after the cut. Undo must still bring back the values
    // captured when the cut ran.
    channel->SetFlags(channel->GetFlags() & ~vngGraph::Glyph::FlagVisible);
    channel->visibleDataTable = 1;
    model->Undo();
    EXPECT_TRUE(channel->IsVisible());
    EXPECT_EQ(channel->visibleDataTable, 0);
    EXPECT_EQ(channel->GetCount(), 10u);
}

TEST_F(CmdAppTest, AnEmptyChannelIsNotCutAgain)
{
    Load({MakeChannel("empty", 0, {})});
    // Cutting a channel that has no samples goes through Run like any other command.
    Run(std::make_shared<CmdAppDeleteChData>(0, kStart, 0, 1), {});
    // Position 4 does not exist in a one-channel model, so the command throws.
    EXPECT_THROW(model->ExecuteCmd(true, std::make_shared<CmdAppDeleteChData>(4, kStart, 0, 1)), SeriousError);
}

TEST_F(CmdAppTest, DataTableFlagsAndTimeOffsets)
{
    LoadChannels(3);
    // Channel 1 is already flagged before the command, so only channel 0 changes.
    model->channels[1]->visibleDataTable = 1;
    Run(std::make_shared<CmdAppSetVisibleDataTable>(std::vector{model->channels[0], model->channels[1]}), {},
        [&] {
            EXPECT_EQ(model->channels[0]->visibleDataTable, 1);
            EXPECT_EQ(model->channels[2]->visibleDataTable, 0);
        });
    const double first = model->channels[2]->GetTimeMin();
    // The offset is given in milliseconds, while GetTimeMin is in seconds: 3600000 ms shifts the
    // minimum by 3600.
    Run(std::make_shared<CmdAppSetOffsetTime>(2, 3600000), {},
        [&] { EXPECT_EQ(model->channels[2]->GetTimeMin(), first + 3600); });
}

TEST_F(CmdAppTest, AMemoEditIsRecordedWhenTextOrCaretMoved)
{
    MemoEditor editor;
    struct Case {
        const char* name;
        QString oldText;
        int oldCaret;
        QString newText;
        int newCaret;
        bool recorded;
    };
    const Case cases[] = {
        {"text", "ab", 2, "abc", 3, true},
        {"caret alone", "ab", 2, "ab", 0, true},
        {"nothing", "ab", 2, "ab", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->history.Clear();
        editor.text = c.newText;
        editor.caret = c.newCaret;
        // The command reads the editor pointer only. The old and new text and caret are set by
        // hand to model each edit.
        auto command = std::make_shared<CmdAppChangeMemoStr>(&editor);
        command->oldText = c.oldText;
        command->oldCaret = c.oldCaret;
        command->newText = c.newText;
        command->newCaret = c.newCaret;
        // Executing with false records the command without running it, as if its issuer had
        // already applied the change. It is recorded only when the text or the caret differs.
        model->ExecuteCmd(false, command);
        ASSERT_EQ(model->history.GetCount(), c.recorded ? 1u : 0u);
        if (!c.recorded)
            continue;
        model->Undo();
        EXPECT_EQ(editor.text, c.oldText);
        EXPECT_EQ(editor.caret, c.oldCaret);
        model->Redo();
        EXPECT_EQ(editor.text, c.newText);
        EXPECT_EQ(editor.caret, c.newCaret);
    }
    // The two recorded rows each undo and redo once, giving 4 scrolls. The unrecorded row adds
    // none.
    EXPECT_EQ(editor.scrolls, 4);
    // A command without an editor is refused at construction.
    EXPECT_THROW(CmdAppChangeMemoStr(nullptr), SeriousError);
}

TEST_F(CmdAppTest, AMemoFillsTheEmptyMainMemoOrAddsATab)
{
    // No document yet: the main memo takes the text and becomes writable.
    Run(std::make_shared<CmdAppSetStringToMemoTab>("a.kmf", "memo A"), {}, [&] {
        // With no document, the text goes into the first tab, labelled with the file name.
        EXPECT_EQ(panes.tabs[0].label, "a.kmf");
        EXPECT_FALSE(panes.mainReadOnly);
    });
    EXPECT_FALSE(panes.mainReadOnly);

    // A document is open: a tab of its own, unless one with this label and text exists.
    panes.tabs.push_back({"b.kmf", "memo B"});
    // A new label adds a third tab.
    Run(std::make_shared<CmdAppSetStringToMemoTab>("c.kmf", "memo C"), {}, [&] {
        ASSERT_EQ(panes.tabs.size(), 3u);
        EXPECT_EQ(panes.tabs[2].label, "c.kmf");
    });
    panes.activeTab = 1;
    // A tab with this label and text already exists, so no tab is added.
    Run(std::make_shared<CmdAppSetStringToMemoTab>("b.kmf", "memo B"), {},
        [&] { EXPECT_EQ(panes.tabs.size(), 3u); });
}

TEST_F(CmdAppTest, AMemoNeedsTheMemoPane)
{
    // With the memo pane switched off, the constructor throws.
    panes.memoPane = false;
    try {
        CmdAppSetStringToMemoTab command("a", "b");
        FAIL();
    } catch (const SeriousError& error) {
        EXPECT_EQ(error.line, 21);
    }
    // With no services installed at all, the constructor also throws. The services are reinstalled
    // afterwards so the rest of the fixture works.
    InstallAppServices(nullptr);
    EXPECT_THROW(CmdAppSetStringToMemoTab("a", "b"), SeriousError);
    InstallAppServices(&panes);
}

TEST_F(CmdAppTest, ALambdaRunsItsTwoFunctions)
{
    int value = 0;
    // Do runs the first function and UndoOnce runs the second.
    auto command = std::make_shared<CmdLambda>("Test_Step", [&] { value = 1; }, [&] { value = 2; });
    EXPECT_EQ(command->GetName(), "Test_Step");
    command->Do();
    EXPECT_EQ(value, 1);
    command->UndoOnce();
    EXPECT_EQ(value, 2);
    auto empty = std::make_shared<CmdLambda>("Empty", nullptr, nullptr);
    // Calling an empty std::function throws std::bad_function_call, and Do passes that exception
    // through.
    EXPECT_THROW(empty->Do(), std::bad_function_call);
}

}  // namespace
