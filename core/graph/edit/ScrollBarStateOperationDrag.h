#pragma once

#include "core/graph/edit/StateBase.h"

namespace vngGraph {

class ScrollBar;
class ScrollBarState;

// The common part of the scroll bar's thumb and thumb edges: a left drag moves the displayed range
// or one of its ends and ends in one posted ScrollBarCmdSetDisplayBoth; a double click shows the
// whole range. The title or the legend under the pointer takes over while no drag runs; off the
// part the owner does. Every entry starts without a drag.
class ScrollBarStateOperationDrag : public StateBase {
public:
    ~ScrollBarStateOperationDrag() override;

    // Not dragging; then Track and a repaint.
    void OnEnter(const CPoint& point) override;
    // Track, repaint.
    void OnMouseMove(const CPoint& point) override;
    // Pressed code, dragging from the point with the range and units per pixel of now; capture,
    // repaint, the state's cursor.
    void OnLButtonDown(const CPoint& point) override;
    // Release; the drag's command posted as done; Track, repaint, the state's cursor.
    void OnLButtonUp(const CPoint& point) override;
    // The whole range, posted for the history to execute; layout when stale, repaint, cursor.
    void OnLButtonDblClk(const CPoint& point) override;

    // Dragging: DragStep with the pixels moved along the bar (upwards or to the right positive),
    // the bar laid out when stale, repaint, the state's cursor. Otherwise: the title or the legend
    // state when one is under the point; off the part, part code 0 and the owner; on it, the
    // hover code and the state's cursor.
    void Track(const CPoint& point);

    // point: in the bar's coordinates.
    bool HitTest(const POINT& point) const;
    virtual void DragStep(int pixels) = 0;

    int IsDragging() const { return m_dragging; }
    int GetCursorKind() const { return m_cursorKind; }

protected:
    ScrollBarStateOperationDrag(ScrollBarState* owner, int part);

    ScrollBar& Bar() const;

    ScrollBarState* m_owner;
    int m_part;
    int m_hoverCode;
    int m_pressedCode;
    int m_cursorKind = 1;
    int m_dragging = 0;
    CPoint m_pressPoint{};
    double m_savedMin = 0.0;
    double m_savedMax = 0.0;
    double m_unitsPerPixel = 0.0;
};

// The thumb edge on the increase side: moves the display max, keeping at least 11 pixels' worth
// of span.
class ScrollBarStateIncreaseEdge : public ScrollBarStateOperationDrag {
public:
    explicit ScrollBarStateIncreaseEdge(ScrollBarState* owner);
    // Only the sizing cursor of the bar's direction (10 upright, 9 flat).
    void OnEnter(const CPoint& point) override;
    void DragStep(int pixels) override;
};

// The thumb between its edges: moves the displayed range, its span kept, up to the range ends.
class ScrollBarStateCenterBtn : public ScrollBarStateOperationDrag {
public:
    explicit ScrollBarStateCenterBtn(ScrollBarState* owner);
    void DragStep(int pixels) override;
};

// The thumb edge on the decrease side: moves the display min, keeping at least 12 pixels' worth
// of span.
class ScrollBarStateDecreaseEdge : public ScrollBarStateOperationDrag {
public:
    explicit ScrollBarStateDecreaseEdge(ScrollBarState* owner);
    // Only the sizing cursor of the bar's direction (10 upright, 9 flat).
    void OnEnter(const CPoint& point) override;
    void DragStep(int pixels) override;
};

} // namespace vngGraph
