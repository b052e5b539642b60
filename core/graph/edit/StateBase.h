#pragma once

#include "platform/draw/GdiTypes.h"

#include <memory>

class Cmd;

namespace vngGraph {

class Graph;
class IWndGraph;

// One interaction state of a graph: the object that receives the graph window's mouse and key
// input while it is the graph's current state. The window asks the graph for its current state
// at every message; states switch among themselves with ChangeState and hand finished edits to
// the window's command sink with PostCommand.
//
// Points are in the window's client coordinates unless said otherwise. Every handler does nothing
// here except OnLButtonDown.
//
// A state belongs to the graph's StateTable (or to a state of it); its graph pointer is set each
// time it becomes current.
class StateBase {
public:
    StateBase();
    virtual ~StateBase();

    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    // point: the cursor position in client coordinates minus the graph's origin.
    virtual void OnEnter(const CPoint& point);
    virtual void OnMouseMove(const CPoint& point);
    // screenPoint: in screen coordinates, as the wheel message delivers it.
    virtual void OnMouseWheel(UINT flags, short delta, const CPoint& screenPoint);
    // Clears the graph's keyboard state when one is set.
    virtual void OnLButtonDown(const CPoint& point);
    virtual void OnLButtonUp(const CPoint& point);
    virtual void OnLButtonDblClk(const CPoint& point);
    virtual void OnRButtonDown(const CPoint& point);
    virtual void OnRButtonUp(const CPoint& point);
    virtual void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeatCount, UINT flags);
    virtual void OnMouseLeave();
    // Called for a right double click on the current state, and before every left or right button
    // press on the graph's keyboard state, which may give up the key focus here.
    virtual void OnRButtonDblClk(const CPoint& point);
    // The document changed under the current state (an edit, its undo or redo, a setting the graph
    // shows): the state drops what it shows that it read from the graph before. The window then
    // moves the pointer to it again (IWndGraph::OnGraphChanged).
    virtual void OnGraphChanged();
    // The press under way ends without its release: a menu or a modal window that came up took the
    // pointer. Here it ends as the left button's release at the window's last cursor position;
    // states that can cancel what a press began (as Esc or the right button does) cancel instead.
    virtual void OnCancelMode();

    // Makes next the graph's current state (null: the idle state of the graph's mode). Nothing
    // when next already is current. Otherwise releases the mouse, removes the graph's effect and
    // top effect (the back effect stays), stores next as current with this state's graph, enters
    // it at the cursor position (OnEnter) and repaints the window. Needs a graph.
    void ChangeState(StateBase* next);
    // Hands a finished command to the window's command sink (IWndGraph::ExecuteCommand).
    // execute 0: the state has already applied the change, the sink only records it; nonzero: the
    // sink executes it first. Without a window there is no sink and the command is dropped.
    void PostCommand(int execute, const std::shared_ptr<Cmd>& command);
    // Repaints the whole graph window; nothing without a graph or a window.
    void InvalidateWindow();

    // Not owned; null until the state first becomes current.
    Graph* GetGraph() const { return m_graph; }
    void SetGraph(Graph* graph) { m_graph = graph; }
    // The graph's window; null without a graph or a window.
    IWndGraph* GetWindow() const;

protected:
    // Mouse capture of the graph window: later mouse messages reach the window even outside it.
    // Both do nothing without a window.
    void SetCapture();
    void ReleaseCapture();
    // Shows a cursor through the window's hook (IWndGraph::SetCursorKind); nothing without a
    // window.
    void ShowCursorKind(int kind);

private:
    Graph* m_graph = nullptr;
};

} // namespace vngGraph
