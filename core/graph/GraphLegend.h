#pragma once

#include "core/graph/AutoSizing.h"
#include "core/graph/GlyphInt.h"
#include "core/graph/Padding.h"

#include <memory>
#include <vector>

namespace vngGraph {

class GdiDrawRect;
class GdiDrawStr;
class GraphLegendItemLineGraph;

// The framed box that lists the graph's channels, one entry per channel, in a grid of rows and
// columns. Its area is kept in its own coordinates (left and top stay where they are, 0 for a new
// legend); the graph places it by its origin, from its position code or, when free, from its
// auto-sizing part.
//
// The memento operations of Glyph, Margin and Padding share their signatures, so the two overrides
// here answer for all three bases with the whole legend's memento.
class GraphLegend : public GlyphInt, public Padding, public AutoSizing {
public:
    // Position codes.
    static constexpr int PositionLeft = 0;
    static constexpr int PositionTop = 1;
    static constexpr int PositionRight = 2;
    static constexpr int PositionBottom = 3;
    static constexpr int PositionFree = 4;

    // The grid of a legend: how many entries are shown in how many rows and columns.
    struct Grid {
        int shown = 0;
        int rows = 0;
        int columns = 0;
    };

    // parent: the first observer (the graph; may be null). Position right, at most 10 entries,
    // rows free, one column, label type 0, zero padding and auto-sizing; a font aligned left and
    // middle; a frame of width 1 in 0xDBDBDB round a gradation from white to 0xDBDBDB at 270
    // degrees with a shadow 5 deep.
    explicit GraphLegend(Observer* parent);
    // Detaches the legend from its entries and drawers.
    ~GraphLegend() override;

    // The grid of `count` entries under these settings. A negative maxCh, row or column counts as
    // 0: at most 0 entries, free rows, free columns.
    static Grid CalcGrid(int count, int maxCh, int row, int column);

    // Nothing when `items` holds the present entries in the present order. Otherwise they replace
    // the present ones; the legend observes each and gives it its font; Invalidate (FlagLayout).
    // Entries the legend no longer holds stop reporting to it.
    void SetItems(const std::vector<std::shared_ptr<GraphLegendItemLineGraph>>& items);
    const std::vector<std::shared_ptr<GraphLegendItemLineGraph>>& GetItems() const
    {
        return m_items;
    }

    // From a GraphLegendMemento, each part when present and in this order: the glyph part, the
    // four padding values (no notification), the auto-sizing part, the position (0 to 4 only), the
    // frame drawer, the font, then MaxCh, Row, Column and LabelType through their setters; always
    // ends with Invalidate (FlagLayout). Any other memento is ignored.
    void RestoreMemento(const Memento& memento) override;
    // A GraphLegendMemento with every part but the direction.
    std::shared_ptr<Memento> CreateMemento() const override;

    // Lays out every entry that is stale (all when mode is nonzero), then arranges the first
    // shown ones row by row in cells as large as the largest entry, inside the padding and the
    // frame, hides the others and sizes the area around the grid.
    void Layout(int mode) override;
    // Frame, back and shadow over the area, then the shown entries. An empty legend draws nothing.
    void Draw(CDC* dc) override;

    int GetPosition() const { return m_position; }
    // When it differs: stores it and Invalidate (FlagRedrawPlot).
    void SetPosition(int position);
    int GetMaxCh() const { return m_maxCh; }
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    int GetLabelType() const { return m_labelType; }
    // Each: when it differs, stores it and Invalidate (FlagLayout).
    void SetMaxCh(int maxCh);
    void SetRow(int row);
    void SetColumn(int column);
    void SetLabelType(int labelType);

    const std::shared_ptr<GdiDrawStr>& GetDrawStr() const { return m_font; }
    const std::shared_ptr<GdiDrawRect>& GetDrawRect() const { return m_frame; }

private:
    void SetCount(int& field, int value);

    int m_position = PositionRight;
    std::shared_ptr<GdiDrawStr> m_font;
    std::shared_ptr<GdiDrawRect> m_frame;
    std::vector<std::shared_ptr<GraphLegendItemLineGraph>> m_items;
    int m_maxCh = 10;
    int m_row = 0;
    int m_column = 1;
    int m_labelType = 0;
};

} // namespace vngGraph
