#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>

namespace vngGraph {

class Axis;
class Graph;

// Sets an axis' range to its automatic range (GraphStuff::CalcAutoRange, computed once in Prepare)
// through an inner AxisCmdSetAxisRange, which Execute does and Undo undoes. After the first run
// the command is as effective as the inner command, so an axis that already had its automatic
// range leaves no history entry and a redo does not run.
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
