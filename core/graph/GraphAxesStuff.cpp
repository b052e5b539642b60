/*
 * Read-only checks that tell the move commands whether GraphAxes::MoveLeft or MoveRight would move
 * a Y axis, following the same branches as those moves. They add a room check for an axis that
 * crosses the plot into a full list.
 */
#include "core/graph/GraphAxesStuff.h"

#include "core/base/SeriousError.h"
#include "core/graph/GraphAxes.h"

#include <algorithm>

namespace vngGraph::GraphAxesStuff {
namespace {

bool Contains(const GraphAxes::AxisList& list, const std::shared_ptr<Axis>& axis)
{
    return std::find(list.begin(), list.end(), axis) != list.end();
}

} // namespace

bool CheckMoveLeft(const GraphAxes& axes, const std::shared_ptr<Axis>& axis)
{
    const GraphAxes::AxisList& right = axes.GetRightYAxes();
    const GraphAxes::AxisList& left = axes.GetLeftYAxes();
    if (Contains(right, axis))
        return right.front() != axis || axes.HasRoomFor(Axis::TypeLeftY);
    if (Contains(left, axis))
        return left.back() != axis;
    throw SeriousError("GraphAxesStuff", 43);
}

bool CheckMoveRight(const GraphAxes& axes, const std::shared_ptr<Axis>& axis)
{
    const GraphAxes::AxisList& left = axes.GetLeftYAxes();
    const GraphAxes::AxisList& right = axes.GetRightYAxes();
    if (Contains(left, axis))
        return left.front() != axis || axes.HasRoomFor(Axis::TypeRightY);
    if (Contains(right, axis))
        return right.back() != axis;
    throw SeriousError("GraphAxesStuff", 67);
}

} // namespace vngGraph::GraphAxesStuff
