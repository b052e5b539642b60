#pragma once

#include "core/graph/edit/AxisRangeRecord.h"

#include <memory>
#include <vector>

namespace vngGraph {

class Axis;
class GCh;
class Graph;

// Helpers shared by the channel commands.
namespace ChannelCmdSupport {

// Appends a record of the axis when it is set, has the automatic-range flag and no record holds
// it yet.
void RecordAutoRangeAxis(std::vector<AxisRangeRecord>& records, const std::shared_ptr<Axis>& axis);
// AxisRangeRecord::ApplyNew / ApplyOld on every record, in order.
void ApplyNew(const std::vector<AxisRangeRecord>& records);
void ApplyOld(const std::vector<AxisRangeRecord>& records);
// Appends the axis when it is set, has the automatic-range flag and is not in the list yet.
void CollectAutoRangeAxis(std::vector<std::shared_ptr<Axis>>& axes,
                          const std::shared_ptr<Axis>& axis);
// Every axis of the graph: left Y, right Y, time X, then value X, each list in its order.
std::vector<std::shared_ptr<Axis>> AllAxesOf(const Graph& graph);

} // namespace ChannelCmdSupport
} // namespace vngGraph
