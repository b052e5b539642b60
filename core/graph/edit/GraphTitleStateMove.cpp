#include "core/graph/edit/GraphTitleStateMove.h"

#include "core/graph/GraphTitle.h"
#include "core/graph/edit/GraphTitleState.h"

namespace vngGraph {

GraphTitleStateMove::GraphTitleStateMove(GraphTitleState* owner)
    : ShapeBaseStateOperationDrag(100)
    , m_owner(owner)
{
}

GraphTitleStateMove::~GraphTitleStateMove() = default;

void GraphTitleStateMove::OnEnter(const CPoint&)
{
    ChangeState(nullptr);
}

std::shared_ptr<ShapeBase> GraphTitleStateMove::GetTarget() const
{
    return m_owner != nullptr ? m_owner->GetTitle() : nullptr;
}

} // namespace vngGraph
