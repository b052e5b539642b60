#pragma once

#include "core/graph/PlotGenerate.h"

#include <cstddef>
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
// A pass makes the plot; a sample is mapped to pixels only when it may open another column or
// reach a height that its column has not emitted, the others cost a few comparisons in value
// space. A long range is cut at column borders into parts of about PartSamples samples, which are
// plotted on the worker threads at once and joined into the runs one pass would give.
class PlotGenerateLineGraph3 : public PlotGenerate {
public:
    static constexpr std::size_t PartSamples = std::size_t(1) << 16;

    // first: the channel (not owned; may be null).
    explicit PlotGenerateLineGraph3(Observer* first = nullptr);
    ~PlotGenerateLineGraph3() override;

    std::shared_ptr<PlotGenerate> Clone() const override;
    // No runs for a channel without both axes or that is hidden. Same-pixel thinning follows the
    // graph's value pop-up setting, and is on when the X axis belongs to no graph. The storage of
    // the first of the runs given is reused.
    void Generate(const GCh& channel, PlotRuns& runs) override;

    // What the last Generate that reached its axes used.
    double GetRangeStart() const { return m_rangeStart; }
    double GetRangeEnd() const { return m_rangeEnd; }
    const std::shared_ptr<Axis>& GetAxisX() const { return m_axisX; }
    const std::shared_ptr<Axis>& GetAxisY() const { return m_axisY; }
    bool IsThinning() const { return m_thinning != 0; }

private:
    double m_rangeStart = 0.0;
    double m_rangeEnd = 0.0;
    std::shared_ptr<Axis> m_axisX;
    std::shared_ptr<Axis> m_axisY;
    int m_thinning = 1;
    // The parts of the last long range, kept so that the next plot's parts write into memory the
    // process already has.
    std::vector<PlotRuns> m_parts;
};

} // namespace vngGraph
