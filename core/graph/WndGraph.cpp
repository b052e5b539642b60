/*
 * Adapts Qt widget events to the graph's Windows-style handlers. Each input event records the
 * Shift state and converts its point, key or wheel data into message-style values. It then runs
 * the handler through Guard, so an exception becomes a call to OnHandlerError. Painting fills the
 * widget white and then draws the graph through a CDC wrapped around the QPainter, while one mutex
 * shared by every window is held. Timers are QTimers kept by id in m_timers and reused by later
 * SetTimer calls, and GetClock reads an elapsed timer started in the constructor.
 */
#include "core/graph/WndGraph.h"

#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/edit/Cmd.h"
#include "core/graph/edit/WndGraphEventImpl.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/CancelMode.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QDebug>

#include <exception>
#include <mutex>

namespace vngGraph {

namespace {

// One paint at a time in the whole program: the layout inside a paint runs on worker threads.
std::mutex& PaintLock()
{
    // A function-local static is built on first use and shared by every window.
    static std::mutex lock;
    return lock;
}

// The button and key bits of a wheel message.
UINT WheelFlags(const QWheelEvent& event)
{
    // Left button with Ctrl held, for example, gives 0x1 | 0x8 = 0x9.
    UINT flags = 0;
    if (event.buttons() & Qt::LeftButton)
        flags |= 0x1;
    if (event.buttons() & Qt::RightButton)
        flags |= 0x2;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= 0x4;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= 0x8;
    if (event.buttons() & Qt::MiddleButton)
        flags |= 0x10;
    return flags;
}

// The virtual key code of a Qt key; 0 for keys the states have no code for.
UINT VirtualKey(int key)
{
    // Qt numbers letters as uppercase ASCII ('A' = 65) and digits as '0' = 48 to '9' = 57, which
    // match the virtual key codes.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return UINT(key); // the same ASCII codes
    // F1 gives 112 and F12 gives 123.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return UINT(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Unmapped keys still reach the handlers, but with code 0.
    default: return 0;
    }
}

// The previous-key-state bit of a key message: set on auto-repeat.
UINT KeyFlags(const QKeyEvent& event)
{
    return event.isAutoRepeat() ? 0x4000 : 0;
}

CPoint ToPoint(const QPointF& p)
{
    // Fractional positions are rounded to the nearest pixel.
    const QPoint q = p.toPoint();
    return CPoint{q.x(), q.y()};
}

} // namespace

WndGraph::WndGraph(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // GetClock counts milliseconds from this point.
    m_clock.start();
}

WndGraph::~WndGraph()
{
    // The timers are stopped before the graph is left, so that no timer callback can reach the
    // graph during teardown.
    for (const auto& [id, timer] : m_timers)
        timer->stop();
    if (m_graph)
        LeaveGraph(*m_graph);
    m_event.reset();
    m_graph.reset();
}

template <class Handler>
void WndGraph::Guard(Handler handler)
{
    try {
        // A std::exception passes its what() text, decoded as UTF-8; anything else is reported as
        // "unknown exception".
        handler();
    } catch (const std::exception& e) {
        OnHandlerError(QString::fromUtf8(e.what()));
    } catch (...) {
        OnHandlerError(QStringLiteral("unknown exception"));
    }
}

void WndGraph::OnHandlerError(const QString& what)
{
    qWarning("graph window: %s", qUtf8Printable(what));
}

bool WndGraph::Create(QWidget* parent)
{
    setParent(parent);
    m_graph = CreateGraph();
    if (!m_graph)
        return false;
    // When the graph has no factory, this stack copy serves for the two axis calls only.
    GraphFactory fallback;
    GraphFactory& factory = m_graph->GetFactory() ? *m_graph->GetFactory() : fallback;
    m_graph->GetAxes()->AddAxis(0, factory.CreateAxisY1());
    m_graph->GetAxes()->AddAxis(0, factory.CreateAxisTime());
    show();
    // The new graph gets the widget's current size without waiting for a resize event, since
    // earlier resizes found no graph.
    OnSize(width(), height());
    return true;
}

