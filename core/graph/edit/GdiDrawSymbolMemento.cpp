/*
 * Saves and loads a plot-symbol drawer's colour and symbol kind as two named values. It has one
 * element name and no Upgrade override.
 */
#include "core/graph/edit/GdiDrawSymbolMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GdiDrawSymbolMemento::GdiDrawSymbolMemento()
{
    AddVersionName(QStringLiteral("GdiDrawSymbol"), 0);
}

GdiDrawSymbolMemento::~GdiDrawSymbolMemento() = default;

void GdiDrawSymbolMemento::Save(XmlElement& element) const
{
    // The colour takes eight hex digits, so a value with its top byte set, such as CLR_NONE, is
    // written whole.
    MementoVal<COLORREF>::Save(QStringLiteral("color"), element, color, "0x%08X");
    MementoVal<int>::Save(QStringLiteral("symbol"), element, symbol, "%d");
}

void GdiDrawSymbolMemento::Load(const XmlElement& element)
{
    MementoVal<COLORREF>::Load(color, element, QStringLiteral("color"));
    MementoVal<int>::Load(symbol, element, QStringLiteral("symbol"));
}

} // namespace vngGraph
