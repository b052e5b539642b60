/*
 * Saves and loads a channel's GDI line drawer as an XML element: the symbol child first, then the
 * width and the colour as eight hex digits, in the same order both ways. Only one element name is
 * registered, so there is no Upgrade.
 */
#include "core/graph/edit/GdiDrawLineGraphMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GdiDrawLineGraphMemento::GdiDrawLineGraphMemento()
{
    AddVersionName(QStringLiteral("GdiDrawLineGraph"), 0);
}

GdiDrawLineGraphMemento::~GdiDrawLineGraphMemento() = default;

void GdiDrawLineGraphMemento::Save(XmlElement& element) const
{
    SaveChild(symbol, element);
    MementoVal<int>::Save(QStringLiteral("width"), element, width, "%d");
    MementoVal<COLORREF>::Save(QStringLiteral("color"), element, color, "0x%08X");
}

void GdiDrawLineGraphMemento::Load(const XmlElement& element)
{
    LoadChild(symbol, element, QStringLiteral("GdiDrawSymbol"));
    MementoVal<int>::Load(width, element, QStringLiteral("width"));
    MementoVal<COLORREF>::Load(color, element, QStringLiteral("color"));
}

} // namespace vngGraph
