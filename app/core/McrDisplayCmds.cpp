/*
 * Holds three view-setting undo steps. McrThemeSetCurrent takes mementos of the current graph's
 * back, frame, scale line, legend and axes in Prepare. It applies the theme directly in Execute
 * and restores the layout fields and mementos in Undo, with no sub-commands.
 * McrViewTemperatureUnit switches the layout's temperature unit and every following channel,
 * auto-ranges Y axes when needed and swaps matching axis unit texts. McrViewPopupValue sets the
 * popup flag in the model and the graph. The last two record nothing when the value is unchanged.
 */
#include "app/core/McrDisplayCmds.h"

#include "app/core/AppCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppTheme.h"
#include "app/core/CmdLambda.h"
#include "app/core/McrRefresh.h"
#include "app/core/ResourceDll.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphScaleLine.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/edit/Memento.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Used both as device types and as unit settings; the Fahrenheit test in CreateAxisUnitTextCmds
// compares the unit against kFahrenheit.
constexpr int kCelsius = 13;
constexpr int kFahrenheit = 14;
constexpr unsigned int kStringCelsius = 2295;     // "°C"
constexpr unsigned int kStringFahrenheit = 2296;  // "°F"

// A channel recorded as a Celsius or Fahrenheit temperature by a device.
bool IsDeviceTemperature(const AppCh& channel)
{
    return channel.kind.isDeviceType && (channel.kind.deviceType == kCelsius || channel.kind.deviceType == kFahrenheit);
}

// The channels whose display unit follows the setting: device temperatures and the temperature
// kinds of macro channels.
bool FollowsDisplayUnit(const AppCh& channel)
{
    // Macro channels count when their userKind is 1 or 2.
    return IsDeviceTemperature(channel) || (!channel.kind.isDeviceType && (channel.kind.userKind == 1 || channel.kind.userKind == 2));
}

}  // namespace

// What a theme changes of a graph, as mementos of the objects themselves.
struct McrThemeSetCurrent::Look {
    explicit Look(const vngGraph::Graph& graph)
        : back(graph.GetBack()->CreateMemento()), frame(graph.GetFrame()->CreateMemento()),
          scaleLine(graph.GetScaleLine()->CreateMemento()), legend(graph.GetLegend()->CreateMemento())
    {
        // X axes come first, then Y axes. Each memento is paired with its own axis, so Restore
        // writes back into the same object.
        for (const auto& list : {vngGraph::GraphStuff::GetXAxes(graph), vngGraph::GraphStuff::GetYAxes(graph)})
            for (const std::shared_ptr<vngGraph::Axis>& axis : list)
                axes.emplace_back(axis, axis->CreateMemento());
    }

    // Back into the same objects, in the order a theme is applied.
    void Restore(vngGraph::Graph& graph) const
    {
        graph.GetBack()->RestoreMemento(*back);
        graph.GetFrame()->RestoreMemento(*frame);
        graph.GetFrame()->ApplyDrawer();
        graph.GetScaleLine()->RestoreMemento(*scaleLine);
        graph.GetLegend()->RestoreMemento(*legend);
        for (const auto& [axis, memento] : axes) {
            axis->RestoreMemento(*memento);
            // Each restored axis is invalidated for layout so its size is recomputed.
            axis->Invalidate(vngGraph::Glyph::FlagLayout);
        }
        MarkLookChanged(graph);
    }

    std::shared_ptr<Memento> back;
    std::shared_ptr<Memento> frame;
    std::shared_ptr<Memento> scaleLine;
    std::shared_ptr<Memento> legend;
    std::vector<std::pair<std::shared_ptr<vngGraph::Axis>, std::shared_ptr<Memento>>> axes;
};

McrThemeSetCurrent::McrThemeSetCurrent(int theme) : Mcr(QStringLiteral("McrThemeSetCurrent")), m_newTheme(theme) {}

McrThemeSetCurrent::~McrThemeSetCurrent() = default;

void McrThemeSetCurrent::Prepare()
{
    const AppLayoutInfo& layout = *GetAppModel().layoutInfo;
    // -1 records that a temporary theme was in use. Undo then sets useTempTheme back to 1 and
    // leaves themeIndex at the new theme.
    m_previousTheme = layout.useTempTheme != 0 ? -1 : layout.themeIndex;
    // Taken before Execute changes anything, so Undo can put back the exact previous look.
    m_graphSnapshot = std::make_shared<Look>(*RequireCurrentGraph());
}

void McrThemeSetCurrent::Execute()
{
    AppLayoutInfo& layout = *GetAppModel().layoutInfo;
    layout.themeIndex = m_newTheme;
    layout.useTempTheme = 0;
    // The theme is applied directly, not through sub-commands; this is why Finish is overridden to
    // record the step anyway.
    ApplyCurrentTheme(*RequireCurrentGraph());
    OnAfterChange();
}

void McrThemeSetCurrent::Finish()
{
    // No sub-commands, and one undo step all the same.
}

