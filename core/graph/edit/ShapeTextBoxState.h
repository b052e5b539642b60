#pragma once

#include "core/graph/edit/StateBase.h"

#include <memory>

namespace vngGraph {

class ShapeTextBox;
class ShapeBaseState;

// The state of text boxes and rectangles under the pointer, chosen by the shape state. This is the
// placeholder until the shape states come: it keeps the shape it is given and hands the pointer
// back to the idle state of the mode as soon as it is entered.
class ShapeTextBoxState : public StateBase {
public:
    // owner: the shape state that built this one (not owned).
    explicit ShapeTextBoxState(ShapeBaseState* owner);
    ~ShapeTextBoxState() override;

    // ChangeState (null).
    void OnEnter(const CPoint& point) override;

    void SetShape(const std::shared_ptr<ShapeTextBox>& shape) { m_shape = shape; }
    const std::shared_ptr<ShapeTextBox>& GetShape() const { return m_shape; }
    ShapeBaseState* GetOwner() const { return m_owner; }

private:
    ShapeBaseState* m_owner;
    std::shared_ptr<ShapeTextBox> m_shape;
};

} // namespace vngGraph
