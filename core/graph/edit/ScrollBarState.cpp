#include "core/graph/edit/ScrollBarState.h"

namespace vngGraph {

ScrollBarState::ScrollBarState() = default;

ScrollBarState::~ScrollBarState() = default;

void ScrollBarState::OnEnter(const CPoint&)
{
    ChangeState(nullptr);
}

} // namespace vngGraph
