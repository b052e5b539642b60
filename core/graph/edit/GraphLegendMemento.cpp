/*
 * Saves and loads the legend's settings as XML. Save writes each present child memento under its
 * own kind's element and the integer values under fixed names; Load asks for each part by element
 * name. Upgrade rewrites an older element one version step at a time through the name and version
 * pairs the constructor registers.
 */
#include "core/graph/edit/GraphLegendMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GraphLegendMemento::GraphLegendMemento()
{
    AddVersionName(QStringLiteral("GlyGraphLegend"), 0);
    AddVersionName(QStringLiteral("GlyGraphLegend"), 1);
    AddVersionName(QStringLiteral("GraphLegend"), 2);
    AddVersionName(QStringLiteral("GraphLegend"), 3);
}

GraphLegendMemento::~GraphLegendMemento() = default;

void GraphLegendMemento::Save(XmlElement& element) const
{
    SaveChild(glyph, element);
    SaveChild(padding, element);
    SaveChild(autoSizing, element);
    // These names must match the ones Load asks for below, or the value is not found when the file
    // is read back.
    MementoVal<int>::Save(QStringLiteral("position"), element, position, "%d");
    SaveChild(drawStr, element);
    SaveChild(drawRect, element);
    MementoVal<int>::Save(QStringLiteral("MaxCh"), element, maxCh, "%d");
    MementoVal<int>::Save(QStringLiteral("Row"), element, row, "%d");
    MementoVal<int>::Save(QStringLiteral("Column"), element, column, "%d");
    MementoVal<int>::Save(QStringLiteral("LabelType"), element, labelType, "%d");
}

void GraphLegendMemento::Load(const XmlElement& element)
{
    // Each child is asked for by its element name, which is how Load finds it.
    LoadChild(glyph, element, QStringLiteral("GlyphInt"));
    LoadChild(padding, element, QStringLiteral("Padding"));
    LoadChild(autoSizing, element, QStringLiteral("AutoSizing"));
    MementoVal<int>::Load(position, element, QStringLiteral("position"));
    LoadChild(drawStr, element, QStringLiteral("GdiDrawStr"));
    LoadChild(drawRect, element, QStringLiteral("GdiDrawRect"));
    MementoVal<int>::Load(maxCh, element, QStringLiteral("MaxCh"));
    MementoVal<int>::Load(row, element, QStringLiteral("Row"));
    MementoVal<int>::Load(column, element, QStringLiteral("Column"));
    MementoVal<int>::Load(labelType, element, QStringLiteral("LabelType"));
}

void GraphLegendMemento::Upgrade(XmlElement& element, const QString&)
{
    // Each RenameForVersion call moves the element on by one step. The child renames inside a step
    // run only when that step applied, so an element that is already past a step keeps its names.
    RenameForVersion(0, 1, element);
    if (RenameForVersion(1, 2, element)) {
        UpgradeChild(element, QStringLiteral("GlyPadding"), QStringLiteral("Padding"));
        UpgradeChild(element, QStringLiteral("GlyAutoSizing"), QStringLiteral("AutoSizing"));
    }
    if (RenameForVersion(2, 3, element)) {
        UpgradeChild(element, QStringLiteral("GlyGlyphInt"), QStringLiteral("GlyphInt"));
        // This runs only on the step to version 3. An existing alignment of the text drawer is
        // overwritten, and a drawer without an alignment child is left as it is.
        if (const XmlElement* drawer = element.FindChild(QStringLiteral("GdiDrawStr"))) {
            if (XmlElement* alignment = drawer->FindChild(QStringLiteral("alignment")))
                alignment->text = QStringLiteral("0x12");
        }
    }
}

} // namespace vngGraph
