/*
 * The plot background glyph. It owns a GdiDrawRect built around itself, paints it over the glyph's
 * area, and saves the glyph state and the drawer state in one GraphBackMemento.
 */
#include "core/graph/GraphBack.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/edit/GraphBackMemento.h"

namespace vngGraph {

GraphBack::GraphBack(Observer* parent)
    : GlyphInt(parent), m_drawer(std::make_shared<GdiDrawRect>(this))
{
}

GraphBack::~GraphBack()
{
    // Ends this glyph's tie to the drawer, which GetDrawer shares and which may outlive the glyph.
    m_drawer->Detach(this);
}

void GraphBack::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GraphBackMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->glyph)
        GlyphInt::RestoreMemento(*m->glyph);
    if (m->drawer)
        m_drawer->RestoreMemento(*m->drawer);
}

std::shared_ptr<Memento> GraphBack::CreateMemento() const
{
    auto m = std::make_shared<GraphBackMemento>();
    m->glyph = GlyphInt::CreateMemento();
    m->drawer = m_drawer->CreateMemento();
    return m;
}

void GraphBack::Layout(int /*mode*/) {}

void GraphBack::Draw(CDC* dc)
{
    m_drawer->Draw(dc, GetArea());
}

} // namespace vngGraph
