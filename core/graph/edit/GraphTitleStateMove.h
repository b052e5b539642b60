#pragma once

#include "core/graph/edit/ShapeBaseStateOperationDrag.h"

namespace vngGraph {

class GraphTitleState;

// The drag state of the graph title, built by the title state. This is the placeholder until the
// title move comes: it hands the pointer back to the idle state of the mode as soon as it is
// entered, so the title cannot be dragged yet.
class GraphTitleStateMove : public ShapeBaseStateOperationDrag {
public:
    // owner: the title state that holds the title (not owned). Cursor kind 100.
    explicit GraphTitleStateMove(GraphTitleState* owner);
    ~GraphTitleStateMove() override;

    // ChangeState (null).
    void OnEnter(const CPoint& point) override;
    // The owner's title.
    std::shared_ptr<ShapeBase> GetTarget() const override;

    GraphTitleState* GetOwner() const { return m_owner; }

private:
    GraphTitleState* m_owner;
};

} // namespace vngGraph
