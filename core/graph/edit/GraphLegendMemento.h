#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of the legend: glyph part, padding, auto-sizing, position, text drawer, frame and
// back drawer, maximum channels, rows, columns and label type, each optional, written in this
// order. Element "GraphLegend" version 3; older files wrote "GlyGraphLegend" (versions 0 and 1)
// and "GraphLegend" version 2.
class GraphLegendMemento : public Memento {
public:
    GraphLegendMemento();
    ~GraphLegendMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // Step 1: version 0 to 1. Step 2: to "GraphLegend" 2, then "GlyPadding" becomes "Padding" and
    // "GlyAutoSizing" "AutoSizing". Step 3: version 2 to 3, then "GlyGlyphInt" becomes
    // "GlyphInt" and an "alignment" of the "GdiDrawStr" child is set to "0x12" (left, middle).
    void Upgrade(XmlElement& element, const QString& targetName) override;

    std::shared_ptr<Memento> glyph;      // "GlyphInt": a GlyphIntMemento
    std::shared_ptr<Memento> padding;    // "Padding": a PaddingMemento
    std::shared_ptr<Memento> autoSizing; // "AutoSizing": an AutoSizingMemento
    MementoVal<int> position;            // "position": 0 to 3 preset places, 4 free
    std::shared_ptr<Memento> drawStr;    // "GdiDrawStr": a GdiDrawStrMemento
    std::shared_ptr<Memento> drawRect;   // "GdiDrawRect": a GdiDrawRectMemento
    MementoVal<int> maxCh;               // "MaxCh"
    MementoVal<int> row;                 // "Row"
    MementoVal<int> column;              // "Column"
    MementoVal<int> labelType;           // "LabelType"
};

} // namespace vngGraph
