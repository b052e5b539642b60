#pragma once

#include "core/graph/IWndGraph.h"

#include <QElapsedTimer>
#include <QWidget>

#include <map>
#include <memory>

class QTimer;

namespace vngGraph {

// The window that shows one graph: it owns the graph, paints it (one paint at a time in the whole
// program), and routes its mouse and key input to the graph's interaction states. Its hooks (menus,
// property windows) and its command sink are empty here; the application's window class overrides
// them, the graph creation and the cursor kinds from 100 up.
//
// Capture is the implicit grab Qt gives the widget while a button is held. The cursor position the
// states read is the last point the window saw in a mouse event (IWndGraph::GetCursorPos), and
// Shift is as the last input event had it: the system's pointer and keyboard state may lag the
// events. A press the window takes is held (CancelMode::HoldPress): a menu or a modal window that
// comes up before its release ends it through OnCancelMode.
//
// No exception leaves an event handler: OnHandlerError reports it.
class WndGraph : public QWidget, public IWndGraph {
public:
    // No graph and no event yet. Takes mouse moves without a button and the focus by click or
    // tab.
    explicit WndGraph(QWidget* parent = nullptr);
    // Removes the graph's effects, stops its timers and the pop-up animation working on it, and
    // leaves the graph (which commands may keep) without a window.
    ~WndGraph() override;

    // Becomes a visible child of parent and makes its graph (CreateGraph) with a left Y axis and a
    // time axis from the graph's factory. False when no graph could be made.
    virtual bool Create(QWidget* parent);
    // Drops the graph (it keeps no pointer to this window) and then the event.
    virtual void DestroyGraph();
    // The graph's mode (IWndGraph::SetGraphMode): 2 to 4 zoom, 5 to 9 insert shapes, other values
    // the idle state. Nothing without a graph.
    virtual void SetMode(BYTE mode);
    virtual BYTE GetMode() const;
    // A new graph with the library's factory, created for this window; empty when its Create
    // fails.
    virtual std::shared_ptr<Graph> CreateGraph();

    const std::shared_ptr<WndGraphEventImpl>& GetEvent() const { return m_event; }

    // IWndGraph.
    std::shared_ptr<Graph> GetGraph() const override { return m_graph; }
    // 1 arrow, 2 wait, 3 cross, 4 up arrow, 5 size, 6 icon, 7 size NW-SE, 8 size NE-SW, 9 size W-E,
    // 10 size N-S, 11 size all; any other kind the arrow.
    void SetCursorKind(int kind) override;
    // Nothing: Qt grabs the mouse for the widget while a button is held.
    void SetCapture() override;
    void ReleaseCapture() override;
    void Invalidate() override;
    void SetFocus() override;
    // The library's sink drops the command.
    void ExecuteCommand(std::shared_ptr<Cmd> command, bool execute) override;
    // The library's hooks do nothing.
    void OnShowPopupMenuLegend(std::shared_ptr<GraphLegend> legend) override;
    void OnShowPopupMenuShape(std::shared_ptr<ShapeBase> shape) override;
    void OnShowPopupMenuAxisCursor(std::shared_ptr<AxisCursor> cursor) override;
    void OnShowPopupMenuAxis(std::shared_ptr<Axis> axis) override;
    void OnShowPopupMenuCh(std::shared_ptr<GCh> channel) override;
    void OnShowPopupMenuGraph() override;
    void OnShowPropertyTitle(std::shared_ptr<GraphTitle> title) override;
    void OnShowPropertyLegend(std::shared_ptr<GraphLegend> legend) override;
    void OnShowPropertyShape(std::shared_ptr<ShapeBase> shape) override;
    void OnShowPropertyAxis(std::shared_ptr<Axis> axis) override;
    void OnShowPropertyCh(std::shared_ptr<GCh> channel) override;
    void OnShowProperty() override;
    void SetEvent(const std::shared_ptr<WndGraphEventImpl>& event, bool start) override;
    POINT ScreenToClient(const POINT& screenPoint) const override;
    RECT GetClientRect() const override;
    bool IsShiftDown() const override { return m_shift; }
    void SetTimer(UINT id, int periodMs, std::function<void()> onTimer) override;
    void KillTimer(UINT id) override;
    std::int64_t GetClock() const override;
    // This window.
    QWidget* GetEditorParent() override { return this; }

protected:
    // A handler met an exception (its text); the library's writes it to the log.
    virtual void OnHandlerError(const QString& what);

    // Clears the client area, then paints the graph under the program's paint lock.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The vertical wheel delta and the global point.
    void wheelEvent(QWheelEvent* event) override;
    // Keys as virtual key codes (37 left, 39 right, 27 Escape, 16 Shift, ...).
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The cancel of a held press (CancelMode::EventType) goes to OnCancelMode.
    bool event(QEvent* event) override;

private:
    // Runs a handler; an exception goes to OnHandlerError.
    template <class Handler>
    void Guard(Handler handler);
    // Keeps the Shift state of a mouse event; answers its point.
    CPoint NoteMouse(const QMouseEvent& event);

    std::shared_ptr<Graph> m_graph;
    std::shared_ptr<WndGraphEventImpl> m_event;
    bool m_shift = false;
    std::map<UINT, QTimer*> m_timers;
    QElapsedTimer m_clock;
};

} // namespace vngGraph
