/*
 * Saves and loads a balloon's memento as three child mementos plus the alignment value, and
 * upgrades files written under the older element names.
 */
#include "core/graph/edit/ShapeBallonMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/ShapeBallon.h"

namespace vngGraph {

ShapeBallonMemento::ShapeBallonMemento()
{
    // Both names are registered at version 0, so an element under the older name is taken as this
    // kind and then handled by Upgrade.
    AddVersionName(QStringLiteral("ShpBallon"), 0);
    AddVersionName(QStringLiteral("ShapeBallon"), 0);
}

ShapeBallonMemento::~ShapeBallonMemento() = default;

std::shared_ptr<ShapeBase> ShapeBallonMemento::CreateShape() const
{
    return std::make_shared<ShapeBallon>(nullptr);
}

void ShapeBallonMemento::Save(XmlElement& element) const
{
    SaveChild(shapeBase, element);
    SaveChild(line, element);
    SaveChild(textBox, element);
    MementoVal<Alignment>::Save(QStringLiteral("Alignment"), element, alignment);
}

void ShapeBallonMemento::Load(const XmlElement& element)
{
    LoadChild(shapeBase, element, QStringLiteral("ShapeBase"));
    LoadChild(line, element, QStringLiteral("ShapeLine"));
    LoadChild(textBox, element, QStringLiteral("ShapeTextBox"));
    MementoVal<Alignment>::Load(alignment, element, QStringLiteral("Alignment"));
}

void ShapeBallonMemento::Upgrade(XmlElement& element, const QString&)
{
    // The child renames run only when RenameForVersion performs the step from version 0 to 1.
    // Elements already at the new version are left as they are.
    if (RenameForVersion(0, 1, element)) {
        UpgradeChild(element, QStringLiteral("GlyShape"), QStringLiteral("ShapeBase"));
        UpgradeChild(element, QStringLiteral("ShpLine"), QStringLiteral("ShapeLine"));
        UpgradeChild(element, QStringLiteral("ShpTextBox"), QStringLiteral("ShapeTextBox"));
    }
}

} // namespace vngGraph
