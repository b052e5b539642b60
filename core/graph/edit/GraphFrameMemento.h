#pragma once

#include "core/graph/edit/GraphBackMemento.h"

namespace vngGraph {

// The memento of the plot-area frame glyph: the content, write order and upgrade chain of the
// graph back's memento under the frame's own names. Element "GraphFrame" version 1; older files
// wrote "graph_frame", "GlyGraphFrame" and "GraphFrame" version 0.
class GraphFrameMemento : public GraphBackMemento {
public:
    GraphFrameMemento();
    ~GraphFrameMemento() override;
};

} // namespace vngGraph