void McrThemeSetCurrent::Undo()
{
    AppLayoutInfo& layout = *GetAppModel().layoutInfo;
    if (m_previousTheme == -1) {
        layout.useTempTheme = 1;
    } else {
        layout.themeIndex = m_previousTheme;
        layout.useTempTheme = 0;
    }
    // Restored onto whichever graph is current at undo time.
    m_graphSnapshot->Restore(*RequireCurrentGraph());
    OnAfterChange();
}

void McrThemeSetCurrent::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphProperty);
}

McrViewTemperatureUnit::McrViewTemperatureUnit(int unit) : Mcr(QStringLiteral("McrViewTemperatureUnit")), m_newUnit(unit)
{
}

McrViewTemperatureUnit::~McrViewTemperatureUnit() = default;

void McrViewTemperatureUnit::Prepare()
{
    AppModel& model = GetAppModel();
    m_previousUnit = model.layoutInfo->viewTemperatureUnit;
    if (m_previousUnit == m_newUnit) {
        SetEffective(false);
        return;
    }
    // Every channel whose values the switch converts counts, a macro's temperatures too: the
    // graph, its ranges and the data table show their values.
    for (const std::shared_ptr<AppCh>& channel : model.channels) {
        if (!FollowsDisplayUnit(*channel))
            continue;
        if (channel->IsVisible())
            m_anyShownInGraph = 1;
        if (channel->visibleDataTable != 0)
            m_anyShownInTable = 1;
    }

    // Captures nothing and reads the model when it runs, so do and undo reach the channels present
    // at that moment.
    const auto apply = [](int unit) {
        AppModel& model = GetAppModel();
        model.layoutInfo->viewTemperatureUnit = unit;
        for (const std::shared_ptr<AppCh>& channel : model.channels)
            if (FollowsDisplayUnit(*channel))
                channel->SetViewUnit(unit);
    };
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrViewTemperatureUnit_type"), [this, apply] { apply(m_newUnit); },
        [this, apply] { apply(m_previousUnit); }));

    const std::shared_ptr<vngGraph::Graph> graph = RequireCurrentGraph();
    // When a following channel is visible, every automatic-range Y axis gets a command, not only
    // the temperature channels' axes.
    if (m_anyShownInGraph != 0) {
        for (const std::shared_ptr<vngGraph::Axis>& axis : vngGraph::GraphStuff::GetYAxes(*graph))
            if (axis->GetAutoRange() != 0)
                Add(vngGraph::GraphStuff::CreateCmdAutoAxisRange(graph, axis));
    }
    for (std::shared_ptr<Cmd>& command : CreateAxisUnitTextCmds(m_newUnit))
        Add(std::move(command));
}

std::vector<std::shared_ptr<Cmd>> McrViewTemperatureUnit::CreateAxisUnitTextCmds(int unit)
{
    // A macro's temperatures count too: the axis' values change unit with theirs.
    std::vector<std::shared_ptr<vngGraph::Axis>> axes;
    for (const std::shared_ptr<AppCh>& channel : GetAppModel().channels) {
        if (!FollowsDisplayUnit(*channel))
            continue;
        const std::shared_ptr<vngGraph::Axis> axis = channel->GetAxisY();
        if (axis && std::find(axes.begin(), axes.end(), axis) == axes.end())
            axes.push_back(axis);
    }
    // For unit 14, text string 2295 on an axis becomes 2296. Any other unit counts as Celsius and
    // does the reverse. Axes with any other unit text are left unchanged.
    const bool toFahrenheit = unit == kFahrenheit;
    const QString oldText = LoadResString(toFahrenheit ? kStringCelsius : kStringFahrenheit);
    const QString newText = LoadResString(toFahrenheit ? kStringFahrenheit : kStringCelsius);
    std::vector<std::shared_ptr<Cmd>> commands;
    for (const std::shared_ptr<vngGraph::Axis>& axis : axes)
        if (vngGraph::AxisStuff::GetUnitText(axis) == oldText)
            commands.push_back(vngGraph::AxisStuff::CreateAxisCmdSetUnitText(newText, axis));
    return commands;
}

void McrViewTemperatureUnit::OnAfterChange()
{
    using enum RefreshStep;
    std::vector<RefreshStep> steps{Channels, Cursors, Property};
    // The graph is refreshed only when a following channel is visible there.
    if (m_anyShownInGraph != 0)
        steps.push_back(Graph);
    if (m_anyShownInTable != 0)
        steps.push_back(DataTable);
    RunRefreshSteps(steps);
}

McrViewPopupValue::McrViewPopupValue(int value) : Mcr(QStringLiteral("McrViewPopupValue")), m_newValue(value) {}

McrViewPopupValue::~McrViewPopupValue() = default;

void McrViewPopupValue::Prepare()
{
    m_previousValue = GetAppModel().popupValueInfo.showValue;
    if (m_previousValue == m_newValue) {
        SetEffective(false);
        return;
    }
    const auto apply = [](int value) {
        GetAppModel().popupValueInfo.showValue = value;
        // The graph gets the same value as the model, on both do and undo.
        RequireCurrentGraph()->SetPopupValueSetting(value);
    };
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrViewPopupValue_show"), [this, apply] { apply(m_newValue); },
        [this, apply] { apply(m_previousValue); }));
}

void McrViewPopupValue::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraph);
}
