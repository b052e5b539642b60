#include "core/graph/edit/StateTable.h"

#include "core/graph/Graph.h"
#include "core/graph/edit/StateBase.h"

#include <algorithm>

namespace vngGraph {

StateTable::StateTable()
{
    for (std::shared_ptr<StateBase>& state : m_states)
        state = std::make_shared<StateBase>();
}

StateTable::~StateTable() = default;

void StateTable::SetIdleState(const std::shared_ptr<StateBase>& idle)
{
    std::shared_ptr<StateBase>& entry = m_states[EntryIdle];
    if (!idle || idle == entry)
        return;

    Graph* graph = entry->GetGraph();
    idle->SetGraph(graph);

    const auto inUse = [graph](const std::shared_ptr<StateBase>& state) {
        return graph != nullptr
            && (graph->GetCurrentState() == state.get() || graph->GetKeyboardState() == state.get());
    };
    std::erase_if(m_retired, [&](const std::shared_ptr<StateBase>& state) { return !inUse(state); });
    if (inUse(entry))
        m_retired.push_back(entry);
    entry = idle;
}

} // namespace vngGraph
