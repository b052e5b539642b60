/*
 * Handles the pointer and keys on an axis cursor strip. Track hit-tests the pointer against the
 * cursor's area, knobs and band in local coordinates. It then switches to the matching drag
 * sub-state or back to the idle state. Key presses go through the shared AxisCursorOperator.
 * SetHighlight and SetSelection are shared with the sub-states and redraw only when the value
 * really changes.
 */
#include "core/graph/edit/AxisCursorState.h"

#include "core/graph/AxisCursor.h"
#include "core/graph/Graph.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/edit/AxisCursorEffectDisplay.h"
#include "core/graph/edit/AxisCursorOperator.h"
#include "core/graph/edit/AxisCursorStateOperationDrag.h"
#include "core/graph/edit/AxisCursorStateSelect.h"
#include "core/graph/edit/Cmd.h"

namespace vngGraph {

namespace {

constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyRight = 39;

} // namespace

AxisCursorState::AxisCursorState()
    : m_operator(std::make_shared<AxisCursorOperator>())
    , m_centre(std::make_shared<AxisCursorStateCenterBtn>(this))
    , m_cursor1(std::make_shared<AxisCursorStateCursor1>(this))
    , m_cursor2(std::make_shared<AxisCursorStateCursor2>(this))
    , m_select(std::make_shared<AxisCursorStateSelect>())
    , m_effect(std::make_shared<AxisCursorEffectDisplay>())
{
}

AxisCursorState::~AxisCursorState() = default;

void AxisCursorState::SetAxisCursor(const std::shared_ptr<AxisCursor>& cursor)
{
    m_cursor = cursor;
    m_effect->SetTarget(cursor);
    // OnKeyDown binds the graph again before each step, so a graph set after this call still
    // reaches the operator.
    m_operator->SetGraph(GetGraph());
    m_operator->SetAxisCursor(cursor);
}

void AxisCursorState::SetLabelFormat(const std::shared_ptr<LabelFormat>& format)
{
    m_effect->SetLabelFormat(format);
}

const std::shared_ptr<LabelFormat>& AxisCursorState::GetLabelFormat() const
{
    return m_effect->GetLabelFormat();
}

void AxisCursorState::SetPlacement(int placement)
{
    m_effect->SetSide(BYTE(placement));
}

int AxisCursorState::GetPlacement() const
{
    return m_effect->GetSide();
}

void AxisCursorState::OnEnter(const CPoint& point)
{
    // Installed before Track, so the labels are up even when Track at once passes control to a
    // sub-state or to idle.
    GetGraph()->SetTopEffect(m_effect);
    Track(point);
}

void AxisCursorState::OnMouseMove(const CPoint& point)
{
    Track(point);
}

void AxisCursorState::Track(const CPoint& point)
{
    if (!m_cursor) {
        ChangeState(nullptr);
        return;
    }
    AxisCursor& cursor = *m_cursor;
    POINT local = point;
    // The area, knob and band rectangles are in the cursor's local coordinates, so the window
    // point is converted first.
    cursor.ToLocal(local);
    if (!PtInRect(cursor.GetArea(), local)) {
        SetHighlight(cursor, AxisCursor::HighlightNone);
        ChangeState(nullptr);
        return;
    }
    if (PtInRect(cursor.GetMarker2(), local)) {
        ChangeState(m_cursor2.get());
        return;
    }
    if (PtInRect(cursor.GetMarker1(), local)) {
        ChangeState(m_cursor1.get());
        return;
    }
    if (PtInRect(cursor.GetBand(), local)) {
        ChangeState(m_centre.get());
        return;
    }
    SetHighlight(cursor, AxisCursor::HighlightNone);
    ShowCursorKind(1);
    InvalidateWindow();
}

void AxisCursorState::OnLButtonDown(const CPoint&)
{
    // Clears the selection and the graph's keyboard state, undoing what a press on a knob or band
    // of a flat cursor sets up.
    if (m_cursor)
        SetSelection(*m_cursor, AxisCursor::SelectNone);
    GetGraph()->SetKeyboardState(nullptr);
    InvalidateWindow();
}

void AxisCursorState::OnRButtonUp(const CPoint&)
{
    if (m_cursor)
        SetHighlight(*m_cursor, AxisCursor::HighlightNone);
    ChangeState(nullptr);
    if (IWndGraph* window = GetWindow())
        window->OnShowPopupMenuAxisCursor(m_cursor);
}

void AxisCursorState::OnKeyDown(UINT key, UINT, UINT)
{
    m_operator->SetGraph(GetGraph());
    StepByKey(*this, *m_operator, key);
}

void AxisCursorState::StepByKey(StateBase& state, AxisCursorOperator& op, UINT key)
{
    // Upright cursors return before any step; a key other than the two arrows leaves the command
    // empty and ends here too.
    if (!op.GetAxisCursor() || op.GetAxisCursor()->IsVertical())
        return;
    std::shared_ptr<Cmd> command;
    if (key == kKeyLeft)
        command = op.StepBackward();
    else if (key == kKeyRight)
        command = op.StepForward();
    if (!command)
        return;
    // The operator has already done the step, so the command is handed over as done.
    state.PostCommand(0, command);
    state.InvalidateWindow();
}

void AxisCursorState::SetHighlight(AxisCursor& cursor, int code)
{
    // Checking first avoids a redraw while the pointer keeps moving over the same part.
    if (cursor.GetHighlight() == code)
        return;
    cursor.SetHighlight(code);
    cursor.Invalidate(Glyph::FlagRedraw);
}

void AxisCursorState::SetSelection(AxisCursor& cursor, int selection)
{
    if (cursor.GetSelection() == selection)
        return;
    cursor.SetSelection(selection);
    cursor.Invalidate(Glyph::FlagRedraw);
}

} // namespace vngGraph
