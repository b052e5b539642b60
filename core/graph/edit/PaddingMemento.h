#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

// The memento of a Padding part: its four values (left, top, right, bottom) written as the
// element's own text "%d,%d,%d,%d" (empty when absent). Element "Padding" (no version); older files
// wrote "GlyPadding".
class PaddingMemento : public Memento {
public:
    PaddingMemento();
    ~PaddingMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    void Upgrade(XmlElement& element, const QString& targetName) override;

    // Four values, not a rectangle in any coordinates.
    MementoVal<CRect> padding;
};

} // namespace vngGraph
