#include "core/graph/Margin.h"

#include "core/graph/Glyph.h"
#include "core/graph/edit/MarginMemento.h"

namespace vngGraph {

Margin::~Margin() = default;

void Margin::RestoreMemento(const Memento& memento)
{
    const auto* margin = dynamic_cast<const MarginMemento*>(&memento);
    if (margin == nullptr || !margin->margin)
        return;
    const RECT& r = *margin->margin;
    m_left = r.left;
    m_top = r.top;
    m_right = r.right;
    m_bottom = r.bottom;
}

std::shared_ptr<Memento> Margin::CreateMemento() const
{
    auto memento = std::make_shared<MarginMemento>();
    memento->margin = GetMargin();
    return memento;
}

void Margin::Set(int left, int top, int right, int bottom)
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
