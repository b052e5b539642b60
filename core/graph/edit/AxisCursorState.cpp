#include "core/graph/edit/AxisCursorState.h"

namespace vngGraph {

AxisCursorState::AxisCursorState() = default;

AxisCursorState::~AxisCursorState() = default;

void AxisCursorState::OnEnter(const CPoint&)
{
    ChangeState(nullptr);
}

} // namespace vngGraph
