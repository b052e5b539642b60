/*
 * Converts a margin's four sides to and from a MarginMemento that is passed around as a generic
 * Memento.
 */
#include "core/graph/Margin.h"

#include "core/graph/edit/MarginMemento.h"

namespace vngGraph {

Margin::~Margin() = default;

void Margin::RestoreMemento(const Memento& memento)
{
    if (const auto* margin = dynamic_cast<const MarginMemento*>(&memento))
        RestoreSides(margin->margin);
}

std::shared_ptr<Memento> Margin::CreateMemento() const
{
    auto memento = std::make_shared<MarginMemento>();
    memento->margin = GetMargin();
    return memento;
}

} // namespace vngGraph
