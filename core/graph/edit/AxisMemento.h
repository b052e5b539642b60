#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

#include <memory>

namespace vngGraph {

// The memento of one axis (Axis), each part optional. Element "Axis" version 1; older files wrote
// "GlyAxis" versions 0 to 2 and "Axis" version 0.
//
// Write order: GlyphInt, AxisType, AxisTitle, GdiDrawStr, ScrollBar, AxisCursor, label_format,
// AxisDrawer, scale_band, subscale_band, auto_range, AxisUnit. "label_format" is always written:
// a plain element holding the label-format memento's element, or nothing when there is none (a
// time axis's date-time format has no memento).
class AxisMemento : public Memento {
public:
    AxisMemento();
    ~AxisMemento() override;

    void Save(XmlElement& element) const override;
    // The label format comes from the first child of "label_format", of the kind its name names
    // (an unregistered name is the factory's SeriousError); a missing or empty wrapper leaves it
    // null.
    void Load(const XmlElement& element) override;
    // Step 1 ("GlyAxis" 0 to 1) adds the axis drawer "GdiDrawAxis" made from the old line drawer's
    // colour, and the two bands; stops here when the element now bears `targetName`. Step 2 (to
    // "GlyAxis" 2) takes "GlyScrollBar" and "GlyAxisCursor" to their first current names; stops
    // here when the element bears `targetName`. Step 3 (to "Axis" 0) renames the old parts; an
    // old caption "ShpTextBox" whose version is not 0 throws MementoResult {5, 121, ""}. Step 4
    // (to "Axis" 1) appends an "AxisUnit" caption with an empty text drawn in the label drawer's
    // text_color, font_name and font_size (missing ones throw MementoResult 3) and hands the
    // scroll bar's range to the cursor as its "axis_range_min" and "axis_range_max".
    void Upgrade(XmlElement& element, const QString& targetName) override;

    // The label drawer settings of an "Axis" version 0 element that its unit caption takes over.
    struct UnitCaptionFont {
        COLORREF textColor = 0; // "text_color": "0x"/"0X" prefix hexadecimal, else decimal
        QString fontName;       // "font_name"
        int fontSize = 0;       // "font_size", read like the colour
    };
    // Reads them from the first "GdiDrawStr" child of `element`; throws MementoResult {3, 0, path
    // of the element lacking it} when that child or one of its three values is missing.
    static UnitCaptionFont ReadUnitCaptionFont(const XmlElement& element);

    std::shared_ptr<Memento> glyph;       // "GlyphInt": a GlyphIntMemento
    std::shared_ptr<Memento> axisType;    // "AxisType": an AxisTypeMemento
    std::shared_ptr<Memento> title;       // "AxisTitle": an AxisTitleMemento
    std::shared_ptr<Memento> labelDrawer; // "GdiDrawStr": the label text drawer
    std::shared_ptr<Memento> scrollBar;   // "ScrollBar": a ScrollBarMemento
    std::shared_ptr<Memento> cursor;      // "AxisCursor": an AxisCursorMemento
    MementoVal<int> autoRange;            // "auto_range", "%d"
    std::shared_ptr<Memento> labelFormat; // inside "label_format": a LabelFormatValueMemento
    std::shared_ptr<Memento> axisDrawer;  // "AxisDrawer": an AxisDrawerMemento
    MementoVal<double> scaleBand;         // "scale_band"
    MementoVal<double> subscaleBand;      // "subscale_band"
    std::shared_ptr<Memento> unit;        // "AxisUnit": an AxisUnitMemento
};

} // namespace vngGraph
