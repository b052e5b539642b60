/*
 * Each composite reads the channels' old values in Prepare. It records a step whose do sets the
 * new value and whose undo writes the saved values back by position, so old values and channels
 * stay index-aligned. Steps created with [this] read the composite's members when they run.
 * OnAfterChange picks the views to refresh; composites holding m_skipOnce pass it to
 * RunRefreshStepsSkipOnceProperty. The line-graph settings share McrChLineGraph, which adds one
 * factory-made command per channel.
 */
#include "app/core/McrChSettingCmds.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/CmdLambda.h"
#include "app/core/McrRefresh.h"
#include "app/core/PrmScaleExpr.h"
#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/GChStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

void UpdateCurrentLegend()
{
    // The legend shows channel names, so it is updated on do and undo, but only when a current
    // graph exists.
    if (const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph())
        vngGraph::GraphStuff::UpdateLegend(*graph);
}

// The step that gives every channel `places` decimal places; its undo gives each its old places.
std::shared_ptr<Cmd> MakeDecimalPlacesStep(const QString& name, const std::vector<std::shared_ptr<AppCh>>& channels,
                                           int places)
{
    // Read now, before any change, in the same order as channels so the undo can restore by index.
    std::vector<int> oldPlaces;
    for (const std::shared_ptr<AppCh>& channel : channels)
        oldPlaces.push_back(channel->GetDecimalPlaces());
    return std::make_shared<CmdLambda>(
        name,
        [channels, places] {
            for (const std::shared_ptr<AppCh>& channel : channels)
                channel->SetDecimalPlaces(places);
        },
        [channels, oldPlaces] {
            for (std::size_t i = 0; i < channels.size(); ++i)
                channels[i]->SetDecimalPlaces(oldPlaces[i]);
        });
}

}  // namespace

McrChSetChName::McrChSetChName(std::vector<std::shared_ptr<AppCh>> channels, QString name)
    : Mcr(QStringLiteral("McrChSetChName")), m_channels(std::move(channels)), m_name(std::move(name))
{
}

McrChSetChName::~McrChSetChName() = default;

void McrChSetChName::Prepare()
{
    // oldNames[i] belongs to m_channels[i]; the undo relies on that pairing.
    QStringList oldNames;
    for (const std::shared_ptr<AppCh>& channel : m_channels)
        oldNames << channel->name;
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrChSetChName_SetValue"),
        [this] {
            for (const std::shared_ptr<AppCh>& channel : m_channels)
                channel->name = m_name;
            UpdateCurrentLegend();
        },
        [this, oldNames] {
            for (std::size_t i = 0; i < m_channels.size(); ++i)
                m_channels[i]->name = oldNames[static_cast<qsizetype>(i)];
            UpdateCurrentLegend();
        }));
}

void McrChSetChName::OnAfterChange()
{
    using enum RefreshStep;
    // A name appears in the graph, channel list, property pane, data table and cursors, so all of
    // these are refreshed.
    static constexpr RefreshStep kSteps[] = {Graph, Channels, Property, DataTable, Cursors, Thinning};
    RunRefreshSteps(kSteps);
}

McrChSetDecimalPlaces::McrChSetDecimalPlaces(std::vector<std::shared_ptr<AppCh>> channels, int places)
    : Mcr(QStringLiteral("McrChSetDecimalPlaces")), m_channels(std::move(channels)), m_places(places)
{
}

McrChSetDecimalPlaces::~McrChSetDecimalPlaces() = default;

void McrChSetDecimalPlaces::Prepare()
{
    Add(MakeDecimalPlacesStep(QStringLiteral("McrChSetDecimalPlaces_SetValue"), m_channels, m_places));
}

void McrChSetDecimalPlaces::OnAfterChange()
{
    using enum RefreshStep;
    static constexpr RefreshStep kSteps[] = {Graph, Channels, Cursors, DataTable};
    // m_skipOnce starts at 1, so the pane that made the edit is left alone on the first execute.
    RunRefreshStepsSkipOnceProperty(kSteps, m_skipOnce);
}

McrChSetLimit::McrChSetLimit(std::vector<std::shared_ptr<AppCh>> channels, double upper, double lower)
    : Mcr(QStringLiteral("McrChSetLimit")), m_channels(std::move(channels)), m_upper(upper), m_lower(lower)
{
}

