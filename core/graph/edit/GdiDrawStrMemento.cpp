/*
 * Writes and reads the text drawer's memento values (colour, font face, style, size, alignment and
 * rotation), one named value each, in field order. Upgrade only renames, since the older
 * "draw_str" element holds the same content.
 */
#include "core/graph/edit/GdiDrawStrMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GdiDrawStrMemento::GdiDrawStrMemento()
{
    // Both element names are registered at version 0, the older name first; Upgrade relies on this
    // pair to move an old element to the current name.
    AddVersionName(QStringLiteral("draw_str"), 0);
    AddVersionName(QStringLiteral("GdiDrawStr"), 0);
}

GdiDrawStrMemento::~GdiDrawStrMemento() = default;

void GdiDrawStrMemento::Save(XmlElement& element) const
{
    // The colour is written with six hex digits, so the byte above blue, green and red is not
    // shown.
    MementoVal<COLORREF>::Save(QStringLiteral("text_color"), element, textColor, "0x%06X");
    MementoVal<QString>::Save(QStringLiteral("font_name"), element, fontName);
    MementoVal<int>::Save(QStringLiteral("font_style"), element, fontStyle, "%d");
    MementoVal<int>::Save(QStringLiteral("font_size"), element, fontSize, "%d");
    MementoVal<Alignment>::Save(QStringLiteral("alignment"), element, alignment);
    MementoVal<LOGFONT>::Save(QStringLiteral("rotation"), element, rotation);
}

void GdiDrawStrMemento::Load(const XmlElement& element)
{
    MementoVal<COLORREF>::Load(textColor, element, QStringLiteral("text_color"));
    MementoVal<QString>::Load(fontName, element, QStringLiteral("font_name"));
    MementoVal<int>::Load(fontStyle, element, QStringLiteral("font_style"));
    MementoVal<int>::Load(fontSize, element, QStringLiteral("font_size"));
    MementoVal<Alignment>::Load(alignment, element, QStringLiteral("alignment"));
    MementoVal<LOGFONT>::Load(rotation, element, QStringLiteral("rotation"));
}

// The target name is ignored: the content did not change between the two names, so the rename is
// the whole upgrade.
void GdiDrawStrMemento::Upgrade(XmlElement& element, const QString&)
{
    RenameForVersion(0, 1, element);
}

} // namespace vngGraph
