#pragma once

#include "core/graph/edit/StateBase.h"

#include <memory>

namespace vngGraph {

class ShapeBase;

// The left-button drag protocol of the states that move, resize or insert shapes and move the
// title. While the button is up, every move asks, in this order, for the title's or the legend's
// state, the state of another shape and the state of the part of the target under the pointer,
// and switches to the first it gets (the handle state null: the idle state of the mode); the state
// never changes while the button is held. A locked target (glyph flag 0x8) may be pressed, but its
// steps and its drop do nothing (cursor 102).
//
// Concrete states fill in the protocol: OnDragBegin at the press, OnDrag at each step, OnDrop at a
// release away from the press point, OnDragCancel at a release on it or on a locked target.
class ShapeBaseStateOperationDrag : public StateBase {
public:
    ~ShapeBaseStateOperationDrag() override;

    // Not dragging, not locked; shows the cursor kind.
    void OnEnter(const CPoint& point) override;
    // Button up: the switch described above, else a repaint and the cursor kind. Dragging and
    // locked: cursor 102. Dragging: OnDrag, repaint, cursor kind.
    void OnMouseMove(const CPoint& point) override;
    // Capture, dragging, press point, locked = the target's lock bit, OnDragBegin, repaint, cursor.
    void OnLButtonDown(const CPoint& point) override;
    // Release; when dragging, OnDrop (not locked, moved) or OnDragCancel; not dragging; repaint;
    // the cursor kind while the state is still current.
    void OnLButtonUp(const CPoint& point) override;
    // The window's shape property hook with the target (may be empty).
    void OnLButtonDblClk(const CPoint& point) override;
    // Ignored while dragging; else release, the window's shape menu hook with the target and back
    // to the idle state of the mode.
    void OnRButtonUp(const CPoint& point) override;

    virtual void OnDragBegin();
    virtual void OnDrag(const CPoint& point);
    virtual void OnDrop();
    virtual void OnDragCancel();
    // The title state when the title is under the point, else the legend state when the legend
    // is, else null.
    virtual StateBase* GetTitleOrLegendState(const CPoint& point);
    // Null here.
    virtual StateBase* GetOtherShapeState(const CPoint& point);
    virtual StateBase* GetHandleState(const CPoint& point);
    // The object dragged; empty here.
    virtual std::shared_ptr<ShapeBase> GetTarget() const;

    int GetCursorKind() const { return m_cursorKind; }
    int IsDragging() const { return m_dragging; }
    int IsLocked() const { return m_locked; }
    const CPoint& GetPressPoint() const { return m_pressPoint; }

protected:
    explicit ShapeBaseStateOperationDrag(int cursorKind);
    // For states whose cursor depends on the part dragged; shown from the next move on.
    void SetCursorKind(int kind) { m_cursorKind = kind; }

private:
    int m_cursorKind;
    int m_dragging = 0;
    int m_locked = 0;
    CPoint m_pressPoint{};
};

} // namespace vngGraph
