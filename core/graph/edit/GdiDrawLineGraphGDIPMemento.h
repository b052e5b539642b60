#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of a channel's anti-aliased line drawer (GdiDrawLineGraphGDIP): colour, width, dash
// style, the symbol drawer's memento and the symbol distance, written in this order. Element
// "GdiDrawLineGraphGDIP" (no version), one format.
class GdiDrawLineGraphGDIPMemento : public Memento {
public:
    GdiDrawLineGraphGDIPMemento();
    ~GdiDrawLineGraphGDIPMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;

    MementoVal<COLORREF> color;      // "color", "0x%08X"
    MementoVal<int> width;           // "width", "%d": pixels
    MementoVal<int> style;           // "style", "%d": 0 solid, 1 to 5 the dash styles
    std::shared_ptr<Memento> symbol; // "GdiDrawSymbol": a GdiDrawSymbolMemento
    MementoVal<int> symbolDist;      // "symbol_dist", "%d": pixels between two symbols
};

} // namespace vngGraph
