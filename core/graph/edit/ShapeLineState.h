#pragma once

#include "core/graph/edit/ShapeKindState.h"

#include <memory>

namespace vngGraph {

class ShapeBaseState;
class ShapeLine;
class ShapeLineStateEndPoint;
class ShapeLineStateMove;
class ShapeLineStateStartPoint;

// The state of line shapes (lines and arrows) under the pointer, chosen by the shape state: it
// hands the pointer to the drag state of the line's part under it (start point, end point, or the
// line itself). Each drag ends in one GlyphCmdChange of the line.
class ShapeLineState : public ShapeKindState {
public:
    // owner: the shape state that built this one (not owned). Builds the three drag states.
    explicit ShapeLineState(ShapeBaseState* owner);
    ~ShapeLineState() override;

    void SetShape(const std::shared_ptr<ShapeLine>& shape) { m_shape = shape; }
    const std::shared_ptr<ShapeLine>& GetShape() const { return m_shape; }

    // By the line's hit test on the point less its origin: nothing null, the start point, the end
    // point, the line the move state. Another answer: SeriousError ("ShapeLineState", 69).
    StateBase* SelectSubState(const CPoint& point) override;
    std::shared_ptr<ShapeBase> GetTargetShape() const override;

    const std::shared_ptr<ShapeLineStateMove>& GetMoveState() const { return m_move; }
    const std::shared_ptr<ShapeLineStateStartPoint>& GetStartPointState() const { return m_start; }
    const std::shared_ptr<ShapeLineStateEndPoint>& GetEndPointState() const { return m_end; }

private:
    std::shared_ptr<ShapeLineStateMove> m_move;
    std::shared_ptr<ShapeLineStateStartPoint> m_start;
    std::shared_ptr<ShapeLineStateEndPoint> m_end;
    std::shared_ptr<ShapeLine> m_shape;
};

// Moves the whole line (cursor 100).
class ShapeLineStateMove : public ShapeKindStateMove {
public:
    explicit ShapeLineStateMove(ShapeLineState* owner);
};

// Drags the start point (cursor 11): it jumps to the pointer; the end point stays where it was,
// shifted by the distance between the press and the former start point.
class ShapeLineStateStartPoint : public ShapeKindStateDrag {
public:
    explicit ShapeLineStateStartPoint(ShapeLineState* owner);
    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;

private:
    ShapeLine& Line() const;
    CPoint m_savedEndOffset{};
};

// Drags the end point (cursor 11); the start point stays.
class ShapeLineStateEndPoint : public ShapeKindStateDrag {
public:
    explicit ShapeLineStateEndPoint(ShapeLineState* owner);
    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;

private:
    ShapeLine& Line() const;
    CPoint m_savedEndOffset{};
};

} // namespace vngGraph
