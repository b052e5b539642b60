/*
 * Exercises McrLoadFiles, which loads channels from a first file and from further files as a
 * single command. The cases cover one undo step for all files, Y axes handed out by unit
 * (including more units than the axes can hold), undo back to an empty application, and documents
 * that bring a saved graph state. DocumentGraph builds a separate graph with its own area, title,
 * legend, axes and channels and captures it as a memento. Document packs that memento together
 * with the channels, a memo and a unit into the command's parameters. The fixture's graph is
 * cleared when each test is built.
 */
#include "CommandFixture.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/McrLoadFiles.h"
#include "core/base/SeriousError.h"
#include "core/filelib/GCh.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/GraphMemento.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using appcoretest::CommandFixture;

constexpr std::int64_t kStart = 1700000000000;  // ms UTC

class McrLoadFilesTest : public CommandFixture {
protected:
    // Each test starts from the cleared fixture graph.
    McrLoadFilesTest() { graph->Clear(); }

    // The graph a document saved: its own area, title and legend places, the Y axis of its
    // `channels` with the range 0 .. 1000 (automatic range on), a time axis of its own.
    static std::shared_ptr<vngGraph::GraphMemento> DocumentGraph(int channels)
    {
        auto document = std::make_shared<vngGraph::Graph>();
        document->Create(nullptr);
        // The factory is set before the time axis is asked for, since the axis comes from
        // GetFactory().
        document->SetFactory(std::make_shared<vngGraph::GraphFactory>());
        document->GetAxes()->AddAxis(0, document->GetFactory()->CreateAxisTime());
        document->Clear();
        // Area 300 x 200, title position 5 and legend position 3 are the document values later
        // checked against the fixture's graph.
        document->SetArea(0, 0, 300, 200);
        document->GetTitle()->SetPosition(5);
        document->GetLegend()->SetPosition(3);
        const auto axisY = vngGraph::GraphStuff::GetYAxes(*document).front();
        // Each channel doc0, doc1, … is tied to the document's default X axis and its first Y
        // axis.
        for (int i = 0; i < channels; ++i) {
            auto channel = MakeMinutes(QStringLiteral("doc%1").arg(i), 13, kStart, 10);
            channel->SetAxisX(vngGraph::GraphStuff::GetDefaultXAxis(*document));
            channel->SetAxisY(axisY);
            document->GetChannels()->Insert(-1, channel);
        }
        // The range 0 .. 1000 is stored with automatic range on; the unit tests then show whether
        // that range is kept or refitted.
        axisY->SetRange(0.0, 1000.0);
        axisY->SetAutoRange(1);
        // The memento is cast to GraphMemento; the result is null if CreateMemento gives another
        // type.
        return std::dynamic_pointer_cast<vngGraph::GraphMemento>(document->CreateMemento());
    }

    // `channels` channels are loaded from the first file, while the saved graph holds
    // `documentChannels`. When the two counts differ, the graph state does not match the loaded
    // channels.
    static McrLoadFiles::Prm Document(int channels, int documentChannels)
    {
        McrLoadFiles::Prm prm;
        for (int i = 0; i < channels; ++i)
            prm.firstFileChannels.push_back(MakeMinutes(QStringLiteral("doc%1").arg(i), 13, kStart, 10));
        prm.graphState = DocumentGraph(documentChannels);
        prm.memos = {{"/data/a.kmf", "the memo"}};
        prm.documentUnit = std::make_shared<int>(1);
        prm.addToDataTable = 1;
        return prm;
    }
};

