/*
 * Lays out and draws a text glyph through its shared GdiDrawStr. Layout measures the text on a
 * screen DC, places the area around the glyph's origin by the drawer's alignment bits, pads it,
 * turns it by the rotation, and keeps the draw point that Draw later passes to the drawer. The
 * glyph observes its drawer and leaves it again in SetDrawer and in the destructor, so drawer
 * changes travel up as layout requests.
 */
#include "core/graph/GlyphText.h"

#include "core/graph/GdiDrawStr.h"
#include "core/graph/TextPlacement.h"
#include "core/graph/edit/GlyphTextMemento.h"
#include "platform/draw/CDC.h"

namespace vngGraph {

GlyphText::GlyphText(Observer* parent)
    : GlyphInt(parent)
    , Padding(this)
    , m_drawer(std::make_shared<GdiDrawStr>(this))
{
}

GlyphText::~GlyphText()
{
    // Other holders of the shared drawer may outlive this glyph, so the glyph takes itself off the
    // drawer's observers.
    if (m_drawer)
        m_drawer->Detach(this);
}

void GlyphText::SetDrawer(const std::shared_ptr<GdiDrawStr>& drawer)
{
    if (drawer == m_drawer)
        return;
    if (m_drawer)
        m_drawer->Detach(this);
    m_drawer = drawer;
    m_drawer->Attach(this);
    // The old drawer is left before the pointer is replaced, so it stops reporting here even while
    // others still hold it.
    Invalidate(FlagLayout);
}

void GlyphText::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GlyphTextMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->glyph)
        GlyphInt::RestoreMemento(*m->glyph);
    if (m->padding)
        Padding::RestoreMemento(*m->padding);
    if (m->drawer)
        m_drawer->RestoreFromMemento(*m->drawer);
    if (m->text)
        m_text = *m->text;
    // Invalidate runs even when no part was present, so every accepted restore requests a new
    // layout.
    Invalidate(FlagLayout);
}

std::shared_ptr<Memento> GlyphText::CreateMemento() const
{
    auto m = std::make_shared<GlyphTextMemento>();
    m->glyph = GlyphInt::CreateMemento();
    m->padding = Padding::CreateMemento();
    m->drawer = m_drawer->CreateMemento();
    m->text = m_text;
    return m;
}

void GlyphText::SetText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    Invalidate(FlagLayout);
}

void GlyphText::Layout(int)
{
    if (!IsVisible()) {
        SetArea(0, 0, 0, 0);
        return;
    }

    QString text = m_text;
    // Trailing CR and LF are dropped only for measuring; Draw still receives m_text unchanged.
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Text is measured on the screen, whatever device it is drawn on later.
    CDC screen;
    RECT measured = m_drawer->Measure(&screen, text, nullptr);
    // One blank's width is added on the right. For example, 40 pixels of text and a 4-pixel blank
    // give a rectangle 44 wide.
    measured.right += RectWidth(m_drawer->Measure(&screen, QStringLiteral(" "), nullptr));

    const BYTE alignment = m_drawer->GetAlignment();
    RECT area = GetAlignedTextRect(alignment, measured);

    POINT point{area.left, area.top};
    // Bit 0x20 moves the anchor to the middle column and 0x40 to the last one; with width 44 that
    // is x + 22 or x + 43. Bits 0x02 and 0x04 do the same for rows.
    if (alignment & 0x20)
        point.x += RectWidth(area) / 2;
    else if (alignment & 0x40)
        point.x += RectWidth(area) - 1;
    if (alignment & 0x02)
        point.y += RectHeight(area) / 2;
    else if (alignment & 0x04)
        point.y += RectHeight(area) - 1;

    const RECT padding = DeviceSides(GetPadding());
    // Padding shifts the text only on the sides the bits name: 0x10 moves it right by the left
    // padding and 0x40 back by the right padding; with neither bit, dx is 0. The same holds for
    // 0x01 and 0x04 vertically.
    const int dx = (alignment & 0x10) ? padding.left : (alignment & 0x40) ? -padding.right : 0;
    const int dy = (alignment & 0x01) ? padding.top : (alignment & 0x04) ? -padding.bottom : 0;
    point.x += dx;
    point.y += dy;
    area.left -= padding.left;
    area.top -= padding.top;
    area.right += padding.right;
    area.bottom += padding.bottom;
    // The grown rectangle moves with the anchor, so a dx of 3 shifts the area and the point alike.
    OffsetRect(area, dx, dy);

    const int rotation = m_drawer->GetRotation();
    // SetArea notifies only when the rotated area differs from the stored one.
    SetArea(RotateRectQuarter(rotation, area));
    m_drawPoint = RotatePointQuarter(rotation, point);
}

void GlyphText::Draw(CDC* dc)
{
    m_drawer->DrawAt(dc, m_text, m_drawPoint.x, m_drawPoint.y);
}

} // namespace vngGraph
