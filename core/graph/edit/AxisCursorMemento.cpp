/*
 * Saves and loads an axis cursor's glyph part, orientation, ranges and cursor values as XML
 * children. It upgrades older elements step by step through the registered names and versions,
 * renaming children whose meaning moved.
 */
#include "core/graph/edit/AxisCursorMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

AxisCursorMemento::AxisCursorMemento()
{
    // Versions 1 to 3 share one element name, so only the version number tells them apart.
    AddVersionName(QStringLiteral("GlyAxisCursor"), 0);
    AddVersionName(QStringLiteral("AxisCursor"), 1);
    AddVersionName(QStringLiteral("AxisCursor"), 2);
    AddVersionName(QStringLiteral("AxisCursor"), 3);
}

AxisCursorMemento::~AxisCursorMemento() = default;

void AxisCursorMemento::Save(XmlElement& element) const
{
    SaveChild(glyph, element);
    MementoVal<int>::Save(QStringLiteral("type"), element, type, "%d");
    MementoVal<double>::Save(QStringLiteral("range_min"), element, rangeMin);
    MementoVal<double>::Save(QStringLiteral("range_max"), element, rangeMax);
    MementoVal<double>::Save(QStringLiteral("display_min"), element, displayMin);
    MementoVal<double>::Save(QStringLiteral("display_max"), element, displayMax);
    MementoVal<double>::Save(QStringLiteral("cursor1"), element, cursor1);
    MementoVal<double>::Save(QStringLiteral("cursor2"), element, cursor2);
}

void AxisCursorMemento::Load(const XmlElement& element)
{
    // The glyph child is found under "GlyphInt", the name the version 2 step gives the old
    // "GlyGlyphInt".
    LoadChild(glyph, element, QStringLiteral("GlyphInt"));
    MementoVal<int>::Load(type, element, QStringLiteral("type"));
    MementoVal<double>::Load(rangeMin, element, QStringLiteral("range_min"));
    MementoVal<double>::Load(rangeMax, element, QStringLiteral("range_max"));
    MementoVal<double>::Load(displayMin, element, QStringLiteral("display_min"));
    MementoVal<double>::Load(displayMax, element, QStringLiteral("display_max"));
    MementoVal<double>::Load(cursor1, element, QStringLiteral("cursor1"));
    MementoVal<double>::Load(cursor2, element, QStringLiteral("cursor2"));
}

void AxisCursorMemento::Upgrade(XmlElement& element, const QString& targetName)
{
    // The 0 to 1 step renames the display bounds to range bounds, and the 2 to 3 step maps range
    // bounds back to display names. A version 0 "display_min" taken all the way to version 3
    // therefore ends as "display_min" again.
    if (RenameForVersion(0, 1, element)) {
        UpgradeChild(element, QStringLiteral("display_min"), QStringLiteral("range_min"));
        UpgradeChild(element, QStringLiteral("display_max"), QStringLiteral("range_max"));
    }
    if (element.name == targetName)
        return;
    if (RenameForVersion(1, 2, element))
        UpgradeChild(element, QStringLiteral("GlyGlyphInt"), QStringLiteral("GlyphInt"));
    if (RenameForVersion(2, 3, element)) {
        // The old range bounds must move to the display names first, freeing
        // "range_min"/"range_max" for the axis range bounds; the reverse order would overwrite
        // them.
        UpgradeChild(element, QStringLiteral("range_min"), QStringLiteral("display_min"));
        UpgradeChild(element, QStringLiteral("range_max"), QStringLiteral("display_max"));
        UpgradeChild(element, QStringLiteral("axis_range_min"), QStringLiteral("range_min"));
        UpgradeChild(element, QStringLiteral("axis_range_max"), QStringLiteral("range_max"));
    }
}

} // namespace vngGraph
