#include "core/graph/edit/ShapeBallonState.h"

#include "core/graph/ShapeBallon.h"

namespace vngGraph {

ShapeBallonState::ShapeBallonState(ShapeBaseState* owner)
    : m_owner(owner)
{
}

ShapeBallonState::~ShapeBallonState() = default;

void ShapeBallonState::OnEnter(const CPoint&)
{
    ChangeState(nullptr);
}

} // namespace vngGraph
