/*
 * An undoable command that sets every axis's display range from one of two captured records, old
 * or new. It refers to the graph only through a weak pointer that it locks on each Execute or
 * Undo. The done state of the public constructor lets a finished zoom or pan be posted so that its
 * first step is an undo.
 */
#include "core/graph/edit/GraphAxesCmdChangeDisplayRange.h"

#include "core/graph/Graph.h"

namespace vngGraph {

// weak_from_this gives an empty weak pointer for a graph not held by a shared pointer, so such a
// command acts on nothing.
GraphAxesCmdChangeDisplayRange::GraphAxesCmdChangeDisplayRange(Graph* graph)
    : Cmd(QStringLiteral("GraphAxesCmdChangeDisplayRange"), StateDone),
      m_graph(graph != nullptr ? graph->weak_from_this() : std::weak_ptr<Graph>())
{
}

GraphAxesCmdChangeDisplayRange::GraphAxesCmdChangeDisplayRange(const std::shared_ptr<Graph>& graph)
    : Cmd(QStringLiteral("GraphAxesCmdChangeDisplayRange")), m_graph(graph)
{
}

GraphAxesCmdChangeDisplayRange::~GraphAxesCmdChangeDisplayRange() = default;

bool GraphAxesCmdChangeDisplayRange::IsEffective() const
{
    // It is written with ==, so a record holding a NaN is never equal to any record. The command
    // then stays effective.
    return !(oldRange == newRange);
}

void GraphAxesCmdChangeDisplayRange::Execute()
{
    if (const std::shared_ptr<Graph> graph = LockGraph())
        newRange.ApplyTo(*graph);
}

void GraphAxesCmdChangeDisplayRange::Undo()
{
    if (const std::shared_ptr<Graph> graph = LockGraph())
        oldRange.ApplyTo(*graph);
}

} // namespace vngGraph
