/*
 * Rubber-band zooming for the resting states. OnDragBegin installs the zoom effect over the plot
 * rectangle, each OnDrag moves its second corner, and OnDrop removes it and, for a drag beyond 1
 * pixel, turns the corners into axis pixel ranges and sets each axis' display range from them.
 * ChangeDisplayRange captures the ranges before and after the change and posts them as one
 * command. Key events re-read Shift to choose the zoom cursor; Esc, the right button and cancel
 * mode abort a drag without zooming.
 */
#include "core/graph/edit/IdleState.h"

#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/GraphAxesCmdChangeDisplayRange.h"
#include "core/graph/edit/ZoomEffect.h"

#include <algorithm>
#include <cstdlib>

namespace vngGraph {

namespace {

constexpr UINT kEscape = 27;

// The value at an axis pixel: pixels from the axis origin times the units per pixel, from the
// displayed minimum. The axes have no start margin.
double ValueAtPixel(const Axis& axis, int pixel)
{
    // Example: 0.5 units per pixel and a displayed minimum of 10 give 30 at pixel 40.
    return pixel * axis.GetScale() + axis.GetScrollBar()->GetDisplayMin();
}

} // namespace

void ZoomToPixelRange(Axis& axis, int low, int high)
{
    // The axis' least span would turn an empty range into a pixel's.
    if (low >= high)
        return;
    axis.SetDisplayRange(ValueAtPixel(axis, low), ValueAtPixel(axis, high));
}

IdleState::IdleState()
    : StateOperationDrag(1)
    , m_zoom(std::make_shared<ZoomEffect>())
{
}

IdleState::~IdleState() = default;

RECT IdleState::GetPlotRect(const Graph& graph)
{
    if (!graph.GetFrame())
        return RECT{};
    const POINT o = graph.GetFrame()->GetOrigin();
    RECT r = graph.GetFrame()->GetArea();
    // Example: the area (0, 0, 200, 100) at origin (30, 10) becomes (31, 11, 229, 109).
    OffsetRect(r, o.x, o.y);
    InflateRect(r, -1, -1);
    return r;
}

void IdleState::ChangeDisplayRange(StateBase& state, const std::function<void()>& change)
{
    Graph* graph = state.GetGraph();
    auto command = std::make_shared<GraphAxesCmdChangeDisplayRange>(graph);
    // The old ranges must be captured before change runs, or the command would hold the new ranges
    // twice and undo would change nothing.
    command->oldRange = GraphAxesDisplayRange::Capture(*graph);
    change();
    command->newRange = GraphAxesDisplayRange::Capture(*graph);
    state.PostCommand(0, command);
}

void IdleState::ZoomXAxes(Graph& graph, int x1, int x2)
{
    const int ox = graph.GetFrame() ? graph.GetFrame()->GetOriginX() : 0;
    // Window columns become pixels from the frame's origin: with origin x 50, a drag from column
    // 250 to 150 gives 100 to 200.
    const int low = std::min(x1, x2) - ox;
    const int high = std::max(x1, x2) - ox;
    const GraphAxes& axes = *graph.GetAxes();
    for (const GraphAxes::AxisList* list : {&axes.GetValueXAxes(), &axes.GetTimeXAxes()})
        for (const std::shared_ptr<Axis>& axis : *list)
            ZoomToPixelRange(*axis, low, high);
}

void IdleState::ZoomYAxes(Graph& graph, int y1, int y2)
{
    const int oy = graph.GetFrame() ? graph.GetFrame()->GetOriginY() : 0;
    // Pixels counted upward from the plot's bottom.
    const int low = oy - std::max(y1, y2);
    // Example: origin y 300 and rows 100 and 200 give low 100 and high 200, so the upper row maps
    // to the higher value.
    const int high = oy - std::min(y1, y2);
    const GraphAxes& axes = *graph.GetAxes();
    for (const GraphAxes::AxisList* list : {&axes.GetLeftYAxes(), &axes.GetRightYAxes()})
        for (const std::shared_ptr<Axis>& axis : *list)
            ZoomToPixelRange(*axis, low, high);
    if (graph.GetWindow() != nullptr)
        graph.GetWindow()->Invalidate();
}

void IdleState::ApplyZoom(Graph& graph, const ZoomEffect& zoom, int shift, const CPoint& dragStart)
{
    const RECT frame = graph.GetFrame() ? graph.GetFrame()->GetArea() : RECT{};
    const int w = RectWidth(frame);
    const int h = RectHeight(frame);
    const POINT s = zoom.corner1;
    const POINT e = zoom.corner2;
    const int d = zoom.direction;

    // Shift held (shift 0): columns from the start minus the plot width to the start plus it,
    // twice the width. With w 200 and start x 300 that is 100 to 500, and the same holds for the
    // rows.
    if (shift == 0) {
        ZoomXAxes(graph, dragStart.x - w, dragStart.x + w);
        ZoomYAxes(graph, dragStart.y - h, dragStart.y + h);
        return;
    }
    int x1 = s.x, x2 = e.x, y1 = s.y, y2 = e.y;
    // A click: with w 200 and start x 300 the columns become 250 to 350, half the width about the
    // start.
    if (std::abs(s.x - e.x) <= 3 && std::abs(s.y - e.y) <= 3) {
        x1 = s.x - w / 4;
        x2 = s.x + w / 4;
        y1 = s.y - h / 4;
        y2 = s.y + h / 4;
    }
    if (d == 0 || d == 2)
        ZoomXAxes(graph, x1, x2);
    if (d == 1 || d == 2)
        ZoomYAxes(graph, y1, y2);
}

void IdleState::ReadShiftFlag()
{
    const IWndGraph* window = GetWindow();
    // Without a window the flag reads as Shift not held.
    m_shift = window != nullptr && window->IsShiftDown() ? 0 : 1;
}

void IdleState::OnRButtonUp(const CPoint&)
{
    if (IsDragging() == 0) {
        if (IWndGraph* window = GetWindow())
            window->OnShowPopupMenuGraph();
        return;
    }
    AbortDrag();
}

void IdleState::OnKeyDown(UINT key, UINT, UINT)
{
    ReadShiftFlag();
    SetCursorKind(ZoomCursorKind());
    ShowCursorKind(GetCursorKind());
    if (key == kEscape)
        AbortDrag();
}

void IdleState::OnKeyUp(UINT, UINT, UINT)
{
    ReadShiftFlag();
    SetCursorKind(ZoomCursorKind());
    ShowCursorKind(GetCursorKind());
}

void IdleState::OnCancelMode()
{
    AbortDrag();
}

void IdleState::AbortDrag()
{
    ReleaseCapture();
    GetGraph()->ClearEffect();
    SetCursorKind(1);
    // The capture, the effect and the cursor are reset even when no drag is under way; only a drag
    // in progress calls OnDragAbort.
    if (IsDragging() == 0)
        return;
    OnDragAbort();
    SetDragging(0);
}

void IdleState::OnDragAbort() {}

void IdleState::OnDragBegin()
{
    m_zoom->SetArea(GetPlotRect(*GetGraph()));
    m_zoom->corner1 = GetDragStart();
    m_zoom->corner2 = GetDragStart();
    GetGraph()->SetEffect(m_zoom);
    SetCursorKind(ZoomCursorKind());
}

void IdleState::OnDrag(const CPoint& point)
{
    m_zoom->corner2 = point;
}

void IdleState::OnDrop()
{
    ReleaseCapture();
    Graph& graph = *GetGraph();
    graph.ClearEffect();
    SetCursorKind(1);
    const POINT s = GetDragStart();
    const POINT e = m_zoom->corner2;
    // A movement of up to 1 pixel in both x and y is a plain press: nothing zooms and no command
    // is posted.
    if (std::abs(e.x - s.x) > 1 || std::abs(e.y - s.y) > 1)
        ChangeDisplayRange(*this, [&] { ApplyZoom(graph, *m_zoom, m_shift, s); });
}

} // namespace vngGraph
