#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

// The memento of an AutoSizing part (legend, title): the anchored edges and the four distances,
// written in this order. Element "AutoSizing" (no version); older files wrote "GlyAutoSizing".
class AutoSizingMemento : public Memento {
public:
    AutoSizingMemento();
    ~AutoSizingMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    void Upgrade(XmlElement& element, const QString& targetName) override;

    MementoVal<int> mode;    // "mode", "%d": bits 0x1 left, 0x2 top, 0x4 right, 0x8 bottom
    // "length", "%d,%d,%d,%d": the distances from the left, top, right and bottom edges (not a
    // rectangle in any coordinates).
    MementoVal<CRect> length;
};

} // namespace vngGraph
