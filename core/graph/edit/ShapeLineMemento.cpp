/*
 * Saves, loads and upgrades a line shape's memento, and creates blank line shapes to load into.
 * Upgrade rewrites the older "ShpLine" layout into the current "ShapeLine" one.
 */
#include "core/graph/edit/ShapeLineMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/edit/ShapeBaseMemento.h"

#include <algorithm>

namespace vngGraph {

ShapeLineMemento::ShapeLineMemento()
{
    AddVersionName(QStringLiteral("ShpLine"), 0);
    AddVersionName(QStringLiteral("ShapeLine"), 0);
}

ShapeLineMemento::~ShapeLineMemento() = default;

std::shared_ptr<ShapeBase> ShapeLineMemento::CreateShape() const
{
    return std::make_shared<ShapeLine>(nullptr);
}

void ShapeLineMemento::Save(XmlElement& element) const
{
    SaveChild(shapeBase, element);
    SaveChild(drawer, element);
    MementoVal<double>::Save(QStringLiteral("end_point_x"), element, endPointX);
    MementoVal<double>::Save(QStringLiteral("end_point_y"), element, endPointY);
}

void ShapeLineMemento::Load(const XmlElement& element)
{
    LoadChild(shapeBase, element, QStringLiteral("ShapeBase"));
    LoadChild(drawer, element, QStringLiteral("ShapeLineDrawer"));
    MementoVal<double>::Load(endPointX, element, QStringLiteral("end_point_x"));
    MementoVal<double>::Load(endPointY, element, QStringLiteral("end_point_y"));
}

void ShapeLineMemento::Upgrade(XmlElement& element, const QString&)
{
    // When RenameForVersion reports false, the element is left exactly as it was. Otherwise every
    // rewrite below runs.
    if (!RenameForVersion(0, 1, element))
        return;

    UpgradeChild(element, QStringLiteral("GlyShape"), QStringLiteral("ShapeBase"));

    if (XmlElement* line = element.FindChild(QStringLiteral("GdiDrawLine"))) {
        // The GdiDrawLine subtree is deep-copied before it is taken out, because the taken element
        // itself is cleared and reused as the wrapper.
        std::unique_ptr<XmlElement> copy = CloneXmlElementTree(*line);
        // The old position among the children is recorded so the wrapper goes back into the same
        // place. This keeps the order of the children unchanged.
        const auto at = std::find(element.children.begin(), element.children.end(), line);
        const std::size_t index = std::size_t(at - element.children.begin());
        std::unique_ptr<XmlElement> wrapper = element.TakeChild(line);
        wrapper->Clear();
        wrapper->name = QStringLiteral("ShapeLineDrawer");
        wrapper->AddChild(std::move(copy));
        element.InsertChild(index, std::move(wrapper));
    }

    // This must run after the "GlyShape" to "ShapeBase" rename above, since the Y-axis test looks
    // up the child by its new name. Only shapes tied to a Y axis get their end Y negated.
    if (ShapeBaseMemento::IsTiedToYAxis(element, QStringLiteral("ShapeBase")))
        ShapeBaseMemento::NegateDoubleValue(element, QStringLiteral("end_point_y"));
}

} // namespace vngGraph
