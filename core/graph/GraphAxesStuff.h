#pragma once

#include <memory>

namespace vngGraph {

class Axis;
class GraphAxes;

// The checks that the axis move commands make before they move a Y axis. An axis in neither Y list
// raises SeriousError with source "GraphAxesStuff".
namespace GraphAxesStuff {

// True for a right Y axis, except the innermost one while the left list is full (it would cross
// the plot into a list without a free id); for a left Y axis true unless it is the outermost.
// Line 43 when the axis is in neither Y list.
bool CheckMoveLeft(const GraphAxes& axes, const std::shared_ptr<Axis>& axis);
// The mirror image: true for a left Y axis, except the innermost one while the right list is
// full; for a right Y axis true unless it is the outermost. Line 67 when the axis is in neither
// Y list.
bool CheckMoveRight(const GraphAxes& axes, const std::shared_ptr<Axis>& axis);

} // namespace GraphAxesStuff
} // namespace vngGraph
