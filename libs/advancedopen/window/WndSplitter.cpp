/*
 * Turns mouse drags on the splitter strip into offset reports and computes the clamped layout
 * around it. A press records the global start point; each later move reports the offset from it
 * through onMoved with ended false, and the release reports the last offset with true.
 * ComputeAdvOpenLayout and SplitterDragX keep the bar between its minimum width and the client
 * width less the page minimum.
 */
#include "libs/advancedopen/window/WndSplitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace vnadvopen {

namespace {

constexpr int MinBarWidth = 150;
constexpr int MinPageWidth = 200;

}  // namespace

WndSplitter::WndSplitter(QWidget* parent, int orientation) : QWidget(parent), m_orientation(orientation)
{
    setCursor(orientation == 1 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

int WndSplitter::Offset(const QPoint& global) const
{
    // Global coordinates keep the offset measured from a fixed point even when onMoved moves the
    // strip itself between events.
    return m_orientation == 1 ? global.x() - m_start.x() : global.y() - m_start.y();
}

void WndSplitter::mousePressEvent(QMouseEvent* event)
{
    m_start = event->globalPosition().toPoint();
    m_dragging = true;
}

void WndSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && onMoved)
        onMoved(Offset(event->globalPosition().toPoint()), false);
}

void WndSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    // A release without a press on this strip reports nothing.
    if (!m_dragging)
        return;
    m_dragging = false;
    if (onMoved)
        onMoved(Offset(event->globalPosition().toPoint()), true);
}

void WndSplitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xD3, 0xD3, 0xD3));
    painter.fillRect(QRect(width() - 1, 0, 1, height()), QColor(0x80, 0x80, 0x80));
}

AdvOpenLayout ComputeAdvOpenLayout(QSize client, QRect splitter)
{
    const int maxLeft = client.width() - MinPageWidth;
    const int top = splitter.top();
    const int bottom = top + client.height();
    // Example: client width 500 gives maxLeft 300; a splitter at x 320 is pulled back to 300. A
    // left below 150 is then raised to 150, so in a window narrower than 350 the bar minimum wins.
    int left = splitter.x() + splitter.width() > maxLeft ? maxLeft : splitter.left();
    if (left < MinBarWidth)
        left = MinBarWidth;
    AdvOpenLayout layout;
    layout.bar = QRect(0, 0, left, client.height());
    layout.splitter = QRect(left, top, WndSplitter::Width, bottom - top);
    layout.pages = QRect(left + WndSplitter::Width, top, client.width() - (left + WndSplitter::Width), bottom - 2 * top);
    return layout;
}

int SplitterDragX(int left, int offset, int clientWidth)
{
    int x = left + offset;
    // Example: left 180 and offset -50 give 130, raised to 150. With client width 300 the upper
    // limit, applied last, lowers it to 100.
    if (x <= MinBarWidth)
        x = MinBarWidth;
    if (x >= clientWidth - MinPageWidth)
        x = clientWidth - MinPageWidth;
    return x;
}

}  // namespace vnadvopen
