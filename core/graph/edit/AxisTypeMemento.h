#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

// The memento of the kind of an axis: the axis type byte (1 left Y, 2 right Y, 4 value X, 8 time
// X) written as the element's own text "0x%02X" (empty when absent). Element "AxisType" (no
// version); older files wrote "GlyAxisType".
class AxisTypeMemento : public Memento {
public:
    AxisTypeMemento();
    ~AxisTypeMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    void Upgrade(XmlElement& element, const QString& targetName) override;

    MementoVal<BYTE> type;
};

} // namespace vngGraph
