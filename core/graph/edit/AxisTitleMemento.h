#pragma once

#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of an axis title: the memento of its caption text glyph. Element "AxisTitle"
// version 1. Version 0 held the caption's parts directly: a "ShpRect" whose "GlyShape" held the
// glyph part ("GlyGlyph"), a "GdiDrawStr", an "alignment" and a "text".
class AxisTitleMemento : public Memento {
public:
    AxisTitleMemento();
    ~AxisTitleMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // Version 0 to 1; then a new "GlyphText" (version 0) is appended, also when it stays empty,
    // holding what version 0 had of the caption: "ShpRect"/"GlyShape"/"GlyGlyph" moved into a
    // "GlyGlyphInt", then "GdiDrawStr", "alignment" as "Alignment" and "text" as "Text". The
    // "ShpRect" element stays where it was.
    void Upgrade(XmlElement& element, const QString& targetName) override;

    std::shared_ptr<Memento> text; // "GlyphText": a GlyphTextMemento
};

} // namespace vngGraph
