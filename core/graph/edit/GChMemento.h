#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of a channel glyph (GCh): glyph part, the ids of the X and Y axes the channel is
// drawn against (10 + index: time X axes, 20 + index: left Y axes, 30 + index: right Y axes,
// 40 + index: value X axes) and its line-graph drawer, each optional, written in this order.
// Element "GCh" (no version); older files wrote "GlyCh" with a "GlyGlyphInt" child.
class GChMemento : public Memento {
public:
    GChMemento();
    ~GChMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // "GlyCh" to "GCh"; then "GlyGlyphInt" becomes "GlyphInt".
    void Upgrade(XmlElement& element, const QString& targetName) override;

    std::shared_ptr<Memento> glyph;  // "GlyphInt": a GlyphIntMemento
    MementoVal<int> axisX;           // "axis_x": axis id
    MementoVal<int> axisY;           // "axis_y": axis id
    std::shared_ptr<Memento> drawer; // "GdiDrawLineGraphGDIP": a GdiDrawLineGraphGDIPMemento
};

} // namespace vngGraph
