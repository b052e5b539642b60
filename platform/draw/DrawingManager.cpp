#include "platform/draw/DrawingManager.h"

#include "platform/draw/CDC.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

void CDrawingManager::FillGradient2(const RECT& rect, COLORREF start, COLORREF finish, int angle)
{
    QPainter* painter = m_dc.GetPainter();
    RECT r = rect;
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
    QLinearGradient gradient(c - QPointF(dx, dy) * half, c + QPointF(dx, dy) * half);
    gradient.setColorAt(0.0, ToQColor(start));
    gradient.setColorAt(1.0, ToQColor(finish));
    painter->save();
    painter->fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), gradient);
    painter->restore();
}

void CDrawingManager::DrawShadow(const RECT& box, int depth, int minBrightness, int maxBrightness)
{
    QPainter* painter = m_dc.GetPainter();
    if (!painter || depth <= 0 || IsRectEmpty(box))
        return;
    painter->save();
    // Each ring i (0 = next to the box) darkens by a translucent black layer.
    for (int i = 0; i < depth; ++i) {
        const double brightness =
            (maxBrightness + double(minBrightness - maxBrightness) * i / depth) / 100.0;
        const int alpha = std::clamp(int(std::lround((1.0 - brightness) * 255.0)), 0, 255);
        if (alpha == 0)
            continue;
        const QColor shade(0, 0, 0, alpha);
        // Right band column and bottom band row at distance i, meeting in the corner.
        const int columnHeight = box.bottom - box.top - depth + i;
        const int rowWidth = box.right - box.left - depth + i + 1;
        if (columnHeight > 0)
            painter->fillRect(QRect(box.right + i, box.top + depth, 1, columnHeight), shade);
        if (rowWidth > 0)
            painter->fillRect(QRect(box.left + depth, box.bottom + i, rowWidth, 1), shade);
    }
    painter->restore();
}
