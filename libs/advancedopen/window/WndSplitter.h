#pragma once

#include <QWidget>

#include <functional>

namespace vnadvopen {

// The strip between the page bar and the pages: a drag reports how far it moved from where it
// started, while it moves and when it ends.
class WndSplitter : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 3;

    // orientation 1: a vertical strip dragged left and right; any other: a horizontal one.
    explicit WndSplitter(QWidget* parent, int orientation = 1);

    // (offset, ended): the pixels from the drag's start point along the strip's direction.
    std::function<void(int offset, bool ended)> onMoved;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int Offset(const QPoint& global) const;

    QPoint m_start;
    bool m_dragging = false;
    int m_orientation;
};

// Where the window's parts go in a client area of `client` with the splitter at `splitter`: the
// bar left of the splitter (at least 150 pixels, the pages at least 200 unless the window is
// narrower than 350), the 3-pixel splitter, the pages right of it.
struct AdvOpenLayout {
    QRect bar;
    QRect splitter;
    QRect pages;
};
AdvOpenLayout ComputeAdvOpenLayout(QSize client, QRect splitter);

// The splitter's left edge after a drag by `offset` from `left`: at least 150, at most the client
// width less 200 (which wins in a narrow window).
int SplitterDragX(int left, int offset, int clientWidth);

}  // namespace vnadvopen
