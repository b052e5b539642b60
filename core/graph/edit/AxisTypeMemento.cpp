/*
 * Stores the axis type as a single byte value and upgrades elements written under the older
 * element name.
 */
#include "core/graph/edit/AxisTypeMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

AxisTypeMemento::AxisTypeMemento()
{
    AddVersionName(QStringLiteral("GlyAxisType"), 0);
    AddVersionName(QStringLiteral("AxisType"), 0);
}

AxisTypeMemento::~AxisTypeMemento() = default;

void AxisTypeMemento::Save(XmlElement& element) const
{
    MementoVal<BYTE>::Save(type, element);
}

void AxisTypeMemento::Load(const XmlElement& element)
{
    MementoVal<BYTE>::Load(type, element);
}

void AxisTypeMemento::Upgrade(XmlElement& element, const QString&)
{
    // Upgrade does nothing beyond this rename call; the byte itself is handled only by Save and
    // Load.
    RenameForVersion(0, 1, element);
}

} // namespace vngGraph
