#pragma once

#include "app/core/Mcr.h"

#include <memory>

namespace vngGraph {
class Graph;
}

// The composites of the graph's own objects: its title.

// Moves the graph title to a position code (0 free, 1 to 6 the title's preset placements).
class McrGraphTitleMove : public Mcr {
public:
    McrGraphTitleMove(std::shared_ptr<vngGraph::Graph> graph, int position);
    ~McrGraphTitleMove() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::Graph> m_graph;
    int m_position;
};

// Shows (nonzero) or hides (0) the graph title.
class McrGraphTitleVisible : public Mcr {
public:
    McrGraphTitleVisible(std::shared_ptr<vngGraph::Graph> graph, int visible);
    ~McrGraphTitleVisible() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::Graph> m_graph;
    int m_visible;
};
