/*
 * Tests the document-level macro commands: opening, property edits, display range, dew point,
 * graph title, date settings, data-table membership, cutting data outside the shown time range,
 * and emptying the application. Composites runs each row through the fixture, then undoes back to
 * the start, so each row sees the same three channels. The outside-data tests load channels at
 * known minute offsets, set the shown time range with ShowTimes, and trace which cuts and
 * deletions the command records. The last test checks that McrInitApp clears channels, tabs and
 * history, and that undoing it directly throws.
 */
#include "CommandFixture.h"

#include "app/core/AppDateInfo.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/McrAxisCmds.h"
#include "app/core/McrChCmds.h"
#include "app/core/McrChDeleteOutsideData.h"
#include "app/core/McrDewPointMaker.h"
#include "app/core/McrGivenCmds.h"
#include "app/core/McrGraphCmds.h"
#include "app/core/McrInitApp.h"
#include "app/core/McrSettingCmds.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/AxisTitle.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ScrollBar.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <vector>

namespace {

using appcoretest::CommandFixture;

constexpr std::int64_t kStart = 1700000000000;  // ms UTC
// kStart in seconds, shifted by nine hours. This is the scale that the time axis and GetTimeMin
// use, so kShown + 90 lies 90 s after kStart.
constexpr double kShown = (kStart + 9 * 3600 * 1000) / 1000.0;  // the same on the display time line, s

class McrDocumentCmdsTest : public CommandFixture {
protected:
    McrDocumentCmdsTest() { LoadChannels(3); }

