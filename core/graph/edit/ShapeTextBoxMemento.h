#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/ICreateShape.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of a text box or rectangle shape (ShapeTextBox; also the body of the graph title):
// shape base, drawer, the four edges in axis values and four switches, each optional, written in
// this order. Element "ShapeTextBox" (no version); older files wrote "ShpRect" (a plain
// rectangle) and "ShpTextBox" (a text box around an inner "ShpRect"), with the drawer settings
// directly in the shape.
class ShapeTextBoxMemento : public Memento, public ICreateShape {
public:
    ShapeTextBoxMemento();
    ~ShapeTextBoxMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // Step 1 "ShpRect" to "ShpTextBox": the rectangle becomes the inner "ShpRect" of a text box
    // with an empty "text" and "size_lock" 0 (its top and bottom negated when it is tied to a Y
    // axis). Step 2 "ShpTextBox" to "ShapeTextBox": the inner rectangle's shape base, area and
    // drawer and the text settings move to their current places ("ShapeTextBoxDrawer" in its
    // format 0). Runs whatever `targetName` is.
    void Upgrade(XmlElement& element, const QString& targetName) override;
    // A new text box with its defaults and no parent; this memento is not applied to it.
    std::shared_ptr<ShapeBase> CreateShape() const override;

    std::shared_ptr<Memento> shapeBase; // "ShapeBase": a ShapeBaseMemento
    std::shared_ptr<Memento> drawer;    // "ShapeTextBoxDrawer": a ShapeTextBoxDrawerMemento
    MementoVal<double> left;            // "left": in the X axis's values
    MementoVal<double> top;             // "top": in the Y axis's values
    MementoVal<double> right;           // "right"
    MementoVal<double> bottom;          // "bottom"
    MementoVal<int> enableText;         // "enable_text": text shown
    MementoVal<int> enableBack;         // "enable_back": back shown
    MementoVal<int> autoFitSize;        // "auto_fit_size": size follows the text
    MementoVal<int> sizeLock;           // "size_lock": size locked
};

} // namespace vngGraph
