/*
 * Each composite stores its target and one value, then builds a single sub-command from a
 * GraphStuff factory in Prepare. OnAfterChange chooses a refresh hook. The title commands ask the
 * graph for its title when Prepare runs, so they act on the title object the graph holds at that
 * moment.
 */
#include "app/core/McrGraphCmds.h"

#include "app/core/McrRefresh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"

#include <utility>

McrFitGraph::McrFitGraph(std::shared_ptr<vngGraph::Graph> graph)
    : Mcr(QStringLiteral("McrFitGraph")), m_graph(std::move(graph))
{
}

McrFitGraph::~McrFitGraph() = default;

void McrFitGraph::Prepare()
{
    // Fits the graph stored at construction, which may not be the current graph.
    Add(vngGraph::GraphStuff::CreateCmdFitGraph(m_graph));
}

void McrFitGraph::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphProperty);
}

McrLegendMove::McrLegendMove(std::shared_ptr<vngGraph::GraphLegend> legend, int position)
    : Mcr(QStringLiteral("McrLegendMove")), m_legend(std::move(legend)), m_position(position)
{
}

McrLegendMove::~McrLegendMove() = default;

void McrLegendMove::Prepare()
{
    // The position code goes to the factory unchanged; this code does not check its range.
    Add(vngGraph::GraphStuff::CreateCmdMoveLegend(m_position, m_legend));
}

void McrLegendMove::OnAfterChange()
{
    // Both move commands use the hook that names axis selection; the fit and the title's
    // visibility use the plain graph-property hook.
    RunRefreshSteps(RefreshHook::kGraphPropertyAxisSelection);
}

McrGraphTitleMove::McrGraphTitleMove(std::shared_ptr<vngGraph::Graph> graph, int position)
    : Mcr(QStringLiteral("McrGraphTitleMove")), m_graph(std::move(graph)), m_position(position)
{
}

McrGraphTitleMove::~McrGraphTitleMove() = default;

void McrGraphTitleMove::Prepare()
{
    // GetTitle is read in Prepare, not in the constructor.
    Add(vngGraph::GraphStuff::CreateCmdMoveTitle(m_position, m_graph->GetTitle()));
}

void McrGraphTitleMove::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphPropertyAxisSelection);
}

McrGraphTitleVisible::McrGraphTitleVisible(std::shared_ptr<vngGraph::Graph> graph, int visible)
    : Mcr(QStringLiteral("McrGraphTitleVisible")), m_graph(std::move(graph)), m_visible(visible)
{
}

McrGraphTitleVisible::~McrGraphTitleVisible() = default;

void McrGraphTitleVisible::Prepare()
{
    Add(vngGraph::GraphStuff::CreateCmdSetTitleVisible(m_visible, m_graph->GetTitle()));
}

void McrGraphTitleVisible::OnAfterChange()
{
    RunRefreshSteps(RefreshHook::kGraphProperty);
}
