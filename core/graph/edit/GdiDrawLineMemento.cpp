/*
 * Saves and loads a line drawer's pen and its two end decorations as an XML element, field by
 * field in one fixed order that Load follows too. The constructor registers the older name first
 * and the current one second, and Upgrade renames between those two registered entries.
 */
#include "core/graph/edit/GdiDrawLineMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GdiDrawLineMemento::GdiDrawLineMemento()
{
    AddVersionName(QStringLiteral("draw_line"), 0);
    AddVersionName(QStringLiteral("GdiDrawLine"), 0);
}

GdiDrawLineMemento::~GdiDrawLineMemento() = default;

void GdiDrawLineMemento::Save(XmlElement& element) const
{
    MementoVal<LOGPEN>::Save(QStringLiteral("lopn_style"), element, penStyle, "%d");
    MementoVal<int>::Save(QStringLiteral("lopn_width_x"), element, penWidthX, "%d");
    MementoVal<int>::Save(QStringLiteral("lopn_width_y"), element, penWidthY, "%d");
    MementoVal<COLORREF>::Save(QStringLiteral("lopn_color"), element, penColor, "0x%08X");
    // The four decoration bytes are written as two hex digits each, so a style of 3 is saved as
    // 0x03.
    MementoVal<BYTE>::Save(QStringLiteral("start_point_style"), element, startPointStyle, "0x%02X");
    MementoVal<BYTE>::Save(QStringLiteral("start_point_size"), element, startPointSize, "0x%02X");
    MementoVal<BYTE>::Save(QStringLiteral("end_point_style"), element, endPointStyle, "0x%02X");
    MementoVal<BYTE>::Save(QStringLiteral("end_point_size"), element, endPointSize, "0x%02X");
}

void GdiDrawLineMemento::Load(const XmlElement& element)
{
    MementoVal<LOGPEN>::Load(penStyle, element, QStringLiteral("lopn_style"));
    MementoVal<int>::Load(penWidthX, element, QStringLiteral("lopn_width_x"));
    MementoVal<int>::Load(penWidthY, element, QStringLiteral("lopn_width_y"));
    MementoVal<COLORREF>::Load(penColor, element, QStringLiteral("lopn_color"));
    MementoVal<BYTE>::Load(startPointStyle, element, QStringLiteral("start_point_style"));
    MementoVal<BYTE>::Load(startPointSize, element, QStringLiteral("start_point_size"));
    MementoVal<BYTE>::Load(endPointStyle, element, QStringLiteral("end_point_style"));
    MementoVal<BYTE>::Load(endPointSize, element, QStringLiteral("end_point_size"));
}

void GdiDrawLineMemento::Upgrade(XmlElement& element, const QString&)
{
    // The arguments 0 and 1 are the indexes of the names added in the constructor.
    RenameForVersion(0, 1, element);
}

} // namespace vngGraph
