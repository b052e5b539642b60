#pragma once

#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of the drawer of a text box, rectangle, title or balloon box: the memento of its
// text glyph and of its frame-and-back drawer, written in this order. Element
// "ShapeTextBoxDrawer" version 1. Version 0 kept the text drawer, the alignment, the text and the
// text origin ("GdiDrawStr", "alignment", "text", "text_origin_x", "text_origin_y") directly in
// the drawer element.
class ShapeTextBoxDrawerMemento : public Memento {
public:
    ShapeTextBoxDrawerMemento();
    ~ShapeTextBoxDrawerMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // Version 0 to 1; then the text children of version 0 that are there move, in the order
    // above, into a new "GlyphText" element of version 0 appended to the drawer element (none
    // when none of them is there). Other children (the old "auto_fit") stay.
    void Upgrade(XmlElement& element, const QString& targetName) override;

    std::shared_ptr<Memento> text; // "GlyphText": a GlyphTextMemento
    std::shared_ptr<Memento> rect; // "GdiDrawRect": a GdiDrawRectMemento
};

} // namespace vngGraph
