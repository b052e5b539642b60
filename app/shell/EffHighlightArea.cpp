#include "app/shell/EffHighlightArea.h"

#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"
#include "platform/draw/CDC.h"
#include "platform/draw/DrawingManager.h"

#include <algorithm>

namespace {

constexpr COLORREF kTransparent = RGB(0, 0, 0);  // black pixels (lines, frames) keep their colour
constexpr int kTolerance = 0;

// The pixel columns of the span [first, last] along the axis, ordered and cut to the axis (whose
// positions have no start or end margin): left may end up right of right. Each time saturates
// in floating point before it becomes a column, so a span far outside the displayed range at the
// finest zoom is cut, never wrapped.
std::pair<int, int> SpanColumns(const vngGraph::Axis& axis, double first, double last)
{
    const double displayMin = axis.GetScrollBar()->GetDisplayMin();
    int x1 = vngGraph::PixelMath::ValueToPixel(first, displayMin, axis.GetScale());
    int x2 = vngGraph::PixelMath::ValueToPixel(last, displayMin, axis.GetScale());
    if (x2 < x1)
        std::swap(x1, x2);
    return {std::max(x1, 0), std::min(x2, axis.GetLength())};
}

}  // namespace

EffHighlightArea::EffHighlightArea()
{
    pageFrame.SetFrameColor(kPageColor);
    visibleFrame.SetFrameColor(kVisibleColor);
    visibleLine.SetColor(kVisibleColor);
}

EffHighlightArea::~EffHighlightArea() = default;

void EffHighlightArea::Draw(CDC* dc)
{
    const auto* graph = dynamic_cast<const vngGraph::Graph*>(GetParent());
    if (graph == nullptr || !graph->GetFrame())
        return;
    const vngGraph::GraphAxes& axes = *graph->GetAxes();
    if (axes.GetTimeXAxes().empty() || axes.GetLeftYAxes().empty())
        return;
    const vngGraph::Axis& time = *axes.GetTimeXAxes().front();
    const vngGraph::Axis& left = *axes.GetLeftYAxes().front();
    const RECT frame = graph->GetFrame()->GetArea();

    // The band between two columns across the frame's height, in graph coordinates.
    const auto band = [&](int x1, int x2) {
        RECT r{x1, frame.top, x2, frame.bottom};
        OffsetRect(r, time.GetOriginX(), left.GetOriginY());
        return r;
    };
    CDrawingManager manager(*dc);

    const auto [pageLeft, pageRight] = SpanColumns(time, pageFirst, pageLast);
    if (pageLeft < pageRight) {
        const RECT r = band(pageLeft, pageRight);
        manager.HighlightRect(r, kBlendPercent, kTransparent, kTolerance, kPageColor);
        pageFrame.Draw(dc, r);
    }

    const auto [visibleLeft, visibleRight] = SpanColumns(time, visibleFirst, visibleLast);
    if (visibleLeft < visibleRight) {
        const RECT r = band(visibleLeft, visibleRight);
        manager.HighlightRect(r, kBlendPercent, kTransparent, kTolerance, kPageColor);
        visibleFrame.Draw(dc, r);
    } else if (visibleLeft == visibleRight) {
        const RECT r = band(visibleLeft, visibleRight);
        visibleLine.Draw(dc, r.left, r.top, r.right, r.bottom);
    }
}
