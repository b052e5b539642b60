#pragma once

#include "app/core/Mcr.h"

#include <memory>

namespace vngGraph {
class Graph;
class GraphLegend;
}

// The composites of the graph as a whole and of its title and legend.

// Shows the whole range of every axis (the graph window's fit).
class McrFitGraph : public Mcr {
public:
    explicit McrFitGraph(std::shared_ptr<vngGraph::Graph> graph);
    ~McrFitGraph() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::Graph> m_graph;
};

// Moves the legend to a position code (0 left, 1 top, 2 right, 3 bottom, 4 free).
class McrLegendMove : public Mcr {
public:
    McrLegendMove(std::shared_ptr<vngGraph::GraphLegend> legend, int position);
    ~McrLegendMove() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<vngGraph::GraphLegend> m_legend;
    int m_position;
};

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
