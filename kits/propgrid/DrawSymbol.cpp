/*
 * Draws small plot markers into a device context with a one-pixel pen and a solid brush of one
 * shared colour, black until SetColor replaces both. The Draw that takes a kind stores it and then
 * calls the const Draw, which selects pen and brush for one shape.
 */
#include "kits/propgrid/DrawSymbol.h"

#include "platform/draw/CDC.h"

namespace vngMFC {

DrawSymbol::DrawSymbol() : m_brush(0), m_pen(PS_SOLID, 1, 0)
{
}

void DrawSymbol::SetColor(COLORREF color)
{
    m_brush = CBrush(color);
    m_pen = CPen(PS_SOLID, 1, color);
}

void DrawSymbol::Draw(CDC& dc, int x, int y, int kind)
{
    m_kind = kind;
    Draw(dc, x, y);
}

void DrawSymbol::Draw(CDC& dc, int x, int y) const
{
    ScopedSelectObject<CPen> pen(dc, m_pen);
    // The scoped selections put the previous pen and brush back when Draw returns.
    ScopedSelectObject<CBrush> brush(dc, m_brush);
    switch (m_kind) {
    case 1:
        // Right and bottom edges are exclusive, so x-4..x+5 spans 9 pixels centred on x.
        dc.Ellipse(x - 4, y - 4, x + 5, y + 5);
        break;
    case 2:
        // The square is filled with the brush only, with no pen outline.
        dc.FillRect(RECT{x - 4, y - 4, x + 5, y + 5}, m_brush);
        break;
    case 3:
    case 4:
    case 5: {
        const int previous = dc.SetPolyFillMode(ALTERNATE);
        if (m_kind == 3) {
            const POINT points[] = {{x, y - 4}, {x + 4, y + 4}, {x - 4, y + 4}};
            dc.Polygon(points, 3);
        } else if (m_kind == 4) {
            const POINT points[] = {{x, y + 4}, {x + 4, y - 4}, {x - 4, y - 4}};
            dc.Polygon(points, 3);
        } else {
            const POINT points[] = {{x, y - 4}, {x + 4, y}, {x, y + 4}, {x - 4, y}};
            dc.Polygon(points, 4);
        }
        dc.SetPolyFillMode(previous);
        break;
    }
    case 6:
        dc.MoveTo(x - 4, y - 4);
        dc.LineTo(x + 5, y + 5);
        dc.MoveTo(x - 4, y + 4);
        // LineTo stops short of its end point, so this stroke ends at x+4, y-4, mirroring the
        // first diagonal.
        dc.LineTo(x + 5, y - 5);
        break;
    case 7:
        dc.MoveTo(x - 4, y);
        dc.LineTo(x + 5, y);
        dc.MoveTo(x, y - 4);
        dc.LineTo(x, y + 5);
        break;
    default:
        break;
    }
}

}  // namespace vngMFC
