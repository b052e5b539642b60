#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/LabelFormatFactory.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

// The memento of a number label format (LabelFormatValue). Element "LabelFormatValue" (no
// version), the only format it was ever written in.
class LabelFormatValueMemento : public Memento, public LabelFormatFactory {
public:
    LabelFormatValueMemento();
    ~LabelFormatValueMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;

    // A new LabelFormatValue with 1 decimal place.
    std::shared_ptr<LabelFormat> Create() const override;

    MementoVal<int> decimalPlaces;  // "decimal_places", "%d"
};

} // namespace vngGraph
