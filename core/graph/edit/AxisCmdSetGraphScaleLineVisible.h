#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>

namespace vngGraph {

class Axis;
class Graph;

// Whether the graph's grid lines (Graph::GetScaleLine) follow the axis: on (visible nonzero) puts
// the axis into the grid's side of its direction (X for a type with a bit of 0x1C, else Y) and
// leaves the other side alone; off empties the axis' side, whichever axis is in it. Undo puts the
// side's former axis back, or empties the side when it had none.
//
// Not effective, and changing nothing, when the axis' parent is no graph, when turning on an axis
// the grid already follows, or when turning off a side that is empty.
class AxisCmdSetGraphScaleLineVisible final : public Cmd {
public:
    // The graph is taken from the axis' parent now and kept as a plain pointer (not owned; the
    // graph outlives the commands made for it).
    AxisCmdSetGraphScaleLineVisible(std::shared_ptr<Axis> axis, int visible);
    ~AxisCmdSetGraphScaleLineVisible() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    Graph* m_graph;
    std::shared_ptr<Axis> m_axis;
    std::shared_ptr<Axis> m_oldAxis;
    int m_visible;
};

} // namespace vngGraph
