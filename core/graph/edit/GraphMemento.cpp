/*
 * Saves and loads the state of a whole graph as a tree of child mementos, one per part, and brings
 * older graph elements up to date. Save hands each present part to that part's own memento, and
 * Load asks for each part by element name. Upgrade walks the four registered name and version
 * pairs: the first two steps rename children, and the last step adds a title.
 */
#include "core/graph/edit/GraphMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

namespace {

// Adds a child element with the given name and text and returns it, so that calls can be nested to
// build a subtree.
XmlElement* AppendElement(XmlElement& parent, const QString& name, const QString& text = QString())
{
    return parent.AddChild(std::make_unique<XmlElement>(name, text));
}

} // namespace

GraphMemento::GraphMemento()
{
    AddVersionName(QStringLiteral("GlyGraph"), 0);
    AddVersionName(QStringLiteral("GlyGraph"), 1);
    AddVersionName(QStringLiteral("Graph"), 0);
    AddVersionName(QStringLiteral("Graph"), 1);
}

GraphMemento::~GraphMemento() = default;

void GraphMemento::Save(XmlElement& element) const
{
    SaveChild(glyph, element);
    SaveChild(padding, element);
    SaveChild(back, element);
    SaveChild(frame, element);
    SaveChild(legend, element);
    SaveChild(title, element);
    SaveChild(axes, element);
    SaveChild(channels, element);
    SaveChild(shapes, element);
    SaveChild(scaleLine, element);
}

void GraphMemento::Load(const XmlElement& element)
{
    // Load asks for the axes before the legend and the title, while Save writes the axes after
    // them; each part is found by its name.
    LoadChild(glyph, element, QStringLiteral("GlyphInt"));
    LoadChild(padding, element, QStringLiteral("Padding"));
    LoadChild(back, element, QStringLiteral("GraphBack"));
    LoadChild(frame, element, QStringLiteral("GraphFrame"));
    LoadChild(axes, element, QStringLiteral("GraphAxes"));
    LoadChild(legend, element, QStringLiteral("GraphLegend"));
    LoadChild(title, element, QStringLiteral("GraphTitle"));
    LoadChild(channels, element, QStringLiteral("GraphChannels"));
    LoadChild(shapes, element, QStringLiteral("GraphShapes"));
    LoadChild(scaleLine, element, QStringLiteral("GraphScaleLine"));
}

void GraphMemento::Upgrade(XmlElement& element, const QString&)
{
    // The renames under each step run only when that step applied to this element.
    if (RenameForVersion(0, 1, element)) {
        UpgradeChild(element, QStringLiteral("GlyPadding"), QStringLiteral("Padding"));
        UpgradeChild(element, QStringLiteral("GlyGraphBack"), QStringLiteral("GraphBack"));
        UpgradeChild(element, QStringLiteral("GlyGraphFrame"), QStringLiteral("GraphFrame"));
        UpgradeChild(element, QStringLiteral("GlyGraphLegend"), QStringLiteral("GraphLegend"));
    }
    if (RenameForVersion(1, 2, element)) {
        UpgradeChild(element, QStringLiteral("GlyGlyphInt"), QStringLiteral("GlyphInt"));
        UpgradeChild(element, QStringLiteral("axes"), QStringLiteral("GraphAxes"));
        UpgradeChild(element, QStringLiteral("channels"), QStringLiteral("GraphChannels"));
        UpgradeChild(element, QStringLiteral("shapes"), QStringLiteral("GraphShapes"));
        UpgradeChild(element, QStringLiteral("GlyGraphScaleLine"),
                     QStringLiteral("GraphScaleLine"));
    }
    if (RenameForVersion(2, 3, element)) {
        // The subtree is built from the top down, with each call returning the parent for the next
        // level.
        XmlElement* title = AppendElement(element, QStringLiteral("GraphTitle"));
        XmlElement* textBox = AppendElement(*title, QStringLiteral("ShapeTextBox"));
        XmlElement* shape = AppendElement(*textBox, QStringLiteral("ShapeBase"));
        AppendElement(*shape, QStringLiteral("Glyph"), QStringLiteral("0"));
    }
}

} // namespace vngGraph
