#pragma once

#include "core/graph/edit/StateBase.h"

namespace vngGraph {

// The left-button drag protocol shared by the idle and zoom states: a press captures the mouse
// and begins a drag, moves while dragging go to OnDrag, the release ends it with OnDrop. Every
// step repaints the window and shows the state's cursor kind. Whether a drag was long enough to
// act on is the drop's decision.
class StateOperationDrag : public StateBase {
public:
    // cursorKind: the cursor the state shows (the window's SetCursorKind numbers; 1 the arrow).
    explicit StateOperationDrag(int cursorKind = 1);
    ~StateOperationDrag() override;

    // While dragging: OnDrag (point). Then repaint and cursor.
    void OnMouseMove(const CPoint& point) override;
    // Capture, dragging, start = point, OnDragBegin, repaint, cursor.
    void OnLButtonDown(const CPoint& point) override;
    // Release the capture; when dragging: OnDrop and no longer dragging. Then repaint and cursor.
    void OnLButtonUp(const CPoint& point) override;

    virtual void OnDragBegin();
    virtual void OnDrag(const CPoint& point);
    virtual void OnDrop();

    int GetCursorKind() const { return m_cursorKind; }
    void SetCursorKind(int kind) { m_cursorKind = kind; }
    // 1 while the left button is held after a press on this state, else 0.
    int IsDragging() const { return m_dragging; }
    const CPoint& GetDragStart() const { return m_dragStart; }

protected:
    void SetDragging(int dragging) { m_dragging = dragging; }

private:
    int m_cursorKind;
    int m_dragging = 0;
    CPoint m_dragStart{};
};

} // namespace vngGraph
