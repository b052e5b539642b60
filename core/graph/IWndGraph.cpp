#include "core/graph/IWndGraph.h"

#include "core/graph/Graph.h"
#include "core/graph/edit/AnimationMovePoint.h"
#include "core/graph/edit/StateBase.h"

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

} // namespace

IWndGraph::~IWndGraph() = default;

// Each handler keeps the graph alive for its run: a state or hook may make the window drop it.

void IWndGraph::OnMouseMove(const CPoint& point)
{
    if (const auto graph = GetGraph(); graph && graph->GetCurrentState())
        graph->GetCurrentState()->OnMouseMove(point);
}

void IWndGraph::OnMouseWheel(UINT flags, short delta, const CPoint& screenPoint)
{
    if (const auto graph = GetGraph(); graph && graph->GetCurrentState())
        graph->GetCurrentState()->OnMouseWheel(flags, delta, screenPoint);
}

void IWndGraph::OnLButtonDown(const CPoint& point)
{
    const auto graph = GetGraph();
    if (!graph)
        return;
    SetFocus();
    if (StateBase* focus = graph->GetKeyboardState())
        focus->OnRButtonDblClk(point);
    if (StateBase* state = graph->GetCurrentState())
        state->OnLButtonDown(point);
}

void IWndGraph::OnLButtonUp(const CPoint& point)
{
    if (const auto graph = GetGraph(); graph && graph->GetCurrentState())
        graph->GetCurrentState()->OnLButtonUp(point);
}

void IWndGraph::OnLButtonDblClk(const CPoint& point)
{
    if (const auto graph = GetGraph(); graph && graph->GetCurrentState())
        graph->GetCurrentState()->OnLButtonDblClk(point);
}

void IWndGraph::OnRButtonDown(const CPoint& point)
{
    const auto graph = GetGraph();
    if (!graph)
        return;
    SetFocus();
    if (StateBase* focus = graph->GetKeyboardState())
        focus->OnRButtonDblClk(point);
    if (StateBase* state = graph->GetCurrentState())
        state->OnRButtonDown(point);
}

void IWndGraph::OnRButtonUp(const CPoint& point)
{
    if (const auto graph = GetGraph(); graph && graph->GetCurrentState())
        graph->GetCurrentState()->OnRButtonUp(point);
}

void IWndGraph::OnRButtonDblClk(const CPoint& point)
{
    if (const auto graph = GetGraph(); graph && graph->GetCurrentState())
        graph->GetCurrentState()->OnRButtonDblClk(point);
}

void IWndGraph::OnKeyDown(UINT key, UINT repeatCount, UINT flags)
{
    if (const auto graph = GetGraph(); graph)
        if (StateBase* target = KeyTarget(*graph))
            target->OnKeyDown(key, repeatCount, flags);
}

void IWndGraph::OnKeyUp(UINT key, UINT repeatCount, UINT flags)
{
    if (const auto graph = GetGraph(); graph)
        if (StateBase* target = KeyTarget(*graph))
            target->OnKeyUp(key, repeatCount, flags);
}

void IWndGraph::OnMouseLeave()
{
    if (const auto graph = GetGraph(); graph && graph->GetCurrentState())
        graph->GetCurrentState()->OnMouseLeave();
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
