/*
 * Routes pointer events over an axis. FindTarget hit-tests the title, then the legend, then the
 * parts of the axis, and picks the state that should handle the point; the mouse handlers switch
 * to that state or keep this one. The axis-cursor and scroll-bar sub-states are owned here and
 * rebound by SetAxis, so they hold nothing of an axis until it runs. Automatic scroll bars are
 * shown or hidden as the pointer moves, and clicks forward the axis to the window.
 */
#include "core/graph/edit/AxisState.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/AxisCursorState.h"
#include "core/graph/edit/ScrollBarState.h"
#include "core/graph/edit/StateTable.h"

namespace vngGraph {

// Both sub-states exist for the whole life of this state; SetAxis only rebinds them.
AxisState::AxisState()
    : m_cursorState(std::make_shared<AxisCursorState>())
    , m_scrollBarState(std::make_shared<ScrollBarState>())
{
}

AxisState::~AxisState() = default;

void AxisState::SetAxis(const std::shared_ptr<Axis>& axis)
{
    m_axis = axis;
    // A null axis clears m_axis and returns, leaving the sub-states bound to whatever they were
    // last given.
    if (!axis)
        return;
    // Placement starts at 0, so left Y, value X and any other type not listed below share that
    // value.
    int placement = 0;
    switch (axis->GetType()) {
    case Axis::TypeRightY:
        placement = 2;
        break;
    case Axis::TypeTimeX:
        placement = 3;
        break;
    default:
        break;
    }
    m_cursorState->SetAxisCursor(axis->GetAxisCursor());
    m_cursorState->SetLabelFormat(axis->GetLabelFormat());
    m_cursorState->SetPlacement(placement);
    m_scrollBarState->SetScrollBar(axis->GetScrollBar());
    m_scrollBarState->SetLabelFormat(axis->GetLabelFormat());
    m_scrollBarState->SetPlacement(placement);
}

StateBase* AxisState::FindTarget(const CPoint& point)
{
    const Graph& graph = *GetGraph();
    StateTable& table = *graph.GetStateTable();
    // Title and legend are tested before the axis, so a title lying across an axis takes the
    // pointer.
    if (const auto title = GraphStuff::HitTestTitle(graph, point))
        return table.MakeTitleState(title);
    // The legend test takes the point relative to the graph origin, and the part test takes it
    // relative to the axis origin: with the axis at (100, 40), a point (120, 50) is tested as (20,
    // 10).
    const POINT graphOrigin = graph.GetOrigin();
    if (const auto legend = GraphStuff::GetLegendAt(
            graph, POINT{point.x - graphOrigin.x, point.y - graphOrigin.y}))
        return table.MakeLegendState(legend);
    if (!m_axis)
        return nullptr;
    const POINT origin = m_axis->GetOrigin();
    switch (m_axis->HitTestPart(POINT{point.x - origin.x, point.y - origin.y})) {
    case 0:
        return nullptr;
    case 1:
        return m_cursorState.get();
    case 2:
        return m_scrollBarState.get();
    case 3:
        return this;
    default:
        // Any part code from HitTestPart other than 0 to 3 is treated as an error.
        throw SeriousError("AxisState", 109);
    }
}

void AxisState::ShowAutoScrollBar(bool show)
{
    const std::shared_ptr<ScrollBar> bar = m_axis ? m_axis->GetScrollBar() : nullptr;
    // Returns early when there is no axis or bar, when the bar lacks FlagAutoHide, or when it is
    // already in the wanted state, so repeated mouse moves repaint only on a change.
    if (!bar || (bar->GetFlags() & ScrollBar::FlagAutoHide) == 0 || bar->IsVisible() == show)
        return;
    bar->SetFlags(show ? bar->GetFlags() | Glyph::FlagVisible
                       : bar->GetFlags() & ~Glyph::FlagVisible);
    bar->Update(nullptr, Glyph::FlagRedraw);
    InvalidateWindow();
}

void AxisState::OnEnter(const CPoint& point)
{
    OnMouseMove(point);
}

void AxisState::OnMouseMove(const CPoint& point)
{
    StateBase* target = FindTarget(point);
    // Moving from the body onto the scroll bar keeps the bar shown; moving to the cursor strip,
    // the title, the legend or off the axis hides it.
    ShowAutoScrollBar(target == this || target == m_scrollBarState.get());
    if (target != this)
        ChangeState(target);
    else
        ShowCursorKind(1);
}

void AxisState::OnLButtonDblClk(const CPoint&)
{
    // Without a window the property window is skipped, but the state still returns to idle.
    if (IWndGraph* window = GetWindow())
        window->OnShowPropertyAxis(m_axis);
    ChangeState(nullptr);
}

void AxisState::OnRButtonUp(const CPoint&)
{
    if (IWndGraph* window = GetWindow())
        window->OnShowPopupMenuAxis(m_axis);
    ShowAutoScrollBar(false);
    ChangeState(nullptr);
}

} // namespace vngGraph
