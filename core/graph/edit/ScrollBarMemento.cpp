/*
 * Saves and loads a scroll bar's memento as named children of one XML element. The constructor
 * registers each element name with its version. Upgrade moves an older element forward one version
 * at a time, renaming children as it goes. A version 0 element therefore passes through version 1
 * on its way to version 2.
 */
#include "core/graph/edit/ScrollBarMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

ScrollBarMemento::ScrollBarMemento()
{
    // Version 0 used a different element name; versions 1 and 2 share "ScrollBar".
    AddVersionName(QStringLiteral("GlyScrollBar"), 0);
    AddVersionName(QStringLiteral("ScrollBar"), 1);
    AddVersionName(QStringLiteral("ScrollBar"), 2);
}

ScrollBarMemento::~ScrollBarMemento() = default;

void ScrollBarMemento::Save(XmlElement& element) const
{
    SaveChild(glyph, element);
    // The type is written as a decimal integer through "%d"; the doubles use MementoVal's default
    // format.
    MementoVal<int>::Save(QStringLiteral("type"), element, type, "%d");
    MementoVal<double>::Save(QStringLiteral("range_min"), element, rangeMin);
    MementoVal<double>::Save(QStringLiteral("range_max"), element, rangeMax);
    MementoVal<double>::Save(QStringLiteral("display_min"), element, displayMin);
    MementoVal<double>::Save(QStringLiteral("display_max"), element, displayMax);
}

void ScrollBarMemento::Load(const XmlElement& element)
{
    // Looks for the glyph child under "GlyphInt", the name Upgrade gives to older "GlyGlyphInt"
    // children.
    LoadChild(glyph, element, QStringLiteral("GlyphInt"));
    MementoVal<int>::Load(type, element, QStringLiteral("type"));
    MementoVal<double>::Load(rangeMin, element, QStringLiteral("range_min"));
    MementoVal<double>::Load(rangeMax, element, QStringLiteral("range_max"));
    MementoVal<double>::Load(displayMin, element, QStringLiteral("display_min"));
    MementoVal<double>::Load(displayMax, element, QStringLiteral("display_max"));
}

void ScrollBarMemento::Upgrade(XmlElement& element, const QString& targetName)
{
    // The range children are renamed only when the element was actually moved from version 0 to 1.
    if (RenameForVersion(0, 1, element)) {
        UpgradeChild(element, QStringLiteral("scroll_min"), QStringLiteral("range_min"));
        UpgradeChild(element, QStringLiteral("scroll_max"), QStringLiteral("range_max"));
    }
    if (element.name == targetName)
        return;
    if (RenameForVersion(1, 2, element))
        UpgradeChild(element, QStringLiteral("GlyGlyphInt"), QStringLiteral("GlyphInt"));
}

} // namespace vngGraph
