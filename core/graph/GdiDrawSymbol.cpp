#include "core/graph/GdiDrawSymbol.h"

#include "core/graph/Glyph.h"
#include "core/graph/edit/GdiDrawSymbolMemento.h"
#include "platform/draw/CDC.h"

namespace vngGraph {

namespace {

// Half the side of a symbol's box.
constexpr int R = 4;

// Restores the DC's polygon fill mode when it goes.
class ScopedPolyFillMode {
public:
    ScopedPolyFillMode(CDC& dc, int mode) : m_dc(dc), m_previous(dc.SetPolyFillMode(mode)) {}
    ~ScopedPolyFillMode() { m_dc.SetPolyFillMode(m_previous); }
    ScopedPolyFillMode(const ScopedPolyFillMode&) = delete;
    ScopedPolyFillMode& operator=(const ScopedPolyFillMode&) = delete;

private:
    CDC& m_dc;
    int m_previous;
};

} // namespace

GdiDrawSymbol::GdiDrawSymbol()
    : GdiDrawObject(nullptr)
{
    m_brush.CreateSolidBrush(m_logPen.lopnColor);
    m_pen.CreatePenIndirect(m_logPen);
}

GdiDrawSymbol::~GdiDrawSymbol() = default;

void GdiDrawSymbol::SetColor(COLORREF color)
{
    if (color == m_logPen.lopnColor)
        return;
    m_logPen.lopnColor = color;
    m_pen.CreatePenIndirect(m_logPen);
    m_brush.CreateSolidBrush(color);
    Notify(Glyph::FlagRedraw);
}

std::shared_ptr<Memento> GdiDrawSymbol::CreateMemento() const
{
    auto m = std::make_shared<GdiDrawSymbolMemento>();
    m->color = m_logPen.lopnColor;
    m->symbol = m_symbol;
    return m;
}

void GdiDrawSymbol::Draw(CDC* dc, int x, int y)
{
    if (m_symbol < SymbolCircle || m_symbol > SymbolUprightCross)
        return;
    ScopedSelectObject<CPen> pen(*dc, m_pen);
    ScopedSelectObject<CBrush> brush(*dc, m_brush);
    ScopedPolyFillMode fill(*dc, ALTERNATE);
    switch (m_symbol) {
    case SymbolCircle:
        dc->Ellipse(x - R, y - R, x + R + 1, y + R + 1);
        break;
    case SymbolSquare:
        dc->FillRect(RECT{x - R, y - R, x + R + 1, y + R + 1}, m_brush);
        break;
    case SymbolTriangleUp: {
        const POINT points[3] = {{x, y - R}, {x + R, y + R}, {x - R, y + R}};
        dc->Polygon(points, 3);
        break;
    }
    case SymbolTriangleDown: {
        const POINT points[3] = {{x, y + R}, {x + R, y - R}, {x - R, y - R}};
        dc->Polygon(points, 3);
        break;
    }
    case SymbolDiamond: {
        const POINT points[4] = {{x, y - R}, {x + R, y}, {x, y + R}, {x - R, y}};
        dc->Polygon(points, 4);
        break;
    }
    case SymbolDiagonalCross:
        dc->MoveTo(x - R, y - R);
        dc->LineTo(x + R + 1, y + R + 1);
        dc->MoveTo(x - R, y + R);
        dc->LineTo(x + R + 1, y - R - 1);
        break;
    case SymbolUprightCross:
        dc->MoveTo(x - R, y);
        dc->LineTo(x + R + 1, y);
        dc->MoveTo(x, y - R);
        dc->LineTo(x, y + R + 1);
        break;
    default:
        break;
    }
}

} // namespace vngGraph
