#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/ICreateShape.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of a straight line or arrow shape (ShapeLine): shape base, line drawer and the end
// point in axis values, each optional, written in this order. Element "ShapeLine" (no version);
// older files wrote "ShpLine" with a "GlyShape" part and the line drawer "GdiDrawLine" directly
// in the shape.
class ShapeLineMemento : public Memento, public ICreateShape {
public:
    ShapeLineMemento();
    ~ShapeLineMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // "ShpLine" to "ShapeLine": "GlyShape" becomes "ShapeBase"; the first "GdiDrawLine" child is
    // wrapped, in place, in a "ShapeLineDrawer" element; "end_point_y" is negated when the shape
    // is tied to a Y axis. Runs whatever `targetName` is.
    void Upgrade(XmlElement& element, const QString& targetName) override;
    // A new line shape with its defaults and no parent; this memento is not applied to it.
    std::shared_ptr<ShapeBase> CreateShape() const override;

    std::shared_ptr<Memento> shapeBase; // "ShapeBase": a ShapeBaseMemento
    std::shared_ptr<Memento> drawer;    // "ShapeLineDrawer": a ShapeLineDrawerMemento
    MementoVal<double> endPointX;       // "end_point_x": in the X axis's values
    MementoVal<double> endPointY;       // "end_point_y": in the Y axis's values
};

} // namespace vngGraph