TEST_F(McrLoadFilesTest, TwoFilesAreOneUndoStep)
{
    struct Row {
        const char* name;
        int addToDataTable;
        QStringList steps;
    };
    const Row rows[] = {
        {"shown in the data table", 1, {"layout", "graph", "channels", "cursors", "memo", "thinning", "data table", "property", "data table channels"}},
        {"not in the data table", 0, {"layout", "graph", "channels", "cursors", "memo", "thinning", "property", "data table channels"}},
    };
    // "old" starts an hour before the loaded files, so the loaded channels are added after an
    // existing one.
    Load({MakeMinutes("old", 13, kStart - 3600000, 10)});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        McrLoadFiles::Prm prm;
        prm.firstFileChannels = {MakeMinutes("a1", 13, kStart, 10), MakeMinutes("a2", 208, kStart, 10)};
        prm.otherChannels = {MakeMinutes("b1", 13, kStart + 3600000, 10)};
        prm.memos = {{"/data/empty.kmf", ""}};
        prm.addToDataTable = row.addToDataTable;
        const auto command = std::make_shared<McrLoadFiles>(prm);
        // A display range 60 wide at the scroll minimum is set before each load; the expected
        // parts include a display-range change.
        XAxis()->SetDisplayRange(XAxis()->GetScrollBar()->GetRangeMin(), XAxis()->GetScrollBar()->GetRangeMin() + 60);
        Run(command, {row.steps}, [&] {
            QStringList expected{"CmdAppAddCh", "CmdAppAddCh", "GraphAxesCmdChangeDisplayRange"};
            if (row.addToDataTable != 0)
                expected << "CmdAppSetVisibleDataTable";
            EXPECT_EQ(PartNames(*command), expected);
            EXPECT_EQ(ChannelNames(), QStringList({"L old", "L a1", "L a2", "L b1"}));
            // channels[3] is b1, from the other files; its data-table flag follows the row's
            // addToDataTable.
            EXPECT_EQ(model->channels[3]->visibleDataTable, row.addToDataTable);
        });
        // One undo removes a1, a2 and b1 together.
        model->Undo();
        EXPECT_EQ(ChannelNames(), QStringList{"L old"});
    }
}

TEST_F(McrLoadFilesTest, MoreUnitsThanBothSidesHoldAllLoadInOneUndoStep)
{
    // Each channel gets the unit text "u<unit>", so every loop pass brings a unit the graph has
    // not seen.
    const auto ofUnit = [](const QString& name, int unit) {
        auto channel = MakeMinutes(name, 13, kStart, 10);
        channel->GetCh()->SetScaleUnit(QStringLiteral("u%1").arg(unit));
        return channel;
    };
    McrLoadFiles::Prm prm;
    // u0 .. u4 come from the first file and u5 .. u24 from the others: 25 units in all, plus
    // again3, which repeats unit u3.
    for (int unit = 0; unit < 25; ++unit)
        (unit < 5 ? prm.firstFileChannels : prm.otherChannels).push_back(ofUnit(QStringLiteral("u%1").arg(unit), unit));
    prm.otherChannels.push_back(ofUnit("again3", 3));
    Run(std::make_shared<McrLoadFiles>(prm), {{"layout", "graph", "channels", "cursors", "memo", "thinning", "property", "data table channels"}}, [&] {
        // No message box is shown, even though the units outnumber the axes.
        EXPECT_TRUE(box.shown.empty());
        // Axis ids: 20.. left, 30.. right. u0 takes the graph's first axis, u1 .. u10 fill the right
        // side, u11 .. u19 the left; u20 .. u24 share the outermost right axis; a unit that has an
        // axis keeps to it.
        QStringList ties;
        for (const auto& channel : model->channels)
            ties << QStringLiteral("%1 %2").arg(channel->name.mid(2)).arg(AxisId(channel->GetAxisY()));
        EXPECT_EQ(ties.join(u','), "u0 20,u1 30,u2 31,u3 32,u4 33,u5 34,u6 35,u7 36,u8 37,u9 38,u10 39,"
                                   "u11 21,u12 22,u13 23,u14 24,u15 25,u16 26,u17 27,u18 28,u19 29,"
                                   "u20 39,u21 39,u22 39,u23 39,u24 39,again3 32");
        // The outermost right axis keeps u10's unit text, even though u20 .. u24 share it; the
        // outermost left one shows u19.
        EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(graph->GetAxes()->GetRightYAxes().back()), "u10");
        EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(graph->GetAxes()->GetLeftYAxes().back()), "u19");
    });
}

TEST_F(McrLoadFilesTest, UndoingTheFirstLoadEmptiesTheApplicationAgain)
{
    McrLoadFiles::Prm prm;
    prm.firstFileChannels = {MakeMinutes("a", 13, kStart, 10)};
    prm.otherChannels = {MakeMinutes("b", 208, kStart, 10)};
    Run(std::make_shared<McrLoadFiles>(prm), {{"layout", "graph", "channels", "cursors", "memo", "thinning", "property", "data table channels"}});
    model->Undo();
    // After the undo the application is empty again and the graph is back to one Y axis.
    EXPECT_EQ(model->isEmpty, 1);
    EXPECT_EQ(vngGraph::GraphStuff::CountYAxes(*graph), 1);
}