void WndGraph::DestroyGraph()
{
    if (m_graph)
        LeaveGraph(*m_graph);
    m_graph.reset();
    m_event.reset();
}

void WndGraph::SetMode(BYTE mode)
{
    SetGraphMode(mode);
}

BYTE WndGraph::GetMode() const
{
    // Without a graph the mode reads as 0.
    return m_graph ? m_graph->GetMode() : 0;
}

std::shared_ptr<Graph> WndGraph::CreateGraph()
{
    auto graph = std::make_shared<Graph>();
    graph->SetFactory(std::make_shared<GraphFactory>());
    // A nonzero result from the graph's Create counts as failure, and the half-made graph is
    // dropped.
    if (graph->Create(this) != 0)
        return {};
    return graph;
}

void WndGraph::SetCursorKind(int kind)
{
    // The obsolete icon cursor has no counterpart here and shows the arrow.
    static constexpr Qt::CursorShape kShapes[] = {
        Qt::ArrowCursor,     Qt::WaitCursor,      Qt::CrossCursor,     Qt::UpArrowCursor,
        Qt::SizeAllCursor,   Qt::ArrowCursor,     Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
        Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeAllCursor,
    };
    // kShapes has 11 entries, so kinds 1 to 11 map to entries 0 to 10; 0, negative values and 12
    // up fall back to the arrow.
    const bool known = kind >= 1 && kind <= int(std::size(kShapes));
    setCursor(QCursor(known ? kShapes[kind - 1] : Qt::ArrowCursor));
}

void WndGraph::SetCapture() {}

void WndGraph::ReleaseCapture() {}

void WndGraph::Invalidate()
{
    update();
}

void WndGraph::SetFocus()
{
    setFocus(Qt::MouseFocusReason);
}

// Commands handed to this window are dropped without running.
void WndGraph::ExecuteCommand(std::shared_ptr<Cmd>, bool) {}

void WndGraph::OnShowPopupMenuLegend(std::shared_ptr<GraphLegend>) {}
void WndGraph::OnShowPopupMenuShape(std::shared_ptr<ShapeBase>) {}
void WndGraph::OnShowPopupMenuAxisCursor(std::shared_ptr<AxisCursor>) {}
void WndGraph::OnShowPopupMenuAxis(std::shared_ptr<Axis>) {}
void WndGraph::OnShowPopupMenuCh(std::shared_ptr<GCh>) {}
void WndGraph::OnShowPopupMenuGraph() {}
void WndGraph::OnShowPropertyTitle(std::shared_ptr<GraphTitle>) {}
void WndGraph::OnShowPropertyLegend(std::shared_ptr<GraphLegend>) {}
void WndGraph::OnShowPropertyShape(std::shared_ptr<ShapeBase>) {}
void WndGraph::OnShowPropertyAxis(std::shared_ptr<Axis>) {}
void WndGraph::OnShowPropertyCh(std::shared_ptr<GCh>) {}
void WndGraph::OnShowProperty() {}

void WndGraph::SetEvent(const std::shared_ptr<WndGraphEventImpl>& event, bool start)
{
    m_event = event;
    // The event is stored even when it is not started; a null event clears the current one.
    if (start && event)
        event->Run();
}

POINT WndGraph::ScreenToClient(const POINT& screenPoint) const
{
    const QPoint client = mapFromGlobal(QPoint(screenPoint.x, screenPoint.y));
    return POINT{client.x(), client.y()};
}

RECT WndGraph::GetClientRect() const
{
    // Right and bottom are the width and height, so they are exclusive edges.
    return RECT{0, 0, width(), height()};
}

void WndGraph::SetTimer(UINT id, int periodMs, std::function<void()> onTimer)
{
    // An unknown id inserts a null slot here; the new timer has this window as its Qt parent, so
    // it is deleted with the window.
    QTimer*& timer = m_timers[id];
    if (timer == nullptr)
        timer = new QTimer(this);
    // Qt keeps a running slot alive until it returns, so a timer may set itself anew.
    timer->disconnect();
    connect(timer, &QTimer::timeout, this, [this, onTimer = std::move(onTimer)] { Guard(onTimer); });
    // Calling start on a running timer restarts it with the new period.
    timer->start(periodMs);
}

