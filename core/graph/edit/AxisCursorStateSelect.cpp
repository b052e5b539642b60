/*
 * Keeps the key focus on a selected part of an axis cursor. An owned AxisCursorOperator holds the
 * graph and the cursor, and arrow keys go through AxisCursorState::StepByKey with it. The press
 * hook drops the selection and this keyboard state when a press lands off the selected part.
 */
#include "core/graph/edit/AxisCursorStateSelect.h"

#include "core/graph/AxisCursor.h"
#include "core/graph/Graph.h"
#include "core/graph/edit/AxisCursorOperator.h"
#include "core/graph/edit/AxisCursorState.h"

namespace vngGraph {

AxisCursorStateSelect::AxisCursorStateSelect()
    : m_operator(std::make_shared<AxisCursorOperator>())
{
}

AxisCursorStateSelect::~AxisCursorStateSelect() = default;

void AxisCursorStateSelect::SetAxisCursor(Graph* graph, const std::shared_ptr<AxisCursor>& cursor)
{
    SetGraph(graph);
    m_operator->SetGraph(graph);
    m_operator->SetAxisCursor(cursor);
}

const std::shared_ptr<AxisCursor>& AxisCursorStateSelect::GetAxisCursor() const
{
    return m_operator->GetAxisCursor();
}

void AxisCursorStateSelect::OnKeyDown(UINT key, UINT, UINT)
{
    AxisCursorState::StepByKey(*this, *m_operator, key);
}

void AxisCursorStateSelect::OnRButtonDblClk(const CPoint& point)
{
    const std::shared_ptr<AxisCursor>& cursor = m_operator->GetAxisCursor();
    if (!cursor)
        return;
    // The part rectangles are in the cursor's own coordinates, so the press point is converted
    // before the hit test.
    POINT local = point;
    cursor->ToLocal(local);
    const RECT* part = nullptr;
    switch (cursor->GetSelection()) {
    case AxisCursor::SelectA:
        part = &cursor->GetMarker1();
        break;
    case AxisCursor::SelectB:
        part = &cursor->GetMarker2();
        break;
    case AxisCursor::SelectBoth:
        part = &cursor->GetBand();
        break;
    default:
        break;
    }
    // With no selection, or one not listed above, part stays null and the selection is always
    // dropped.
    if (cursor->IsVisible() && part != nullptr && PtInRect(*part, local))
        return;
    AxisCursorState::SetSelection(*cursor, AxisCursor::SelectNone);
    if (GetGraph() != nullptr)
        GetGraph()->SetKeyboardState(nullptr);
    InvalidateWindow();
}

} // namespace vngGraph
