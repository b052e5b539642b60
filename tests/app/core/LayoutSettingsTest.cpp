/*
 * Checks how the model's layout, popup and date settings come up from the stored profile and the
 * installed themes file, and go back to it. Each test writes profile keys, then `Restart` builds a
 * fresh model over them, and `Finalize` writes the state back. Themes are indexed in name order
 * and stored by name. Out-of-range stored values fall back to a default. A failed start writes
 * nothing. `ApplyCurrentTheme` pushes the chosen theme onto a graph's back, frame, grid, legend
 * and every axis.
 */
#include "AppCoreFixture.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppProfile.h"
#include "app/core/AppTheme.h"
#include "core/graph/Axis.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphScaleLine.h"
#include "core/graph/edit/GraphLegendMemento.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using appcoretest::AppCoreFixture;

// Profile section of the layout settings; the per-axis keys sit under it as `\AxisX` and `\AxisY`.
const QString kLayout = QStringLiteral("Settings\\LayoutInfo");

// A theme: back, frame, legend and both axis defaults, each recognisable by a colour.
QByteArray Theme(const char* name, const char* extra = "")
{
    // `extra` lands inside the opening tag, so `" default=\"1\""` marks that theme as the default
    // one.
    return QByteArray("<theme name=\"") + name + "\"" + extra + ">"
        "<default_graph_back><GlyGraphBack><GdiDrawRect><back_color1>0x00202020</back_color1></GdiDrawRect>"
        "</GlyGraphBack></default_graph_back>"
        "<default_graph_frame><GlyGraphFrame><GdiDrawRect><frame_color>0x00808080</frame_color>"
        "<frame_width>2</frame_width></GdiDrawRect></GlyGraphFrame></default_graph_frame>"
        "<default_graph_legend><GlyGraphLegend><position>3</position></GlyGraphLegend></default_graph_legend>"
        "<default_axis_x><GlyAxis><GdiDrawStr><text_color>0x000000FF</text_color><font_name>Arial</font_name>"
        "<font_size>9</font_size></GdiDrawStr></GlyAxis></default_axis_x>"
        "<default_axis_y><GlyAxis><GdiDrawStr><text_color>0x0000FF00</text_color><font_name>Arial</font_name>"
        "<font_size>9</font_size></GdiDrawStr></GlyAxis></default_axis_y>"
        "</theme>";
}

class LayoutSettingsTest : public AppCoreFixture {
protected:
    // Initialises a fresh state over the stored profile, with the themes in the file.
    bool Restart(const QByteArray& themes = Theme("b") + Theme("a") + Theme("c"))
    {
        // The themes file must be written before `Initialize` reads it, and a new model is made
        // each time so nothing carries over from the previous one.
        WriteInstalledPrm(themes);
        MakeModel();
        return model->Initialize();
    }

    static std::shared_ptr<vngGraph::Graph> GraphWithAxes()
    {
        auto graph = std::make_shared<vngGraph::Graph>();
        // `Create` comes before the axes are added, since `GetAxes` is used right after it.
        graph->Create(nullptr);
        // One time X axis, two left Y axes and one right Y axis, so every axis list is reached and
        // one list holds more than one axis.
        for (vngGraph::AxisType type : {vngGraph::Axis::TypeTimeX, vngGraph::Axis::TypeLeftY, vngGraph::Axis::TypeLeftY,
                                        vngGraph::Axis::TypeRightY})
            graph->GetAxes()->AddAxis(0, std::make_shared<vngGraph::Axis>(type));
        return graph;
    }
};

TEST_F(LayoutSettingsTest, FirstStartDefaults)
{
    // Given in the order b, default, c, so the index below shows the sort by name and not the file
    // order.
    ASSERT_TRUE(Restart(Theme("b") + Theme("default") + Theme("c")));
    const AppLayoutInfo& layout = *model->layoutInfo;
    EXPECT_EQ(layout.axisX.titleVisible, 0);
    EXPECT_EQ(layout.axisX.cursorVisible, 1);
    EXPECT_EQ(layout.axisY.cursorVisible, 0);
    EXPECT_EQ(layout.axisX.scaleVisible, 1);
    EXPECT_EQ(layout.axisY.scrollbarViewMode, 1);
    EXPECT_EQ(layout.viewTemperatureUnit, 13);
    EXPECT_EQ(layout.addChWithList, 1);
    EXPECT_EQ(layout.themeIndex, 2);  // "default" in name order b, c, default
    EXPECT_EQ(layout.GetCurrentTheme()->theme.GetName(), QStringLiteral("default"));
    // No stored legend: the theme's.
    EXPECT_TRUE(std::dynamic_pointer_cast<vngGraph::GraphLegendMemento>(layout.legendState.memento));

    const AppPopupValueInfo& popup = model->popupValueInfo;
    EXPECT_EQ(std::vector<int>({popup.visible, popup.showNumber, popup.showName, popup.showDate, popup.showTime,
                                popup.showValue}),
              std::vector<int>({1, 1, 0, 0, 1, 1}));
    // Style 0 and a 3600-second daylight bias are what an empty profile yields.
    EXPECT_EQ(model->dateInfo.pattern.style, 0);
    EXPECT_EQ(model->dateInfo.daylightBiasSec, 3600);
}