void WndGraph::KillTimer(UINT id)
{
    // An unknown id is ignored; a stopped timer stays in the map so that the same id can be set
    // again.
    if (const auto it = m_timers.find(id); it != m_timers.end())
        it->second->stop();
}

std::int64_t WndGraph::GetClock() const
{
    return m_clock.elapsed();
}

void WndGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // What the graph does not cover (before the first size, or beyond its area).
    painter.fillRect(rect(), Qt::white);
    if (!m_graph)
        return;
    Guard([&] {
        // The lock sits inside Guard, so an exception from Paint releases it before OnHandlerError
        // runs.
        const std::lock_guard lock(PaintLock());
        CDC dc(&painter);
        m_graph->Paint(&dc);
    });
}

void WndGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Guard([&] { OnSize(width(), height()); });
}

CPoint WndGraph::NoteMouse(const QMouseEvent& event)
{
    m_shift = (event.modifiers() & Qt::ShiftModifier) != 0;
    return ToPoint(event.position());
}

void WndGraph::mouseMoveEvent(QMouseEvent* event)
{
    const CPoint point = NoteMouse(*event);
    Guard([&] { OnMouseMove(point); });
}

void WndGraph::mousePressEvent(QMouseEvent* event)
{
    const CPoint point = NoteMouse(*event);
    // Middle and other buttons reach no handler here, but the press is still held below.
    Guard([&] {
        if (event->button() == Qt::LeftButton)
            OnLButtonDown(point);
        else if (event->button() == Qt::RightButton)
            OnRButtonDown(point);
    });
    CancelMode::HoldPress(*this);
}

void WndGraph::mouseReleaseEvent(QMouseEvent* event)
{
    const CPoint point = NoteMouse(*event);
    Guard([&] {
        if (event->button() == Qt::LeftButton)
            OnLButtonUp(point);
        else if (event->button() == Qt::RightButton)
            OnRButtonUp(point);
    });
}

void WndGraph::mouseDoubleClickEvent(QMouseEvent* event)
{
    const CPoint point = NoteMouse(*event);
    Guard([&] {
        if (event->button() == Qt::LeftButton)
            OnLButtonDblClk(point);
        else if (event->button() == Qt::RightButton)
            OnRButtonDblClk(point);
    });
}

void WndGraph::wheelEvent(QWheelEvent* event)
{
    m_shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    // Qt reports 120 units per wheel notch; short() keeps the value in the range a wheel message
    // carries.
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return; // a sideways wheel
    // The wheel handler receives global coordinates; ScreenToClient converts them back when
    // needed.
    const CPoint screen = ToPoint(event->globalPosition());
    Guard([&] { OnMouseWheel(WheelFlags(*event), short(delta), screen); });
}

void WndGraph::keyPressEvent(QKeyEvent* event)
{
    // Shift counts as down on its own press and as up on its own release, whatever the modifiers
    // report for that event.
    m_shift = event->key() == Qt::Key_Shift || (event->modifiers() & Qt::ShiftModifier) != 0;
    // The repeat count is always 1: an auto-repeat shows only in the flags.
    Guard([&] { OnKeyDown(VirtualKey(event->key()), 1, KeyFlags(*event)); });
}

void WndGraph::keyReleaseEvent(QKeyEvent* event)
{
    m_shift = event->key() != Qt::Key_Shift && (event->modifiers() & Qt::ShiftModifier) != 0;
    Guard([&] { OnKeyUp(VirtualKey(event->key()), 1, KeyFlags(*event)); });
}

void WndGraph::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    Guard([&] { OnMouseLeave(); });
}

bool WndGraph::event(QEvent* event)
{
    // All other events go through QWidget::event, which dispatches to the handlers above.
    if (event->type() != CancelMode::EventType())
        return QWidget::event(event);
    Guard([&] { OnCancelMode(); });
    // Returning true marks the cancel event as handled.
    return true;
}

} // namespace vngGraph