TEST_F(McrLoadFilesTest, ADocumentIntoAnEmptyApplicationKeepsTheWindowAndTheTimeLabels)
{
    // The window area and the time axis's label settings are captured before the load, to show the
    // document does not replace them.
    const RECT area = graph->GetArea();
    const auto labelFormat = XAxis()->GetLabelFormat();
    const auto labelGenerate = XAxis()->GetLabelGenerate();
    const auto command = std::make_shared<McrLoadFiles>(Document(2, 2));
    // The command is executed directly, so its parts and refresh steps are checked by hand.
    model->ExecuteCmd(true, command);
    EXPECT_EQ(PartNames(*command), QStringList({"CmdAppAddCh", "McrLoadFiles_GraphState", "CmdAppSetVisibleDataTable",
                                            "CmdAppSetStringToMemoTab"}));
    EXPECT_EQ(refresh.steps,
              QStringList({"layout", "graph", "channels", "cursors", "memo", "thinning", "data table", "property", "data table channels"}));
    EXPECT_EQ(graph->GetTitle()->GetPosition(), 5);
    EXPECT_EQ(graph->GetLegend()->GetPosition(), 3);
    EXPECT_EQ(graph->GetArea(), area);
    EXPECT_EQ(XAxis()->GetLabelFormat(), labelFormat);
    EXPECT_EQ(XAxis()->GetLabelGenerate(), labelGenerate);
    EXPECT_EQ(YAxis(0)->GetScrollBar()->GetRangeMax(), 1000.0);  // not fitted
    // The document load turns on the temporary theme, and its memo reaches the first memo tab.
    EXPECT_EQ(model->layoutInfo->useTempTheme, 1);
    EXPECT_EQ(model->isEmpty, 0);
    EXPECT_EQ(panes.tabs[0].text, "the memo");
    EXPECT_FALSE(panes.mainReadOnly);
    EXPECT_TRUE(box.shown.empty());
    // Undoing a document load throws SeriousError.
    EXPECT_THROW(model->Undo(), SeriousError);
}

TEST_F(McrLoadFilesTest, ADocumentOfTheOtherUnitTakesItsAutomaticRanges)
{
    // With unit 1 the document keeps its saved range of 1000; with unit 0 the first Y axis takes
    // its automatic range.
    for (const int unit : {1, 0}) {
        SCOPED_TRACE(unit);
        // The model and graph are reset in each pass so the second load is again a first load.
        model->Reset();
        graph->Clear();
        McrLoadFiles::Prm prm = Document(1, 1);
        *prm.documentUnit = unit;
        model->ExecuteCmd(true, std::make_shared<McrLoadFiles>(prm));
        const double maximum = YAxis(0)->GetScrollBar()->GetRangeMax();
        if (unit == 1)
            EXPECT_EQ(maximum, 1000.0);
        else
            EXPECT_EQ(maximum, vngGraph::GraphStuff::CalcAutoRange(YAxis(0)).second);
    }
}

TEST_F(McrLoadFilesTest, ADocumentGraphTheGraphRefusesIsReportedAndTheLoadGoesOn)
{
    const QStringList before = Describe();
    // The saved graph has three channels but only two are loaded.
    const auto command = std::make_shared<McrLoadFiles>(Document(2, 3));  // one channel too many
    model->ExecuteCmd(true, command);
    // Exactly one error is reported, with the expected text. The channels are still loaded, but
    // none of the graph state is applied: no temporary theme, and the title stays at position 0.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Error);
    EXPECT_EQ(box.shown[0].text, "ファイルが壊れています。(43)");
    EXPECT_EQ(ChannelNames(), QStringList({"L doc0", "L doc1"}));
    EXPECT_EQ(model->layoutInfo->useTempTheme, 0);
    EXPECT_EQ(graph->GetTitle()->GetPosition(), 0);
    EXPECT_EQ(model->isEmpty, 0);
    // Even though the graph state was refused, the load still changed the application.
    EXPECT_NE(Describe(), before);
}

}  // namespace
