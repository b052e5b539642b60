#pragma once

#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of an axis unit caption: the memento of its text glyph. Element "AxisUnit" (no
// version), one format.
class AxisUnitMemento : public Memento {
public:
    AxisUnitMemento();
    ~AxisUnitMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;

    std::shared_ptr<Memento> text; // "GlyphText": a GlyphTextMemento
};

} // namespace vngGraph
