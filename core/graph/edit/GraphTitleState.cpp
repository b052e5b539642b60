/*
 * Routes the pointer over the graph title. On entry it hit-tests the title and switches to the
 * move state built in the constructor, or to no target when the pointer is off the title or no
 * title is set.
 */
#include "core/graph/edit/GraphTitleState.h"

#include "core/graph/GraphTitle.h"
#include "core/graph/edit/GraphTitleStateMove.h"

namespace vngGraph {

GraphTitleState::GraphTitleState()
    : m_move(std::make_shared<GraphTitleStateMove>(this))
{
}

GraphTitleState::~GraphTitleState() = default;

void GraphTitleState::OnEnter(const CPoint& point)
{
    ChangeState(FindTarget(point));
}

StateBase* GraphTitleState::FindTarget(const CPoint& point)
{
    // With no title set there is nothing to hit, so no target is found.
    if (!m_title)
        return nullptr;
    const POINT origin = m_title->GetOrigin();
    // The edge test takes coordinates relative to the title: pointer (120,40) with origin (100,30)
    // is tested as (20,10).
    if (m_title->HitTestEdge(POINT{point.x - origin.x, point.y - origin.y}) != 0)
        return m_move.get();
    return nullptr;
}

} // namespace vngGraph
