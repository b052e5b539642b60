#pragma once

#include "core/graph/edit/StateBase.h"

#include <memory>

namespace vngGraph {

class ShapeBallonState;
class ShapeBase;
class ShapeLineState;
class ShapeTextBoxState;

// Chooses the state of a shape by its kind; it is never current itself.
class ShapeBaseState : public StateBase {
public:
    // Builds the line, text-box and balloon states with this state as their owner.
    ShapeBaseState();
    ~ShapeBaseState() override;

    // The state for the shape's kind, holding the shape: the balloon state for a balloon (tested
    // first: a balloon is a text box too), the text-box state for a text box or rectangle, the
    // line state for a line or arrow. Any other kind: SeriousError ("ShapeBaseState", 67).
    StateBase* SelectSubState(const std::shared_ptr<ShapeBase>& shape);
    // From any state of the graph: SelectSubState for the topmost shape under the point among the
    // shapes drawn after stop (all shapes when stop is empty); null when there is none.
    StateBase* FindShapeState(const StateBase& state, const CPoint& point,
                              const std::shared_ptr<ShapeBase>& stop);

    const std::shared_ptr<ShapeLineState>& GetLineState() const { return m_line; }
    const std::shared_ptr<ShapeTextBoxState>& GetTextBoxState() const { return m_textBox; }
    const std::shared_ptr<ShapeBallonState>& GetBallonState() const { return m_ballon; }

private:
    std::shared_ptr<ShapeLineState> m_line;
    std::shared_ptr<ShapeTextBoxState> m_textBox;
    std::shared_ptr<ShapeBallonState> m_ballon;
};

} // namespace vngGraph
