/*
 * Keeps lists of automatic-range axes free of duplicates, so a channel command records or collects
 * each such axis once, and replays the recorded ranges forward or back. AllAxesOf flattens the
 * graph's four axis lists into one.
 */
#include "core/graph/edit/ChannelCmdSupport.h"

#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"

#include <algorithm>

namespace vngGraph::ChannelCmdSupport {

void RecordAutoRangeAxis(std::vector<AxisRangeRecord>& records, const std::shared_ptr<Axis>& axis)
{
    // A null axis, or one whose automatic-range flag is 0, is skipped.
    if (!axis || axis->GetAutoRange() == 0)
        return;
    // Duplicates are found by shared_ptr identity, so a second channel on the same axis adds
    // nothing.
    if (std::any_of(records.begin(), records.end(),
                    [&axis](const AxisRangeRecord& r) { return r.axis == axis; }))
        return;
    records.emplace_back(axis);
}

void ApplyNew(const std::vector<AxisRangeRecord>& records)
{
    for (const AxisRangeRecord& record : records)
        record.ApplyNew();
}

void ApplyOld(const std::vector<AxisRangeRecord>& records)
{
    for (const AxisRangeRecord& record : records)
        record.ApplyOld();
}

void CollectAutoRangeAxis(std::vector<std::shared_ptr<Axis>>& axes,
                          const std::shared_ptr<Axis>& axis)
{
    if (axis && axis->GetAutoRange() != 0
        && std::find(axes.begin(), axes.end(), axis) == axes.end())
        axes.push_back(axis);
}

std::vector<std::shared_ptr<Axis>> AllAxesOf(const Graph& graph)
{
    // GetAxes is dereferenced without a check, so the graph must have its axes.
    const GraphAxes& axes = *graph.GetAxes();
    std::vector<std::shared_ptr<Axis>> all;
    // The list order sets the result's order, and an axis held by two lists appears twice.
    for (const GraphAxes::AxisList* list :
         {&axes.GetLeftYAxes(), &axes.GetRightYAxes(), &axes.GetTimeXAxes(), &axes.GetValueXAxes()})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

} // namespace vngGraph::ChannelCmdSupport
