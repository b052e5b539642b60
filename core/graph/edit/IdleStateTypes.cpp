/*
 * Idle states of the three mouse schemes. Types A and C only set the rubber-band zoom direction,
 * and A also shows every axis whole on a double click. Type B pans on a left drag and zooms on the
 * wheel through its scroll helper. OnDragBegin captures the axes and opens a pending display-range
 * command, OnDrag scrolls, and OnDrop or OnDragAbort posts the command through FinishPan.
 * m_wheelCursor and m_panMoved link wheel and drag within one press: once it has panned the wheel
 * is ignored, and once it has zoomed the drag is ignored.
 */
#include "core/graph/edit/IdleStateTypes.h"

#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/edit/GraphAxesCmdChangeDisplayRange.h"
#include "core/graph/edit/ScrollGraphHelperImpl.h"
#include "core/graph/edit/ZoomEffect.h"

namespace vngGraph {

IdleStateTypeA::IdleStateTypeA(int zoomDirection)
{
    GetZoomEffect()->direction = zoomDirection;
}

IdleStateTypeA::~IdleStateTypeA() = default;

void IdleStateTypeA::OnLButtonDblClk(const CPoint&)
{
    // The rubber band ends before the range changes.
    AbortDrag();
    const Graph& graph = *GetGraph();
    // ChangeDisplayRange wraps the whole-range change so that it becomes a single command.
    ChangeDisplayRange(*this, [&] { GraphStuff::ShowWholeRangeOfAllAxes(graph); });
}

// An empty helper falls back to CreateScrollGraphHelper, so m_helper is set from here on.
IdleStateTypeB::IdleStateTypeB(std::shared_ptr<ScrollGraphHelperImpl> helper)
    : m_helper(helper ? std::move(helper) : CreateScrollGraphHelper())
{
}

IdleStateTypeB::~IdleStateTypeB() = default;

void IdleStateTypeB::OnMouseMove(const CPoint& point)
{
    // Sampled before the base call, so the check below sees the drag state as it was on entry.
    const bool dragging = IsDragging() != 0;
    IdleStatePopupValue::OnMouseMove(point);
    // After a drag step, or when the pointer went over to another object's state, that is all.
    if (dragging || GetGraph()->GetCurrentState() != this)
        return;
    // The first move after a wheel step only clears the flag and keeps the cursor the wheel
    // showed; later moves show cursor kind 1.
    if (m_wheelCursor != 0)
        m_wheelCursor = 0;
    else
        ShowCursorKind(1);
}

void IdleStateTypeB::OnMouseWheel(UINT, short delta, const CPoint& screenPoint)
{
    // Once this press has panned, the wheel does nothing.
    if (m_panMoved != 0)
        return;
    m_wheelCursor = 1;
    Graph* graph = GetGraph();
    IWndGraph* window = GetWindow();
    ChangeDisplayRange(*this, [&] {
        // The second argument is 1 while a drag is in progress (button held), otherwise 0.
        m_helper->Capture(graph, IsDragging() != 0 ? 1 : 0);
        const POINT client = window != nullptr ? window->ScreenToClient(screenPoint) : screenPoint;
        const POINT origin = GraphStuff::GetGraphOrigin(*graph);
        // Pointer relative to the graph origin, with y flipped to point upward; e.g. client (150,
        // 80) and origin (50, 300) give px 100, py 220.
        const int px = client.x - origin.x;
        const int py = -(client.y - origin.y);
        // Forward (delta 0 included) uses factor 0.8 and backward 1.25; the two are reciprocal
        // (0.8 × 1.25 = 1).
        m_helper->ZoomAt(px, py, delta >= 0 ? 0.8 : 1.25);
        ShowCursorKind(delta >= 0 ? 105 : 106);
    });
    // A pan of this press records only what it changes itself.
    if (m_pending)
        m_pending->oldRange = GraphAxesDisplayRange::Capture(*graph);
    SetCursorKind(1);
    InvalidateWindow();
}

void IdleStateTypeB::OnKeyDown(UINT, UINT, UINT) {}

void IdleStateTypeB::OnKeyUp(UINT, UINT, UINT) {}

void IdleStateTypeB::OnDragBegin()
{
    Graph* graph = GetGraph();
    graph->ClearTopEffect();
    // Both press flags start clear, so a new press may either pan or zoom.
    m_wheelCursor = 0;
    m_panMoved = 0;
    m_helper->Capture(graph, 1);
    // The pending command takes the range before any movement; FinishPan adds the range after it.
    m_pending = std::make_shared<GraphAxesCmdChangeDisplayRange>(graph);
    m_pending->oldRange = GraphAxesDisplayRange::Capture(*graph);
}

void IdleStateTypeB::OnDrag(const CPoint& point)
{
    // A press that has already zoomed with the wheel does not pan.
    if (m_wheelCursor != 0)
        return;
    m_panMoved = 1;
    SetCursorKind(104);
    const POINT start = GetDragStart();
    // The offset is measured from the drag start, not from the last point, with x reversed and y
    // taken upward; e.g. start (100, 100) and point (130, 90) give ScrollSteps(-30, -10).
    m_helper->ScrollSteps(start.x - point.x, point.y - start.y);
    InvalidateWindow();
}

void IdleStateTypeB::FinishPan()
{
    ShowPopup(true);
    SetCursorKind(1);
    m_wheelCursor = 0;
    m_panMoved = 0;
    // With no drag begun since the last finish, only the flags and the cursor are reset.
    if (!m_pending)
        return;
    // Moving from m_pending leaves it empty, so a second finish in a row posts nothing.
    const std::shared_ptr<GraphAxesCmdChangeDisplayRange> command = std::move(m_pending);
    command->newRange = GraphAxesDisplayRange::Capture(*GetGraph());
    PostCommand(0, command);
}

void IdleStateTypeB::OnDrop()
{
    FinishPan();
}

void IdleStateTypeB::OnDragAbort()
{
    FinishPan();
}

IdleStateTypeC::IdleStateTypeC(int zoomDirection)
{
    GetZoomEffect()->direction = zoomDirection;
}

IdleStateTypeC::~IdleStateTypeC() = default;

} // namespace vngGraph
