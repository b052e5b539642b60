#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of the two-cursor strip of an axis (AxisCursor): glyph part, orientation, the range
// the cursors may take, the range shown along the strip and the two cursor positions, all in axis
// values and each optional, written in this order. Element "AxisCursor" version 3; older files
// wrote "GlyAxisCursor" and "AxisCursor" versions 1 and 2.
class AxisCursorMemento : public Memento {
public:
    AxisCursorMemento();
    ~AxisCursorMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    // Step 1 "GlyAxisCursor" to "AxisCursor" 1 (the values "display_min"/"display_max" become
    // "range_min"/"range_max"); stops here when the element now bears `targetName`. Step 2, to
    // version 2: "GlyGlyphInt" becomes "GlyphInt". Step 3, to version 3: "range_min"/"range_max"
    // become "display_min"/"display_max", then "axis_range_min"/"axis_range_max" (the scroll-bar
    // range that an old axis hands over) become "range_min"/"range_max".
    void Upgrade(XmlElement& element, const QString& targetName) override;

    std::shared_ptr<Memento> glyph;  // "GlyphInt": a GlyphIntMemento
    MementoVal<int> type;            // "type": 1 vertical strip (Y axis), 0 horizontal
    MementoVal<double> rangeMin;     // "range_min"
    MementoVal<double> rangeMax;     // "range_max"
    MementoVal<double> displayMin;   // "display_min"
    MementoVal<double> displayMax;   // "display_max"
    MementoVal<double> cursor1;      // "cursor1": cursor A
    MementoVal<double> cursor2;      // "cursor2": cursor B
};

} // namespace vngGraph
