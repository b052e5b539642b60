#pragma once

#include "core/graph/edit/IdleStatePopupValue.h"

#include <memory>

namespace vngGraph {

class GraphAxesCmdChangeDisplayRange;
class ScrollGraphHelperImpl;

// The idle state of the first mouse operation scheme: rubber-band zoom (X axes by default) and, on
// a left double click, the whole range of every axis.
class IdleStateTypeA : public IdleStatePopupValue {
public:
    // zoomDirection: of the rubber band (0 X axes, 1 Y axes, 2 both).
    explicit IdleStateTypeA(int zoomDirection = 0);
    ~IdleStateTypeA() override;

    // Ends a rubber band without acting, then every axis shows its whole range (one command,
    // already applied).
    void OnLButtonDblClk(const CPoint& point) override;
};

// The idle state of the second scheme: a left drag pans every axis (the content follows the
// pointer), the wheel zooms the X axes about the pointer (80 % forward, 125 % backward), or the Y
// axes while the left button is held without having panned. No rubber band, no double click, no
// keys.
class IdleStateTypeB : public IdleStatePopupValue {
public:
    // helper: the scroll helper (CreateScrollGraphHelper when empty).
    explicit IdleStateTypeB(std::shared_ptr<ScrollGraphHelperImpl> helper = {});
    ~IdleStateTypeB() override;

    void OnMouseMove(const CPoint& point) override;
    // One zoom step, one command (already applied); ignored once the drag has panned.
    void OnMouseWheel(UINT flags, short delta, const CPoint& screenPoint) override;
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeatCount, UINT flags) override;

    // Hides the pop-up and captures the axes for the pan.
    void OnDragBegin() override;
    // Pans by the pointer's way from the drag start, unless the wheel was turned in this press.
    void OnDrag(const CPoint& point) override;
    // The pop-up back; the pan's command is posted (already applied), moved or not.
    void OnDrop() override;

    const std::shared_ptr<ScrollGraphHelperImpl>& GetScrollHelper() const { return m_helper; }
    int GetWheelCursorFlag() const { return m_wheelCursor; }
    int GetPanMovedFlag() const { return m_panMoved; }

protected:
    // The right button during a pan posts what the pan already changed, as the drop does.
    void OnDragAbort() override;

private:
    void FinishPan();

    std::shared_ptr<ScrollGraphHelperImpl> m_helper;
    int m_wheelCursor = 0;
    int m_panMoved = 0;
    std::shared_ptr<GraphAxesCmdChangeDisplayRange> m_pending;
};

// The idle state of the third scheme: the rubber band zooms the X and Y axes by default.
class IdleStateTypeC : public IdleStatePopupValue {
public:
    explicit IdleStateTypeC(int zoomDirection = 2);
    ~IdleStateTypeC() override;
};

} // namespace vngGraph
