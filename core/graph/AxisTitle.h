#pragma once

#include "core/graph/GlyphText.h"

#include <memory>

class Memento;

namespace vngGraph {

// The title caption of an axis: a text glyph that the axis places beside its labels and saves as
// an AxisTitleMemento.
class AxisTitle : public GlyphText {
public:
    explicit AxisTitle(Observer* parent);
    ~AxisTitle() override;

    // From an AxisTitleMemento whose GlyphText child is present: GlyphText::RestoreMemento with
    // that child. Any other memento is ignored.
    void RestoreMemento(const Memento& memento) override;
    // A new AxisTitleMemento whose child is the text glyph's memento.
    std::shared_ptr<Memento> CreateMemento() const override;
};

} // namespace vngGraph
