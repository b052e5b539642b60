#pragma once

#include "core/graph/edit/IdleStatePopupValue.h"

#include <memory>

namespace vngGraph {

class GCh;
class GChEffect;

// The state of a channel line under the pointer: the idle behaviour with the data pop-up (its
// rubber band takes the zoom direction of the table's idle state), the channel's Y axis marked
// while the graph has two or more Y axes, the wheel passed to the idle state, the channel's
// property window on a double click and its context menu on the right button. It hands back to
// the idle state when the line leaves the pointer.
class GChState : public IdleStatePopupValue {
public:
    GChState();
    ~GChState() override;

    // Stores the channel; the highlight marks it.
    void SetChannel(const std::shared_ptr<GCh>& channel);
    const std::shared_ptr<GCh>& GetChannel() const { return m_channel; }
    // The state that receives the wheel (the table's idle state; not owned).
    void SetWheelTarget(StateBase* target) { m_wheelTarget = target; }
    StateBase* GetWheelTarget() const { return m_wheelTarget; }

    // The idle entry; the highlight installed with two or more Y axes, else removed; the pop-up
    // snaps when the point is on a data point of the line.
    void OnEnter(const CPoint& point) override;
    // The idle move (hover dispatch and pop-up); then, when the state is still current and not
    // dragging: back to the idle state once the line is no longer under the pointer, else the
    // arrow and the pop-up.
    void OnMouseMove(const CPoint& point) override;
    void OnMouseWheel(UINT flags, short delta, const CPoint& screenPoint) override;
    // The channel's property window; the state stays.
    void OnLButtonDblClk(const CPoint& point) override;
    // The channel's context menu; back to the idle state.
    void OnRButtonUp(const CPoint& point) override;
    // The rubber band with the idle state's zoom direction.
    void OnDragBegin() override;

    const std::shared_ptr<GChEffect>& GetHighlight() const { return m_highlight; }

private:
    // GCh::HitTestLine of the point on the channel: 2 on a point, 3 near a segment.
    int HitLine(const CPoint& point) const;

    std::shared_ptr<GCh> m_channel;
    StateBase* m_wheelTarget = nullptr;
    std::shared_ptr<GChEffect> m_highlight;
};

} // namespace vngGraph