McrChSetLimit::~McrChSetLimit() = default;

void McrChSetLimit::Prepare()
{
    std::vector<std::pair<double, double>> oldLimits;
    bool changed = false;
    for (const std::shared_ptr<AppCh>& channel : m_channels) {
        const std::pair<double, double> old{channel->GetUpperLimit(), channel->GetLowerLimit()};
        // An unordered value (NaN) counts as a difference.
        if (!(old.first == m_upper) || !(old.second == m_lower))
            changed = true;
        oldLimits.push_back(old);
    }
    // When every channel already has both limits, nothing is recorded.
    if (!changed) {
        SetEffective(false);
        return;
    }
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrChSetLimit_SetValue"),
        [this] {
            for (const std::shared_ptr<AppCh>& channel : m_channels)
                channel->SetLimits(m_upper, m_lower);
        },
        [this, oldLimits] {
            for (std::size_t i = 0; i < m_channels.size(); ++i)
                m_channels[i]->SetLimits(oldLimits[i].first, oldLimits[i].second);
        }));
}

void McrChSetLimit::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kChannelData);
}

McrChSetScaleExpr::McrChSetScaleExpr(std::vector<std::shared_ptr<AppCh>> channels,
                                     std::shared_ptr<PrmScaleExpr> expression)
    : Mcr(QStringLiteral("McrChSetScaleExpr")), m_channels(std::move(channels)), m_expression(std::move(expression))
{
    // Rejected here because Prepare dereferences the expression for its significant figures.
    if (!m_expression)
        throw SeriousError("Cmd\\McrChSetScaleExpr", 25);
}

McrChSetScaleExpr::~McrChSetScaleExpr() = default;

void McrChSetScaleExpr::Prepare()
{
    // shared_ptr equality compares addresses. Only channels holding this very expression object
    // are dropped; an equal but separate object still counts as a change.
    std::erase_if(m_channels, [this](const std::shared_ptr<AppCh>& channel) {
        return channel->GetScaleExpr() == m_expression;
    });
    // Cleared so a repeated Prepare does not append onto an earlier list that the undo indexes.
    m_oldExpressions.clear();
    for (const std::shared_ptr<AppCh>& channel : m_channels)
        m_oldExpressions.push_back(channel->GetScaleExpr());
    // When no channel changes, nothing is added, and SetEffective is not called here.
    if (m_channels.empty())
        return;

    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrChSetScaleExpr_SetChScaleExpr"),
        [this] {
            for (const std::shared_ptr<AppCh>& channel : m_channels)
                channel->SetScaleExpr(m_expression);
        },
        [this] {
            for (std::size_t i = 0; i < m_channels.size(); ++i)
                m_channels[i]->SetScaleExpr(m_oldExpressions[i]);
        }));
    // Added after the scale step. Its old places are read now, before the expression changes
    // anything.
    Add(MakeDecimalPlacesStep(QStringLiteral("McrChSetScaleExpr_SetChDecimalPlaces"), m_channels,
                              m_expression->expression.significantFigures));
    // Each Y axis is collected once, even when shared by several channels, so it gets one
    // auto-range command. Channels without a Y axis add nothing.
    std::vector<std::shared_ptr<vngGraph::Axis>> axes;
    for (const std::shared_ptr<AppCh>& channel : m_channels) {
        const std::shared_ptr<vngGraph::Axis> axis = channel->GetAxisY();
        if (axis && std::find(axes.begin(), axes.end(), axis) == axes.end())
            axes.push_back(axis);
    }
    const std::shared_ptr<vngGraph::Graph> graph = RequireCurrentGraph();
    for (const std::shared_ptr<vngGraph::Axis>& axis : axes)
        if (axis->GetAutoRange() != 0)
            Add(vngGraph::GraphStuff::CreateCmdAutoAxisRange(graph, axis));
    // Computed from the channels that actually change, after the filtering above.
    m_inDataTable = std::any_of(m_channels.begin(), m_channels.end(), [](const std::shared_ptr<AppCh>& channel) {
        return channel->visibleDataTable != 0;
    }) ? 1 : 0;
}

