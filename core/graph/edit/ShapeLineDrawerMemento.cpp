/*
 * Saves and loads a line shape's drawer as one child memento, the line drawer's, found on load
 * under the name "GdiDrawLine".
 */
#include "core/graph/edit/ShapeLineDrawerMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

ShapeLineDrawerMemento::ShapeLineDrawerMemento()
{
    AddVersionName(QStringLiteral("ShapeLineDrawer"), 0);
}

ShapeLineDrawerMemento::~ShapeLineDrawerMemento() = default;

void ShapeLineDrawerMemento::Save(XmlElement& element) const
{
    SaveChild(line, element);
}

void ShapeLineDrawerMemento::Load(const XmlElement& element)
{
    LoadChild(line, element, QStringLiteral("GdiDrawLine"));
}

} // namespace vngGraph
