#include "core/graph/edit/ShapeTextBoxState.h"

#include "core/graph/ShapeTextBox.h"

namespace vngGraph {

ShapeTextBoxState::ShapeTextBoxState(ShapeBaseState* owner)
    : m_owner(owner)
{
}

ShapeTextBoxState::~ShapeTextBoxState() = default;

void ShapeTextBoxState::OnEnter(const CPoint&)
{
    ChangeState(nullptr);
}

} // namespace vngGraph
