/*
 * Saves and loads an axis unit caption as one "GlyphText" child memento, under a single registered
 * version and with no Upgrade override.
 */
#include "core/graph/edit/AxisUnitMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

AxisUnitMemento::AxisUnitMemento()
{
    AddVersionName(QStringLiteral("AxisUnit"), 0);
}

AxisUnitMemento::~AxisUnitMemento() = default;

void AxisUnitMemento::Save(XmlElement& element) const
{
    SaveChild(text, element);
}

void AxisUnitMemento::Load(const XmlElement& element)
{
    LoadChild(text, element, QStringLiteral("GlyphText"));
}

} // namespace vngGraph
