#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of the part every shape carries (ShapeBase): glyph flags, origin in the values of
// the axes the shape is tied to, and those axes' ids. Element "ShapeBase" (no version); older files
// wrote "GlyShape" versions 0 and 1 with the same content.
//
// Write order: Glyph, origin_x, origin_y, AssociationAxisX, AssociationAxisY. The associated
// channel "ass_ch" is read when a file holds it and never written.
class ShapeBaseMemento : public Memento {
public:
    ShapeBaseMemento();
    ~ShapeBaseMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // Two plain renames; the content is not changed.
    void Upgrade(XmlElement& element, const QString& targetName) override;

    // Upgrade helpers of the shape kinds, whose oldest layouts stored the vertical positions of a
    // shape tied to a Y axis with the opposite sign.
    // True when `shape` has a child `baseName` whose "AssociationAxisY" reads as a non-zero
    // integer ("0x"/"0X" prefix of at least three characters: hexadecimal; else decimal;
    // unreadable: 0).
    static bool IsTiedToYAxis(const XmlElement& shape, const QString& baseName);
    // Replaces `shape`'s first double value `name`, when present, by its negation, appended as the
    // last child.
    static void NegateDoubleValue(XmlElement& shape, const QString& name);

    std::shared_ptr<Memento> glyph;   // "Glyph": a GlyphMemento
    MementoVal<double> originX;       // "origin_x": in the X axis's values
    MementoVal<double> originY;       // "origin_y": in the Y axis's values
    MementoVal<int> associatedCh;     // "ass_ch": read only
    MementoVal<int> associationAxisX; // "AssociationAxisX": axis id
    MementoVal<int> associationAxisY; // "AssociationAxisY": axis id
};

} // namespace vngGraph
