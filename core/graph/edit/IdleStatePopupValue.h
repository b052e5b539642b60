#pragma once

#include "core/graph/PlotPoint.h"
#include "core/graph/edit/AnimationMovePoint.h"
#include "core/graph/edit/IdleState.h"

#include <memory>

namespace vngGraph {

class GCh;
class IdleStateEffectPopupValue;

// The resting state with the data pop-up, base of the three idle types and of the channel state.
// On every pointer move without a drag it hands over to the state of the object under the pointer
// (title, legend, axis, shape, channel line, first hit wins); over the plain plot it fills the
// pop-up with the point of every channel whose line crosses the pointer's column, or snaps it to
// the one point the pointer sits on, sliding it there with the point animation.
class IdleStatePopupValue : public IdleState, public AnimationMovePoint::Listener {
public:
    // Stops the animation before the pop-up goes.
    ~IdleStatePopupValue() override;

    // Not dragging, the arrow (cursor kind 1), Shift read, the pop-up's position at the point, the
    // animation bound. The pop-up is emptied and removed: what it showed belongs to an earlier
    // place, view or document; the window then shows the state the pointer (IWndGraph), and that
    // move fills it for the pointer's place.
    void OnEnter(const CPoint& point) override;
    // While dragging only the drag step. Otherwise the arrow, the pop-up shown while the point is
    // in the client area, the hover dispatch, else UpdatePopup.
    void OnMouseMove(const CPoint& point) override;
    // Removes the pop-up.
    void OnMouseLeave() override;
    // Empties and removes the pop-up, and stops a slide toward a point of the past: what it shows
    // was read from the graph before the change. The window's move to the resting pointer that
    // follows fills it anew.
    void OnGraphChanged() override;

    // Fills or snaps the pop-up for the point. With the graph's pop-up switch off it hides the
    // pop-up and stops; a graph without a time X axis or a Y axis shows no pop-up either.
    virtual void UpdatePopup(const CPoint& point);
    // Binds the animation to the window and to this state, period 30 ms; step 30 pixels while no
    // animation of this state runs.
    virtual void SetupAnimation();
    // Installs the pop-up in the graph's top effect layer, or empties that layer.
    void ShowPopup(bool show);
    // point: in the channel's coordinates. Looks at the first run that reaches within the pick
    // tolerance of the point's column: 2 with the first point within the tolerance in x that lies
    // less than 4 pixels away in y, else 1 with the first point within the tolerance in x, else 3
    // with the run's point nearest in x (the first of equals); 0 for a hidden channel or no such
    // run. record receives the point for 1, 2 and 3.
    int FindPopupPoint(const GCh& channel, const POINT& point, PlotPoint& record) const;
    // The animation moved: the pop-up's position follows it.
    void OnTimerEvent(AnimationMovePoint* animation) override;

    const std::shared_ptr<IdleStateEffectPopupValue>& GetPopupEffect() const { return m_popup; }
    AnimationMovePoint& GetAnimation() { return m_animation; }
    // Whether the pop-up sits on one point.
    bool IsSnapped() const;
    // How far (pixels) a point's column may lie from the pointer's to count; 0 at construction.
    int GetPickTolerance() const { return m_pickTolerance; }
    void SetPickTolerance(int tolerance) { m_pickTolerance = tolerance; }

protected:
    IdleStatePopupValue();

    // The hover dispatch: the state of the first object under the point (title, legend, axis,
    // shape, channel line), or null for none.
    StateBase* FindHoverState(const CPoint& point) const;

private:
    // Stops the slide, lets go of the snap, empties the pop-up and removes it from the graph.
    void HidePopup();

    AnimationMovePoint m_animation;
    int m_pickTolerance = 0;
    std::shared_ptr<IdleStateEffectPopupValue> m_popup;
};

} // namespace vngGraph
