#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

// The memento of an axis's scale drawer: tick kinds and lengths of the main and sub scale, line
// colour and width, written in this order. Element "AxisDrawer" (no version); older files wrote
// "GdiDrawAxis" with the same content. The width is stored under the name "witdh".
class AxisDrawerMemento : public Memento {
public:
    AxisDrawerMemento();
    ~AxisDrawerMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    void Upgrade(XmlElement& element, const QString& targetName) override;

    MementoVal<int> scaleDrawType;    // "scale_draw_type", "%d"
    MementoVal<int> scaleLength;      // "scale_length", "%d": pixels
    MementoVal<int> subscaleDrawType; // "subscale_draw_type", "%d"
    MementoVal<int> subscaleLength;   // "subscale_length", "%d": pixels
    MementoVal<COLORREF> color;       // "color", "0x%08X"
    MementoVal<int> width;            // "witdh", "%d": pixels
};

} // namespace vngGraph
