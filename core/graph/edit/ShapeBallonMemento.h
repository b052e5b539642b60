#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/ICreateShape.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of a balloon shape (ShapeBallon: a text box with a leader line): shape base, leader
// line, text box and text alignment, each optional, written in this order. Element "ShapeBallon"
// (no version); older files wrote "ShpBallon" with "GlyShape", "ShpLine" and "ShpTextBox" parts.
class ShapeBallonMemento : public Memento, public ICreateShape {
public:
    ShapeBallonMemento();
    ~ShapeBallonMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // "ShpBallon" to "ShapeBallon"; then "GlyShape", "ShpLine" and "ShpTextBox" become
    // "ShapeBase", "ShapeLine" and "ShapeTextBox", each through its own kind's whole chain.
    void Upgrade(XmlElement& element, const QString& targetName) override;
    // A new balloon with its defaults and no parent; this memento is not applied to it.
    std::shared_ptr<ShapeBase> CreateShape() const override;

    std::shared_ptr<Memento> shapeBase; // "ShapeBase": a ShapeBaseMemento
    std::shared_ptr<Memento> line;      // "ShapeLine": the leader line, a ShapeLineMemento
    std::shared_ptr<Memento> textBox;   // "ShapeTextBox": a ShapeTextBoxMemento
    MementoVal<Alignment> alignment;    // "Alignment", "0x%02x"
};

} // namespace vngGraph
