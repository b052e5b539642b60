#pragma once

#include "core/graph/ChSampleRange.h"
#include "core/graph/PlotGenerate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vngGraph {

class Axis;

// The line plot of a channel: every sample of the X axis' displayed range, plus one sample
// beyond each end, mapped to pixels through the two axes, split into runs at NoValue and GapMark
// samples. While same-pixel thinning is on, a pixel column emits each y pixel at most once, plus
// the height at which the data leave the column; the line drawer then cuts every column down to
// at most four vertices, so the drawing cost follows the plot's width.
//
// Pixels are relative to the channel's origin (the plot's bottom-left corner), y upwards as
// negative values:
//   x =   floor ((time - X display min) / X units per pixel + 1e-6)
//   y = -(floor ((value - Y display min) / Y units per pixel + 1e-6))
// the mapping of the axes' own ticks (PixelMath::ValueToPixel). Nothing is clipped: the graph
// paints its channels with the plot area as clip region.
class PlotGenerateLineGraph3 : public PlotGenerate {
public:
    // first: the channel (not owned; may be null).
    explicit PlotGenerateLineGraph3(Observer* first = nullptr);
    ~PlotGenerateLineGraph3() override;

    std::shared_ptr<PlotGenerate> Clone() const override;
    // No runs for a channel without both axes or that is hidden. Same-pixel thinning follows the
    // graph's value pop-up setting, and is on when the X axis belongs to no graph.
    void Generate(const GCh& channel, PlotRuns& runs) override;

    // What the last Generate that reached its axes used.
    double GetRangeStart() const { return m_rangeStart; }
    double GetRangeEnd() const { return m_rangeEnd; }
    const std::shared_ptr<Axis>& GetAxisX() const { return m_axisX; }
    const std::shared_ptr<Axis>& GetAxisY() const { return m_axisY; }
    bool IsThinning() const { return m_thinning != 0; }

private:
    // One sample in order: a break at NoValue and GapMark, else a point unless its column already
    // emitted its height.
    void Step(const ChSample& sample, PlotRuns& runs);
    // Appends the pending point when the column emitted two or more heights and the run does not
    // end at the pending point's height; empties the column heights.
    void FlushColumn(PlotRun& run);
    // Records that the present column emitted height y; false when it had already.
    bool AddColumnHeight(int y);

    double m_rangeStart = 0.0;
    double m_rangeEnd = 0.0;
    std::shared_ptr<Axis> m_axisX;
    std::shared_ptr<Axis> m_axisY;
    int m_thinning = 1;
    // The heights the present column emitted (only while thinning): the heights inside the plot
    // are marked in m_heightMarks with the column's stamp, so that a sample costs one look-up;
    // the others (beyond the plot's edges) are kept sorted in m_outsideHeights.
    int m_columnCount = 0;
    std::uint32_t m_columnStamp = 1;
    std::vector<std::uint32_t> m_heightMarks;
    std::vector<int> m_outsideHeights;
    PlotPoint m_pending;
    // The mapping of the present Generate.
    double m_xMin = 0.0;
    double m_xScale = 0.0;
    double m_yMin = 0.0;
    double m_yScale = 0.0;
};

} // namespace vngGraph
