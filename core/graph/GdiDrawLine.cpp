/*
 * Draws a straight line with one pen and, at either end, an optional circle or arrow head whose
 * size scales with the pen width. The LOGPEN is the stored description: every setter and the
 * memento restore rebuild the GDI pen from it, and the solid brush from its colour, so decorations
 * fill in the line colour. SetColor, SetWidth and UpdatePen notify; the memento restore and the
 * decoration setters do not.
 */
#include "core/graph/GdiDrawLine.h"

#include "core/graph/Glyph.h"
#include "core/graph/edit/GdiDrawLineMemento.h"
#include "platform/draw/CDC.h"

#include <cmath>
#include <numbers>

namespace vngGraph {

GdiDrawLine::GdiDrawLine(Observer* first)
    : GdiDrawObject(first)
{
    // A zeroed LOGPEN is solid style, width 0 and black, so pen and brush exist before any setter
    // runs.
    m_pen.CreatePenIndirect(m_logPen);
    m_brush.CreateSolidBrush(m_logPen.lopnColor);
}

GdiDrawLine::~GdiDrawLine() = default;

void GdiDrawLine::SetColor(COLORREF color)
{
    if (color == m_logPen.lopnColor)
        return;
    m_logPen.lopnColor = color;
    m_pen.CreatePenIndirect(m_logPen);
    m_brush.CreateSolidBrush(color);
    Notify(Glyph::FlagRedraw);
}

void GdiDrawLine::SetWidth(int width)
{
    if (width == m_logPen.lopnWidth.x)
        return;
    m_logPen.lopnWidth.x = width;
    // The brush depends only on the colour, so a width change leaves it as it is.
    m_pen.CreatePenIndirect(m_logPen);
    Notify(Glyph::FlagRedraw);
}

void GdiDrawLine::UpdatePen(const LOGPEN& pen)
{
    m_logPen = pen;
    m_pen.CreatePenIndirect(m_logPen);
    m_brush.CreateSolidBrush(m_logPen.lopnColor);
    Notify(Glyph::FlagRedraw);
}

void GdiDrawLine::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GdiDrawLineMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->penStyle)
        m_logPen.lopnStyle = *m->penStyle;
    if (m->penWidthX)
        m_logPen.lopnWidth.x = *m->penWidthX;
    if (m->penWidthY)
        m_logPen.lopnWidth.y = *m->penWidthY;
    if (m->penColor)
        m_logPen.lopnColor = *m->penColor;
    if (m->startPointStyle)
        m_startPointStyle = *m->startPointStyle;
    if (m->startPointSize)
        m_startPointSize = *m->startPointSize;
    if (m->endPointStyle)
        m_endPointStyle = *m->endPointStyle;
    if (m->endPointSize)
        m_endPointSize = *m->endPointSize;
    m_pen.CreatePenIndirect(m_logPen);
    m_brush.CreateSolidBrush(m_logPen.lopnColor);
}

std::shared_ptr<Memento> GdiDrawLine::CreateMemento() const
{
    auto m = std::make_shared<GdiDrawLineMemento>();
    m->penStyle = m_logPen.lopnStyle;
    m->penWidthX = int(m_logPen.lopnWidth.x);
    m->penWidthY = int(m_logPen.lopnWidth.y);
    m->penColor = m_logPen.lopnColor;
    m->startPointStyle = m_startPointStyle;
    m->startPointSize = m_startPointSize;
    m->endPointStyle = m_endPointStyle;
    m->endPointSize = m_endPointSize;
    return m;
}

void GdiDrawLine::Draw(CDC* dc, int x1, int y1, int x2, int y2)
{
    ScopedSelectObject<CPen> pen(*dc, m_pen);
    ScopedSelectObject<CBrush> brush(*dc, m_brush);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);

    // A decoration needs both a style and a size byte; with neither end on, only the line is
    // drawn.
    const bool start = m_startPointStyle != 0 && m_startPointSize != 0;
    const bool end = m_endPointStyle != 0 && m_endPointSize != 0;
    if (!start && !end)
        return;
    // Direction from start to end; the start decoration turns it by pi, so both heads point
    // outward, away from the line.
    const double angle = std::atan2(double(y2 - y1), double(x2 - x1));
    // The extent is the size byte times the drawn pen width: size 3 with a drawn width of 2 gives
    // 6.
    const int width = DeviceExtent(m_logPen.lopnWidth.x);
    if (start)
        DrawDecoration(dc, m_startPointStyle, m_startPointSize * width, x1, y1,
                       angle - std::numbers::pi);
    if (end)
        DrawDecoration(dc, m_endPointStyle, m_endPointSize * width, x2, y2, angle);
}

void GdiDrawLine::DrawDecoration(CDC* dc, BYTE style, int size, int x, int y, double angle)
{
    switch (style) {
    case PointCircle:
        DrawCircle(dc, x, y, size);
        break;
    case PointArrow:
        DrawArrow(dc, x, y, angle, size);
        break;
    case PointArrowFilled:
        DrawArrowFilled(dc, x, y, angle, size);
        break;
    default:
        break;
    }
}

void GdiDrawLine::DrawCircle(CDC* dc, int x, int y, int radius)
{
    // GDI leaves the right and bottom edges of the bounding box out, hence the +1, giving a disc 2
    // * radius + 1 wide centred on (x, y).
    dc->Ellipse(x - radius, y - radius, x + radius + 1, y + radius + 1);
}

std::array<POINT, 2> GdiDrawLine::ArrowCorners(int x, int y, double angle, int size)
{
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    // Worked example: tip (0, 0), angle 0, size 2 gives a = trunc(-3.46) = -3 and corners (-3, 2)
    // and (-3, -2).
    const double a = std::trunc(-std::numbers::sqrt3 * size);
    return {POINT{LONG(std::trunc(x + a * c - size * s)), LONG(std::trunc(y + a * s + size * c))},
            POINT{LONG(std::trunc(x + a * c + size * s)), LONG(std::trunc(y + a * s - size * c))}};
}

void GdiDrawLine::DrawArrow(CDC* dc, int x, int y, double angle, int size)
{
    const auto corners = ArrowCorners(x, y, angle, size);
    for (const POINT& corner : corners) {
        // LineTo leaves the current position at the corner, so each stroke starts again from the
        // tip.
        dc->MoveTo(x, y);
        dc->LineTo(corner);
    }
}

void GdiDrawLine::DrawArrowFilled(CDC* dc, int x, int y, double angle, int size)
{
    const auto corners = ArrowCorners(x, y, angle, size);
    const POINT points[4] = {POINT{x, y}, corners[0], corners[1], POINT{x, y}};
    dc->Polygon(points, 4);
}

} // namespace vngGraph
