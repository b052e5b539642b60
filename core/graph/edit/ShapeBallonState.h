#pragma once

#include "core/graph/edit/ShapeKindState.h"

#include <memory>

namespace vngGraph {

class ShapeBallon;
class ShapeBallonStateEdge;
class ShapeBallonStateLineEndPoint;
class ShapeBallonStateLineStartPoint;
class ShapeBallonStateMove;
class ShapeBaseState;
class ShapeLine;

// The state of balloons under the pointer, chosen by the shape state: it hands the pointer to the
// drag state of the balloon's part under it (the leader line, its start, its end or the box's
// body, the box's edges). Each drag ends in one GlyphCmdChange of the balloon.
class ShapeBallonState : public ShapeKindState {
public:
    // owner: the shape state that built this one (not owned). Builds the four drag states.
    explicit ShapeBallonState(ShapeBaseState* owner);
    ~ShapeBallonState() override;

    void SetShape(const std::shared_ptr<ShapeBallon>& shape) { m_shape = shape; }
    const std::shared_ptr<ShapeBallon>& GetShape() const { return m_shape; }

    // By the balloon's hit test on the point less its origin: nothing null, the leader line the
    // move state, the box's body and the leader's end the leader-end state, the leader's start the
    // leader-start state, a box edge or corner the edge state set to it. Another answer:
    // SeriousError ("ShapeBallonState", 80).
    StateBase* SelectSubState(const CPoint& point) override;
    std::shared_ptr<ShapeBase> GetTargetShape() const override;

    const std::shared_ptr<ShapeBallonStateMove>& GetMoveState() const { return m_move; }
    const std::shared_ptr<ShapeBallonStateLineStartPoint>& GetLineStartPointState() const
    {
        return m_start;
    }
    const std::shared_ptr<ShapeBallonStateLineEndPoint>& GetLineEndPointState() const
    {
        return m_end;
    }
    const std::shared_ptr<ShapeBallonStateEdge>& GetEdgeState() const { return m_edge; }

private:
    std::shared_ptr<ShapeBallonStateMove> m_move;
    std::shared_ptr<ShapeBallonStateLineStartPoint> m_start;
    std::shared_ptr<ShapeBallonStateLineEndPoint> m_end;
    std::shared_ptr<ShapeBallonStateEdge> m_edge;
    std::shared_ptr<ShapeBallon> m_shape;
};

// Moves the whole balloon (cursor 100).
class ShapeBallonStateMove : public ShapeKindStateMove {
public:
    explicit ShapeBallonStateMove(ShapeBallonState* owner);
};

// Drags the pointed spot (cursor 11); the box and the leader's end keep their place.
class ShapeBallonStateLineStartPoint : public ShapeKindStateDrag {
public:
    explicit ShapeBallonStateLineStartPoint(ShapeBallonState* owner);
    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;

private:
    CPoint m_savedEndOffset{};
    CPoint m_savedBoxOrigin{};
};

// Drags the leader's end with the box (cursor 11); the pointed spot stays. The box follows the
// leader's end through the balloon's layout. A double click edits the text in place.
class ShapeBallonStateLineEndPoint : public ShapeKindStateDrag {
public:
    explicit ShapeBallonStateLineEndPoint(ShapeBallonState* owner);
    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;
    void OnLButtonDblClk(const CPoint& point) override;

private:
    CPoint m_savedEndOffset{};
};

// Resizes the box by an edge or corner: the box stops fitting its text, and the leader's end moves
// with the box's side or middle that the line position names (a position without a bit for the
// axis dragged keeps it on the left or top side, as the balloon's layout does).
class ShapeBallonStateEdge : public ShapeKindStateEdge {
public:
    explicit ShapeBallonStateEdge(ShapeBallonState* owner);

protected:
    ShapeTextBox& Box() const override;
    void ResizeHorizontally(int low, int length) override;
    void ResizeVertically(int low, int length) override;

private:
    ShapeBallon& Ballon() const;
    // Box no longer fitted to its text.
    void StopFitting();
    // Moves the leader's end to the point when it differs; the balloon invalidated (0x4).
    void AttachLeader(int x, int y);
};

} // namespace vngGraph
