/*
 * Tests the channel-setting macro commands (name, decimal places, limits, conversion, line colour,
 * style, symbol, symbol distance and width) against a fixture of three channels and a shared
 * conversion called "twice". Each row of Composites builds a command, often after first changing
 * one channel so the command meets a mixed selection. The row lists the refresh steps expected,
 * the sub-command names the command should record, and a check of the model afterwards. RunRows
 * runs every row through the fixture's do/undo cycle. A second test checks that undo turns unset
 * decimal places into one, and that a null conversion is rejected when the command is built.
 */
#include "CommandFixture.h"

#include "app/core/AppModel.h"
#include "app/core/McrChSettingCmds.h"
#include "app/core/PrmScaleExpr.h"
#include "core/base/SeriousError.h"
#include "core/filelib/GCh.h"
#include "core/graph/GChStuff.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/Graph.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using appcoretest::CommandFixture;

// Three channels c0, c1, c2 with 2 decimal places, limits 30 / 10, and a conversion y = 2x with
// three significant figures in the application's list.
class McrChSettingCmdsTest : public CommandFixture {
protected:
    McrChSettingCmdsTest()
    {
        LoadChannels(3);
        for (const auto& channel : model->channels) {
            channel->SetDecimalPlaces(2);
            channel->SetLimits(30.0, 10.0);
        }
        twice = std::make_shared<PrmScaleExpr>();
        twice->name = QStringLiteral("twice");
        twice->inputSlope = QStringLiteral("2");
        twice->inputIntercept = QStringLiteral("0");
        // Compute is called only after the slope and intercept are filled in, so the conversion
        // that the list holds already works out y = 2x when a row applies it.
        twice->Compute();
        twice->fromRecordedData = 1;
        // Three significant figures is where channel 1's three decimal places come from in the
        // conversion row.
        twice->expression.significantFigures = 3;
        model->scaleExprInfo.list.push_back(twice);
    }

    // Each position indexes model->channels without a check, so it must be 0, 1 or 2. A repeated
    // position yields the same channel twice.
    std::vector<std::shared_ptr<AppCh>> Channels(std::initializer_list<int> positions) const
    {
        std::vector<std::shared_ptr<AppCh>> channels;
        for (const int position : positions)
            channels.push_back(model->channels[static_cast<std::size_t>(position)]);
        return channels;
    }

    std::shared_ptr<PrmScaleExpr> twice;
};

