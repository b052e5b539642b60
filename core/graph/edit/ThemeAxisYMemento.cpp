/*
 * Reads the theme's Y-axis defaults from an "Axis" child and upgrades version-0 elements, which
 * held a whole old-format axis memento as "GlyAxis", into that axis's theme memento.
 */
#include "core/graph/edit/ThemeAxisYMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/Axis.h"
#include "core/graph/ThemeStuff.h"

namespace vngGraph {

ThemeAxisYMemento::ThemeAxisYMemento() : ThemeBaseMemento(QStringLiteral("Axis"))
{
    AddVersionName(QStringLiteral("default_axis_y"), 0);
    AddVersionName(QStringLiteral("default_axis_y"), 1);
}

void ThemeAxisYMemento::Upgrade(XmlElement& element, const QString&)
{
    // When RenameForVersion declines, the element is left as it is.
    if (!RenameForVersion(0, 1, element))
        return;
    std::shared_ptr<Memento> content;
    LoadChild(content, element, QStringLiteral("GlyAxis"));
    // A default left Y axis is the base, so an element without "GlyAxis" still yields a default
    // axis's theme memento.
    Axis axis(Axis::TypeLeftY);
    if (content)
        axis.RestoreMemento(*content);
    content = ThemeStuff::MakeAxisThemeMemento(axis);
    ThemeStuff::TakeChildElement(element, QStringLiteral("GlyAxis"));
    SaveChild(content, element);
}

} // namespace vngGraph
