/*
 * The shared drag behaviour of the knob 1, knob 2 and band sub-states. A press saves both cursor
 * values and the value per pixel. Each move sets values from the saved ones plus the pointer's
 * pixel distance from the press point. On release, or on a right click, one
 * AxisCursorCmdSetValueBoth records the whole drag from saved to final values. Subclasses supply
 * only the hit rectangle and how a pixel distance moves the values; the constructor gives the
 * hover and press codes and the selection.
 */
#include "core/graph/edit/AxisCursorStateOperationDrag.h"

#include "core/graph/AxisCursor.h"
#include "core/graph/Graph.h"
#include "core/graph/edit/AxisCursorCmdSetValueBoth.h"
#include "core/graph/edit/AxisCursorEffectDisplay.h"
#include "core/graph/edit/AxisCursorState.h"
#include "core/graph/edit/AxisCursorStateSelect.h"
#include "core/graph/edit/StateTable.h"

#include <algorithm>

namespace vngGraph {

AxisCursorStateOperationDrag::AxisCursorStateOperationDrag(AxisCursorState* owner, int hoverCode,
                                                           int pressedCode, int selection)
    : m_owner(owner)
    , m_hoverCode(hoverCode)
    , m_pressedCode(pressedCode)
    , m_selection(selection)
{
}

AxisCursorStateOperationDrag::~AxisCursorStateOperationDrag() = default;

AxisCursor& AxisCursorStateOperationDrag::Cursor() const
{
    return *m_owner->GetAxisCursor();
}

void AxisCursorStateOperationDrag::OnEnter(const CPoint& point)
{
    // Reset so that Track below hit-tests instead of dragging.
    m_dragging = 0;
    GetGraph()->SetTopEffect(m_owner->GetEffect());
    Track(point);
    InvalidateWindow();
}

void AxisCursorStateOperationDrag::OnMouseMove(const CPoint& point)
{
    Track(point);
    InvalidateWindow();
}

void AxisCursorStateOperationDrag::Track(const CPoint& point)
{
    AxisCursor& cursor = Cursor();
    if (m_dragging != 0) {
        // Pixel distance from the press point, positive toward higher values: upwards on an
        // upright strip, rightwards on a flat one.
        DragStep(cursor.IsVertical() ? m_pressPoint.y - point.y : point.x - m_pressPoint.x);
        cursor.LayoutIfStale(0);
        InvalidateWindow();
        return;
    }
    // A title or legend under the pointer takes precedence over the strip.
    if (StateBase* next = GetGraph()->GetStateTable()->FindTitleOrLegendState(*GetGraph(), point)) {
        ChangeState(next);
        return;
    }
    POINT local = point;
    cursor.ToLocal(local);
    if (!HitTest(local)) {
        AxisCursorState::SetHighlight(cursor, AxisCursor::HighlightNone);
        ChangeState(m_owner);
        return;
    }
    AxisCursorState::SetHighlight(cursor, m_hoverCode);
    ShowCursorKind(1);
    InvalidateWindow();
}

void AxisCursorStateOperationDrag::OnLButtonDown(const CPoint& point)
{
    AxisCursor& cursor = Cursor();
    AxisCursorState::SetHighlight(cursor, m_pressedCode);
    // Selection and keyboard state are set only for flat cursors, matching StepByKey, which
    // ignores upright ones.
    if (!cursor.IsVertical()) {
        AxisCursorState::SetSelection(cursor, m_selection);
        AxisCursorStateSelect& select = *m_owner->GetSelectState();
        select.SetAxisCursor(GetGraph(), m_owner->GetAxisCursor());
        GetGraph()->SetKeyboardState(&select);
    }
    m_dragging = 1;
    m_pressPoint = point;
    m_savedCursor1 = cursor.GetCursor1();
    m_savedCursor2 = cursor.GetCursor2();
    // Example: a display range of 0 to 100 over a 200-pixel strip gives 0.5 per pixel; a zero
    // length falls back to the whole span per pixel instead of dividing by zero.
    const double span = cursor.GetDisplayMax() - cursor.GetDisplayMin();
    const int length = cursor.IsVertical() ? cursor.GetHeight() : cursor.GetWidth();
    m_unitsPerPixel = length != 0 ? span / length : span;
    // Capture keeps mouse moves coming after the pointer leaves the strip, until OnLButtonUp
    // releases it.
    SetCapture();
    ShowCursorKind(1);
    InvalidateWindow();
}

void AxisCursorStateOperationDrag::OnLButtonUp(const CPoint& point)
{
    ReleaseCapture();
    // EndDrag posts the command before Track, which may switch to another state.
    EndDrag();
    Track(point);
    InvalidateWindow();
}

void AxisCursorStateOperationDrag::OnRButtonUp(const CPoint& point)
{
    // A right click also ends the drag, so its command is posted even without a left release; the
    // owner is given this state's graph before it handles the menu.
    EndDrag();
    m_owner->SetGraph(GetGraph());
    m_owner->OnRButtonUp(point);
}

void AxisCursorStateOperationDrag::OnKeyDown(UINT key, UINT repeatCount, UINT flags)
{
    m_owner->SetGraph(GetGraph());
    m_owner->OnKeyDown(key, repeatCount, flags);
}

void AxisCursorStateOperationDrag::EndDrag()
{
    // Without a press since the last reset there is nothing to record.
    if (m_dragging == 0)
        return;
    m_dragging = 0;
    auto command = std::make_shared<AxisCursorCmdSetValueBoth>(m_owner->GetAxisCursor());
    command->oldA = m_savedCursor1;
    command->oldB = m_savedCursor2;
    command->newA = Cursor().GetCursor1();
    command->newB = Cursor().GetCursor2();
    PostCommand(0, command);
}

AxisCursorStateCursor1::AxisCursorStateCursor1(AxisCursorState* owner)
    : AxisCursorStateOperationDrag(owner, AxisCursor::HighlightMarkerAHot,
                                   AxisCursor::HighlightMarkerAPressed, AxisCursor::SelectA)
{
}

bool AxisCursorStateCursor1::HitTest(const POINT& point) const
{
    return PtInRect(Cursor().GetMarker1(), point);
}

void AxisCursorStateCursor1::DragStep(int pixels)
{
    // Always computed from the saved start value, so rounding does not pile up over many moves.
    Cursor().SetCursor1(m_savedCursor1 + pixels * m_unitsPerPixel);
}

AxisCursorStateCursor2::AxisCursorStateCursor2(AxisCursorState* owner)
    : AxisCursorStateOperationDrag(owner, AxisCursor::HighlightMarkerBHot,
                                   AxisCursor::HighlightMarkerBPressed, AxisCursor::SelectB)
{
}

bool AxisCursorStateCursor2::HitTest(const POINT& point) const
{
    return PtInRect(Cursor().GetMarker2(), point);
}

void AxisCursorStateCursor2::DragStep(int pixels)
{
    Cursor().SetCursor2(m_savedCursor2 + pixels * m_unitsPerPixel);
}

AxisCursorStateCenterBtn::AxisCursorStateCenterBtn(AxisCursorState* owner)
    : AxisCursorStateOperationDrag(owner, AxisCursor::HighlightBandHot,
                                   AxisCursor::HighlightBandPressed, AxisCursor::SelectBoth)
{
}

bool AxisCursorStateCenterBtn::HitTest(const POINT& point) const
{
    return PtInRect(Cursor().GetBand(), point);
}

void AxisCursorStateCenterBtn::DragStep(int pixels)
{
    AxisCursor& cursor = Cursor();
    const double d = pixels * m_unitsPerPixel;
    double a = m_savedCursor1 + d;
    double b = m_savedCursor2 + d;
    // Both stop together at either end of the range, keeping their distance.
    const bool aIsLow = !(b < a);
    double low = aIsLow ? a : b;
    double high = aIsLow ? b : a;
    // Example: range 0 to 10, saved values 2 and 5 dragged by -3 give -1 and 2; low is below 0, so
    // they become 0 and 3, keeping the width 3.
    const double width = high - low;
    if (low < cursor.GetRangeMin()) {
        low = cursor.GetRangeMin();
        high = low + width;
    } else if (high > cursor.GetRangeMax()) {
        high = cursor.GetRangeMax();
        low = high - width;
    }
    // Each clamped end goes back to the cursor that held it, so cursor 1 stays the lower one if it
    // started lower.
    a = aIsLow ? low : high;
    b = aIsLow ? high : low;
    cursor.SetCursor1(a);
    cursor.SetCursor2(b);
}

} // namespace vngGraph
