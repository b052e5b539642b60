#pragma once

#include "core/graph/edit/StateBase.h"

#include <memory>

namespace vngGraph {

class GraphTitle;
class GraphTitleStateMove;

// The state of the graph title under the pointer. It is never current for longer than its own
// entry: it hands the pointer to its move state when the pointer is on the title, else back to
// the idle state of the mode.
class GraphTitleState : public StateBase {
public:
    // Builds the move state (cursor kind 100, this state its owner).
    GraphTitleState();
    ~GraphTitleState() override;

    void SetTitle(const std::shared_ptr<GraphTitle>& title) { m_title = title; }
    const std::shared_ptr<GraphTitle>& GetTitle() const { return m_title; }

    // ChangeState (FindTarget (point)).
    void OnEnter(const CPoint& point) override;
    // The move state when the title's edge test (the point less the title's origin) answers
    // anything but 0 (an edge, a corner or the inside), else null.
    StateBase* FindTarget(const CPoint& point);

    const std::shared_ptr<GraphTitleStateMove>& GetMoveState() const { return m_move; }

private:
    std::shared_ptr<GraphTitleStateMove> m_move;
    std::shared_ptr<GraphTitle> m_title;
};

} // namespace vngGraph
