/*
 * Loads and stores the layout choices kept in the profile between runs, and picks which graph
 * theme is current. AppRegAxis reads and writes the flags of one axis direction.
 * AppLayoutInfo::Load reads both axis records, the legend, the unit settings and the theme name,
 * and then sets m_loaded. Save writes nothing until Load has run, so defaults never overwrite a
 * stored record.
 */
#include "app/core/AppLayoutInfo.h"

#include "app/core/AppProfile.h"
#include "app/core/AppTheme.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"

#include <iterator>
#include <utility>

AppRegAxis::AppRegAxis(QString section, int cursorDefault)
    : cursorVisible(cursorDefault), section(std::move(section)), m_cursorDefault(cursorDefault)
{
}

void AppRegAxis::Load()
{
    titleVisible = vngApp::GetProfileInt(section, titleVisibleName, 0) != 0;
    cursorVisible = vngApp::GetProfileInt(section, cursorVisibleName, m_cursorDefault) != 0;
    scaleVisible = vngApp::GetProfileInt(section, scaleVisibleName, 1) != 0;
    const int mode = vngApp::GetProfileInt(section, scrollbarViewModeName, 1);
    // A stored mode outside 0 to 2 reads as 0, not as the default 1.
    scrollbarViewMode = mode >= 0 && mode <= 2 ? mode : 0;
}

void AppRegAxis::Save() const
{
    // Any non-zero flag is written as 1, so a later Load reads back the same state.
    vngApp::WriteProfileInt(section, titleVisibleName, titleVisible != 0);
    vngApp::WriteProfileInt(section, cursorVisibleName, cursorVisible != 0);
    vngApp::WriteProfileInt(section, scaleVisibleName, scaleVisible != 0);
    vngApp::WriteProfileInt(section, scrollbarViewModeName, scrollbarViewMode);
}

AppLayoutInfo::AppLayoutInfo()
    : tempTheme(std::make_shared<AppTheme>()), m_noTheme(std::make_shared<AppTheme>())
{
}

AppLayoutInfo::~AppLayoutInfo() = default;

void AppLayoutInfo::Load()
{
    axisX.Load();
    axisY.Load();
    ExpandXmlUtf8(legendState);
    viewTemperatureUnit = viewTemperatureUnitValue.Read();
    addChWithList = addChWithListValue.Read();

    // A theme is chosen by its place in the name-ordered map, so themeIndex stays valid only while
    // the map is not changed.
    const auto position = [this](const QString& name) {
        const auto found = themes.find(name);
        return found == themes.end() ? -1 : static_cast<int>(std::distance(themes.begin(), found));
    };
    themeIndex = position(themeValue.Read());
    if (themeIndex < 0)
        themeIndex = position(fallbackThemeName);
    // When neither the stored name nor the fallback name exists, the first theme by name is used;
    // with an empty map the index stays 0 and GetCurrentTheme returns m_noTheme.
    if (themeIndex < 0)
        themeIndex = 0;

    // Runs after the theme is chosen, because the legend default comes from the current theme.
    if (!legendState.memento)
        legendState.memento = GetCurrentTheme()->theme.GetGraphLegend();
    m_loaded = true;
}

void AppLayoutInfo::Save() const
{
    if (!m_loaded)
        return;
    axisX.Save();
    axisY.Save();
    CompressXmlUtf8(legendState);
    viewTemperatureUnitValue.Write(viewTemperatureUnit);
    addChWithListValue.Write(addChWithList);
    // The range check guards the std::next walk, so an index left over after the map shrank writes
    // nothing.
    if (!themes.empty() && useTempTheme == 0 && themeIndex >= 0 && std::cmp_less(themeIndex, themes.size()))
        themeValue.Write(std::next(themes.begin(), themeIndex)->second->theme.GetName());
}

void AppLayoutInfo::CaptureAxisDefaults(const vngGraph::Graph& graph)
{
    if (const std::shared_ptr<vngGraph::Axis> x = vngGraph::GraphStuff::GetDefaultXAxisOfDoc(graph))
        tempTheme->CaptureAxisX(*x);
    if (const std::shared_ptr<vngGraph::Axis> y = vngGraph::GraphStuff::FindYAxisForUnit(graph, QString(), {}))
        tempTheme->CaptureAxisY(*y);
}

AppRegAxis& AppLayoutInfo::GetAppRegAxis(const vngGraph::Axis& axis)
{
    return vngGraph::Axis::IsXType(axis.GetType()) ? axisX : axisY;
}

const std::shared_ptr<AppTheme>& AppLayoutInfo::GetCurrentTheme() const
{
    if (useTempTheme != 0)
        return tempTheme;
    if (themeIndex >= 0 && std::cmp_less(themeIndex, themes.size()))
        return std::next(themes.begin(), themeIndex)->second;
    // A reference is returned, so the fallback must be a member that outlives the call rather than
    // a temporary.
    return m_noTheme;
}