    // The automatic range is switched off after the range is set, so the axis is left holding a
    // range of its own.
    void ShowTimes(double from, double to) const
    {
        XAxis()->SetRange(from, to);
        XAxis()->SetAutoRange(0);
    }
};

TEST_F(McrDocumentCmdsTest, Composites)
{
    // Expect carries the refresh steps expected, an effectiveness flag, and a further list, which
    // in the "skips the property pane once" rows adds "property".
    struct Row {
        const char* name;
        std::function<std::shared_ptr<Cmd>()> make;
        Expect expect;
        std::function<void()> check;
    };
    const std::vector<Row> rows = {
        {"advanced open adds and fits",
         [&] {
             return std::make_shared<McrAdvancedOpen>(std::vector<std::shared_ptr<Cmd>>{
                 std::make_shared<CmdAppAddCh>(std::vector{MakeMinutes("far", 13, kStart + 3600000, 5)})});
         },
         {{"layout", "graph", "channels", "cursors", "memo", "thinning", "data table", "property", "data table channels"}},
         [&] {
             EXPECT_EQ(ChannelNames().last(), "L far");
             // After the new channel is added, the display reaches the end of the whole range, so
             // the open fitted the view to the data.
             EXPECT_EQ(XAxis()->GetScrollBar()->GetDisplayMax(), XAxis()->GetScrollBar()->GetRangeMax());
         }},
        {"a property edit skips the property pane once",
         [&] {
             return std::make_shared<McrPropertyChange>(
                 std::vector{vngGraph::AxisStuff::CreateAxisCmdSetTitleVisible(1, YAxis(0))});
         },
         {{"graph", "cursors"}, true, {"graph", "property", "cursors"}},
         [&] { EXPECT_TRUE(YAxis(0)->GetAxisTitle()->IsVisible()); }},
        {"a property edit that changes nothing",
         [&] {
             // The title is already hidden, so setting it hidden again changes nothing and records
             // nothing.
             return std::make_shared<McrPropertyChange>(
                 std::vector{vngGraph::AxisStuff::CreateAxisCmdSetTitleVisible(0, YAxis(0))});
         },
         {{"graph", "cursors"}, false},
         {}},
        {"a legend property edit skips the property pane once",
         [&] {
             return std::make_shared<McrLegendChangeProperty>(
                 std::vector{vngGraph::GraphStuff::CreateCmdMoveLegend(1, graph->GetLegend())});
         },
         {{"legend", "graph", "cursors"}, true, {"legend", "graph", "property", "cursors"}},
         [&] { EXPECT_EQ(graph->GetLegend()->GetPosition(), 1); }},
        {"display range",
         [&] { return std::make_shared<McrAxisSetDisplayRange>(YAxis(0), 2.0, 5.0); },
         {{"graph", "property", "cursors"}},
         [&] { EXPECT_EQ(YAxis(0)->GetScrollBar()->GetDisplayMin(), 2.0); }},
        {"dew point shown in the data table",
         [&] { return std::make_shared<McrDewPointMaker>(MakeMinutes("dew", 13, kStart, 10), 1); },
         {{"graph", "channels", "cursors", "thinning", "data table", "property", "data table channels"}},
         [&] { EXPECT_EQ(model->channels.back()->visibleDataTable, 1); }},
        {"dew point only in the graph",
         [&] { return std::make_shared<McrDewPointMaker>(MakeMinutes("dew", 13, kStart, 10), 0); },
         {{"graph", "channels", "cursors", "thinning", "data table", "property", "data table channels"}},
         [&] { EXPECT_EQ(model->channels.back()->visibleDataTable, 0); }},
        {"title move",
         [&] { return std::make_shared<McrGraphTitleMove>(graph, 3); },
         {{"graph", "property", "axis selection", "cursors"}},
         [&] { EXPECT_EQ(graph->GetTitle()->GetPosition(), 3); }},
        {"title hidden",
         [&] { return std::make_shared<McrGraphTitleVisible>(graph, 0); },
         {{"graph", "property", "cursors"}},
         [&] { EXPECT_FALSE(graph->GetTitle()->IsVisible()); }},
        {"added channels not in the data table",
         [&] { return std::make_shared<McrSetAddChWithList>(0); },
         {{}},
         [&] { EXPECT_EQ(model->layoutInfo->addChWithList, 0); }},
        {"added channels in the data table as they are",
         [&] { return std::make_shared<McrSetAddChWithList>(1); },
         {{}, false},
         {}},
        {"date format 4 with daylight time",
         [&] { return std::make_shared<McrSetDateInfo>(&model->dateInfo, 4, true); },
         {{"date labels", "graph", "channels", "cursors", "property", "data table", "thinning", "data table channels"}},
         [&] {
             // Format 4 is the month-name pattern, so English month names are turned on.
             EXPECT_TRUE(model->dateInfo.pattern.englishMonthNames);
             EXPECT_EQ(model->dateInfo.pattern.pattern, "%b-%d-%Y %H:%M:%S");
             EXPECT_TRUE(model->dateInfo.daylight);
             EXPECT_EQ(panes.calls, QStringList{"NotifyDateFormatChanged"});
         }},
        {"date settings as they are",
         [&] { return std::make_shared<McrSetDateInfo>(&model->dateInfo, 0, false); },
         {{}, false},
         {}},
        {"daylight time",
         [&] { return std::make_shared<McrDaylightSaving>(1); },
         {{"graph", "channels", "cursors", "property", "data table", "thinning", "data table channels"}},
         [&] {
             EXPECT_TRUE(model->dateInfo.daylight);
             EXPECT_EQ(panes.calls, QStringList{"NotifyDateFormatChanged"});
         }},
        {"standard time as it is",
         [&] { return std::make_shared<McrDaylightSaving>(0); },
         {{}, false},
         {}},
        {"channels 0 and 2 into the data table, 0 shown already",
         [&] {
             // Channel 0 is already in the data table, but the command still counts as effective
             // because channel 2 joins.
             model->channels[0]->visibleDataTable = 1;
             return std::make_shared<McrChSetVisibleDataTable>(std::vector{0, 2}, 1);
         },
         {{"channels", "data table", "show data table", "cursors", "property", "thinning", "data table channels"}},
         [&] { EXPECT_EQ(model->channels[2]->visibleDataTable, 1); }},
        {"channel 0 out of the data table",
         [&] { return std::make_shared<McrChSetVisibleDataTable>(std::vector{0}, 0); },
         {{"channels", "data table", "show data table", "cursors", "property", "thinning", "data table channels"}},
         [&] { EXPECT_EQ(model->channels[0]->visibleDataTable, 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The pane calls are cleared per row, so the date rows see only their own
        // NotifyDateFormatChanged.
        panes.calls.clear();
        const std::shared_ptr<Cmd> command = row.make();
        Run(command, row.expect, row.check);
        // UndoToStart returns the model to the three fixture channels before the next row.
        UndoToStart();
    }
}

TEST_F(McrDocumentCmdsTest, DateFormats)
{
    AppDateInfo& date = model->dateInfo;
    const char* const patterns[] = {"%Y-%m-%d %H:%M:%S", "%m-%d-%Y %H:%M:%S", "%d-%m-%Y %H:%M:%S",
                                    "%Y-%b-%d %H:%M:%S", "%b-%d-%Y %H:%M:%S", "%d-%b-%Y %H:%M:%S"};
    // Styles 0 to 5 each select their own pattern, and styles 3 and up use English month names.
    for (int index = 0; index < 6; ++index) {
        date.SetDateTimeFormat(index);
        EXPECT_EQ(date.pattern.style, index);
        EXPECT_EQ(date.pattern.pattern, patterns[index]);
        EXPECT_EQ(date.pattern.englishMonthNames, index >= 3);
    }
    // An index past the six patterns keeps the style number, yet it uses the last pattern with
    // month names.
    date.SetDateTimeFormat(8);
    EXPECT_EQ(date.pattern.style, 8);
    EXPECT_EQ(date.pattern.pattern, patterns[5]);
    EXPECT_TRUE(date.pattern.englishMonthNames);
    // A null date info is rejected when the command is constructed.
    EXPECT_THROW(McrSetDateInfo(nullptr, 0, false), SeriousError);
}

TEST_F(McrDocumentCmdsTest, OutsideDataIsRemovedCutTwiceOrLeftAlone)
{
    // "early" lies before c0, c1, c2, which start a minute apart and hold ten samples a minute
    // apart each. The cuts behind the removed channel are undone after it is back.
    model->Reset();
    graph->Clear();
    Load({MakeMinutes("early", 13, kStart - 3600000, 5), MakeMinutes("c0", 13, kStart, 10),
          MakeMinutes("c1", 13, kStart + 60000, 10), MakeMinutes("c2", 13, kStart + 120000, 10)});
    // The times are relative to kStart, in seconds. c0 spans 0–540, c1 spans 60–600 and c2 spans
    // 120–660, while "early" ends well before 90. Keeping 90–570 cuts c0 at the front only, c1 at
    // both ends and c2 at the end only. That gives four CmdAppDeleteChData parts, and "early"
    // loses all its samples and is deleted.
    ShowTimes(kShown + 90, kShown + 570);
    const auto command = std::make_shared<McrChDeleteOutsideData>(graph);
    Run(command, {{"graph", "channels", "property", "data table", "cursors", "thinning", "data table channels"}}, [&] {
        QStringList parts;
        for (const auto& part : command->GetCmds())
            parts << part->GetName();
        // c0 starts before, c1 reaches over both ends, c2 ends after.
        EXPECT_EQ(parts, QStringList({"CmdAppDeleteChData", "CmdAppDeleteChData", "CmdAppDeleteChData",
                                      "CmdAppDeleteChData", "CmdAppDeleteCh"}));
        EXPECT_EQ(ChannelNames(), QStringList({"L c0", "L c1", "L c2"}));
        for (const auto& channel : model->channels) {
            // Each channel keeps the samples at 120, 180, … 540 s, which is (540 − 120) / 60 + 1 =
            // 8 samples.
            EXPECT_EQ(channel->GetCount(), 8u);
            EXPECT_EQ(channel->GetTimeMin(), kShown + 120);
            EXPECT_EQ(channel->GetTimeMax(), kShown + 540);
        }
    });
    const auto steps = model->history.GetCount();
    model->Undo();
    // Redoing the same cut after the undo adds the same single step again, so the history count is
    // unchanged.
    model->ExecuteCmd(true, std::make_shared<McrChDeleteOutsideData>(graph));
    EXPECT_EQ(model->history.GetCount(), steps);
}

// A zoom that holds every sample, inside the whole range the automatic range pads to whole
// minutes, with the cursors of both axes set: the command cuts nothing, so it changes nothing
// and records nothing.
TEST_F(McrDocumentCmdsTest, OutsideDataWhenEverythingIsInside)
{
    // The automatic range pads beyond the first sample, so the display range set below is a real
    // zoom. Yet the display range still holds every sample.
    ASSERT_NE(XAxis()->GetAutoRange(), 0);
    const double first = model->channels[0]->GetTimeMin();
    const double last = model->channels[2]->GetTimeMax();
    ASSERT_LT(XAxis()->GetScrollBar()->GetRangeMin(), first);
    XAxis()->SetDisplayRange(first, last);
    XAxis()->GetAxisCursor()->SetCursor1(first + 90);
    XAxis()->GetAxisCursor()->SetCursor2(last - 90);
    ZoomWithCursors(YAxis(0));
    const QStringList before = Describe();
    refresh.steps.clear();
    model->ExecuteCmd(true, std::make_shared<McrChDeleteOutsideData>(graph));
    EXPECT_EQ(Describe(), before);
    EXPECT_EQ(model->history.GetCount(), 0u);
    // No refresh step means the command was found ineffective before anything was redrawn.
    EXPECT_EQ(refresh.steps, QStringList());
}

TEST_F(McrDocumentCmdsTest, OutsideDataOfAHugeRangeIsCutAtTheEndsOfTime)
{
    Load({MakeChannel("empty", 0, {})});
    // The shown range reaches past any time value the channels hold. The command is still
    // effective, yet all four channels remain, including the empty one.
    ShowTimes(-1e300, 1e300);
    Run(std::make_shared<McrChDeleteOutsideData>(graph), {{"graph", "channels", "property", "data table", "cursors", "thinning", "data table channels"}},
        [&] { EXPECT_EQ(model->channels.size(), 4u); });
}

// The time axis stays with its look but decides its range as a new one does: a range of the
// user's own, a zoom and moved cursors do not outlive the document.
TEST_F(McrDocumentCmdsTest, InitAppEmptiesTheApplicationWithoutAnUndoStep)
{
    panes.tabs = {{"a.kmf", "memo"}, {"b.kmf", "more"}};
    panes.mainReadOnly = false;
    model->channels[0]->visibleDataTable = 1;
    model->ExecuteCmd(true, std::make_shared<McrDaylightSaving>(1));
    const std::shared_ptr<vngGraph::Axis> timeAxis = XAxis();
    ShowTimes(kShown + 60, kShown + 300);
    ZoomWithCursors(timeAxis);
    // A title text set on the time axis must survive McrInitApp, which keeps the axis itself.
    vngGraph::AxisStuff::CreateAxisCmdSetTitleText(QStringLiteral("VR 記録時刻"), timeAxis)->Do();
    const auto rangeOf = [](const vngGraph::Axis& axis) {
        const vngGraph::ScrollBar& bar = *axis.GetScrollBar();
        const vngGraph::AxisCursor& cursor = *axis.GetAxisCursor();
        return std::vector<double>{double(axis.GetAutoRange()), bar.GetRangeMin(),   bar.GetRangeMax(),
                                   bar.GetDisplayMin(),         bar.GetDisplayMax(), cursor.GetCursor1(),
                                   cursor.GetCursor2()};
    };
    refresh.steps.clear();
    panes.calls.clear();
    const auto command = std::make_shared<McrInitApp>();
    model->ExecuteCmd(true, command);
    EXPECT_TRUE(model->channels.empty());
    EXPECT_EQ(model->isEmpty, 1);
    EXPECT_EQ(model->history.GetCount(), 0u);
    EXPECT_TRUE(graph->GetChannels()->GetList().empty());
    EXPECT_EQ(vngGraph::GraphStuff::CountYAxes(*graph), 1);
    EXPECT_EQ(XAxis(), timeAxis);
    EXPECT_EQ(vngGraph::AxisStuff::GetTitleText(timeAxis), QStringLiteral("VR 記録時刻"));
    // Range, display range and cursors must equal those of a freshly created time axis, with
    // automatic range on again.
    EXPECT_EQ(rangeOf(*timeAxis), rangeOf(*graph->GetFactory()->CreateAxisTime()));
    EXPECT_EQ(panes.tabs.size(), 1u);
    EXPECT_EQ(panes.tabs[0].label, "");
    EXPECT_EQ(panes.tabs[0].text, "");
    // The last caption refresh is the history's: the document is no longer modified.
    EXPECT_EQ(panes.calls, QStringList({"CloseObjectWindow", "ShowGrid", "RefreshFrame", "RefreshFrame"}));
    EXPECT_EQ(refresh.steps, QStringList({"axis selection", "shape selection", "thinning", "cursors", "channels",
                                          "data table", "memo", "property", "graph", "layout", "data table channels"}));
    try {
        // McrInitApp clears the history, so it cannot be undone. UndoOnce throws a SeriousError
        // that names McrInitApp as its source.
        command->UndoOnce();
        FAIL();
    } catch (const SeriousError& error) {
        EXPECT_EQ(error.file, "Cmd\\McrInitApp");
        EXPECT_EQ(error.line, 60);
    }
}

}  // namespace
