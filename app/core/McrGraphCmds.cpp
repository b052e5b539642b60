#include "app/core/McrGraphCmds.h"

#include "app/core/McrRefresh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"

#include <utility>

McrGraphTitleMove::McrGraphTitleMove(std::shared_ptr<vngGraph::Graph> graph, int position)
    : Mcr(QStringLiteral("McrGraphTitleMove")), m_graph(std::move(graph)), m_position(position)
{
}

McrGraphTitleMove::~McrGraphTitleMove() = default;

void McrGraphTitleMove::Prepare()
{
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
