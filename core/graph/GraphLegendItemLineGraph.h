#pragma once

#include "core/graph/GlyphInt.h"
#include "platform/draw/GdiPlus.h"

#include <memory>

namespace vngGraph {

class GdiDrawStr;
class GdiDrawSymbol;
class GlyphText;

// One entry of the legend: a 30-pixel line sample drawn with the channel's pen, the channel's plot
// symbol on its middle and a text label to the right. The entry's area is (0, 0, 50 + label
// width, label height) in its own coordinates; the legend places it by its origin.
class GraphLegendItemLineGraph : public GlyphInt {
public:
    // Without a parent (the legend attaches itself when it takes the entry). Opaque blue pen of
    // width 2, a circle symbol of the pen's colour, a label padded by 4 on every side, aligned
    // left and middle (0x12), in the symbol's colour.
    GraphLegendItemLineGraph();
    // Detaches the entry from its label and its symbol.
    ~GraphLegendItemLineGraph() override;

    // The label draws with `font` (not null) from now on: the legend shares its text drawer among
    // all its entries.
    void SetFont(const std::shared_ptr<GdiDrawStr>& font);

    // 1 to 5 are taken as they are, anything else as 0 (solid). When that differs from the pen's
    // style, sets it and Invalidate (FlagRedraw). A refused change is kept as the last status and
    // throws std::runtime_error.
    void SetDashStyle(int style);
    // The pen's colour as an opaque ARGB; a refused change is kept as the last status.
    void SetPenColor(COLORREF color);
    const GdiPlus::Pen& GetPen() const { return m_pen; }
    // The last drawing status other than GdiPlus::Ok; Ok while every call succeeded.
    GdiPlus::Status GetStatus() const { return m_status; }

    const std::shared_ptr<GlyphText>& GetLabel() const { return m_label; }
    const std::shared_ptr<GdiDrawSymbol>& GetSymbol() const { return m_symbol; }

    // The label's stale-layout step (forced when mode is nonzero), then the area (0, 0, 50 + label
    // width, label height) and the label's origin (50, height / 2).
    void Layout(int mode) override;
    // The line sample from (10, y) to (40, y) with y the middle of the area, the symbol centred on
    // (25, y), then the label.
    void Draw(CDC* dc) override;

private:
    void Keep(GdiPlus::Status status);

    GdiPlus::Pen m_pen;
    GdiPlus::Status m_status = GdiPlus::Ok;
    std::shared_ptr<GlyphText> m_label;
    std::shared_ptr<GdiDrawSymbol> m_symbol;
};

} // namespace vngGraph
