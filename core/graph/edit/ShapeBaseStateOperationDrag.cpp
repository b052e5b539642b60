/*
 * Implements the drag protocol as a small state machine over m_dragging and m_locked. The hooks do
 * nothing by default and the lookups answer null, so a subclass that overrides none of them only
 * repaints and shows its cursor. A press captures the mouse and records the press point and the
 * lock bit. Each move then either switches to another state or drives OnDrag. The release chooses
 * between OnDrop and OnDragCancel.
 */
#include "core/graph/edit/ShapeBaseStateOperationDrag.h"

#include "core/graph/Graph.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/ShapeBase.h"
#include "core/graph/edit/StateTable.h"

namespace vngGraph {

namespace {

// The cursor kind shown while the pointer drags a locked target.
constexpr int kRefusedCursor = 102;

} // namespace

ShapeBaseStateOperationDrag::ShapeBaseStateOperationDrag(int cursorKind)
    : m_cursorKind(cursorKind)
{
}

ShapeBaseStateOperationDrag::~ShapeBaseStateOperationDrag() = default;

void ShapeBaseStateOperationDrag::OnEnter(const CPoint&)
{
    // Cleared on every entry, so a state entered again never resumes an earlier drag.
    m_dragging = 0;
    m_locked = 0;
    ShowCursorKind(m_cursorKind);
}

void ShapeBaseStateOperationDrag::OnMouseMove(const CPoint& point)
{
    if (m_dragging == 0) {
        if (StateBase* next = GetTitleOrLegendState(point)) {
            ChangeState(next);
            return;
        }
        if (StateBase* next = GetOtherShapeState(point)) {
            ChangeState(next);
            return;
        }
        // The handle lookup answers this while the pointer stays on the same part; any other
        // answer switches state, null included.
        StateBase* handle = GetHandleState(point);
        if (handle != this) {
            ChangeState(handle);
            return;
        }
        InvalidateWindow();
        ShowCursorKind(m_cursorKind);
        return;
    }
    // A locked target gets no OnDrag, so its geometry stays as it was at the press.
    if (m_locked != 0) {
        ShowCursorKind(kRefusedCursor);
        return;
    }
    OnDrag(point);
    InvalidateWindow();
    ShowCursorKind(m_cursorKind);
}

void ShapeBaseStateOperationDrag::OnLButtonDown(const CPoint& point)
{
    SetCapture();
    m_dragging = 1;
    m_pressPoint = point;
    const std::shared_ptr<ShapeBase> target = GetTarget();
    // The lock is read once, at the press; a lock change during the drag has no effect before the
    // next press.
    m_locked = target && target->IsLocked() ? 1 : 0;
    OnDragBegin();
    InvalidateWindow();
    ShowCursorKind(m_cursorKind);
}

void ShapeBaseStateOperationDrag::OnLButtonUp(const CPoint& point)
{
    ReleaseCapture();
    if (m_dragging != 0) {
        // A release at the press point, say press and release both at (10,10), cancels, so a plain
        // click posts no command.
        if (m_locked == 0 && point != m_pressPoint)
            OnDrop();
        else
            OnDragCancel();
    }
    // Cleared after the hook, so OnDrop and OnDragCancel still see the drag as running.
    m_dragging = 0;
    InvalidateWindow();
    // A drop may have left the state (an insert returns to mode 0).
    if (GetGraph() != nullptr && GetGraph()->GetCurrentState() == this)
        ShowCursorKind(m_cursorKind);
}

void ShapeBaseStateOperationDrag::OnLButtonDblClk(const CPoint&)
{
    if (IWndGraph* window = GetWindow())
        window->OnShowPropertyShape(GetTarget());
}

void ShapeBaseStateOperationDrag::OnRButtonUp(const CPoint&)
{
    // During a drag the right button is ignored, which keeps the capture and the drag intact.
    if (m_dragging != 0)
        return;
    ReleaseCapture();
    if (IWndGraph* window = GetWindow())
        window->OnShowPopupMenuShape(GetTarget());
    // Null returns to the idle state of the mode after the menu hook.
    ChangeState(nullptr);
}

void ShapeBaseStateOperationDrag::OnDragBegin() {}
void ShapeBaseStateOperationDrag::OnDrag(const CPoint&) {}
void ShapeBaseStateOperationDrag::OnDrop() {}
void ShapeBaseStateOperationDrag::OnDragCancel() {}

StateBase* ShapeBaseStateOperationDrag::GetTitleOrLegendState(const CPoint& point)
{
    // Delegates the title and legend test to the graph's state table.
    return GetGraph()->GetStateTable()->FindTitleOrLegendState(*GetGraph(), point);
}

StateBase* ShapeBaseStateOperationDrag::GetOtherShapeState(const CPoint&)
{
    return nullptr;
}

StateBase* ShapeBaseStateOperationDrag::GetHandleState(const CPoint&)
{
    return nullptr;
}

std::shared_ptr<ShapeBase> ShapeBaseStateOperationDrag::GetTarget() const
{
    return {};
}

} // namespace vngGraph
