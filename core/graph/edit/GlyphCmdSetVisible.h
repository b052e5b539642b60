#pragma once

#include "core/graph/edit/SetterCmd.h"

#include <cstdint>
#include <memory>

namespace vngGraph {

class Glyph;

// Shows or hides a glyph: bit Glyph::FlagVisible of its flag word, set or cleared directly (the
// value is a BOOL: any nonzero value shows). When the notification flags are nonzero, every write,
// changed or not, gives the glyph Update (glyph, flags), that is Invalidate (flags); with flags 0
// nobody is told. Built open (Cmd::StateOpen), so it may be recorded without a first Do.
//
// Errors: SeriousError "GlyphCmdSetVisible" for an empty glyph, line 20 (glyph only) or 35.
class GlyphCmdSetVisible final : public SetterCmd<GlyphCmdSetVisible, Glyph, int> {
public:
    // Hide, without notification.
    explicit GlyphCmdSetVisible(std::shared_ptr<Glyph> glyph);
    GlyphCmdSetVisible(int visible, std::uint32_t flags, std::shared_ptr<Glyph> glyph);

    // For creators of a command that may be recorded without a first Do.
    void SetOldVisible(int visible) { SetOldValue(Normalise(visible)); }
    void SetNewVisible(int visible) { SetNewValue(visible); }
    std::uint32_t GetNotifyFlags() const { return m_flags; }

    static int Read(const Glyph& glyph);
    void Write(Glyph& glyph, const int& visible) const;
    static int Normalise(const int& visible) { return visible != 0 ? 1 : 0; }

private:
    std::uint32_t m_flags;
};

} // namespace vngGraph
