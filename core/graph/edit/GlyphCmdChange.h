#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>

class Memento;

namespace vngGraph {

class Glyph;

// Changes a glyph wholesale: Execute restores the memento taken after the change, Undo the one
// taken before, each followed by Update (glyph, FlagLayout) on the glyph. Not effective once both
// mementos are set and hold the same glyph, the bits of its flag words that only mark a layer or
// the geometry stale aside (the update after a restore settles them alike): a drag that moved
// nothing records no step. Built open (Cmd::StateOpen): the drags that make it have already
// changed the glyph and record it without a first Do.
//
// Errors (SeriousError "GlyphCmdChange"): an empty glyph (17); an empty memento given to SetBefore
// (53) or SetAfter (67); Execute without the after memento (26), Undo without the before memento
// (38), nothing changed.
class GlyphCmdChange final : public Cmd {
public:
    explicit GlyphCmdChange(std::shared_ptr<Glyph> glyph);
    ~GlyphCmdChange() override;

    void SetBefore(std::shared_ptr<Memento> memento);
    void SetAfter(std::shared_ptr<Memento> memento);

    void Execute() override;
    void Undo() override;

    const std::shared_ptr<Glyph>& GetTarget() const { return m_glyph; }

private:
    void Restore(const Memento& memento);
    // The effective flag from the two mementos, once both are set.
    void CompareMementos();

    std::shared_ptr<Glyph> m_glyph;
    std::shared_ptr<Memento> m_before;
    std::shared_ptr<Memento> m_after;
};

} // namespace vngGraph
