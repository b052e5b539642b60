/*
 * Routes window input to the graph's interaction states. After an input that ends a state, it
 * replays the pointer's resting place as a move so the state now in charge can react. Route keeps
 * the graph alive and counts nesting in m_routing, so only the outermost input shows the pointer
 * again. It also resets m_changed, which OnGraphChanged sets. ShowPointer lays a stale graph out
 * first, then hands the move from state to state until one stays current.
 */
#include "core/graph/IWndGraph.h"

#include "core/graph/Graph.h"
#include "core/graph/edit/AnimationMovePoint.h"
#include "core/graph/edit/StateBase.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>
#include <vector>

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

// Calls the handler of the state, when there is one.
template <class... Params, class... Args>
void ToState(StateBase* state, void (StateBase::*handler)(Params...), Args&&... args)
{
    if (state != nullptr)
        (state->*handler)(std::forward<Args>(args)...);
}

void LayOutWhenStale(Graph& graph)
{
    // Either flag means the last layout is stale. After laying out, FlagLayout is cleared and
    // FlagRedraw set, while FlagRedrawPlot is left as it was.
    if ((graph.GetFlags() & (Glyph::FlagLayout | Glyph::FlagRedrawPlot)) != 0) {
        graph.Layout(0);
        graph.SetFlags((graph.GetFlags() & ~Glyph::FlagLayout) | Glyph::FlagRedraw);
    }
}

} // namespace

IWndGraph::~IWndGraph() = default;

POINT IWndGraph::GetCursorPos() const
{
    return m_pointer;
}

void IWndGraph::NotePointer(const POINT& point)
{
    m_pointer = point;
    m_pointerInside = PtInRect(GetClientRect(), point);
}

template <class Handler>
void IWndGraph::Route(bool endsState, Handler handler)
{
    // Kept for the input's run: a state or a hook may make the window drop the graph.
    const auto graph = GetGraph();
    if (!graph)
        return;
    // A nested input only runs its handler; the outer Route decides whether the pointer is shown
    // again.
    if (m_routing > 0) {
        handler(*graph);
        return;
    }
    ++m_routing;
    // The guard undoes the nesting count even when the handler throws, so later inputs are treated
    // as outermost again.
    const auto routed = qScopeGuard([this] { --m_routing; });
    m_changed = false;
    const StateBase* before = graph->GetCurrentState();
    handler(*graph);
    // A graph that the window dropped meanwhile is shown nothing.
    if (GetGraph() != graph)
        return;
    // When a state ended or the document changed, no state is skipped. When only the current state
    // changed, the state that was current before is passed as moved, so it is not shown the
    // pointer a second time.
    if (endsState || m_changed)
        ShowPointer(*graph, nullptr);
    else if (graph->GetCurrentState() != before)
        ShowPointer(*graph, before);
}

void IWndGraph::ShowPointer(Graph& graph, const StateBase* moved)
{
    if (!m_pointerInside)
        return;
    LayOutWhenStale(graph);
    const CPoint point = GetCursorPos();
    std::vector<const StateBase*> shown;
    if (moved != nullptr)
        shown.push_back(moved);
    // Example: A is current and its move makes B current, then B's move makes A current again. The
    // loop stops at A, already in shown, so the two pass the pointer only once.
    for (StateBase* state = graph.GetCurrentState();
         state != nullptr && std::find(shown.begin(), shown.end(), state) == shown.end();
         state = graph.GetCurrentState()) {
        shown.push_back(state);
        state->OnMouseMove(point);
    }
}

void IWndGraph::OnMouseMove(const CPoint& point)
{
    NotePointer(point);
    Route(false, [&](Graph& graph) {
        ToState(graph.GetCurrentState(), &StateBase::OnMouseMove, point);
    });
}

void IWndGraph::OnMouseWheel(UINT flags, short delta, const CPoint& screenPoint)
{
    NotePointer(ScreenToClient(screenPoint));
    Route(false, [&](Graph& graph) {
        ToState(graph.GetCurrentState(), &StateBase::OnMouseWheel, flags, delta, screenPoint);
    });
}

