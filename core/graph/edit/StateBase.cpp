/*
 * Gives every interaction state empty default handlers and the shared helpers for switching states
 * and reaching the graph window. Each helper goes through the graph pointer stored by SetGraph and
 * does nothing when there is no graph or window. ChangeState releases the capture, clears the
 * effects, makes the next state current and enters it at the cursor.
 */
#include "core/graph/edit/StateBase.h"

#include "core/graph/Graph.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/edit/Cmd.h"

namespace vngGraph {

StateBase::StateBase() = default;

StateBase::~StateBase() = default;

void StateBase::OnEnter(const CPoint&) {}
void StateBase::OnMouseMove(const CPoint&) {}
void StateBase::OnMouseWheel(UINT, short, const CPoint&) {}

void StateBase::OnLButtonDown(const CPoint&)
{
    // Dropping the keyboard state on a left press takes the key focus away from it.
    if (m_graph != nullptr && m_graph->GetKeyboardState() != nullptr)
        m_graph->SetKeyboardState(nullptr);
}

void StateBase::OnLButtonUp(const CPoint&) {}
void StateBase::OnLButtonDblClk(const CPoint&) {}
void StateBase::OnRButtonDown(const CPoint&) {}
void StateBase::OnRButtonUp(const CPoint&) {}
void StateBase::OnKeyDown(UINT, UINT, UINT) {}
void StateBase::OnKeyUp(UINT, UINT, UINT) {}
void StateBase::OnMouseLeave() {}
void StateBase::OnRButtonDblClk(const CPoint&) {}
void StateBase::OnGraphChanged() {}

void StateBase::OnCancelMode()
{
    // Without a window, the pending press is simply not ended.
    if (const IWndGraph* window = GetWindow())
        OnLButtonUp(window->GetCursorPos());
}

void StateBase::ChangeState(StateBase* next)
{
    Graph* graph = m_graph;
    // A null next is never skipped. Even when the idle state is already current, it is set again
    // and entered again.
    if (graph == nullptr || (next != nullptr && graph->GetCurrentState() == next))
        return;

    // The pointer is never confined here, so there is no cursor clip to lift.
    ReleaseCapture();
    graph->ClearTopEffect();
    graph->ClearEffect();

    // The cursor point is read before the switch and is what OnEnter receives.
    const POINT point = graph->GetCursorPoint();
    if (next == nullptr)
        next = graph->GetIdleStateForMode(graph->GetMode());
    graph->SetCurrentState(next);
    // The graph is set before OnEnter, so the entered state can already reach its graph and
    // window.
    next->SetGraph(graph);
    next->OnEnter(point);

    if (graph->GetWindow() != nullptr)
        graph->GetWindow()->Invalidate();
}

void StateBase::PostCommand(int execute, const std::shared_ptr<Cmd>& command)
{
    if (IWndGraph* window = GetWindow())
        window->ExecuteCommand(command, execute != 0);
}

void StateBase::InvalidateWindow()
{
    if (IWndGraph* window = GetWindow())
        window->Invalidate();
}

IWndGraph* StateBase::GetWindow() const
{
    return m_graph != nullptr ? m_graph->GetWindow() : nullptr;
}

void StateBase::SetCapture()
{
    if (IWndGraph* window = GetWindow())
        window->SetCapture();
}

void StateBase::ReleaseCapture()
{
    if (IWndGraph* window = GetWindow())
        window->ReleaseCapture();
}

void StateBase::ShowCursorKind(int kind)
{
    if (IWndGraph* window = GetWindow())
        window->SetCursorKind(kind);
}

} // namespace vngGraph
