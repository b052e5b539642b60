#pragma once

#include "core/graph/edit/StateBase.h"

#include <memory>

namespace vngGraph {

class ShapeLine;
class ShapeBaseState;

// The state of line shapes (lines and arrows) under the pointer, chosen by the shape state. This is
// the placeholder until the shape states come: it keeps the shape it is given and hands the pointer
// back to the idle state of the mode as soon as it is entered.
class ShapeLineState : public StateBase {
public:
    // owner: the shape state that built this one (not owned).
    explicit ShapeLineState(ShapeBaseState* owner);
    ~ShapeLineState() override;

    // ChangeState (null).
    void OnEnter(const CPoint& point) override;

    void SetShape(const std::shared_ptr<ShapeLine>& shape) { m_shape = shape; }
    const std::shared_ptr<ShapeLine>& GetShape() const { return m_shape; }
    ShapeBaseState* GetOwner() const { return m_owner; }

private:
    ShapeBaseState* m_owner;
    std::shared_ptr<ShapeLine> m_shape;
};

} // namespace vngGraph
