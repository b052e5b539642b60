/*
 * Stores a glyph's origin and area and implements every geometry getter and setter of Glyph on top
 * of them. Each setter compares first and, only on a change, stores the value and calls Invalidate
 * (FlagLayout), which travels to the observers. CreateMemento packs the flag word, the margin, the
 * origin and the area into one GlyphIntMemento. RestoreMemento unpacks whichever of those parts
 * are present.
 */
#include "core/graph/GlyphInt.h"

#include "core/graph/edit/GlyphIntMemento.h"

namespace vngGraph {

// Margin gets this glyph as its owner, so margin changes reach the glyph the same way as its own.
GlyphInt::GlyphInt(Observer* parent) : Glyph(parent), Margin(this) {}

GlyphInt::~GlyphInt() = default;

void GlyphInt::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GlyphIntMemento*>(&memento);
    if (m == nullptr)
        return;
    // The base restores are called directly and send no notification, so no Invalidate comes from
    // a restore here.
    if (m->glyph)
        Glyph::RestoreMemento(*m->glyph);
    if (m->margin)
        Margin::RestoreMemento(*m->margin);
    if (m->origin)
        m_origin = *m->origin;
    if (m->area)
        m_area = *m->area;
}

std::shared_ptr<Memento> GlyphInt::CreateMemento() const
{
    auto memento = std::make_shared<GlyphIntMemento>();
    memento->glyph = Glyph::CreateMemento();
    memento->margin = Margin::CreateMemento();
    memento->origin = m_origin;
    memento->area = m_area;
    return memento;
}

void GlyphInt::SetOrigin(const POINT& origin)
{
    // The qualified call keeps a derived override from running twice. Graph's SetOrigin(POINT)
    // calls this function and then adds its own flag; a virtual call would also reach
    // Graph::SetOrigin(int, int).
    GlyphInt::SetOrigin(origin.x, origin.y);
}

void GlyphInt::SetOrigin(int x, int y)
{
    if (m_origin.x == x && m_origin.y == y)
        return;
    m_origin = POINT{x, y};
    Invalidate(FlagLayout);
}

void GlyphInt::SetOriginX(int x)
{
    if (m_origin.x == x)
        return;
    m_origin.x = x;
    Invalidate(FlagLayout);
}

void GlyphInt::SetOriginY(int y)
{
    if (m_origin.y == y)
        return;
    m_origin.y = y;
    Invalidate(FlagLayout);
}

POINT GlyphInt::GetOrigin() const
{
    return m_origin;
}

int GlyphInt::GetOriginX() const
{
    return m_origin.x;
}

int GlyphInt::GetOriginY() const
{
    return m_origin.y;
}

void GlyphInt::SetArea(int left, int top, int right, int bottom)
{
    // Qualified for the same reason as SetOrigin(POINT): Graph overrides both SetArea overloads.
    GlyphInt::SetArea(RECT{left, top, right, bottom});
}

void GlyphInt::SetArea(const RECT& area)
{
    // EqualRect compares all four sides, so setting an identical area notifies nobody.
    if (EqualRect(m_area, area))
        return;
    m_area = area;
    Invalidate(FlagLayout);
}

void GlyphInt::SetLeft(int left)
{
    if (m_area.left == left)
        return;
    m_area.left = left;
    Invalidate(FlagLayout);
}

void GlyphInt::SetRight(int right)
{
    if (m_area.right == right)
        return;
    m_area.right = right;
    Invalidate(FlagLayout);
}

void GlyphInt::SetTop(int top)
{
    if (m_area.top == top)
        return;
    m_area.top = top;
    Invalidate(FlagLayout);
}

void GlyphInt::SetBottom(int bottom)
{
    if (m_area.bottom == bottom)
        return;
    m_area.bottom = bottom;
    Invalidate(FlagLayout);
}

RECT GlyphInt::GetArea() const
{
    return m_area;
}

int GlyphInt::GetLeft() const
{
    return m_area.left;
}

int GlyphInt::GetRight() const
{
    return m_area.right;
}

int GlyphInt::GetTop() const
{
    return m_area.top;
}

int GlyphInt::GetBottom() const
{
    return m_area.bottom;
}

int GlyphInt::GetWidth() const
{
    // There is no clamp: an area with right < left gives a negative width.
    return m_area.right - m_area.left;
}

int GlyphInt::GetHeight() const
{
    return m_area.bottom - m_area.top;
}

bool GlyphInt::HitTest(const POINT& point) const
{
    // For example, the area (0, 0, 10, 10) holds (9, 9) but not (10, 5).
    return PtInRect(m_area, point);
}

} // namespace vngGraph
