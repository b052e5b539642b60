/*
 * Writes and reads the axis scale drawer's six settings as named child values of one element, and
 * renames an element written under the older name to the current one.
 */
#include "core/graph/edit/AxisDrawerMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

AxisDrawerMemento::AxisDrawerMemento()
{
    // Registration order is the upgrade order: index 0 is the older name and index 1 the current
    // one. Both carry the same children, so Upgrade needs only the rename.
    AddVersionName(QStringLiteral("GdiDrawAxis"), 0);
    AddVersionName(QStringLiteral("AxisDrawer"), 0);
}

AxisDrawerMemento::~AxisDrawerMemento() = default;

void AxisDrawerMemento::Save(XmlElement& element) const
{
    MementoVal<int>::Save(QStringLiteral("scale_draw_type"), element, scaleDrawType, "%d");
    MementoVal<int>::Save(QStringLiteral("scale_length"), element, scaleLength, "%d");
    MementoVal<int>::Save(QStringLiteral("subscale_draw_type"), element, subscaleDrawType, "%d");
    MementoVal<int>::Save(QStringLiteral("subscale_length"), element, subscaleLength, "%d");
    MementoVal<COLORREF>::Save(QStringLiteral("color"), element, color, "0x%08X");
    // The axis upgrade writes this same name when it builds a drawer, and Load reads it back, so
    // it must not change in one place alone.
    MementoVal<int>::Save(QStringLiteral("witdh"), element, width, "%d");
}

void AxisDrawerMemento::Load(const XmlElement& element)
{
    MementoVal<int>::Load(scaleDrawType, element, QStringLiteral("scale_draw_type"));
    MementoVal<int>::Load(scaleLength, element, QStringLiteral("scale_length"));
    MementoVal<int>::Load(subscaleDrawType, element, QStringLiteral("subscale_draw_type"));
    MementoVal<int>::Load(subscaleLength, element, QStringLiteral("subscale_length"));
    MementoVal<COLORREF>::Load(color, element, QStringLiteral("color"));
    MementoVal<int>::Load(width, element, QStringLiteral("witdh"));
}

void AxisDrawerMemento::Upgrade(XmlElement& element, const QString&)
{
    RenameForVersion(0, 1, element);
}

} // namespace vngGraph
