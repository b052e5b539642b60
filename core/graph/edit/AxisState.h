#pragma once

#include "core/graph/edit/StateBase.h"

#include <memory>

namespace vngGraph {

class Axis;
class AxisCursorState;
class ScrollBarState;

// The state of an axis under the pointer: it hands the pointer on to the title or the legend
// lying over the axis, to the axis-cursor state on the cursor strip and to the scroll-bar state on
// the scroll bar, and keeps it on the axis body, where a scroll bar in automatic view mode shows.
// Double click: the axis' property window; right button: its context menu.
class AxisState : public StateBase {
public:
    // Builds the axis-cursor and scroll-bar states.
    AxisState();
    ~AxisState() override;

    // Stores the axis and gives both sub-states its cursor or scroll bar, its label format and the
    // placement of their value displays (0 left Y axis, 2 right Y axis, 3 time axis, 0 value X
    // axis).
    void SetAxis(const std::shared_ptr<Axis>& axis);
    const std::shared_ptr<Axis>& GetAxis() const { return m_axis; }

    // The state for the point: the title state, the legend state, the axis-cursor state (cursor
    // strip), the scroll-bar state (scroll bar), this state (axis body), or null off the axis.
    // An axis part the state does not know: SeriousError ("AxisState", 109).
    StateBase* FindTarget(const CPoint& point);

    // As OnMouseMove.
    void OnEnter(const CPoint& point) override;
    // Shows an automatic scroll bar while the target is this state or the scroll bar, hides it
    // otherwise; then switches to the target, or shows the arrow on the body.
    void OnMouseMove(const CPoint& point) override;
    void OnLButtonDblClk(const CPoint& point) override;
    // The axis' context menu; an automatic scroll bar is hidden; back to the idle state.
    void OnRButtonUp(const CPoint& point) override;

    const std::shared_ptr<AxisCursorState>& GetAxisCursorState() const { return m_cursorState; }
    const std::shared_ptr<ScrollBarState>& GetScrollBarState() const { return m_scrollBarState; }

private:
    // Shows or hides the axis' scroll bar when it is in automatic view mode; repaints on a change.
    void ShowAutoScrollBar(bool show);

    std::shared_ptr<AxisCursorState> m_cursorState;
    std::shared_ptr<ScrollBarState> m_scrollBarState;
    std::shared_ptr<Axis> m_axis;
};

} // namespace vngGraph
