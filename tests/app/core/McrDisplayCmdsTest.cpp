/*
 * Tests the display macro commands: switching themes, switching the temperature unit, and
 * switching the data popup. Theme tests restart the application with two themes built as XML,
 * apply one, then undo. They check that the back colour, the legend position and the document-look
 * flag come back, while later changes to the window area are kept. Temperature tests place
 * channels and macros on separate axes and set unit texts. They then expect only axes whose text
 * reads the old unit exactly to be relabelled, and only axes that show a temperature channel to
 * have their automatic range recalculated. The popup switch is done directly and must leave the
 * history empty.
 */
#include "CommandFixture.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/McrDisplayCmds.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/GChStuff.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <utility>
#include <vector>

namespace {

using appcoretest::CommandFixture;

// A start time in milliseconds shared by every channel that MakeMinutes builds in this file.
constexpr std::int64_t kStart = 1700000000000;  // ms UTC

// A theme recognisable by its back colour and legend place.
QByteArray Theme(const char* name, const char* backColor, int legend)
{
    // The back colour and legend position are the only values a theme here sets. Restart receives
    // two of these concatenated, so index 0 is "a" and index 1 is "b".
    return QByteArray("<theme name=\"") + name + "\"><default_graph_back><GlyGraphBack><GdiDrawRect><back_color1>"
        + backColor + "</back_color1></GdiDrawRect></GlyGraphBack></default_graph_back>"
        + "<default_graph_legend><GlyGraphLegend><position>" + QByteArray::number(legend)
        + "</position></GlyGraphLegend></default_graph_legend></theme>";
}

class McrDisplayCmdsTest : public CommandFixture {
protected:
    COLORREF BackColor() const { return graph->GetBack()->GetDrawer()->GetBackColor1(); }
};

TEST_F(McrDisplayCmdsTest, ThemesAreUndoneToTheGraphAsItWas)
{
    // Theme "a" has back colour 0x202020 and legend position 3, while "b" has 0x404040 and 1.
    Restart(Theme("a", "0x00202020", 3) + Theme("b", "0x00404040", 1));
    LoadChannels(2);
    // Position 2 belongs to neither theme, so finding 2 after undo proves the graph's own legend
    // position came back, not a theme's.
    graph->GetLegend()->SetPosition(2);
    struct Row {
        const char* name;
        int useTempTheme;  // before: the graph shows a loaded document's look
        int theme;
        COLORREF back;
    };
    const Row rows[] = {
        {"another theme", 0, 1, 0x404040},
        {"the current theme again", 0, 0, 0x202020},
        {"a theme after a document's look", 1, 0, 0x202020},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // With useTempTheme set to 1, the graph starts out showing a document's look. Setting
        // theme 0 must then still be effective, even though 0 is already the current index.
        model->layoutInfo->useTempTheme = row.useTempTheme;
        // The back colour read next is the one undo must restore.
        graph->SetArea(0, 0, 640, 480);
        const COLORREF back = BackColor();
        Run(std::make_shared<McrThemeSetCurrent>(row.theme), {{"graph", "property", "cursors"}}, [&] {
            EXPECT_EQ(BackColor(), row.back);
            EXPECT_EQ(model->layoutInfo->themeIndex, row.theme);
            EXPECT_EQ(model->layoutInfo->useTempTheme, 0);
        });
        graph->SetArea(0, 0, 700, 500);  // the window changed meanwhile
        model->Undo();
        EXPECT_EQ(BackColor(), back);
        EXPECT_EQ(graph->GetLegend()->GetPosition(), 2);
        EXPECT_EQ(model->layoutInfo->useTempTheme, row.useTempTheme);
        // The area set after the command survives undo, so undo does not restore a snapshot of the
        // whole graph.
        EXPECT_EQ(graph->GetArea(), (RECT{0, 0, 700, 500}));
        // Clearing the history keeps each row's Undo limited to that row's own step.
        model->history.Clear();
    }
}

TEST_F(McrDisplayCmdsTest, AThemeUndoneKeepsTheAxesThatEarlierStepsHold)
{
    Restart(Theme("a", "0x00202020", 3) + Theme("b", "0x00404040", 1));
    LoadChannels(1);
    // Adding channel "h" brings a second Y axis, which later appears as `made`.
    model->ExecuteCmd(true, std::make_shared<CmdAppAddCh>(std::vector{MakeMinutes("h", 208, kStart, 10)}));
    const auto made = model->channels[1]->GetAxisY();
    model->ExecuteCmd(true, std::make_shared<McrThemeSetCurrent>(1));
    model->Undo();
    // After the theme is undone, the axis the add step made must still be valid, so the add step
    // can in turn be undone without throwing.
    EXPECT_NE(AxisId(made), 0);
    EXPECT_NO_THROW(model->Undo());
    // Undoing the add leaves only the original Y axis.
    EXPECT_EQ(vngGraph::GraphStuff::CountYAxes(*graph), 1);
    EXPECT_NO_THROW(model->Redo());
    EXPECT_NO_THROW(model->Redo());
    // Redoing both steps reapplies theme "b", so the back colour becomes 0x404040.
    EXPECT_EQ(BackColor(), 0x404040u);
}

TEST_F(McrDisplayCmdsTest, TemperatureUnit)
{
    auto macro = MakeMinutes("macro", 0, kStart, 10);
    macro->kind = AppCh::Kind{false, 0, 1};
    macro->SetViewUnit(13);
    Load({MakeMinutes("t1", 13, kStart, 10), MakeMinutes("h", 208, kStart, 10), MakeMinutes("t2", 13, kStart, 10),
          MakeMinutes("pt", 269, kStart, 10), macro});
    // t2 on an axis of its own whose unit text holds more than the unit.
    const auto own = graph->GetFactory()->CreateAxisY2();
    graph->GetAxes()->AddAxis(0, own);
    // The text holds more than the bare unit, so the switch must leave it alone.
    vngGraph::AxisStuff::CreateAxisCmdSetUnitText("inside °C", own)->Do();
    vngGraph::GChStuff::CreateCmdSetAxisY(model->channels[2], own)->Do();
    const auto celsius = model->channels[0]->GetAxisY();
    model->channels[0]->visibleDataTable = 1;
    // The undo gives back the user's zoom and cursors.
    ZoomWithCursors(celsius);

    // 14 is the unit whose axes read "°F", as the check below expects.
    const auto command = std::make_shared<McrViewTemperatureUnit>(14);
    Run(command, {{"channels", "cursors", "property", "graph", "data table", "thinning", "data table channels"}}, [&] {
        EXPECT_EQ(PartNames(*command), QStringList({"McrViewTemperatureUnit_type", "GraphCmdAutoAxisRange",
                                                "GraphCmdAutoAxisRange", "AxisCmdSetUnitText"}));
        EXPECT_EQ(model->layoutInfo->viewTemperatureUnit, 14);
        EXPECT_EQ(model->channels[0]->GetViewUnit(), 14);
        // 9 × 1.8 + 32 = 48.2: the largest value converted into the new unit.
        EXPECT_EQ(model->channels[0]->GetValueMax(), 9 * 1.8 + 32);
        EXPECT_EQ(model->channels[3]->GetViewUnit(), 13);  // type 269 keeps its unit
        EXPECT_EQ(model->channels[4]->GetViewUnit(), 14);
        EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(celsius), "°F");
        EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(own), "inside °C");
    });
    // Switching to the unit already in force is expected to record nothing.
    Run(std::make_shared<McrViewTemperatureUnit>(14), {{}, false});
}

