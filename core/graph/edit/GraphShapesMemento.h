#pragma once

#include "core/graph/edit/GraphListMemento.h"

namespace vngGraph {

// The memento of the graph's shapes: one shape memento per shape, in drawing order (bottom
// first). Element "GraphShapes" (no version), one format.
class GraphShapesMemento : public GraphListMemento {
public:
    GraphShapesMemento();
    ~GraphShapesMemento() override;
};

} // namespace vngGraph
