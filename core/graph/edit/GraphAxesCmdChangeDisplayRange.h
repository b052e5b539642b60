#pragma once

#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/GraphAxesDisplayRange.h"

#include <memory>

namespace vngGraph {

class Graph;

// Changes what all axes of a graph show at once: Execute applies the new record, Undo the old one
// (GraphAxesDisplayRange::ApplyTo). Effective while the two records differ, so a zoom or pan that
// ends where it began leaves no history entry.
//
// The command sits in the undo history but must not keep the graph alive: it holds the graph
// weakly and, once the graph is gone, Execute and Undo do nothing.
class GraphAxesCmdChangeDisplayRange : public Cmd {
public:
    // For the interaction states, which capture the old record, change the display, capture the
    // new record and post the command as already applied: built done (Cmd::StateDone), so that
    // its first operation is an undo. A graph not owned by a shared pointer counts as gone.
    explicit GraphAxesCmdChangeDisplayRange(Graph* graph);
    ~GraphAxesCmdChangeDisplayRange() override;

    bool IsEffective() const override;
    void Execute() override;
    void Undo() override;

    // The display before and after the change; the issuer fills them.
    GraphAxesDisplayRange oldRange;
    GraphAxesDisplayRange newRange;

protected:
    // Not done yet (Cmd::StateUndone); for GraphCmdFitGraph, which keeps this class' name.
    explicit GraphAxesCmdChangeDisplayRange(const std::shared_ptr<Graph>& graph);

    // Empty once the graph is gone.
    std::shared_ptr<Graph> LockGraph() const { return m_graph.lock(); }

private:
    std::weak_ptr<Graph> m_graph;
};

} // namespace vngGraph
