#pragma once

#include "core/graph/edit/GraphListMemento.h"

namespace vngGraph {

// The memento of the graph's channels: one channel memento per channel, in drawing order.
// Element "GraphChannels" (no version), one format.
class GraphChannelsMemento : public GraphListMemento {
public:
    GraphChannelsMemento();
    ~GraphChannelsMemento() override;
};

} // namespace vngGraph
