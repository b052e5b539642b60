/*
 * Saves and loads a glyph's flag word as the element's own text, with no named child. Upgrade
 * renames the older "GlyGlyph" element.
 */
#include "core/graph/edit/GlyphMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GlyphMemento::GlyphMemento()
{
    AddVersionName(QStringLiteral("GlyGlyph"), 0);
    AddVersionName(QStringLiteral("Glyph"), 0);
}

GlyphMemento::~GlyphMemento() = default;

void GlyphMemento::Save(XmlElement& element) const
{
    // The value is the element's text rather than a child, which is the form GlyphCmdChange's
    // comparison looks for by element name.
    MementoVal<DWORD>::Save(flags, element);
}

void GlyphMemento::Load(const XmlElement& element)
{
    MementoVal<DWORD>::Load(flags, element);
}

void GlyphMemento::Upgrade(XmlElement& element, const QString&)
{
    RenameForVersion(0, 1, element);
}

} // namespace vngGraph