void IWndGraph::Press(const CPoint& point, void (StateBase::*press)(const CPoint&))
{
    NotePointer(point);
    Route(false, [&](Graph& graph) {
        SetFocus();
        ToState(graph.GetKeyboardState(), &StateBase::OnRButtonDblClk, point);
        ToState(graph.GetCurrentState(), press, point);
    });
}

void IWndGraph::OnLButtonDown(const CPoint& point)
{
    Press(point, &StateBase::OnLButtonDown);
}

void IWndGraph::OnLButtonUp(const CPoint& point)
{
    NotePointer(point);
    // A release ends the press under way, so the pointer is shown to whichever state holds it
    // afterwards.
    Route(true, [&](Graph& graph) {
        ToState(graph.GetCurrentState(), &StateBase::OnLButtonUp, point);
    });
}

void IWndGraph::OnLButtonDblClk(const CPoint& point)
{
    NotePointer(point);
    Route(false, [&](Graph& graph) {
        ToState(graph.GetCurrentState(), &StateBase::OnLButtonDblClk, point);
    });
}

void IWndGraph::OnRButtonDown(const CPoint& point)
{
    Press(point, &StateBase::OnRButtonDown);
}

void IWndGraph::OnRButtonUp(const CPoint& point)
{
    NotePointer(point);
    Route(true, [&](Graph& graph) {
        ToState(graph.GetCurrentState(), &StateBase::OnRButtonUp, point);
    });
}

void IWndGraph::OnRButtonDblClk(const CPoint& point)
{
    NotePointer(point);
    Route(false, [&](Graph& graph) {
        ToState(graph.GetCurrentState(), &StateBase::OnRButtonDblClk, point);
    });
}

void IWndGraph::OnKeyDown(UINT key, UINT repeatCount, UINT flags)
{
    Route(false, [&](Graph& graph) {
        ToState(KeyTarget(graph), &StateBase::OnKeyDown, key, repeatCount, flags);
    });
}

void IWndGraph::OnKeyUp(UINT key, UINT repeatCount, UINT flags)
{
    Route(false, [&](Graph& graph) {
        ToState(KeyTarget(graph), &StateBase::OnKeyUp, key, repeatCount, flags);
    });
}

void IWndGraph::OnMouseLeave()
{
    // Cleared before routing, so ShowPointer does nothing until pointer input next lands inside
    // the client area.
    m_pointerInside = false;
    Route(false, [](Graph& graph) { ToState(graph.GetCurrentState(), &StateBase::OnMouseLeave); });
}

void IWndGraph::OnCancelMode()
{
    Route(true, [](Graph& graph) { ToState(graph.GetCurrentState(), &StateBase::OnCancelMode); });
}

void IWndGraph::OnSize(int cx, int cy)
{
    // Resizing is not routed as input: no state is told and the pointer is not shown again.
    const auto graph = GetGraph();
    if (!graph)
        return;
    graph->SetArea(0, 0, cx, cy);
    Invalidate();
}

void IWndGraph::OnGraphChanged()
{
    Route(false, [this](Graph& graph) {
        ToState(graph.GetCurrentState(), &StateBase::OnGraphChanged);
        // Set inside the handler, so the outermost Route (this one or an input already under way)
        // sees the change and shows the pointer to every state.
        m_changed = true;
    });
    Invalidate();
}

void IWndGraph::SetGraphMode(std::uint8_t mode)
{
    // Routed with endsState set, so the mode's new state is shown the pointer at once when it
    // rests in the window.
    Route(true, [mode](Graph& graph) { graph.SetMode(mode); });
}

void IWndGraph::LeaveGraph(Graph& graph)
{
    AnimationMovePoint::StopFor(this);
    graph.ClearEffect();
    graph.ClearTopEffect();
    // A window that took the graph over meanwhile keeps it.
    if (graph.GetWindow() == this)
        graph.SetWindow(nullptr);
}

} // namespace vngGraph
