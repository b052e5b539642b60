/*
 * Implements the glyph base: flag bookkeeping, coordinate conversion along the parent chain, the
 * flag memento, and the paint and layout steps that clear or set the stale bits.
 */
#include "core/graph/Glyph.h"

#include "core/graph/PixelMath.h"
#include "core/graph/edit/GlyphMemento.h"
#include "platform/draw/CDC.h"

namespace vngGraph {

Glyph::Glyph(Observer* parent) : m_parent(parent)
{
    // The comparison is made with this glyph seen as an Observer, so a glyph passed as its own
    // parent is not attached to itself.
    if (parent != static_cast<Observer*>(this))
        Attach(parent);
}

Glyph::~Glyph() = default;

void Glyph::Update(Sender*, std::uint32_t flags)
{
    Invalidate(flags);
}

void Glyph::ToLocal(POINT& point) const
{
    // The walk climbs while the parent is a Glyph. For example, the point (50, 30), in a glyph at
    // origin (10, 5) whose parent glyph lies at (20, 20), ends as (20, 5). The subtraction is done
    // in double and converted back through PixelMath::SaturatingTrunc.
    for (const Glyph* glyph = this; glyph != nullptr;
         glyph = dynamic_cast<const Glyph*>(glyph->GetParent())) {
        const POINT origin = glyph->GetOrigin();
        point.x = PixelMath::SaturatingTrunc(double(point.x) - double(origin.x));
        point.y = PixelMath::SaturatingTrunc(double(point.y) - double(origin.y));
    }
}

void Glyph::RestoreMemento(const Memento& memento)
{
    const auto* glyph = dynamic_cast<const GlyphMemento*>(&memento);
    if (glyph != nullptr && glyph->flags)
        m_flags = *glyph->flags;
}

std::shared_ptr<Memento> Glyph::CreateMemento() const
{
    auto memento = std::make_shared<GlyphMemento>();
    memento->flags = m_flags;
    return memento;
}

void Glyph::Layout(int) {}

void Glyph::Draw(CDC*) {}

void Glyph::Invalidate(std::uint32_t flags)
{
    // Bits are only added here. Paint and LayoutIfStale are the calls that clear them.
    m_flags |= flags;
    Notify(flags);
}

void Glyph::Paint(CDC* dc)
{
    if ((m_flags & FlagVisible) == 0)
        return;

    // Restores the caller's window origin also when Draw throws.
    class OriginGuard {
    public:
        OriginGuard(CDC* dc, int dx, int dy) : m_dc(dc), m_saved(dc->GetWindowOrg())
        {
            // Moving the window origin back by the glyph's origin makes Draw's (0, 0) fall on the
            // glyph's origin in the caller's coordinates.
            m_dc->SetWindowOrg(m_saved.x - dx, m_saved.y - dy);
        }
        ~OriginGuard() { m_dc->SetWindowOrg(m_saved); }
        OriginGuard(const OriginGuard&) = delete;
        OriginGuard& operator=(const OriginGuard&) = delete;

    private:
        CDC* m_dc;
        POINT m_saved;
    };

    {
        const OriginGuard guard(dc, GetOriginX(), GetOriginY());
        Draw(dc);
    }
    // The redraw bits are cleared only after Draw returns. If Draw throws, the guard still
    // restores the origin and the bits stay set.
    m_flags &= ~(FlagRedraw | FlagRedrawPlot);
}

void Glyph::LayoutIfStale(int mode)
{
    // Mode 0 is the lazy pass. Any nonzero mode lays out even a glyph whose geometry is current.
    if (mode == 0 && (m_flags & (FlagLayout | FlagRedrawPlot)) == 0)
        return;
    Layout(mode);
    // FlagRedraw is set because new geometry makes the last painting stale.
    m_flags = (m_flags & ~FlagLayout) | FlagRedraw;
}

} // namespace vngGraph
