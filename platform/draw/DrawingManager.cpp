/*
 * Draws gradient, shadow and highlight fills on the painter that the CDC exposes. Each method
 * takes the painter from m_dc and returns without drawing when there is none. Painter state is
 * saved and restored around each draw, so the caller's pen, brush and composition mode are left as
 * they were. Fill4ColorsGradient draws nothing itself and hands its two parts to FillGradient2.
 * HighlightRect is the only method that reads pixels back, so it needs a memory DC with a selected
 * bitmap, and it maps logical coordinates onto that bitmap through the window origin.
 */
#include "platform/draw/DrawingManager.h"

#include "platform/draw/CDC.h"
#include "platform/draw/GdiObjects.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

void CDrawingManager::FillGradient2(const RECT& rect, COLORREF start, COLORREF finish, int angle)
{
    QPainter* painter = m_dc.GetPainter();
    RECT r = rect;
    // Normalizing first lets a rectangle with swapped edges still fill; an empty one returns
    // before any gradient is built.
    NormalizeRect(r);
    if (!painter || IsRectEmpty(r))
        return;
    const double rad = angle * std::numbers::pi / 180.0;
    const double dx = std::cos(rad);
    const double dy = -std::sin(rad); // screen y grows downwards
    const QRectF box(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // The gradient line through the centre, long enough to reach every corner.
    const double half = (std::abs(dx) * box.width() + std::abs(dy) * box.height()) / 2.0;
    const QPointF c = box.center();
    // The ends sit symmetric about the centre. For angle 90, dy is -1, so start lies below the
    // centre and finish above it: bottom to top.
    QLinearGradient gradient(c - QPointF(dx, dy) * half, c + QPointF(dx, dy) * half);
    gradient.setColorAt(0.0, ToQColor(start));
    gradient.setColorAt(1.0, ToQColor(finish));
    painter->save();
    painter->fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), gradient);
    painter->restore();
}

void CDrawingManager::Fill4ColorsGradient(const RECT& rect, COLORREF start1, COLORREF finish1, COLORREF start2,
                                          COLORREF finish2, bool horizontal, int percentage)
{
    RECT first = rect;
    NormalizeRect(first);
    RECT second = first;
    if (horizontal) {
        // Multiplying before dividing keeps precision. For a box 100 tall at 30 percent, the first
        // part is rows 0..30 and the second is 30..100; the result is truncated.
        first.bottom = first.top + (first.bottom - first.top) * percentage / 100;
        second.top = first.bottom;
        // At 270 degrees dy = -sin(270°) = +1, so each part runs from top to bottom.
        FillGradient2(first, start1, finish1, 270);
        FillGradient2(second, start2, finish2, 270);
    } else {
        first.right = first.left + (first.right - first.left) * percentage / 100;
        second.left = first.right;
        FillGradient2(first, start1, finish1, 0);
        FillGradient2(second, start2, finish2, 0);
    }
}

void CDrawingManager::DrawShadow(const RECT& box, int depth, int minBrightness, int maxBrightness)
{
    QPainter* painter = m_dc.GetPainter();
    if (!painter || depth <= 0 || IsRectEmpty(box))
        return;
    painter->save();
    // Each ring i (0 = next to the box) darkens by a translucent black layer.
    for (int i = 0; i < depth; ++i) {
        // Brightness moves linearly from maxBrightness towards minBrightness and never reaches it,
        // because i < depth. With depth 4, min 100 and max 50, the rings get 0.5, 0.625, 0.75 and
        // 0.875, which give alpha 128, 96, 64 and 32.
        const double brightness =
            (maxBrightness + double(minBrightness - maxBrightness) * i / depth) / 100.0;
        const int alpha = std::clamp(int(std::lround((1.0 - brightness) * 255.0)), 0, 255);
        if (alpha == 0)
            continue;
        const QColor shade(0, 0, 0, alpha);
        // Right band column and bottom band row at distance i, meeting in the corner.
        const int columnHeight = box.bottom - box.top - depth + i;
        const int rowWidth = box.right - box.left - depth + i + 1;
        // A box no taller or wider than depth leaves a non-positive band length, and that band is
        // skipped.
        if (columnHeight > 0)
            painter->fillRect(QRect(box.right + i, box.top + depth, 1, columnHeight), shade);
        if (rowWidth > 0)
            painter->fillRect(QRect(box.left + depth, box.bottom + i, rowWidth, 1), shade);
    }
    painter->restore();
}

void CDrawingManager::HighlightRect(const RECT& rect, int percentage, COLORREF transparent, int tolerance,
                                    COLORREF blend)
{
    QPainter* painter = m_dc.GetPainter();
    const CBitmap* bitmap = m_dc.GetSelectedBitmap();
    if (!painter || !m_dc.IsMemoryDC() || !bitmap || bitmap->IsNull())
        return;
    RECT r = rect;
    NormalizeRect(r);
    const POINT origin = m_dc.GetWindowOrg();
    // Subtracting the window origin turns logical coordinates into bitmap pixels. The intersection
    // drops the parts that lie off the surface.
    const QRect device = QRect(r.left - origin.x, r.top - origin.y, r.right - r.left, r.bottom - r.top)
                             .intersected(bitmap->GetImage().rect());
    if (device.isEmpty())
        return;

    // Converting to ARGB32 lets each scan line be read as one QRgb per pixel, whatever the
    // bitmap's format.
    QImage pixels = bitmap->GetImage().copy(device).convertToFormat(QImage::Format_ARGB32);
    const QColor keep = ToQColor(transparent);
    const QColor tint = ToQColor(blend);
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    const auto mix = [percentage](int from, int to) {
        // Example: from 10 towards 255 at 50 percent gives 132.5, which lround makes 133; from 200
        // towards 0 at 25 percent gives 150.
        return std::clamp(int(std::lround(from + (to - from) * percentage / 100.0)), 0, 255);
    };
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb p = line[x];
            // The bounds are inclusive, so tolerance 0 keeps only exact matches of the transparent
            // colour.
            if (near(qRed(p), keep.red()) && near(qGreen(p), keep.green()) && near(qBlue(p), keep.blue()))
                continue;
            line[x] = qRgba(mix(qRed(p), tint.red()), mix(qGreen(p), tint.green()), mix(qBlue(p), tint.blue()),
                            qAlpha(p));
        }
    }
    painter->save();
    // Source mode makes the tinted copy replace the pixels instead of being alpha-blended over
    // them a second time.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    // The origin is added back because the painter draws in logical coordinates.
    painter->drawImage(QPoint(device.left() + origin.x, device.top() + origin.y), pixels);
    painter->restore();
}
