/*
 * Gives the drawer base class its defaulted destructor.
 */
#include "core/graph/GdiDrawObject.h"

namespace vngGraph {

GdiDrawObject::~GdiDrawObject() = default;

} // namespace vngGraph
