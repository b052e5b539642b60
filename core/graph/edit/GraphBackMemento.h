#pragma once

#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of the graph back: its glyph part ("GlyphInt") and its frame-and-back drawer
// ("GdiDrawRect"), each optional, written in this order. Element "GraphBack" version 2; older
// files wrote "graph_back", "GlyGraphBack" and "GraphBack" version 1, and a "GlyGlyphInt" child.
//
// The graph frame's memento holds the same content and upgrades along the same four-step chain
// under names of its own: it derives from this kind through the protected constructor.
class GraphBackMemento : public Memento {
public:
    GraphBackMemento();
    ~GraphBackMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // Renames generation 0 to 1, 1 to 2 and 2 to 3 in turn, each on the element as the previous
    // one left it; when the last one renamed, the child "GlyGlyphInt" becomes "GlyphInt". The
    // target name is not looked at.
    void Upgrade(XmlElement& element, const QString& targetName) override;

    std::shared_ptr<Memento> glyph;  // "GlyphInt": a GlyphIntMemento
    std::shared_ptr<Memento> drawer; // "GdiDrawRect": a GdiDrawRectMemento

protected:
    // For a kind that shares this content and chain: adds no names; the derived constructor adds
    // its own four, oldest first.
    struct OwnVersionNames {};
    explicit GraphBackMemento(OwnVersionNames);
};

} // namespace vngGraph
