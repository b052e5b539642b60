#include "core/graph/IWndGraph.h"

#include "core/graph/Graph.h"
#include "core/graph/edit/AnimationMovePoint.h"
#include "core/graph/edit/StateBase.h"

#include <utility>

namespace vngGraph {

namespace {

// The state that receives keys: the key-focus state when it is set and is not the current state.
StateBase* KeyTarget(const Graph& graph)
{
    StateBase* focus = graph.GetKeyboardState();
    if (focus != nullptr && focus != graph.GetCurrentState())
        return focus;
    return graph.GetCurrentState();
}

// Calls the handler of the current state. The graph is kept alive for the handler's run: a state
// or a hook may make the window drop it.
template <class... Params, class... Args>
void ToCurrentState(const IWndGraph& window, void (StateBase::*handler)(Params...), Args&&... args)
{
    if (const auto graph = window.GetGraph(); graph && graph->GetCurrentState())
        (graph->GetCurrentState()->*handler)(std::forward<Args>(args)...);
}

template <class... Params, class... Args>
void ToKeyTarget(const IWndGraph& window, void (StateBase::*handler)(Params...), Args&&... args)
{
    if (const auto graph = window.GetGraph(); graph)
        if (StateBase* target = KeyTarget(*graph))
            (target->*handler)(std::forward<Args>(args)...);
}

} // namespace

IWndGraph::~IWndGraph() = default;

void IWndGraph::OnMouseMove(const CPoint& point)
{
    ToCurrentState(*this, &StateBase::OnMouseMove, point);
}

void IWndGraph::OnMouseWheel(UINT flags, short delta, const CPoint& screenPoint)
{
    ToCurrentState(*this, &StateBase::OnMouseWheel, flags, delta, screenPoint);
}

void IWndGraph::Press(const CPoint& point, void (StateBase::*press)(const CPoint&))
{
    const auto graph = GetGraph();
    if (!graph)
        return;
    SetFocus();
    if (StateBase* focus = graph->GetKeyboardState())
        focus->OnRButtonDblClk(point);
    if (StateBase* state = graph->GetCurrentState())
        (state->*press)(point);
}

void IWndGraph::OnLButtonDown(const CPoint& point)
{
    Press(point, &StateBase::OnLButtonDown);
}

void IWndGraph::OnLButtonUp(const CPoint& point)
{
    ToCurrentState(*this, &StateBase::OnLButtonUp, point);
}

void IWndGraph::OnLButtonDblClk(const CPoint& point)
{
    ToCurrentState(*this, &StateBase::OnLButtonDblClk, point);
}

void IWndGraph::OnRButtonDown(const CPoint& point)
{
    Press(point, &StateBase::OnRButtonDown);
}

void IWndGraph::OnRButtonUp(const CPoint& point)
{
    ToCurrentState(*this, &StateBase::OnRButtonUp, point);
}

void IWndGraph::OnRButtonDblClk(const CPoint& point)
{
    ToCurrentState(*this, &StateBase::OnRButtonDblClk, point);
}

void IWndGraph::OnKeyDown(UINT key, UINT repeatCount, UINT flags)
{
    ToKeyTarget(*this, &StateBase::OnKeyDown, key, repeatCount, flags);
}

void IWndGraph::OnKeyUp(UINT key, UINT repeatCount, UINT flags)
{
    ToKeyTarget(*this, &StateBase::OnKeyUp, key, repeatCount, flags);
}

void IWndGraph::OnMouseLeave()
{
    ToCurrentState(*this, &StateBase::OnMouseLeave);
}

void IWndGraph::OnCancelMode()
{
    ToCurrentState(*this, &StateBase::OnCancelMode);
}

void IWndGraph::OnSize(int cx, int cy)
{
    const auto graph = GetGraph();
    if (!graph)
        return;
    graph->SetArea(0, 0, cx, cy);
    Invalidate();
}

void IWndGraph::LeaveGraph(Graph& graph)
{
    AnimationMovePoint::StopFor(this);
    graph.ClearEffect();
    graph.ClearTopEffect();
    if (graph.GetWindow() == this)
        graph.SetWindow(nullptr);
}

} // namespace vngGraph
