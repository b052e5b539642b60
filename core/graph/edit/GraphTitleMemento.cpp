/*
 * Saves the title's text-box, margin and auto-sizing children and its position value, and loads
 * them back by the same element names. The element is registered as GraphTitle at generation 0.
 */
#include "core/graph/edit/GraphTitleMemento.h"

#include "core/base/XmlElement.h"

namespace vngGraph {

GraphTitleMemento::GraphTitleMemento()
{
    AddVersionName(QStringLiteral("GraphTitle"), 0);
}

GraphTitleMemento::~GraphTitleMemento() = default;

void GraphTitleMemento::Save(XmlElement& element) const
{
    SaveChild(textBox, element);
    SaveChild(margin, element);
    SaveChild(autoSizing, element);
    MementoVal<int>::Save(QStringLiteral("Position"), element, position, "%d");
}

void GraphTitleMemento::Load(const XmlElement& element)
{
    // Save passes no names, but Load looks each child up by name, so these names have to match the
    // names the children are saved under.
    LoadChild(textBox, element, QStringLiteral("ShapeTextBox"));
    LoadChild(margin, element, QStringLiteral("Margin"));
    LoadChild(autoSizing, element, QStringLiteral("AutoSizing"));
    MementoVal<int>::Load(position, element, QStringLiteral("Position"));
}

} // namespace vngGraph