TEST_F(McrChSettingCmdsTest, Composites)
{
    const std::vector<CompositeRow> rows = {
        {"two channels named alike",
         [&] {
             // With the legend labelling by name, the renamed channels' legend labels have to
             // follow their new names, as the check below compares.
             graph->GetLegend()->SetLabelType(1);  // names
             return std::make_shared<McrChSetChName>(Channels({0, 2}), "same");
         },
         {{"graph", "channels", "property", "data table", "cursors", "thinning", "data table channels"}},
         {"McrChSetChName_SetValue"},
         [&] {
             EXPECT_EQ(ChannelNames(), QStringList({"same", "L c1", "same"}));
             QStringList labels;
             for (const auto& item : graph->GetLegend()->GetItems())
                 labels << item->GetLabel()->GetText();
             EXPECT_EQ(labels, QStringList({"same", "L c1", "same"}));
         }},
        {"a name given again is recorded all the same",
         [&] { return std::make_shared<McrChSetChName>(Channels({1}), "L c1"); },
         {{"graph", "channels", "property", "data table", "cursors", "thinning", "data table channels"}},
         {"McrChSetChName_SetValue"},
         {}},
        {"decimal places",
         [&] { return std::make_shared<McrChSetDecimalPlaces>(Channels({0, 1}), 4); },
         {{"graph", "channels", "cursors", "data table", "thinning", "data table channels"}, true,
          {"graph", "channels", "cursors", "data table", "property", "thinning", "data table channels"}},
         {"McrChSetDecimalPlaces_SetValue"},
         [&] { EXPECT_EQ(model->channels[1]->GetCh()->GetDecimals(), 4); }},
        {"limits every channel has",
         [&] { return std::make_shared<McrChSetLimit>(Channels({0, 1, 2}), 30.0, 10.0); },
         {{}, false},
         {},
         {}},
        {"a lower limit that one of three lacks sets all three",
         [&] {
             // Only channel 1 differs, yet the single recorded part still covers the whole
             // selection.
             model->channels[1]->SetLimits(30.0, 5.0);
             return std::make_shared<McrChSetLimit>(Channels({0, 1, 2}), 30.0, 10.0);
         },
         {{"graph", "channels", "property", "data table", "cursors", "thinning", "data table channels"}},
         {"McrChSetLimit_SetValue"},
         [&] { EXPECT_EQ(model->channels[1]->GetLowerLimit(), 10.0); }},
        {"no limits",
         [&] { return std::make_shared<McrChSetLimit>(Channels({2}), DBL_MAX, -DBL_MAX); },
         {{"graph", "channels", "property", "data table", "cursors", "thinning", "data table channels"}},
         {"McrChSetLimit_SetValue"},
         [&] { EXPECT_FALSE(model->channels[2]->HasUpperLimit()); }},
        {"a lower limit above the upper one is recorded and changes nothing",
         [&] { return std::make_shared<McrChSetLimit>(Channels({2}), 1.0, 2.0); },
         {{"graph", "channels", "property", "data table", "cursors", "thinning", "data table channels"}},
         {"McrChSetLimit_SetValue"},
         [&] { EXPECT_EQ(model->channels[2]->GetUpperLimit(), 30.0); }},
        {"a conversion for one of two channels, the other uses it already",
         [&] {
             // Channel 0 already uses the conversion, so only channel 1 actually changes. No "data
             // table" step is expected, because neither channel is shown in the data table.
             model->channels[0]->SetScaleExpr(twice);
             return std::make_shared<McrChSetScaleExpr>(Channels({0, 1}), twice);
         },
         {{"graph", "channels", "cursors", "property", "thinning", "data table channels"}},
         {"McrChSetScaleExpr_SetChScaleExpr", "McrChSetScaleExpr_SetChDecimalPlaces", "GraphCmdAutoAxisRange"},
         [&] {
             EXPECT_EQ(model->channels[1]->GetScaleExpr(), twice);
             // 18.0 is twice a raw maximum of 9, which shows that the conversion now applies to
             // channel 1's values.
             EXPECT_EQ(model->channels[1]->GetValueMax(), 18.0);
             EXPECT_EQ(model->channels[1]->GetCh()->GetDecimals(), 3);
             // Channel 2 is outside the selection and keeps its two decimal places.
             EXPECT_EQ(model->channels[2]->GetCh()->GetDecimals(), 2);
         }},
        {"a conversion both channels use already",
         [&] {
             model->channels[0]->SetScaleExpr(twice);
             model->channels[1]->SetScaleExpr(twice);
             return std::make_shared<McrChSetScaleExpr>(Channels({0, 1}), twice);
         },
         {{"graph", "channels", "cursors", "property", "thinning", "data table channels"}, false},
         {},
         {}},
        {"a conversion of a channel of the data table",
         [&] {
             // Putting the channel in the data table is what brings "data table" into the expected
             // refresh steps.
             model->channels[2]->visibleDataTable = 1;
             return std::make_shared<McrChSetScaleExpr>(Channels({2}), twice);
         },
         {{"graph", "channels", "cursors", "property", "data table", "thinning", "data table channels"}},
         {"McrChSetScaleExpr_SetChScaleExpr", "McrChSetScaleExpr_SetChDecimalPlaces", "GraphCmdAutoAxisRange"},
         {}},
        {"colour of three channels, one has it already",
         [&] {
             // Since channel 1 is already green, only two GChCmdSetColor parts are recorded for
             // the three channels.
             model->channels[1]->GetLineGraph()->SetColor(0x00FF00);
             return std::make_shared<McrChSetLineGraphColor>(Channels({0, 1, 2}), 0x00FF00);
         },
         {{"legend", "graph", "channels", "property", "cursors", "thinning", "data table channels"}},
         {"GChCmdSetColor", "GChCmdSetColor"},
         [&] { EXPECT_EQ(vngGraph::GChStuff::GetLineColor(model->channels[2].get()), 0x00FF00u); }},
        {"dash style",
         [&] { return std::make_shared<McrChSetLineGraphStyle>(Channels({0}), 2); },
         {{"legend", "graph", "property", "cursors"}},
         {"GChCmdSetStyle"},
         {}},
        {"symbol",
         [&] { return std::make_shared<McrChSetLineGraphSymbol>(Channels({0}), 3); },
         {{"legend", "graph", "property", "cursors"}},
         {"GChCmdSetSymbol"},
         {}},
        {"symbol distance",
         [&] { return std::make_shared<McrChSetLineGraphSymbolDist>(Channels({0}), 40); },
         {{"graph", "cursors"}, true, {"graph", "property", "cursors"}},
         {"GChCmdSetSymbolDist"},
         {}},
        {"width",
         [&] { return std::make_shared<McrChSetLineGraphWidth>(Channels({0, 1}), 3); },
         {{"graph", "cursors"}, true, {"graph", "property", "cursors"}},
         {"GChCmdSetWidth", "GChCmdSetWidth"},
         [&] { EXPECT_EQ(vngGraph::GChStuff::GetLineWidth(model->channels[1].get()), 3); }},
    };
    // RunRows runs each row through the fixture's execute and undo cycle, so every row starts from
    // the state the constructor built.
    RunRows(rows);
}

TEST_F(McrChSettingCmdsTest, UnsetDecimalPlacesComeBackAsOne)
{
    // -1 leaves the decimal places unset. Both commands are expected to give back 1 on undo, not
    // -1.
    model->channels[0]->SetDecimalPlaces(-1);
    for (const auto& command : std::vector<std::shared_ptr<Cmd>>{
             std::make_shared<McrChSetDecimalPlaces>(Channels({0}), 2),
             std::make_shared<McrChSetScaleExpr>(Channels({0}), twice)}) {
        model->ExecuteCmd(true, command);
        model->Undo();
        EXPECT_EQ(model->channels[0]->GetCh()->GetDecimals(), 1);
        // The unset value is put back so the second command starts from the same state as the
        // first.
        model->channels[0]->SetDecimalPlaces(-1);
    }
    // The check happens in the constructor, so the command is never built or executed.
    EXPECT_THROW(McrChSetScaleExpr(Channels({0}), nullptr), SeriousError);
}

}  // namespace
