/*
 * Fits every axis of the graph to its whole range by filling the base class's old and new
 * display-range records in Prepare. IsEffective reports true until the command is prepared, so the
 * first Do runs.
 */
#include "core/graph/edit/GraphCmdFitGraph.h"

#include "core/graph/Graph.h"

namespace vngGraph {

GraphCmdFitGraph::GraphCmdFitGraph(const std::shared_ptr<Graph>& graph)
    : GraphAxesCmdChangeDisplayRange(graph)
{
}

GraphCmdFitGraph::~GraphCmdFitGraph() = default;

bool GraphCmdFitGraph::IsEffective() const
{
    return !IsPrepared() || GraphAxesCmdChangeDisplayRange::IsEffective();
}

void GraphCmdFitGraph::Prepare()
{
    const std::shared_ptr<Graph> graph = LockGraph();
    // With no graph, both records stay as they were.
    if (!graph)
        return;
    oldRange = GraphAxesDisplayRange::Capture(*graph);
    newRange = GraphAxesDisplayRange::CaptureWhole(*graph);
}

} // namespace vngGraph
