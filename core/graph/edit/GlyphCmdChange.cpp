/*
 * An undoable command that swaps a glyph between two whole-glyph mementos: the one taken before
 * and the one taken after the change. Each setter re-derives the effective flag once both are
 * present. It compares the two XML trees after clearing redraw and layout bits from every glyph
 * flag word. Execute and Undo share Restore, which loads a memento and then asks the glyph for a
 * layout update.
 */
#include "core/graph/edit/GlyphCmdChange.h"

#include "core/base/SeriousError.h"
#include "core/base/XmlElement.h"
#include "core/graph/Glyph.h"
#include "core/graph/edit/GlyphMemento.h"
#include "core/graph/edit/Memento.h"

#include <utility>
#include <vector>

namespace vngGraph {

namespace {

// The memento's XML with the stale bits of every glyph flag word in it cleared.
std::unique_ptr<XmlElement> Settled(const Memento& memento)
{
    // These bits only mark work still pending. A restore followed by a layout update leaves them
    // settled alike, so they must not make two mementos differ.
    constexpr std::uint32_t kStale = Glyph::FlagRedraw | Glyph::FlagLayout | Glyph::FlagRedrawPlot;
    // This is computed once, from a fresh GlyphMemento, so the element name tracks that class's
    // current version name.
    static const QString flagWord = GlyphMemento().GetCurrentVersionName().name;
    std::unique_ptr<XmlElement> tree = memento.ToXmlElement();
    std::vector<XmlElement*> pending{tree.get()};
    while (!pending.empty()) {
        XmlElement* element = pending.back();
        pending.pop_back();
        // A flag word that fails to parse keeps its text and is compared as written.
        unsigned int flags = 0;
        if (element->name == flagWord && element->GetValueUInt(flags))
            element->text = QString::number(flags & ~kStale);
        // The traversal is depth-first using an explicit stack, so every nested glyph part is
        // reached. For example, a GlyphText's GlyphInt child holds a Glyph child with its own flag
        // word.
        pending.insert(pending.end(), element->children.begin(), element->children.end());
    }
    return tree;
}

} // namespace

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
    // This may run before the other memento is set; CompareMementos then does nothing, and the
    // effective state stays as the base class left it.
    CompareMementos();
}

void GlyphCmdChange::SetAfter(std::shared_ptr<Memento> memento)
{
    if (!memento)
        throw SeriousError("GlyphCmdChange", 67);
    m_after = std::move(memento);
    CompareMementos();
}

void GlyphCmdChange::CompareMementos()
{
    // For example, if the after tree differs from the before tree only by FlagRedraw in one flag
    // word, both settle to the same tree. The command is then not effective.
    if (m_before && m_after)
        SetEffective(!SameXmlElementTree(*Settled(*m_before), *Settled(*m_after)));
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
    // FlagLayout is always used, whatever changed, because a whole-glyph restore may move its
    // geometry.
    m_glyph->Update(static_cast<Subject*>(m_glyph.get()), Glyph::FlagLayout);
}

} // namespace vngGraph
