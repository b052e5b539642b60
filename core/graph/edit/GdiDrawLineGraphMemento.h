#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of a channel's GDI line drawer (GdiDrawLineGraph): the symbol drawer's memento, the
// pen width and colour, written in this order. Element "GdiDrawLineGraph" (no version), one format.
class GdiDrawLineGraphMemento : public Memento {
public:
    GdiDrawLineGraphMemento();
    ~GdiDrawLineGraphMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;

    std::shared_ptr<Memento> symbol; // "GdiDrawSymbol": a GdiDrawSymbolMemento
    MementoVal<int> width;           // "width", "%d": pixels
    MementoVal<COLORREF> color;      // "color", "0x%08X"
};

} // namespace vngGraph
