#pragma once

#include "core/graph/edit/ShapeBaseStateOperationDrag.h"

#include <memory>

class Memento;

namespace vngGraph {

class Glyph;
class ShapeBase;
class ShapeBaseState;
class ShapeTextBox;

// The common part of the states of one kind of shape (lines, text boxes, balloons): made by the
// shape state, which hands it the shape under the pointer; on entry it chooses the sub-state of
// the shape's part under the pointer and is never current itself.
class ShapeKindState : public StateBase {
public:
    ~ShapeKindState() override;

    // Gives the owner the graph, then ChangeState (SelectSubState (point)).
    void OnEnter(const CPoint& point) override;

    // The drag sub-state of the part of the shape under the point; null off the shape.
    virtual StateBase* SelectSubState(const CPoint& point) = 0;
    virtual std::shared_ptr<ShapeBase> GetTargetShape() const = 0;
    // The state of another shape under the point, drawn above this kind's shape; null when there
    // is none. state: the asking state, whose graph is searched.
    StateBase* GetOtherShapeState(const StateBase& state, const CPoint& point);

    ShapeBaseState* GetOwner() const { return m_owner; }

protected:
    explicit ShapeKindState(ShapeBaseState* owner);

private:
    ShapeBaseState* m_owner;
};

// A drag state whose drop records the target's change as one GlyphCmdChange: its memento from the
// drag's beginning before, a fresh one after.
class ShapeStateChangeDrag : public ShapeBaseStateOperationDrag {
public:
    ~ShapeStateChangeDrag() override;

    // Posts the change as done.
    void OnDrop() override;

protected:
    explicit ShapeStateChangeDrag(int cursorKind);

    // Keeps the target's memento; call from OnDragBegin.
    void SaveMemento();
    const std::shared_ptr<Memento>& GetSavedMemento() const { return m_savedMemento; }

private:
    std::shared_ptr<Memento> m_savedMemento;
};

// A drag sub-state of a kind state: the shape is the kind state's, the other shapes and the parts
// are asked of it, and a cancelled drag changes nothing (the steps have not begun).
class ShapeKindStateDrag : public ShapeStateChangeDrag {
public:
    ~ShapeKindStateDrag() override;

    StateBase* GetOtherShapeState(const CPoint& point) override;
    StateBase* GetHandleState(const CPoint& point) override;
    std::shared_ptr<ShapeBase> GetTarget() const override;

protected:
    ShapeKindStateDrag(ShapeKindState* owner, int cursorKind);

    ShapeKindState* m_owner;
};

// Moves the whole shape: its origin follows the pointer.
class ShapeKindStateMove : public ShapeKindStateDrag {
public:
    explicit ShapeKindStateMove(ShapeKindState* owner);
    ~ShapeKindStateMove() override;

    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;

private:
    CPoint m_savedOrigin{};
};

// Resizes a box by the edge or corner grabbed: the dragged edge follows the pointer (from where
// it was grabbed), the opposite one stays; across it the box flips, and it never gets narrower or
// lower than 1 pixel.
class ShapeKindStateEdge : public ShapeKindStateDrag {
public:
    ~ShapeKindStateEdge() override;

    // edge: the box's edge bits times scale (left 1, right 2, top 4, bottom 8; corners combined).
    // The cursor: 9 left or right (both too), 10 top or bottom, 7 top-left and bottom-right, 8
    // top-right and bottom-left; another code leaves it.
    void SetEdge(int edge);
    int GetEdge() const { return m_edge; }

    void OnDragBegin() override;
    // The left edge, else the right one; the top edge, else the bottom one.
    void OnDrag(const CPoint& point) override;

protected:
    // scale: what the box's edge bits are multiplied by in this state's codes.
    ShapeKindStateEdge(ShapeKindState* owner, int scale);

    // The box resized.
    virtual ShapeTextBox& Box() const = 0;
    // One axis' step: low is the new near edge (min of fixed and the dragged coordinate), length
    // the new size, at least 1.
    virtual void ResizeHorizontally(int low, int length) = 0;
    virtual void ResizeVertically(int low, int length) = 0;

private:
    int m_scale;
    int m_edge = 0;
    RECT m_rect{};
    RECT m_grab{};
};

} // namespace vngGraph
