#pragma once

#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/edit/Effect.h"

class CDC;

// The data table's marks on the graph, in the graph's back effect layer: a band over the time span
// of the table's current page and one over the rows visible in its list, each tinted and framed
// across the plot frame's height; visible rows that fall on one pixel column get a line instead.
// The data-table pane writes the times and invalidates the graph's window. Drawn against the
// graph that adopted the effect as its parent (Graph::SetBackEffect); without one, or without a
// time X axis or a left Y axis, nothing is drawn.
class EffHighlightArea : public vngGraph::Effect {
public:
    // Times 0; the frames and the line in the colours below, other values as the drawers' own.
    EffHighlightArea();
    ~EffHighlightArea() override;

    void Draw(CDC* dc) override;

    static constexpr COLORREF kPageColor = 0xCEA27D;     // RGB(125, 162, 206): blend and page frame
    static constexpr COLORREF kVisibleColor = 0xFCDFC7;  // RGB(199, 223, 252): visible rows
    static constexpr int kBlendPercent = 20;

    // Seconds of the time axis: the span of the current page and the times of the first and the
    // last row visible in the list.
    double pageFirst = 0.0;
    double pageLast = 0.0;
    double visibleFirst = 0.0;
    double visibleLast = 0.0;

    vngGraph::GdiDrawRect pageFrame{nullptr};
    vngGraph::GdiDrawRect visibleFrame{nullptr};
    vngGraph::GdiDrawLine visibleLine{nullptr};
};