// A macro's temperatures change unit as a device's do: the graph, their axes' automatic ranges,
// the data table and the unit text of each of their axes that reads the old unit exactly follow
// their values, there and back; a unit text the user typed stays.
TEST_F(McrDisplayCmdsTest, TemperatureUnitWithoutDeviceTemperatures)
{
    std::vector<std::shared_ptr<AppCh>> macros;
    for (const int kind : {1, 2}) {
        auto macro = MakeMinutes(QStringLiteral("macro %1").arg(kind), 0, kStart, 10);
        // Two macros of different kinds, both shown in the old unit, stand in for temperatures
        // with no device temperature channel loaded.
        macro->kind = AppCh::Kind{false, 0, kind};
        macro->SetViewUnit(13);
        macros.push_back(macro);
    }
    Load({MakeMinutes("h", 208, kStart, 10), macros[0], macros[1]});
    macros[0]->visibleDataTable = 1;
    // Each on an axis of its own, one labelled with the unit, one by the user.
    std::vector<std::shared_ptr<vngGraph::Axis>> axes;
    for (const auto& [macro, text] : {std::pair{macros[0], "°C"}, std::pair{macros[1], "露点 °C"}}) {
        const auto own = graph->GetFactory()->CreateAxisY2();
        graph->GetAxes()->AddAxis(0, own);
        vngGraph::AxisStuff::CreateAxisCmdSetUnitText(QString::fromUtf8(text), own)->Do();
        vngGraph::GChStuff::CreateCmdSetAxisY(macro, own)->Do();
        axes.push_back(own);
    }

    const struct {
        int unit;
        const char* unitText;
    } switches[] = {{14, "°F"}, {13, "°C"}};
    // The switch goes to 14 and then back to 13, so each direction is checked on its own.
    for (const auto& to : switches) {
        const int unit = to.unit;
        const QString unitText = QString::fromUtf8(to.unitText);
        SCOPED_TRACE(unit);
        const auto command = std::make_shared<McrViewTemperatureUnit>(unit);
        Run(command, {{"channels", "cursors", "property", "graph", "data table", "thinning", "data table channels"}}, [&] {
            // Each direction relabels exactly one axis: axes[0], whose text equals the old unit.
            // axes[1] holds a text the user typed.
            EXPECT_EQ(PartNames(*command).filter(QStringLiteral("AxisCmdSetUnitText")).size(), 1);
            for (const auto& macro : macros)
                EXPECT_EQ(macro->GetViewUnit(), unit);
            // The axis range after the switch must equal what the automatic range works out for
            // the converted values.
            EXPECT_EQ(vngGraph::GraphStuff::CalcAutoRange(axes[0]).second, axes[0]->GetScrollBar()->GetRangeMax());
            EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(axes[0]), unitText);
            EXPECT_EQ(vngGraph::AxisStuff::GetUnitText(axes[1]), "露点 °C");
        });
    }
}

