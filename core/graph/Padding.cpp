/*
 * Saves the four padding sides into a new PaddingMemento and restores them from one through
 * RestoreSides; a memento of any other kind changes nothing.
 */
#include "core/graph/Padding.h"

#include "core/graph/edit/PaddingMemento.h"

namespace vngGraph {

Padding::~Padding() = default;

void Padding::RestoreMemento(const Memento& memento)
{
    if (const auto* padding = dynamic_cast<const PaddingMemento*>(&memento))
        RestoreSides(padding->padding);
}

std::shared_ptr<Memento> Padding::CreateMemento() const
{
    auto memento = std::make_shared<PaddingMemento>();
    memento->padding = GetPadding();
    return memento;
}

} // namespace vngGraph
