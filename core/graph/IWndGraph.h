#pragma once

#include "platform/draw/GdiTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

class Cmd;
class QWidget;

namespace vngGraph {

class Axis;
class AxisCursor;
class GCh;
class Graph;
class GraphLegend;
class GraphTitle;
class ShapeBase;
class StateBase;
class WndGraphEventImpl;

// The window that shows a graph, as the graph, its interaction states, its effects and the
// in-place text editing reach it. The window widget (WndGraph) implements it over Qt; tests use a
// recording fake, so that the states run without a display.
//
// Points are in the window's client coordinates unless said otherwise.
//
// Besides the window's operations, the interface routes the window's input to the graph's states
// (OnMouseMove .. OnGraphChanged): the widget calls these from its event handlers and a fake from a
// test.
//
// Whenever an input ends a state (a press released or cancelled, the current state handed on, the
// document changed), the pointer is shown again to the state that holds it then, as a move to the
// place where it rests: the state of what lies under it now takes over, and the data pop-up shows
// what a move there shows. Nothing is shown while the pointer is outside the window.
class IWndGraph {
public:
    virtual ~IWndGraph();

    // The hosted graph; empty before the window made one and after it dropped it.
    virtual std::shared_ptr<Graph> GetGraph() const = 0;

    // Shows a cursor: 1 to 11 the system cursors (1 the arrow), 100 and up the application's.
    virtual void SetCursorKind(int kind) = 0;
    // Mouse capture: later mouse input reaches the window even outside it, until released.
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    // Repaints the whole client area (later, coalesced).
    virtual void Invalidate() = 0;
    // Gives the window the keyboard focus.
    virtual void SetFocus() = 0;

    // The command sink of the states and edit events. execute false: the change is already applied
    // to the graph and only has to be recorded; true: the sink must execute the command first.
    virtual void ExecuteCommand(std::shared_ptr<Cmd> command, bool execute) = 0;

    // The application's context menus and property windows; each takes its object by value.
    virtual void OnShowPopupMenuLegend(std::shared_ptr<GraphLegend> legend) = 0;
    virtual void OnShowPopupMenuShape(std::shared_ptr<ShapeBase> shape) = 0;
    virtual void OnShowPopupMenuAxisCursor(std::shared_ptr<AxisCursor> cursor) = 0;
    virtual void OnShowPopupMenuAxis(std::shared_ptr<Axis> axis) = 0;
    virtual void OnShowPopupMenuCh(std::shared_ptr<GCh> channel) = 0;
    virtual void OnShowPopupMenuGraph() = 0;
    virtual void OnShowPropertyTitle(std::shared_ptr<GraphTitle> title) = 0;
    virtual void OnShowPropertyLegend(std::shared_ptr<GraphLegend> legend) = 0;
    // shape may be empty (a double click in an insert mode).
    virtual void OnShowPropertyShape(std::shared_ptr<ShapeBase> shape) = 0;
    virtual void OnShowPropertyAxis(std::shared_ptr<Axis> axis) = 0;
    virtual void OnShowPropertyCh(std::shared_ptr<GCh> channel) = 0;
    virtual void OnShowProperty() = 0;

    // Keeps the event (replacing and releasing the previous one); with start set and a non-empty
    // event, runs it at once (WndGraphEventImpl::Run).
    virtual void SetEvent(const std::shared_ptr<WndGraphEventImpl>& event, bool start) = 0;

    // The cursor position: the last point that mouse input routed through this interface had (a
    // press that another window hands on included).
    virtual POINT GetCursorPos() const;
    virtual POINT ScreenToClient(const POINT& screenPoint) const = 0;
    // (0, 0, width, height).
    virtual RECT GetClientRect() const = 0;
    // Whether Shift was held at the last input event the window saw.
    virtual bool IsShiftDown() const = 0;

    // Timers: onTimer runs on the user-interface thread every periodMs milliseconds until the
    // timer is killed (a one-shot timer kills itself in onTimer). Setting an id that runs
    // replaces it. Killing an id that does not run does nothing.
    virtual void SetTimer(UINT id, int periodMs, std::function<void()> onTimer) = 0;
    virtual void KillTimer(UINT id) = 0;
    // A steady clock in milliseconds.
    virtual std::int64_t GetClock() const = 0;

    // The widget that parents an in-place editor over the graph (it covers the client area from
    // (0, 0)) and takes the press that ends an edit as its own mouse input, the pointer's move
    // there first; null where no editor can be shown.
    virtual QWidget* GetEditorParent() = 0;

    // Input routing. Every handler asks the graph for its states anew and does nothing without a
    // graph. Mouse moves, releases, double clicks, the wheel and leaving go to the current state.
    // Every handler with a point keeps it as the cursor position, inside the window or not.
    void OnMouseMove(const CPoint& point);
    // flags: the button and key state bits of the wheel message; screenPoint in screen
    // coordinates.
    void OnMouseWheel(UINT flags, short delta, const CPoint& screenPoint);
    // Presses take the focus, then tell the key-focus state when there is one (its
    // OnRButtonDblClk, with which it may give the focus up), then go to the current state.
    void OnLButtonDown(const CPoint& point);
    void OnLButtonUp(const CPoint& point);
    void OnLButtonDblClk(const CPoint& point);
    void OnRButtonDown(const CPoint& point);
    void OnRButtonUp(const CPoint& point);
    void OnRButtonDblClk(const CPoint& point);
    // Keys go to the key-focus state when it is set and is not the current state, else to the
    // current state. key: the virtual key code (37 left, 39 right, 27 Escape, 16 Shift, ...).
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    void OnKeyUp(UINT key, UINT repeatCount, UINT flags);
    void OnMouseLeave();
    // The press under way ends without its release (a menu or a modal window took the pointer):
    // the current state's OnCancelMode.
    void OnCancelMode();
    // The graph's area becomes (0, 0, cx, cy); then the whole window is repainted.
    void OnSize(int cx, int cy);
    // The document changed (an edit, its undo or redo, a setting the graph shows): the current
    // state drops what it showed from before (StateBase::OnGraphChanged), the pointer is shown
    // again and the window repaints.
    void OnGraphChanged();

protected:
    // Graph::SetMode as an input: the mode's state is entered anew and shown the pointer.
    void SetGraphMode(std::uint8_t mode);
    // What a window does when it goes before its graph (commands may keep the graph): stops the
    // pop-up animation that works on the window, removes the graph's effect and top effect and
    // leaves the graph without a window.
    void LeaveGraph(Graph& graph);

private:
    // A button press: the focus, the key-focus state told, then the current state's handler.
    void Press(const CPoint& point, void (StateBase::*press)(const CPoint&));
    // Keeps the point as the cursor position and whether it lies in the client area.
    void NotePointer(const POINT& point);
    // Runs one input on the graph (kept alive for its run). An input that arrives while another is
    // being routed (a modal loop's, a change the input made) is part of that one; the outermost
    // input then shows the pointer again when it ended a state: endsState (a press released or
    // cancelled, a mode entered), the document changed, or another state is current.
    template <class Handler>
    void Route(bool endsState, Handler handler);
    // Moves the pointer, where it rests, to the current state, and on to each state that this hands
    // it to, until a state keeps it; each state once, so that states that disagree about the point
    // hand it back and forth no further. moved: the state that already had the move there, if any.
    // The graph is laid out first when it is stale, since hit tests and plotted points are those of
    // the last layout.
    void ShowPointer(Graph& graph, const StateBase* moved);

    POINT m_pointer{};
    bool m_pointerInside = false;
    int m_routing = 0;
    bool m_changed = false;
};

} // namespace vngGraph
