/*
 * Shows or hides a glyph by setting or clearing its visible flag bit, as a SetterCmd over an int
 * value. Read reports the bit as 0 or 1. Write changes only that bit and then notifies the glyph,
 * if the command carries notification flags.
 */
#include "core/graph/edit/GlyphCmdSetVisible.h"

#include "core/graph/Glyph.h"

#include <utility>

namespace vngGraph {

// The glyph-only form stands for "hide, no notification": the value 0 and notification flags 0.
GlyphCmdSetVisible::GlyphCmdSetVisible(std::shared_ptr<Glyph> glyph)
    : SetterCmd(QStringLiteral("GlyphCmdSetVisible"),
                RequireTarget(std::move(glyph), "GlyphCmdSetVisible", 20), 0, StateOpen),
      m_flags(0)
{
}

GlyphCmdSetVisible::GlyphCmdSetVisible(int visible, std::uint32_t flags,
                                       std::shared_ptr<Glyph> glyph)
    : SetterCmd(QStringLiteral("GlyphCmdSetVisible"),
                RequireTarget(std::move(glyph), "GlyphCmdSetVisible", 35), visible, StateOpen),
      m_flags(flags)
{
}

int GlyphCmdSetVisible::Read(const Glyph& glyph)
{
    return glyph.IsVisible() ? 1 : 0;
}

void GlyphCmdSetVisible::Write(Glyph& glyph, const int& visible) const
{
    const std::uint32_t flags = glyph.GetFlags();
    // All other bits of the flag word are kept. For example, visible 5 sets FlagVisible exactly as
    // 1 would.
    glyph.SetFlags(visible != 0 ? flags | Glyph::FlagVisible : flags & ~Glyph::FlagVisible);
    // The update is sent on every write, including when the bit was already as asked, so callers
    // choose the notification with the flags.
    if (m_flags != 0)
        glyph.Update(static_cast<Subject*>(&glyph), m_flags);
}

} // namespace vngGraph
