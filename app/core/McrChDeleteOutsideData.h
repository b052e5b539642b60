#pragma once

#include "app/core/Mcr.h"

#include <memory>

namespace vngGraph {
class Graph;
}

// Deletes the data outside the time range that the graph's first X axis shows: a channel wholly
// outside is removed, one that reaches over an end is cut there; an X axis in automatic-range
// mode then takes its automatic range, and the other automatic-range axes whose channels' extent
// the cuts changed theirs (Mcr::FollowDataExtent). With nothing outside, the command changes
// nothing and is not effective. Undone last to first, the first X axis' range after the rest.
class McrChDeleteOutsideData : public Mcr {
public:
    explicit McrChDeleteOutsideData(std::shared_ptr<vngGraph::Graph> graph);
    ~McrChDeleteOutsideData() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::Graph> m_graph;
    double m_rangeMin = 0.0;  // seconds on the display time line
    double m_rangeMax = 0.0;
    std::shared_ptr<Cmd> m_autoRange;  // may be empty
};
