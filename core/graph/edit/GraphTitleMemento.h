#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of the graph title: its text-box state, margin, auto-sizing and position, each
// optional, written in this order. Element "GraphTitle" (no version), one format. The position's
// name has a capital P, unlike the legend's.
class GraphTitleMemento : public Memento {
public:
    GraphTitleMemento();
    ~GraphTitleMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;

    std::shared_ptr<Memento> textBox;    // "ShapeTextBox": a ShapeTextBoxMemento
    std::shared_ptr<Memento> margin;     // "Margin": a MarginMemento
    std::shared_ptr<Memento> autoSizing; // "AutoSizing": an AutoSizingMemento
    MementoVal<int> position;            // "Position": 0 to 6 applied, others ignored
};

} // namespace vngGraph
