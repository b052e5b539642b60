#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

// The memento of a plot-symbol drawer (GdiDrawSymbol): colour and kind. Element "GdiDrawSymbol"
// (no version), one format.
class GdiDrawSymbolMemento : public Memento {
public:
    GdiDrawSymbolMemento();
    ~GdiDrawSymbolMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;

    MementoVal<COLORREF> color; // "color", "0x%08X"
    MementoVal<int> symbol;     // "symbol", "%d": 0 none, 1 to 7 the symbol kinds
};

} // namespace vngGraph
