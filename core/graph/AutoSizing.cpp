/*
 * Keeps an anchor mode and edge distances, and uses them to place a glyph against an enclosing
 * rectangle. Every setter that changes something, and every placement, reports to the owner
 * through TellOwner, which does nothing while no owner is set. Mementos copy the mode and
 * distances out and feed them back in through the setters, so a restore notifies just as an edit
 * would.
 */
#include "core/graph/AutoSizing.h"

#include "core/graph/Glyph.h"
#include "core/graph/edit/AutoSizingMemento.h"

#include <algorithm>

namespace vngGraph {

AutoSizing::~AutoSizing() = default;

void AutoSizing::TellOwner()
{
    if (m_owner)
        m_owner->Update(this, Glyph::FlagLayout);
}

void AutoSizing::SetMode(int mode)
{
    // Bits above the four edge flags are dropped, so a mode that differs only there counts as
    // unchanged and sends no notice.
    mode &= 0xF;
    if (mode == m_mode)
        return;
    m_mode = mode;
    TellOwner();
}

void AutoSizing::SetLength(const RECT& length)
{
    if (EqualRect(length, m_length))
        return;
    m_length = length;
    TellOwner();
}

void AutoSizing::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const AutoSizingMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->mode)
        SetMode(*m->mode);
    if (m->length)
        SetLength(*m->length);
}

std::shared_ptr<Memento> AutoSizing::CreateMemento() const
{
    auto m = std::make_shared<AutoSizingMemento>();
    m->mode = m_mode;
    m->length = m_length;
    return m;
}

void AutoSizing::PlaceGlyph(const RECT& enclosing, Glyph& glyph)
{
    // Worked: enclosing left 0 and right 200, distance 10, glyph area left -5 and right 30, only
    // the left edge anchored: x = min(0 + 10 - 5, 200 - 30) = 5.
    switch (m_mode & (ModeLeft | ModeRight)) {
    case ModeLeft:
        glyph.SetOriginX(std::min(enclosing.left + m_length.left + glyph.GetLeft(),
                                  enclosing.right - glyph.GetRight()));
        break;
    case ModeRight:
        glyph.SetOriginX(std::max(enclosing.right - m_length.right - glyph.GetRight(),
                                  enclosing.left + glyph.GetLeft()));
        break;
    default:
        break;
    }
    switch (m_mode & (ModeTop | ModeBottom)) {
    case ModeTop:
        glyph.SetOriginY(std::min(enclosing.top + m_length.top + glyph.GetTop(),
                                  enclosing.bottom - glyph.GetBottom()));
        break;
    case ModeBottom:
        glyph.SetOriginY(std::max(enclosing.bottom - m_length.bottom - glyph.GetBottom(),
                                  enclosing.top + glyph.GetTop()));
        break;
    default:
        break;
    }
    // The owner is told even when no edge is anchored and the origin stayed where it was.
    TellOwner();
}

} // namespace vngGraph