TEST_F(LayoutSettingsTest, StoredValuesAndTheThemeChoice)
{
    // Keys are written before `Restart` because `Initialize` reads them only at start-up.
    vngApp::WriteProfileInt(QStringLiteral("Settings\\LayoutInfo\\AxisX"), QStringLiteral("ScrollbarViewMode"), 5);
    vngApp::WriteProfileInt(QStringLiteral("Settings\\LayoutInfo\\AxisY"), QStringLiteral("ScrollbarViewMode"), 2);
    vngApp::WriteProfileInt(QStringLiteral("Settings\\LayoutInfo\\AxisY"), QStringLiteral("TitleVisible"), 7);
    vngApp::WriteProfileInt(kLayout, QStringLiteral("ViewTemperatureUnit"), 14);
    vngApp::WriteProfileString(kLayout, QStringLiteral("Theme"), QStringLiteral("c"));
    vngApp::WriteProfileInt(QStringLiteral("Settings\\DateInfo"), QStringLiteral("DateTimeFormat"), 7);
    ASSERT_TRUE(Restart());
    // The stored 5 is out of range and comes back as 0, while the Y axis's 2 is kept.
    EXPECT_EQ(model->layoutInfo->axisX.scrollbarViewMode, 0);
    EXPECT_EQ(model->layoutInfo->axisY.scrollbarViewMode, 2);
    // Any stored non-zero flag, such as 7, is read as 1.
    EXPECT_EQ(model->layoutInfo->axisY.titleVisible, 1);
    EXPECT_EQ(model->layoutInfo->viewTemperatureUnit, 14);
    EXPECT_EQ(model->layoutInfo->themeIndex, 2);  // a, b, c
    // A stored format of 7 gives style 0, not 7.
    EXPECT_EQ(model->dateInfo.pattern.style, 0);

    // A stored name that no longer exists: the default-marked theme, else the first.
    vngApp::WriteProfileString(kLayout, QStringLiteral("Theme"), QStringLiteral("gone"));
    // With "gone" stored, sorting a, b, c puts the default-marked c at index 2.
    ASSERT_TRUE(Restart(Theme("b") + Theme("a") + Theme("c", " default=\"1\"")));
    EXPECT_EQ(model->layoutInfo->themeIndex, 2);
    // No theme is marked, so the first by name, b, gives index 0.
    ASSERT_TRUE(Restart(Theme("b") + Theme("c")));
    EXPECT_EQ(model->layoutInfo->themeIndex, 0);
    // No theme at all: an empty one that changes nothing.
    ASSERT_TRUE(Restart(QByteArray()));
    EXPECT_FALSE(model->layoutInfo->GetCurrentTheme()->theme.GetGraphLegend());
    EXPECT_FALSE(model->layoutInfo->legendState.memento);
    const auto graph = GraphWithAxes();
    const COLORREF before = graph->GetBack()->GetDrawer()->GetBackColor1();
    ApplyCurrentTheme(*graph);
    // An empty theme leaves the back colour as the graph made it.
    EXPECT_EQ(graph->GetBack()->GetDrawer()->GetBackColor1(), before);
}

TEST_F(LayoutSettingsTest, SettingsSurviveARestart)
{
    ASSERT_TRUE(Restart());
    model->popupValueInfo.showName = 1;
    model->layoutInfo->axisY.cursorVisible = 1;
    model->layoutInfo->addChWithList = 0;
    // Index 1 in the sorted a, b, c is b, which is the name the profile gets.
    model->layoutInfo->themeIndex = 1;
    auto legend = std::make_shared<vngGraph::GraphLegend>(nullptr);
    legend->SetPosition(vngGraph::GraphLegend::PositionTop);
    model->layoutInfo->legendState.memento = legend->CreateMemento();
    model->dateInfo.milliseconds = true;
    GetDateFormatPattern(model->dateInfo.pattern, 4);
    // `Finalize` writes every changed field, including the legend memento and the date pattern,
    // back to the profile.
    model->Finalize();

    ASSERT_TRUE(Restart());
    EXPECT_EQ(model->popupValueInfo.showName, 1);
    EXPECT_EQ(model->layoutInfo->axisY.cursorVisible, 1);
    EXPECT_EQ(model->layoutInfo->addChWithList, 0);
    EXPECT_EQ(model->layoutInfo->themeIndex, 1);
    EXPECT_EQ(vngApp::GetProfileString(kLayout, QStringLiteral("Theme"), QString()), QStringLiteral("b"));
    ASSERT_TRUE(model->layoutInfo->legendState.memento);
    vngGraph::GraphLegend restored(nullptr);
    restored.RestoreMemento(*model->layoutInfo->legendState.memento);
    EXPECT_EQ(restored.GetPosition(), vngGraph::GraphLegend::PositionTop);
    EXPECT_TRUE(model->dateInfo.milliseconds);
    EXPECT_EQ(model->dateInfo.pattern.style, 4);

    // A temporary theme keeps the stored name.
    model->layoutInfo->themeIndex = 2;
    model->layoutInfo->useTempTheme = 1;
    model->Finalize();
    EXPECT_EQ(vngApp::GetProfileString(kLayout, QStringLiteral("Theme"), QString()), QStringLiteral("b"));
    EXPECT_EQ(model->layoutInfo->useTempTheme, 0);  // the reset
}

