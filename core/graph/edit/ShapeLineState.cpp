#include "core/graph/edit/ShapeLineState.h"

#include "core/graph/ShapeLine.h"

namespace vngGraph {

ShapeLineState::ShapeLineState(ShapeBaseState* owner)
    : m_owner(owner)
{
}

ShapeLineState::~ShapeLineState() = default;

void ShapeLineState::OnEnter(const CPoint&)
{
    ChangeState(nullptr);
}

} // namespace vngGraph
