#pragma once

#include "core/graph/edit/Memento.h"

#include <memory>
#include <vector>

namespace vngGraph {

// Base of the mementos of the graph's lists (axes, channels, shapes): an ordered list of child
// mementos of any kinds, one element per entry. Not registered itself: each list kind names its
// one element.
class GraphListMemento : public Memento {
public:
    ~GraphListMemento() override;

    // One element per non-null entry, in list order, each named and versioned by its own kind.
    void Save(XmlElement& element) const override;
    // Empties the list, then appends the memento of every child element in document order
    // (MementoFactory::Create: a name no kind registers throws SeriousError ("MementoFactory",
    // 189) and abandons the load).
    void Load(const XmlElement& element) override;

    std::vector<std::shared_ptr<Memento>> list;

protected:
    GraphListMemento() = default;
};

} // namespace vngGraph
