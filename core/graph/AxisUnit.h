#pragma once

#include "core/graph/GlyphText.h"

#include <memory>

class Memento;

namespace vngGraph {

// The unit caption of an axis (shown at the top end of a Y axis): a text glyph saved as an
// AxisUnitMemento.
class AxisUnit : public GlyphText {
public:
    explicit AxisUnit(Observer* parent);
    ~AxisUnit() override;

    // From an AxisUnitMemento whose GlyphText child is present: GlyphText::RestoreMemento with
    // that child. Any other memento is ignored.
    void RestoreMemento(const Memento& memento) override;
    // A new AxisUnitMemento whose child is the text glyph's memento.
    std::shared_ptr<Memento> CreateMemento() const override;
};

} // namespace vngGraph