// With no temperature channel shown in the graph, the unit moves no axis: the user's zoom and
// cursors stay, also where the axis' range is not what the channels shown would give.
TEST_F(McrDisplayCmdsTest, TemperatureUnitWithNoTemperatureShownMovesNoAxis)
{
    Load({MakeMinutes("t", 13, kStart, 10), MakeMinutes("h", 208, kStart, 10)});
    // Hidden as a document saved so opens: the axis keeps the range the channel gave it.
    const std::shared_ptr<AppCh> hidden = model->channels[0];
    // Only the visible bit is cleared. The channel stays in the graph with its axis and range.
    hidden->SetFlags(hidden->GetFlags() & ~vngGraph::Glyph::FlagVisible);
    ZoomWithCursors(hidden->GetAxisY());
    ZoomWithCursors(XAxis());
    // The test compares only the "axis" lines of Describe(), so that it is limited to ranges,
    // zoom, cursors and unit text.
    const auto axesOnly = [this] { return Describe().filter(QRegularExpression("^axis ")); };
    QStringList axes = axesOnly();
    // The expected lines are the same as before except for the unit text, so no range, zoom or
    // cursor moves.
    axes.replaceInStrings(QStringLiteral("unit '°C'"), QStringLiteral("unit '°F'"));

    const auto command = std::make_shared<McrViewTemperatureUnit>(14);
    Run(command, {{"channels", "cursors", "property", "thinning", "data table channels"}}, [&] {
        // No GraphCmdAutoAxisRange part is recorded, because no temperature channel is shown.
        EXPECT_EQ(PartNames(*command), QStringList({"McrViewTemperatureUnit_type", "AxisCmdSetUnitText"}));
        EXPECT_EQ(hidden->GetViewUnit(), 14);
        EXPECT_EQ(axesOnly(), axes);
    });
}

TEST_F(McrDisplayCmdsTest, TheDataPopupIsSwitchedOutsideTheHistory)
{
    LoadChannels(1);
    for (const int value : {0, 1}) {
        // Do is called directly, not through ExecuteCmd, so the history never records the switch.
        McrViewPopupValue(value).Do();
        EXPECT_EQ(model->popupValueInfo.showValue, value);
        EXPECT_EQ(graph->GetPopupValueSetting(), value);
    }
    // Each effective switch refreshes graph, cursors and property, once for each of the two
    // values.
    EXPECT_EQ(refresh.steps, QStringList({"graph", "cursors", "property", "graph", "cursors", "property"}));
    refresh.steps.clear();
    McrViewPopupValue same(1);
    same.Do();
    // Setting the value already in force is ineffective and triggers no refresh.
    EXPECT_FALSE(same.IsEffective());
    EXPECT_TRUE(refresh.steps.isEmpty());
    EXPECT_EQ(model->history.GetCount(), 0u);
}

}  // namespace
