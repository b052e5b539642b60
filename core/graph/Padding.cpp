#include "core/graph/Padding.h"

#include "core/graph/Glyph.h"
#include "core/graph/edit/PaddingMemento.h"

namespace vngGraph {

Padding::~Padding() = default;

void Padding::RestoreMemento(const Memento& memento)
{
    const auto* padding = dynamic_cast<const PaddingMemento*>(&memento);
    if (padding == nullptr || !padding->padding)
        return;
    const RECT& r = *padding->padding;
    m_left = r.left;
    m_top = r.top;
    m_right = r.right;
    m_bottom = r.bottom;
}

std::shared_ptr<Memento> Padding::CreateMemento() const
{
    auto memento = std::make_shared<PaddingMemento>();
    memento->padding = GetPadding();
    return memento;
}

void Padding::SetPadding(int left, int top, int right, int bottom)
{
    if (left == m_left && top == m_top && right == m_right && bottom == m_bottom)
        return;
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    if (m_owner != nullptr)
        m_owner->Update(this, Glyph::FlagLayout);
}

} // namespace vngGraph
