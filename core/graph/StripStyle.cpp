/*
 * Paints strip parts through the DC's QPainter in three steps: a gradient fill, then solid frame
 * lines, then translucent state overlays, each overlay a plain fillRect with an alpha colour. A DC
 * without a painter gets no gradients or overlays. Frame lines and arrows go through FillSolidRect
 * instead.
 */
#include "core/graph/StripStyle.h"

#include "platform/draw/CDC.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace vngGraph::StripStyle {
namespace {

// How much the plain highlight lightens, in percent towards white.
constexpr int kHighlightPercent = 15;
constexpr COLORREF kHotBlend = 0xFF4000;
constexpr COLORREF kSelectedBlend = 0x00FFFF;
// The flat share of a gradient at each end.
constexpr double kFlat = 0.2;

QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Paints the colour over the rectangle with `percent` % opacity.
void Overlay(CDC& dc, const RECT& rect, QColor color, int percent)
{
    QPainter* painter = dc.GetPainter();
    if (painter == nullptr || IsRectEmpty(rect))
        return;
    // Out-of-range percentages are clamped: 130 becomes fully opaque and -10 invisible.
    color.setAlphaF(std::clamp(percent, 0, 100) / 100.0);
    painter->fillRect(ToQRect(rect), color);
}

} // namespace

void FillGradient(CDC& dc, const RECT& rect, COLORREF from, COLORREF to, bool alongY)
{
    QPainter* painter = dc.GetPainter();
    if (painter == nullptr || IsRectEmpty(rect))
        return;
    const QPointF start(rect.left, rect.top);
    const QPointF stop = alongY ? QPointF(rect.left, rect.bottom) : QPointF(rect.right, rect.top);
    QLinearGradient gradient(start, stop);
    // Qt fills before the first stop and after the last with those stops' colours, so on a
    // 100-pixel span the first and last 20 pixels stay flat.
    gradient.setColorAt(kFlat, ToQColor(from));
    gradient.setColorAt(1.0 - kFlat, ToQColor(to));
    painter->fillRect(ToQRect(rect), gradient);
}

void Blend(CDC& dc, const RECT& rect, COLORREF color, int percent)
{
    Overlay(dc, rect, ToQColor(color), percent);
}

void Highlight(CDC& dc, const RECT& rect)
{
    Overlay(dc, rect, Qt::white, kHighlightPercent);
}

void Darken(CDC& dc, const RECT& rect, int percent)
{
    // Darkening to p % lays black over the pixel at (100 - p) % opacity, so Darken 80 lays black
    // at 20 %.
    Overlay(dc, rect, Qt::black, 100 - percent);
}

void DrawBlock(CDC& dc, const RECT& rect, int state, bool verticalStrip, COLORREF frame,
               COLORREF light, COLORREF dark)
{
    if (IsRectEmpty(rect))
        return;
    // The gradient runs across the strip's thickness.
    if (verticalStrip)
        FillGradient(dc, rect, light, dark, false);
    else
        FillGradient(dc, rect, dark, light, true);
    // The four one-pixel border lines come after the gradient so they sit on top of it.
    dc.FillSolidRect(RECT{rect.left, rect.top, rect.right, rect.top + 1}, frame);
    dc.FillSolidRect(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, frame);
    dc.FillSolidRect(RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, frame);
    dc.FillSolidRect(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, frame);
    // State overlays come last, so they also tint the frame lines.
    switch (state) {
    case StateHot:
        Blend(dc, rect, kHotBlend, 30);
        Highlight(dc, rect);
        break;
    case StatePressed:
        Blend(dc, rect, kHotBlend, 30);
        break;
    case StateSelected:
        Blend(dc, rect, kSelectedBlend, 50);
        Highlight(dc, rect);
        break;
    default:
        break;
    }
}

void DrawTrack(CDC& dc, const RECT& rect, int state, bool verticalStrip)
{
    if (verticalStrip)
        FillGradient(dc, rect, 0xC0C0C0, 0xFFFFFF, false);
    else
        FillGradient(dc, rect, 0xFFFFFF, 0xC0C0C0, true);
    // Any other state, StateSelected included, leaves the track undarkened.
    if (state == StateHot)
        Darken(dc, rect, 80);
    else if (state == StatePressed)
        Darken(dc, rect, 40);
}

void DrawArrow(CDC& dc, const RECT& rect, Arrow arrow)
{
    if (IsRectEmpty(rect))
        return;
    // A triangle of four rows: row i, counted from the tip, is 2i + 1 pixels wide.
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        switch (arrow) {
        case Arrow::Up:
            // Trace for Up at cx 10, cy 10: i 0 fills the single pixel (10, 8) and i 3 fills row
            // 11 from x 7 to 13, so the tip points up and the arrow spans cy - 2 to cy + 1.
            dc.FillSolidRect(RECT{cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i}, 0);
            break;
        case Arrow::Down:
            dc.FillSolidRect(RECT{cx - i, cy + 1 - i, cx + i + 1, cy + 2 - i}, 0);
            break;
        case Arrow::Left:
            dc.FillSolidRect(RECT{cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1}, 0);
            break;
        case Arrow::Right:
            dc.FillSolidRect(RECT{cx + 1 - i, cy - i, cx + 2 - i, cy + i + 1}, 0);
            break;
        }
    }
}

} // namespace vngGraph::StripStyle
