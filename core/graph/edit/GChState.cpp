/*
 * Mouse handling for while a channel line is under the pointer, built on the idle state with the
 * data pop-up. OnEnter and OnMouseMove hit-test the line after the idle handling runs, keep the
 * Y-axis highlight current, and leave for the idle state once the line is lost. The wheel and the
 * drag's zoom direction come from the idle state stored as the wheel target.
 */
#include "core/graph/edit/GChState.h"

#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/edit/GChEffect.h"
#include "core/graph/edit/ZoomEffect.h"

namespace vngGraph {

GChState::GChState()
    : m_highlight(std::make_shared<GChEffect>())
{
}

GChState::~GChState() = default;

void GChState::SetChannel(const std::shared_ptr<GCh>& channel)
{
    m_channel = channel;
    m_highlight->SetChannel(channel);
}

int GChState::HitLine(const CPoint& point) const
{
    if (!m_channel)
        return 0;
    const POINT origin = m_channel->GetOrigin();
    // HitTestLine takes channel-local points: a point at (120, 80) on a channel at origin (100,
    // 50) is tested as (20, 30).
    return m_channel->HitTestLine(POINT{point.x - origin.x, point.y - origin.y}, nullptr);
}

void GChState::OnEnter(const CPoint& point)
{
    IdleStatePopupValue::OnEnter(point);
    Graph& graph = *GetGraph();
    // With only one Y axis there is nothing to tell apart, so any effect is removed.
    if (GraphStuff::CountYAxes(graph) >= 2)
        graph.SetEffect(m_highlight);
    else
        graph.ClearEffect();
    if (HitLine(point) == 2) {
        ShowPopup(true);
        UpdatePopup(point);
    }
}

void GChState::OnMouseMove(const CPoint& point)
{
    // The drag state is taken before the idle move runs, so the state as it was when this move
    // arrived decides.
    const bool dragging = IsDragging() != 0;
    IdleStatePopupValue::OnMouseMove(point);
    // A drag step, or the pointer went over to another object's state: nothing more here.
    if (dragging || GetGraph()->GetCurrentState() != this)
        return;
    const int hit = HitLine(point);
    if (hit != 2 && hit != 3) {
        ChangeState(nullptr);
        return;
    }
    ShowCursorKind(1);
    UpdatePopup(point);
}

void GChState::OnMouseWheel(UINT flags, short delta, const CPoint& screenPoint)
{
    // The call is skipped when the target is this state itself, which would call itself again.
    if (m_wheelTarget != nullptr && m_wheelTarget != this) {
        // The idle state works on the same graph.
        m_wheelTarget->SetGraph(GetGraph());
        m_wheelTarget->OnMouseWheel(flags, delta, screenPoint);
    }
}

void GChState::OnLButtonDblClk(const CPoint&)
{
    if (IWndGraph* window = GetWindow())
        window->OnShowPropertyCh(m_channel);
}

void GChState::OnRButtonUp(const CPoint&)
{
    if (IWndGraph* window = GetWindow())
        window->OnShowPopupMenuCh(m_channel);
    ChangeState(nullptr);
}

void GChState::OnDragBegin()
{
    if (const auto* idle = dynamic_cast<const IdleState*>(m_wheelTarget))
        GetZoomEffect()->direction = idle->GetZoomEffect()->direction;
    IdleStatePopupValue::OnDragBegin();
}

} // namespace vngGraph
