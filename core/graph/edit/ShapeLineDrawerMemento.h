#pragma once

#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of the drawer of a line or arrow shape: the memento of its line drawer. Element
// "ShapeLineDrawer" (no version), one format.
class ShapeLineDrawerMemento : public Memento {
public:
    ShapeLineDrawerMemento();
    ~ShapeLineDrawerMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;

    std::shared_ptr<Memento> line; // "GdiDrawLine": a GdiDrawLineMemento
};

} // namespace vngGraph
