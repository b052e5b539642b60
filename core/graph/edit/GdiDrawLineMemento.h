#pragma once

#include "core/graph/MementoVal.h"
#include "core/graph/edit/Memento.h"

namespace vngGraph {

// The memento of a line drawer (GdiDrawLine): its LOGPEN and its end decorations. Element
// "GdiDrawLine" (no version); older files wrote "draw_line" with the same content.
class GdiDrawLineMemento : public Memento {
public:
    GdiDrawLineMemento();
    ~GdiDrawLineMemento() override;

    void Save(XmlElement& element) const override;
    void Load(const XmlElement& element) override;
    void Upgrade(XmlElement& element, const QString& targetName) override;

    MementoVal<LOGPEN> penStyle;      // "lopn_style", "%d": a GDI pen style
    MementoVal<int> penWidthX;        // "lopn_width_x"
    MementoVal<int> penWidthY;        // "lopn_width_y"
    MementoVal<COLORREF> penColor;    // "lopn_color", "0x%08X"
    // End decorations, "0x%02X" each: style 0 none, 1 circle, 2 arrow, 3 filled arrow; size in
    // multiples of the pen width.
    MementoVal<BYTE> startPointStyle; // "start_point_style"
    MementoVal<BYTE> startPointSize;  // "start_point_size"
    MementoVal<BYTE> endPointStyle;   // "end_point_style"
    MementoVal<BYTE> endPointSize;    // "end_point_size"
};

} // namespace vngGraph
