#pragma once

#include "core/graph/edit/GraphListMemento.h"

namespace vngGraph {

// The memento of the graph's axes: one axis memento per axis, in the order in which the axes
// were added. Element "GraphAxes" (no version), one format.
class GraphAxesMemento : public GraphListMemento {
public:
    GraphAxesMemento();
    ~GraphAxesMemento() override;
};

} // namespace vngGraph
