/*
 * Registers the single element name GraphShapes at generation 0; saving and loading come from
 * GraphListMemento.
 */
#include "core/graph/edit/GraphShapesMemento.h"

namespace vngGraph {

GraphShapesMemento::GraphShapesMemento()
{
    AddVersionName(QStringLiteral("GraphShapes"), 0);
}

GraphShapesMemento::~GraphShapesMemento() = default;

} // namespace vngGraph
