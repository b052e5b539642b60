/*
 * Registers the single element name "GraphAxes" for the axes list memento.
 */
#include "core/graph/edit/GraphAxesMemento.h"

namespace vngGraph {

GraphAxesMemento::GraphAxesMemento()
{
    AddVersionName(QStringLiteral("GraphAxes"), 0);
}

GraphAxesMemento::~GraphAxesMemento() = default;

} // namespace vngGraph
