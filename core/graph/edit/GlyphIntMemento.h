#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of the GlyphInt part of a glyph: the glyph part, the margin, the origin and the
// area, each optional, written in this order. Element "GlyphInt" (no version); older files wrote
// "GlyGlyphInt" with the children "GlyGlyph" and "GlyMargin".
class GlyphIntMemento : public Memento {
public:
    GlyphIntMemento();
    ~GlyphIntMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    void Upgrade(XmlElement& element, const QString& targetName) override;

    std::shared_ptr<Memento> glyph;  // "Glyph": a GlyphMemento
    std::shared_ptr<Memento> margin; // "Margin": a MarginMemento
    MementoVal<CPoint> origin;       // "origin"
    MementoVal<CRect> area;          // "area"
};

} // namespace vngGraph