TEST_F(LayoutSettingsTest, AFailedStartUpLeavesTheProfileAlone)
{
    ASSERT_TRUE(Restart());
    model->popupValueInfo.showDate = 1;
    model->layoutInfo->axisX.titleVisible = 1;
    model->dateInfo.daylight = true;
    model->Finalize();

    // Without the installed parameter file `Initialize` fails.
    QFile::remove(programDir.filePath(QStringLiteral("VarnelGraph.prm")));
    MakeModel();
    EXPECT_FALSE(model->Initialize());
    // `Finalize` after the failed start must not overwrite the stored values with defaults; the
    // restart below proves it.
    model->Finalize();
    // A fresh model replaces the failed one before the next start.
    MakeModel();  // the failed state is gone

    ASSERT_TRUE(Restart());
    EXPECT_EQ(model->popupValueInfo.showDate, 1);
    EXPECT_EQ(model->layoutInfo->axisX.titleVisible, 1);
    EXPECT_TRUE(model->dateInfo.daylight);
}

TEST_F(LayoutSettingsTest, ThemesApplyToTheWholeGraph)
{
    ASSERT_TRUE(Restart(Theme("only")));
    const auto graph = GraphWithAxes();
    ApplyCurrentTheme(*graph);
    // The theme's `0x00202020` is read as the COLORREF `0x202020`.
    EXPECT_EQ(graph->GetBack()->GetDrawer()->GetBackColor1(), 0x202020u);
    const auto& frame = graph->GetFrame()->GetFrameDrawer();
    EXPECT_EQ(frame->GetFrameColor(), 0x808080u);
    // The grid lines take the frame's pen.
    const LOGPEN gridPen = graph->GetScaleLine()->GetDrawer()->GetLogPen();
    EXPECT_EQ(gridPen.lopnColor, 0x808080u);
    EXPECT_EQ(gridPen.lopnWidth.x, 2);
    EXPECT_EQ(graph->GetLegend()->GetPosition(), vngGraph::GraphLegend::PositionBottom);
    for (const auto& axis : graph->GetAxes()->GetTimeXAxes())
        EXPECT_EQ(axis->GetLabelDrawStr()->GetTextColor(), 0x0000FFu);
    // Both left Y axes exist, so the loop below checks that the Y default reaches each of them.
    EXPECT_EQ(graph->GetAxes()->GetLeftYAxes().size(), 2u);
    for (const auto& list : {graph->GetAxes()->GetLeftYAxes(), graph->GetAxes()->GetRightYAxes()})
        for (const auto& axis : list)
            EXPECT_EQ(axis->GetLabelDrawStr()->GetTextColor(), 0x00FF00u);

    // A loaded document's axes become the temporary theme, which restores the axes alone.
    const auto document = GraphWithAxes();
    document->GetAxes()->GetTimeXAxes().front()->GetLabelDrawStr()->SetTextColor(0x111111);
    document->GetAxes()->GetLeftYAxes().front()->GetLabelDrawStr()->SetTextColor(0x222222);
    // The time X and first left Y axis label colours of the loaded document become the axis
    // defaults of the temporary theme.
    model->layoutInfo->CaptureAxisDefaults(*document);
    model->layoutInfo->useTempTheme = 1;
    graph->GetBack()->GetDrawer()->SetBackColor1(0x333333);
    // The temporary theme restores only the axes, so the back colour `0x333333` set just above
    // stays.
    ApplyCurrentTheme(*graph);
    EXPECT_EQ(graph->GetBack()->GetDrawer()->GetBackColor1(), 0x333333u);
    EXPECT_EQ(graph->GetAxes()->GetTimeXAxes().front()->GetLabelDrawStr()->GetTextColor(), 0x111111u);
    // The right Y axis takes `0x222222` from the document's first left Y axis, so one Y default
    // serves both sides.
    EXPECT_EQ(graph->GetAxes()->GetRightYAxes().front()->GetLabelDrawStr()->GetTextColor(), 0x222222u);
}

}  // namespace