void McrChSetScaleExpr::OnAfterChange()
{
    using enum RefreshStep;
    std::vector<RefreshStep> steps{Graph, Channels, Cursors, Property};
    // The data table is refreshed only when a changed channel is shown there.
    if (m_inDataTable != 0)
        steps.push_back(DataTable);
    RunRefreshSteps(steps);
}

McrChLineGraph::McrChLineGraph(const QString& name, std::vector<std::shared_ptr<AppCh>> channels, Factory factory)
    : Mcr(name), m_channels(std::move(channels)), m_factory(std::move(factory))
{
}

McrChLineGraph::~McrChLineGraph() = default;

void McrChLineGraph::Prepare()
{
    // One command per channel, added in m_channels order.
    for (const std::shared_ptr<AppCh>& channel : m_channels)
        Add(m_factory(channel));
}

McrChSetLineGraphColor::McrChSetLineGraphColor(std::vector<std::shared_ptr<AppCh>> channels, int value)
    : McrChLineGraph(QStringLiteral("McrChSetLineGraphColor"), std::move(channels),
                     [value](const std::shared_ptr<vngGraph::GCh>& channel) {
                         // The int setting is reinterpreted as a COLORREF.
                         return vngGraph::GChStuff::CreateCmdSetColor(static_cast<COLORREF>(value), channel);
                     })
{
}

void McrChSetLineGraphColor::OnAfterChange()
{
    using enum RefreshStep;
    // Colour shows in the legend, so the legend is refreshed first.
    static constexpr RefreshStep kSteps[] = {Legend, Graph, Channels, Property};
    RunRefreshSteps(kSteps);
}

McrChSetLineGraphStyle::McrChSetLineGraphStyle(std::vector<std::shared_ptr<AppCh>> channels, int value)
    : McrChLineGraph(QStringLiteral("McrChSetLineGraphStyle"), std::move(channels),
                     [value](const std::shared_ptr<vngGraph::GCh>& channel) {
                         return vngGraph::GChStuff::CreateCmdSetStyle(value, channel);
                     })
{
}

void McrChSetLineGraphStyle::OnAfterChange()
{
    // Style changes show in the legend, graph and property pane.
    RunRefreshSteps(RefreshHook::kLegendGraphProperty);
}

McrChSetLineGraphSymbol::McrChSetLineGraphSymbol(std::vector<std::shared_ptr<AppCh>> channels, int value)
    : McrChLineGraph(QStringLiteral("McrChSetLineGraphSymbol"), std::move(channels),
                     [value](const std::shared_ptr<vngGraph::GCh>& channel) {
                         return vngGraph::GChStuff::CreateCmdSetSymbol(value, channel);
                     })
{
}

void McrChSetLineGraphSymbol::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kLegendGraphProperty);
}

McrChSetLineGraphSymbolDist::McrChSetLineGraphSymbolDist(std::vector<std::shared_ptr<AppCh>> channels, int value)
    : McrChLineGraph(QStringLiteral("McrChSetLineGraphSymbolDist"), std::move(channels),
                     [value](const std::shared_ptr<vngGraph::GCh>& channel) {
                         return vngGraph::GChStuff::CreateCmdSetSymbolDist(value, channel);
                     })
{
}

void McrChSetLineGraphSymbolDist::OnAfterChange()
{
    // Symbol distance refreshes only the graph, and skips the property pane on the first execute.
    RunRefreshStepsSkipOnceProperty(RefreshHook::kGraph, m_skipOnce);
}

McrChSetLineGraphWidth::McrChSetLineGraphWidth(std::vector<std::shared_ptr<AppCh>> channels, int value)
    : McrChLineGraph(QStringLiteral("McrChSetLineGraphWidth"), std::move(channels),
                     [value](const std::shared_ptr<vngGraph::GCh>& channel) {
                         return vngGraph::GChStuff::CreateCmdSetWidth(value, channel);
                     })
{
}

void McrChSetLineGraphWidth::OnAfterChange()
{
    // Same as the symbol distance: the graph only, and the property pane is skipped on the first
    // execute.
    RunRefreshStepsSkipOnceProperty(RefreshHook::kGraph, m_skipOnce);
}
