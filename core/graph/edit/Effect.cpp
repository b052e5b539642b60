/*
 * Constructs effects with a null parent and a defaulted destructor.
 */
#include "core/graph/edit/Effect.h"

namespace vngGraph {

Effect::Effect()
    : GlyphInt(nullptr)
{
}

Effect::~Effect() = default;

} // namespace vngGraph
