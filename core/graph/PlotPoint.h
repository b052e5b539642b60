#pragma once

#include <vector>

namespace vngGraph {

// One sample of a channel plot mapped to pixels. x and y are relative to the channel glyph's
// origin (the plot's bottom-left corner); y grows upward as negative values.
struct PlotPoint {
    int x = 0;
    int y = 0;
    double time = 0.0;
    double value = 0.0;
};

// A connected stretch of a plot, in increasing x; a gap in the data starts a new run.
using PlotRun = std::vector<PlotPoint>;
using PlotRuns = std::vector<PlotRun>;

} // namespace vngGraph
