#pragma once

#include "core/graph/edit/StateOperationDrag.h"

#include <memory>

namespace vngGraph {

class ZoomEffect;

// The state of the three zoom modes (graph modes 2, 3 and 4, which set the zoom rectangle's
// direction to 0, 1 or 2): every left click or drag zooms with the idle states' arithmetic, in by
// two on a plain click, out by two with Shift; the mode stays for the next zoom. Esc, the right
// button or a cancelled press leaves it for mode 0.
class ZoomState : public StateOperationDrag {
public:
    // Cursor kind 1, not dragging, Shift flag 1, a new zoom rectangle.
    ZoomState();
    ~ZoomState() override;

    // Not dragging; the rectangle's area is the plot; reads Shift and shows 105 or 106.
    void OnEnter(const CPoint& point) override;
    // Not dragging: reads Shift and shows 105 or 106. Esc (27) down: back to mode 0.
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeatCount, UINT flags) override;
    // Releases the capture, removes the rectangle and sets mode 0.
    void OnRButtonUp(const CPoint& point) override;
    // The same, as Esc does.
    void OnCancelMode() override;

    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;
    // Zooms (there is no minimum size) and removes the rectangle.
    void OnDrop() override;

    const std::shared_ptr<ZoomEffect>& GetZoomEffect() const { return m_zoom; }
    int GetShiftFlag() const { return m_shift; }

private:
    void ReadShiftAndShowCursor();
    void LeaveMode();

    std::shared_ptr<ZoomEffect> m_zoom;
    int m_shift = 1;
};

} // namespace vngGraph
