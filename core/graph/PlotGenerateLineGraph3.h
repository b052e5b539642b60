#pragma once

#include "core/graph/ChSampleRange.h"
#include "core/graph/PixelMath.h"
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
//
// One pass makes the plot; a sample is mapped to pixels only when it may open another column or
// reach a height that its column has not emitted, the others cost a few comparisons in value
// space.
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
    // The pass while thinning: a sample inside the time bounds of the open column and the value
    // bounds of its covered heights adds nothing but its place as the column's last sample.
    void PlotThinned(const ChSampleRange& range, PlotRuns& runs);
    // The pass without thinning: every data sample becomes a point.
    void PlotEverySample(const ChSampleRange& range, PlotRuns& runs);
    // A NoValue or GapMark sample: closes the open column and starts a new run unless the last
    // one is still empty.
    void BreakRun(PlotRuns& runs);
    // The time of a data sample outside the open column's time bounds: flushes the open column
    // and opens the sample's, unless the sample maps to the open column after all.
    void EnterColumn(double time, PlotRun& run);
    // A data sample outside the value bounds of the column's covered heights: a point unless the
    // column already emitted its height.
    void AddHeight(double time, double value, PlotRun& run);
    // Extends the covered heights by a height the column just emitted.
    void Cover(int height);
    // Appends the column's last sample when the column emitted two or more heights and the run
    // does not end at its height; closes the column.
    void FlushColumn(PlotRun& run);
    void CloseColumn();
    // Sets x to the column of time, and the time bounds to the times that surely map there.
    void MapColumn(double time);

    // The height of value (PixelMath::ValueToPixel on the Y axis): heights inside the plot by a
    // look-up in m_heightFrom, the others by the division.
    int MapHeight(double value) const;
    // The smallest value of the given height or above.
    double LowestValueOf(int height) const;
    // Records that the open column emitted height; false when it had already.
    bool AddColumnHeight(int height);
    bool HasColumnHeight(int height) const;

    double m_rangeStart = 0.0;
    double m_rangeEnd = 0.0;
    std::shared_ptr<Axis> m_axisX;
    std::shared_ptr<Axis> m_axisY;
    int m_thinning = 1;

    // The mapping of the present Generate; "rising" when comparisons against pixel bounds
    // (PixelMath::FirstValueAbove) may stand in for it.
    double m_xMin = 0.0;
    double m_xScale = 0.0;
    double m_yMin = 0.0;
    double m_yScale = 0.0;
    bool m_xRising = false;
    bool m_yRising = false;
    // While the Y mapping rises: m_heightFrom[h] is the smallest value of height h, for the
    // heights h inside the plot and one beyond; m_heightEstimate turns a value into an estimate
    // of its height that the table corrects.
    std::vector<double> m_heightFrom;
    double m_heightEstimate = 0.0;

    // The open column (heights are pixel offsets above the plot's bottom, -y). Samples whose
    // time lies in [m_timeFrom, m_timeBelow) belong to it, those whose value lies in
    // [m_valueFrom, m_valueBelow) to its covered heights m_coveredLow .. m_coveredHigh, each
    // already emitted. Empty bounds (+infinity, -infinity) hold nothing.
    bool m_columnOpen = false;
    int m_columnX = 0;
    int m_columnCount = 0; // heights emitted
    double m_timeFrom = 0.0;
    double m_timeBelow = 0.0;
    double m_lastTime = 0.0; // the column's last sample: where the data leave it
    double m_lastValue = 0.0;
    int m_coveredLow = 0;
    int m_coveredHigh = -1;
    double m_valueFrom = 0.0;
    double m_valueBelow = 0.0;
    // Every height the open column emitted: the heights inside the plot are marked in
    // m_heightMarks with the column's stamp; the others (beyond the plot's edges) are kept
    // sorted in m_outsideHeights.
    std::uint32_t m_columnStamp = 1;
    std::vector<std::uint32_t> m_heightMarks;
    std::vector<int> m_outsideHeights;
};

} // namespace vngGraph
