#pragma once

#include "core/graph/edit/GraphAxesCmdChangeDisplayRange.h"

#include <memory>

namespace vngGraph {

class Graph;

// Shows the whole range of every axis of the graph. Its name is "GraphAxesCmdChangeDisplayRange".
// Prepare captures what the axes show and, as the new record, the whole range (scroll-bar range)
// of each. The first Do always executes (it is effective until prepared); afterwards the command
// is effective only when the two records differ, so a fit that changed nothing is not recorded.
class GraphCmdFitGraph final : public GraphAxesCmdChangeDisplayRange {
public:
    explicit GraphCmdFitGraph(const std::shared_ptr<Graph>& graph);
    ~GraphCmdFitGraph() override;

    bool IsEffective() const override;
    void Prepare() override;
};

} // namespace vngGraph
