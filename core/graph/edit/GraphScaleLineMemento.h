#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of the grid lines: glyph part ("GlyphInt"), line drawer ("GdiDrawLine") and the
// ids of the X and Y axes whose ticks they follow ("AxisX", "AxisY"; 0 = the default axis), each
// optional, written in this order. Element "GraphScaleLine" (no version); older files wrote
// "GlyGraphScaleLine" with a "GlyGlyphInt" child.
class GraphScaleLineMemento : public Memento {
public:
    GraphScaleLineMemento();
    ~GraphScaleLineMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // UpgradeGlyphIntStep (this, element).
    void Upgrade(XmlElement& element, const QString& targetName) override;

    // The upgrade of this kind, shared by the channel kind: `kind`'s rename from generation 0 to
    // 1; when it renamed, the child "GlyGlyphInt" becomes "GlyphInt" (Memento::UpgradeChild).
    static void UpgradeGlyphIntStep(const Memento& kind, XmlElement& element);

    std::shared_ptr<Memento> glyph; // "GlyphInt": a GlyphIntMemento
    std::shared_ptr<Memento> line;  // "GdiDrawLine": a GdiDrawLineMemento
    MementoVal<int> axisX;          // "AxisX", "%d": axis id
    MementoVal<int> axisY;          // "AxisY", "%d": axis id
};

} // namespace vngGraph
