#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>

namespace vngGraph {

class Axis;
class Graph;

// Sets an axis' range to its automatic range (GraphStuff::CalcAutoRange, computed once in Prepare)
// through an inner AxisCmdSetAxisRange, which Execute does and Undo undoes. An axis whose range
// is its automatic range already is left as it is, with what it shows and its cursors: the
// command is not effective from Prepare on, leaves no history entry, and its undo and redo do
// nothing.
//
// Errors (SeriousError "GraphCmdAutoAxisRange"): empty graph (24), empty axis (29). The errors of
// CalcAutoRange pass through from Prepare.
class GraphCmdAutoAxisRange final : public Cmd {
public:
    GraphCmdAutoAxisRange(const std::shared_ptr<Graph>& graph, const std::shared_ptr<Axis>& axis);
    ~GraphCmdAutoAxisRange() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<Graph> m_graph;
    std::shared_ptr<Axis> m_axis;
    std::shared_ptr<Cmd> m_inner;
};

} // namespace vngGraph
