#include "core/graph/edit/GlyphCmdChange.h"

#include "core/base/SeriousError.h"
#include "core/graph/Glyph.h"
#include "core/graph/edit/Memento.h"

#include <utility>

namespace vngGraph {

GlyphCmdChange::GlyphCmdChange(std::shared_ptr<Glyph> glyph)
    : Cmd(QStringLiteral("GlyphCmdChange"), StateOpen), m_glyph(std::move(glyph))
{
    if (!m_glyph)
        throw SeriousError("GlyphCmdChange", 17);
}

GlyphCmdChange::~GlyphCmdChange() = default;

void GlyphCmdChange::SetBefore(std::shared_ptr<Memento> memento)
{
    if (!memento)
        throw SeriousError("GlyphCmdChange", 53);
    m_before = std::move(memento);
}

void GlyphCmdChange::SetAfter(std::shared_ptr<Memento> memento)
{
    if (!memento)
        throw SeriousError("GlyphCmdChange", 67);
    m_after = std::move(memento);
}

void GlyphCmdChange::Execute()
{
    if (!m_after)
        throw SeriousError("GlyphCmdChange", 26);
    Restore(*m_after);
}

void GlyphCmdChange::Undo()
{
    if (!m_before)
        throw SeriousError("GlyphCmdChange", 38);
    Restore(*m_before);
}

void GlyphCmdChange::Restore(const Memento& memento)
{
    m_glyph->RestoreMemento(memento);
    m_glyph->Update(static_cast<Subject*>(m_glyph.get()), Glyph::FlagLayout);
}

} // namespace vngGraph
