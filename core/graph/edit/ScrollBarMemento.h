#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of an axis scroll bar: glyph part, view type, whole range and displayed range,
// written in this order. Element "ScrollBar" version 2; older files wrote "GlyScrollBar" (with
// "scroll_min" and "scroll_max" for the range) and "ScrollBar" version 1 (with "GlyGlyphInt").
class ScrollBarMemento : public Memento {
public:
    ScrollBarMemento();
    ~ScrollBarMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // Step 1: "GlyScrollBar" to "ScrollBar" version 1, then "scroll_min" becomes "range_min" and
    // "scroll_max" "range_max". Stops here when the element now carries `targetName`. Step 2:
    // version 1 to 2, then "GlyGlyphInt" becomes "GlyphInt".
    void Upgrade(XmlElement& element, const QString& targetName) override;

    std::shared_ptr<Memento> glyph; // "GlyphInt": a GlyphIntMemento
    MementoVal<int> type;           // "type", "%d": 1 upright bar (Y axis), 0 flat
    MementoVal<double> rangeMin;    // "range_min": whole range, axis units
    MementoVal<double> rangeMax;    // "range_max"
    MementoVal<double> displayMin;  // "display_min": displayed range, axis units
    MementoVal<double> displayMax;  // "display_max"
};

} // namespace vngGraph
