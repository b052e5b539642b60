/*
 * Saves and loads a channel's anti-aliased line drawer as an XML element. It writes the colour as
 * eight hex digits, then the width, the dash style, the symbol child and the symbol distance, and
 * reads them back in the same order.
 */
#include "core/graph/edit/GdiDrawLineGraphGDIPMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GdiDrawLineGraphGDIPMemento::GdiDrawLineGraphGDIPMemento()
{
    AddVersionName(QStringLiteral("GdiDrawLineGraphGDIP"), 0);
}

GdiDrawLineGraphGDIPMemento::~GdiDrawLineGraphGDIPMemento() = default;

void GdiDrawLineGraphGDIPMemento::Save(XmlElement& element) const
{
    MementoVal<COLORREF>::Save(QStringLiteral("color"), element, color, "0x%08X");
    MementoVal<int>::Save(QStringLiteral("width"), element, width, "%d");
    MementoVal<int>::Save(QStringLiteral("style"), element, style, "%d");
    SaveChild(symbol, element);
    MementoVal<int>::Save(QStringLiteral("symbol_dist"), element, symbolDist, "%d");
}

void GdiDrawLineGraphGDIPMemento::Load(const XmlElement& element)
{
    MementoVal<COLORREF>::Load(color, element, QStringLiteral("color"));
    MementoVal<int>::Load(width, element, QStringLiteral("width"));
    MementoVal<int>::Load(style, element, QStringLiteral("style"));
    // The symbol drawer is a child memento loaded under the name "GdiDrawSymbol"; the other fields
    // are plain values.
    LoadChild(symbol, element, QStringLiteral("GdiDrawSymbol"));
    MementoVal<int>::Load(symbolDist, element, QStringLiteral("symbol_dist"));
}

} // namespace vngGraph
