#pragma once

#include "core/graph/GraphAxes.h"

#include <utility>
#include <vector>

namespace vngGraph {

class Graph;

// What every axis of a graph shows: one (display minimum, display maximum) pair per axis, as its
// scroll bar holds it, in the order of the axis' list. A record does not name the axes: it is
// applied to the lists by position.
struct GraphAxesDisplayRange {
    using Pairs = std::vector<std::pair<double, double>>;

    Pairs leftY;
    Pairs valueX;
    Pairs rightY;
    Pairs timeX;

    // Equal when every list has as many pairs and every pair is exactly equal; a NaN is never
    // equal, so it makes two records differ.
    friend bool operator==(const GraphAxesDisplayRange&, const GraphAxesDisplayRange&) = default;

    // The display ranges of the graph's axes now.
    static GraphAxesDisplayRange Capture(const Graph& graph);
    // The whole ranges (scroll-bar range) of the graph's axes now: what a fit shows.
    static GraphAxesDisplayRange CaptureWhole(const Graph& graph);
    // Axis::SetDisplayRange (pair i) on axis i of the list, for as many pairs as both have: axes
    // added or removed outside the history leave the surplus pairs, or axes, alone.
    static void Apply(const Pairs& pairs, const GraphAxes::AxisList& axes);
    // The four lists on the graph's axes: time X, value X, left Y, then right Y.
    void ApplyTo(const Graph& graph) const;
};

} // namespace vngGraph
