#pragma once

#include "core/graph/edit/ShapeKindState.h"

#include <memory>

namespace vngGraph {

class ShapeBaseState;
class ShapeTextBox;
class ShapeTextBoxStateEdge;
class ShapeTextBoxStateMove;

// The state of text boxes and rectangles under the pointer, chosen by the shape state: it hands
// the pointer to the move state on the box's body and to the edge state on an edge or corner. Each
// drag ends in one GlyphCmdChange of the box.
class ShapeTextBoxState : public ShapeKindState {
public:
    // owner: the shape state that built this one (not owned). Builds the two drag states.
    explicit ShapeTextBoxState(ShapeBaseState* owner);
    ~ShapeTextBoxState() override;

    void SetShape(const std::shared_ptr<ShapeTextBox>& shape) { m_shape = shape; }
    const std::shared_ptr<ShapeTextBox>& GetShape() const { return m_shape; }

    // By the box's edge test on the point less its origin: nothing null, the inside the move
    // state, an edge or corner (1, 2, 3, 4, 5, 6, 8, 9, 10, 12) the edge state set to it. Another
    // answer: SeriousError ("ShapeTextBoxState", 75).
    StateBase* SelectSubState(const CPoint& point) override;
    std::shared_ptr<ShapeBase> GetTargetShape() const override;

    const std::shared_ptr<ShapeTextBoxStateMove>& GetMoveState() const { return m_move; }
    const std::shared_ptr<ShapeTextBoxStateEdge>& GetEdgeState() const { return m_edge; }

private:
    std::shared_ptr<ShapeTextBoxStateMove> m_move;
    std::shared_ptr<ShapeTextBoxStateEdge> m_edge;
    std::shared_ptr<ShapeTextBox> m_shape;
};

// Moves the box (cursor 100). A double click edits a text box's text in place, or shows a
// rectangle's properties.
class ShapeTextBoxStateMove : public ShapeKindStateMove {
public:
    explicit ShapeTextBoxStateMove(ShapeTextBoxState* owner);
    void OnLButtonDblClk(const CPoint& point) override;
};

// Resizes the box by an edge or corner; its origin stays its top-left corner.
class ShapeTextBoxStateEdge : public ShapeKindStateEdge {
public:
    explicit ShapeTextBoxStateEdge(ShapeTextBoxState* owner);

protected:
    ShapeTextBox& Box() const override;
    void ResizeHorizontally(int low, int length) override;
    void ResizeVertically(int low, int length) override;
};

} // namespace vngGraph
