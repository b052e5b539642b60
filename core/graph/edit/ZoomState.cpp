/*
 * Drives a zoom mode's drag. Entering the mode, and each key change outside a drag, reads Shift
 * into the flag that the drop passes on. A drag start anchors both corners and shows the rectangle
 * on the graph. Each drag point moves the second corner, and the drop zooms through the idle
 * state's arithmetic and then removes the rectangle.
 */
#include "core/graph/edit/ZoomState.h"

#include "core/graph/Graph.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/edit/IdleState.h"
#include "core/graph/edit/ZoomEffect.h"

namespace vngGraph {

ZoomState::ZoomState()
    : StateOperationDrag(1)
    , m_zoom(std::make_shared<ZoomEffect>())
{
}

ZoomState::~ZoomState() = default;

void ZoomState::ReadShiftAndShowCursor()
{
    const IWndGraph* window = GetWindow();
    // Shift held gives flag 0. Anything else gives 1, including a missing window.
    m_shift = window != nullptr && window->IsShiftDown() ? 0 : 1;
    SetCursorKind(m_shift != 0 ? 105 : 106);
    ShowCursorKind(GetCursorKind());
}

void ZoomState::LeaveMode()
{
    ReleaseCapture();
    GetGraph()->ClearEffect();
    GetGraph()->SetMode(0);
}

void ZoomState::OnEnter(const CPoint&)
{
    SetDragging(0);
    m_zoom->SetArea(IdleState::GetPlotRect(*GetGraph()));
    ReadShiftAndShowCursor();
}

void ZoomState::OnKeyDown(UINT key, UINT, UINT)
{
    // The flag is read only outside a drag, so pressing or releasing Shift mid-drag does not
    // change the zoom of that drop.
    if (IsDragging() == 0)
        ReadShiftAndShowCursor();
    if (key == 27)
        LeaveMode();
}

void ZoomState::OnKeyUp(UINT, UINT, UINT)
{
    if (IsDragging() == 0)
        ReadShiftAndShowCursor();
}

void ZoomState::OnRButtonUp(const CPoint&)
{
    LeaveMode();
}

void ZoomState::OnCancelMode()
{
    LeaveMode();
}

void ZoomState::OnDragBegin()
{
    // Again here: the plot may have moved since the mode was entered.
    m_zoom->SetArea(IdleState::GetPlotRect(*GetGraph()));
    // Both corners start at the press point, so the rectangle grows from there as OnDrag moves the
    // second corner.
    m_zoom->corner1 = GetDragStart();
    m_zoom->corner2 = GetDragStart();
    GetGraph()->SetEffect(m_zoom);
}

void ZoomState::OnDrag(const CPoint& point)
{
    m_zoom->corner2 = point;
}

void ZoomState::OnDrop()
{
    Graph& graph = *GetGraph();
    IdleState::ChangeDisplayRange(
        *this, [&] { IdleState::ApplyZoom(graph, *m_zoom, m_shift, GetDragStart()); });
    // Cleared after the zoom, so the rectangle stays shown while the range changes. The mode stays
    // set for the next drag.
    graph.ClearEffect();
}

} // namespace vngGraph
