#pragma once

#include "core/graph/GlyphInt.h"

namespace vngGraph {

// Base of the overlays that interaction states show over the graph (zoom rectangle, highlights,
// rubber bands, value displays). The graph composes them over its finished picture on every
// paint. A bare Effect has no parent, zero geometry and draws nothing: the graph installs one in
// every empty effect layer.
class Effect : public GlyphInt {
public:
    Effect();
    ~Effect() override;
};

} // namespace vngGraph
