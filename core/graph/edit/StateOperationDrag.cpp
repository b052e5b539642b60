/*
 * Implements the press, move and release cycle of a left-button drag for the states built on it;
 * OnDragBegin, OnDrag and OnDrop do nothing here. The press sets m_dragging and m_dragStart, so
 * OnDrag and OnDrop run only between a press on this state and its release.
 */
#include "core/graph/edit/StateOperationDrag.h"

namespace vngGraph {

StateOperationDrag::StateOperationDrag(int cursorKind)
    : m_cursorKind(cursorKind)
{
}

StateOperationDrag::~StateOperationDrag() = default;

void StateOperationDrag::OnMouseMove(const CPoint& point)
{
    if (m_dragging != 0)
        OnDrag(point);
    InvalidateWindow();
    ShowCursorKind(m_cursorKind);
}

void StateOperationDrag::OnLButtonDown(const CPoint& point)
{
    SetCapture();
    // Both values are set before OnDragBegin, so the hook already sees the drag and its start.
    m_dragging = 1;
    m_dragStart = point;
    OnDragBegin();
    InvalidateWindow();
    ShowCursorKind(m_cursorKind);
}

void StateOperationDrag::OnLButtonUp(const CPoint&)
{
    // The capture is released even without a drag, for example on a release whose press was not on
    // this state.
    ReleaseCapture();
    if (m_dragging != 0) {
        OnDrop();
        // Cleared only after OnDrop, so the drop still sees IsDragging return 1.
        m_dragging = 0;
    }
    InvalidateWindow();
    ShowCursorKind(m_cursorKind);
}

void StateOperationDrag::OnDragBegin() {}
void StateOperationDrag::OnDrag(const CPoint&) {}
void StateOperationDrag::OnDrop() {}

} // namespace vngGraph
