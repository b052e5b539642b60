/*
 * Keeps an ordered list of child mementos: Save writes one element per entry, and Load rebuilds
 * the list from the child elements.
 */
#include "core/graph/edit/GraphListMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/edit/MementoFactory.h"

namespace vngGraph {

GraphListMemento::~GraphListMemento() = default;

void GraphListMemento::Save(XmlElement& element) const
{
    for (const std::shared_ptr<Memento>& entry : list)
        SaveChild(entry, element);
}

void GraphListMemento::Load(const XmlElement& element)
{
    // The list is cleared first, so loading twice does not append to earlier entries; a child that
    // yields no memento is skipped.
    list.clear();
    for (const XmlElement* child : element.children) {
        if (std::shared_ptr<Memento> entry = MementoFactory::Create(*child))
            list.push_back(std::move(entry));
    }
}

} // namespace vngGraph
