/*
 * Drives the dragged parts of a scroll bar: the thumb and its two edges. A press saves the point,
 * the display range and the units per pixel. While dragging, each move passes the pixels moved
 * since the press to DragStep, which works from the saved values, so errors do not build up over
 * many moves. A release posts one command from the saved range to the current one. A double click
 * posts a command to show the whole range, and subclasses choose the cursor and how pixels move
 * the range.
 */
#include "core/graph/edit/ScrollBarStateOperationDrag.h"

#include "core/graph/Graph.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/ScrollBarState.h"
#include "core/graph/edit/StateTable.h"

#include <algorithm>

namespace vngGraph {

namespace {

constexpr int kSizeUpDown = 10;
constexpr int kSizeLeftRight = 9;

} // namespace

ScrollBarStateOperationDrag::ScrollBarStateOperationDrag(ScrollBarState* owner, int part)
    : m_owner(owner)
    , m_part(part)
    , m_hoverCode(2 * part + 1)
    , m_pressedCode(2 * part + 2)
{
}

ScrollBarStateOperationDrag::~ScrollBarStateOperationDrag() = default;

ScrollBar& ScrollBarStateOperationDrag::Bar() const
{
    return *m_owner->GetScrollBar();
}

bool ScrollBarStateOperationDrag::HitTest(const POINT& point) const
{
    return PtInRect(Bar().GetPart(m_part), point);
}

void ScrollBarStateOperationDrag::OnEnter(const CPoint& point)
{
    m_dragging = 0;
    OnMouseMove(point);
}

void ScrollBarStateOperationDrag::OnMouseMove(const CPoint& point)
{
    Track(point);
    InvalidateWindow();
}

void ScrollBarStateOperationDrag::Track(const CPoint& point)
{
    ScrollBar& bar = Bar();
    if (m_dragging != 0) {
        // Window y grows downwards, so an upright bar uses press y minus point y to make upward
        // motion positive. Pressed at y 200 and now at 180, that gives +20.
        DragStep(bar.IsVertical() ? m_pressPoint.y - point.y : point.x - m_pressPoint.x);
        bar.LayoutIfStale(0);
        InvalidateWindow();
        ShowCursorKind(m_cursorKind);
        return;
    }
    // The title or legend under the point is consulted only when no drag runs.
    if (StateBase* next = GetGraph()->GetStateTable()->FindTitleOrLegendState(*GetGraph(), point)) {
        ChangeState(next);
        return;
    }
    POINT local = point;
    bar.ToLocal(local);
    if (!HitTest(local)) {
        ScrollBarState::SetHighlight(bar, 0);
        ChangeState(m_owner);
        return;
    }
    ScrollBarState::SetHighlight(bar, m_hoverCode);
    ShowCursorKind(m_cursorKind);
}

void ScrollBarStateOperationDrag::OnLButtonDown(const CPoint& point)
{
    ScrollBar& bar = Bar();
    ScrollBarState::SetHighlight(bar, m_pressedCode);
    m_dragging = 1;
    m_pressPoint = point;
    m_savedMin = bar.GetDisplayMin();
    m_savedMax = bar.GetDisplayMax();
    m_unitsPerPixel = ScrollBarState::UnitsPerPixel(bar);
    SetCapture();
    InvalidateWindow();
    ShowCursorKind(m_cursorKind);
}

void ScrollBarStateOperationDrag::OnLButtonUp(const CPoint& point)
{
    ReleaseCapture();
    // A release without a drag posts nothing.
    if (m_dragging != 0) {
        m_dragging = 0;
        const ScrollBar& bar = Bar();
        PostCommand(0, ScrollBarState::DisplayChange(m_owner->GetScrollBar(), m_savedMin,
                                                     m_savedMax, bar.GetDisplayMin(),
                                                     bar.GetDisplayMax()));
    }
    Track(point);
    InvalidateWindow();
    ShowCursorKind(m_cursorKind);
}

void ScrollBarStateOperationDrag::OnLButtonDblClk(const CPoint&)
{
    ScrollBar& bar = Bar();
    // The bar is not changed here; the command posted with 1 carries the move from the current
    // display to the whole range.
    PostCommand(1, ScrollBarState::DisplayChange(m_owner->GetScrollBar(), bar.GetDisplayMin(),
                                                 bar.GetDisplayMax(), bar.GetRangeMin(),
                                                 bar.GetRangeMax()));
    bar.LayoutIfStale(0);
    InvalidateWindow();
    ShowCursorKind(m_cursorKind);
}

ScrollBarStateIncreaseEdge::ScrollBarStateIncreaseEdge(ScrollBarState* owner)
    : ScrollBarStateOperationDrag(owner, ScrollBar::PartIncreaseEdge)
{
}

void ScrollBarStateIncreaseEdge::OnEnter(const CPoint&)
{
    m_dragging = 0;
    // Unlike the base OnEnter, no Track runs here, so the highlight and state stay as they are
    // until the next move.
    m_cursorKind = Bar().IsVertical() ? kSizeUpDown : kSizeLeftRight;
}

void ScrollBarStateIncreaseEdge::DragStep(int pixels)
{
    ScrollBar& bar = Bar();
    // With saved max 50, 0.5 units per pixel and a drag of +10, max is 55. It is capped at the
    // range max, and otherwise kept at least 11 pixels' worth above the saved min.
    double max = m_savedMax + pixels * m_unitsPerPixel;
    if (max > bar.GetRangeMax())
        max = bar.GetRangeMax();
    else
        max = std::max(max, m_savedMin + 11 * m_unitsPerPixel);
    ScrollBarState::SetDisplay(bar, bar.GetDisplayMin(), max);
}

ScrollBarStateCenterBtn::ScrollBarStateCenterBtn(ScrollBarState* owner)
    : ScrollBarStateOperationDrag(owner, ScrollBar::PartCenterButton)
{
}

void ScrollBarStateCenterBtn::DragStep(int pixels)
{
    ScrollBar& bar = Bar();
    // Uses the bar's units per pixel of now, not the value saved at the press.
    const double d = pixels * ScrollBarState::UnitsPerPixel(bar);
    const double span = m_savedMax - m_savedMin;
    // The sign picks which end is clamped, so the saved span is always kept. Moving down clamps
    // the min at the range start; moving up clamps the max at the range end.
    if (pixels < 0) {
        const double min = std::max(m_savedMin + d, bar.GetRangeMin());
        ScrollBarState::SetDisplay(bar, min, min + span);
    } else {
        const double max = std::min(m_savedMax + d, bar.GetRangeMax());
        ScrollBarState::SetDisplay(bar, max - span, max);
    }
}

ScrollBarStateDecreaseEdge::ScrollBarStateDecreaseEdge(ScrollBarState* owner)
    : ScrollBarStateOperationDrag(owner, ScrollBar::PartDecreaseEdge)
{
}

void ScrollBarStateDecreaseEdge::OnEnter(const CPoint&)
{
    m_dragging = 0;
    m_cursorKind = Bar().IsVertical() ? kSizeUpDown : kSizeLeftRight;
}

void ScrollBarStateDecreaseEdge::DragStep(int pixels)
{
    ScrollBar& bar = Bar();
    double min = m_savedMin + pixels * m_unitsPerPixel;
    // With saved range 20 .. 40, 1 unit per pixel and a drag of +15, min is 35, then capped at 40
    // - 12 = 28.
    if (min < bar.GetRangeMin())
        min = bar.GetRangeMin();
    else
        min = std::min(min, m_savedMax - 12 * m_unitsPerPixel);
    ScrollBarState::SetDisplay(bar, min, bar.GetDisplayMax());
}

} // namespace vngGraph
