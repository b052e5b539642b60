/*
 * Writes and reads the ShapeBase part of a shape's memento as XML children, and offers static
 * helpers that shape kinds use when upgrading old files. The constructor registers the old and
 * current element names. Upgrade then renames a stored element one step at a time until it reaches
 * the current name.
 */
#include "core/graph/edit/ShapeBaseMemento.h"

#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"

namespace vngGraph {

ShapeBaseMemento::ShapeBaseMemento()
{
    // The registration order is the order of the steps Upgrade renames through, oldest first.
    AddVersionName(QStringLiteral("GlyShape"), 0);
    AddVersionName(QStringLiteral("GlyShape"), 1);
    AddVersionName(QStringLiteral("ShapeBase"), 0);
}

ShapeBaseMemento::~ShapeBaseMemento() = default;

void ShapeBaseMemento::Save(XmlElement& element) const
{
    // The glyph part goes first as a child element; Load finds it again by the name "Glyph".
    SaveChild(glyph, element);
    MementoVal<double>::Save(QStringLiteral("origin_x"), element, originX);
    MementoVal<double>::Save(QStringLiteral("origin_y"), element, originY);
    MementoVal<int>::Save(QStringLiteral("AssociationAxisX"), element, associationAxisX, "%d");
    MementoVal<int>::Save(QStringLiteral("AssociationAxisY"), element, associationAxisY, "%d");
}

void ShapeBaseMemento::Load(const XmlElement& element)
{
    LoadChild(glyph, element, QStringLiteral("Glyph"));
    MementoVal<double>::Load(originX, element, QStringLiteral("origin_x"));
    MementoVal<double>::Load(originY, element, QStringLiteral("origin_y"));
    // Only read: Save writes no counterpart, so the value is lost on the next save.
    MementoVal<int>::Load(associatedCh, element, QStringLiteral("ass_ch"));
    MementoVal<int>::Load(associationAxisX, element, QStringLiteral("AssociationAxisX"));
    MementoVal<int>::Load(associationAxisY, element, QStringLiteral("AssociationAxisY"));
}

void ShapeBaseMemento::Upgrade(XmlElement& element, const QString&)
{
    // Both renames run in order, so a GlyShape 0 element reaches the ShapeBase name.
    RenameForVersion(0, 1, element);
    RenameForVersion(1, 2, element);
}

bool ShapeBaseMemento::IsTiedToYAxis(const XmlElement& shape, const QString& baseName)
{
    const XmlElement* base = shape.FindChild(baseName);
    const XmlElement* axisY = base ? base->FindChild(QStringLiteral("AssociationAxisY")) : nullptr;
    // A missing base element or a missing axis child both give false.
    return axisY && ParseIntText(axisY->text) != 0;
}

void ShapeBaseMemento::NegateDoubleValue(XmlElement& shape, const QString& name)
{
    MementoVal<double> value;
    // An absent or unreadable value leaves the element untouched.
    if (!MementoVal<double>::Load(value, shape, name))
        return;
    // The old child is removed before the new one is saved, so the element never holds the value
    // twice; 2.5 becomes -2.5.
    shape.TakeChild(name);
    MementoVal<double>::Save(name, shape, MementoVal<double>(-*value));
}

} // namespace vngGraph
