#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of a text glyph (axis title and unit, legend label, text-box text): its glyph part,
// padding and text drawer, then the alignment and the text, written in this order. Element
// "GlyphText" version 1. Version 0 had "GlyGlyphInt", "alignment", "text" and the text origin as
// two values "text_origin_x" and "text_origin_y".
class GlyphTextMemento : public Memento {
public:
    GlyphTextMemento();
    ~GlyphTextMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // Version 0 to 1; then "GlyGlyphInt" becomes "GlyphInt", "alignment" "Alignment" and "text"
    // "Text"; "text_origin_x" and "text_origin_y" are taken out and, when both were there, become
    // a new "GlyphInt" child holding only their point as "origin" ("x,y"); one alone is dropped.
    void Upgrade(XmlElement& element, const QString& targetName) override;

    std::shared_ptr<Memento> glyph;   // "GlyphInt": a GlyphIntMemento
    std::shared_ptr<Memento> padding; // "Padding": a PaddingMemento
    std::shared_ptr<Memento> drawer;  // "GdiDrawStr": a GdiDrawStrMemento
    // "Alignment", "0x%02x". The text glyph keeps its alignment in the drawer and neither writes
    // nor applies this one.
    MementoVal<Alignment> alignment;
    MementoVal<QString> text;         // "Text": lines separated by LF
};

} // namespace vngGraph
