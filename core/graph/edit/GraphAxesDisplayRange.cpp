/*
 * Captures and applies the display ranges of all a graph's axes, grouped in four lists. Capture
 * and CaptureWhole read each axis's scroll bar (display range or whole range) into pairs, list by
 * list. ApplyTo writes the pairs back by position through Axis::SetDisplayRange.
 */
#include "core/graph/edit/GraphAxesDisplayRange.h"

#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/ScrollBar.h"

#include <algorithm>

namespace vngGraph {
namespace {

// The display ranges, or with whole set the whole ranges, of the axes.
GraphAxesDisplayRange::Pairs PairsOf(const GraphAxes::AxisList& axes, bool whole)
{
    GraphAxesDisplayRange::Pairs pairs;
    pairs.reserve(axes.size());
    // Each axis is expected to have a scroll bar; its result is dereferenced without a check.
    for (const std::shared_ptr<Axis>& axis : axes) {
        const ScrollBar& bar = *axis->GetScrollBar();
        if (whole)
            pairs.emplace_back(bar.GetRangeMin(), bar.GetRangeMax());
        else
            pairs.emplace_back(bar.GetDisplayMin(), bar.GetDisplayMax());
    }
    return pairs;
}

GraphAxesDisplayRange Collect(const Graph& graph, bool whole)
{
    const GraphAxes& axes = *graph.GetAxes();
    // The order of the initializers must match the field order leftY, valueX, rightY, timeX, since
    // aggregate initialization is by position.
    return GraphAxesDisplayRange{
        PairsOf(axes.GetLeftYAxes(), whole), PairsOf(axes.GetValueXAxes(), whole),
        PairsOf(axes.GetRightYAxes(), whole), PairsOf(axes.GetTimeXAxes(), whole)};
}

} // namespace

GraphAxesDisplayRange GraphAxesDisplayRange::Capture(const Graph& graph)
{
    return Collect(graph, false);
}

GraphAxesDisplayRange GraphAxesDisplayRange::CaptureWhole(const Graph& graph)
{
    return Collect(graph, true);
}

void GraphAxesDisplayRange::Apply(const Pairs& pairs, const GraphAxes::AxisList& axes)
{
    // For example, 3 saved pairs and 2 axes now give two calls; the third pair is ignored.
    const std::size_t count = std::min(pairs.size(), axes.size());
    for (std::size_t i = 0; i < count; ++i)
        axes[i]->SetDisplayRange(pairs[i].first, pairs[i].second);
}

void GraphAxesDisplayRange::ApplyTo(const Graph& graph) const
{
    const GraphAxes& axes = *graph.GetAxes();
    // Time X is applied first and right Y last; each list is independent, so this order affects
    // only the order of the calls to the axes.
    Apply(timeX, axes.GetTimeXAxes());
    Apply(valueX, axes.GetValueXAxes());
    Apply(leftY, axes.GetLeftYAxes());
    Apply(rightY, axes.GetRightYAxes());
}

} // namespace vngGraph
