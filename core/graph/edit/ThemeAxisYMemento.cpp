#include "core/graph/edit/ThemeAxisYMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/ThemeStuff.h"

namespace vngGraph {

ThemeAxisYMemento::ThemeAxisYMemento() : ThemeBaseMemento(QStringLiteral("Axis"))
{
    AddVersionName(QStringLiteral("default_axis_y"), 0);
    AddVersionName(QStringLiteral("default_axis_y"), 1);
}

void ThemeAxisYMemento::Upgrade(XmlElement& element, const QString&)
{
    if (!RenameForVersion(0, 1, element))
        return;
    std::shared_ptr<Memento> axis;
    LoadChild(axis, element, QStringLiteral("GlyAxis"));
    // A theme keeps only the look of the axis: the memento is filtered through a Y axis
    // restored from it (ThemeStuff::MakeAxisThemeMemento) here, once the axis glyph exists.
    ThemeStuff::TakeChildElement(element, QStringLiteral("GlyAxis"));
    SaveChild(axis, element);
}

} // namespace vngGraph
