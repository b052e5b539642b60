/*
 * Saves and loads the GlyphInt part of a glyph: its glyph and margin sub-mementos as child
 * elements, then its origin point and area rectangle as named values. Upgrade renames the element
 * and its two children from their older names.
 */
#include "core/graph/edit/GlyphIntMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GlyphIntMemento::GlyphIntMemento()
{
    // "GlyGlyphInt" is the older name. Both are registered at version 0 so that Upgrade can move
    // one onto the other.
    AddVersionName(QStringLiteral("GlyGlyphInt"), 0);
    AddVersionName(QStringLiteral("GlyphInt"), 0);
}

GlyphIntMemento::~GlyphIntMemento() = default;

void GlyphIntMemento::Save(XmlElement& element) const
{
    SaveChild(glyph, element);
    SaveChild(margin, element);
    MementoVal<CPoint>::Save(QStringLiteral("origin"), element, origin);
    MementoVal<CRect>::Save(QStringLiteral("area"), element, area);
}

void GlyphIntMemento::Load(const XmlElement& element)
{
    // Children are found by their current element names, so a file in the older form must go
    // through Upgrade before Load.
    LoadChild(glyph, element, QStringLiteral("Glyph"));
    LoadChild(margin, element, QStringLiteral("Margin"));
    MementoVal<CPoint>::Load(origin, element, QStringLiteral("origin"));
    MementoVal<CRect>::Load(area, element, QStringLiteral("area"));
}

void GlyphIntMemento::Upgrade(XmlElement& element, const QString&)
{
    // The children are renamed only when the element itself was renamed. An element already in the
    // current form is left untouched.
    if (RenameForVersion(0, 1, element)) {
        UpgradeChild(element, QStringLiteral("GlyGlyph"), QStringLiteral("Glyph"));
        UpgradeChild(element, QStringLiteral("GlyMargin"), QStringLiteral("Margin"));
    }
}

} // namespace vngGraph
