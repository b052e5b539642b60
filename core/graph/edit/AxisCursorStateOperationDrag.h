#pragma once

#include "core/graph/edit/StateBase.h"

namespace vngGraph {

class AxisCursor;
class AxisCursorState;

// The common part of the states of an axis cursor's knobs and band: hover and press feedback on
// the part, a left drag that moves the value(s) and ends in one posted AxisCursorCmdSetValueBoth,
// and the selection of the part on a flat cursor (an upright one is never selected). The title or
// the legend under the pointer takes over while no drag runs; off the part the owner does.
//
// A drag that ends without its left release (a right release during the drag) still posts its
// command; every entry starts without a drag.
class AxisCursorStateOperationDrag : public StateBase {
public:
    ~AxisCursorStateOperationDrag() override;

    // Installs the owner's label effect, Track, repaint.
    void OnEnter(const CPoint& point) override;
    // Track, repaint.
    void OnMouseMove(const CPoint& point) override;
    // Pressed code, the selection (flat cursor), dragging from the point with the values and the
    // units per pixel of now; capture, arrow, repaint.
    void OnLButtonDown(const CPoint& point) override;
    // Release; the drag's command posted as done; Track, repaint.
    void OnLButtonUp(const CPoint& point) override;
    // Ends a running drag with its command, then the owner's.
    void OnRButtonUp(const CPoint& point) override;
    // The owner's.
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;

    // Dragging: DragStep with the pixels moved along the strip (upwards or to the right positive),
    // the cursor laid out when stale, repaint. Otherwise: the title or the legend state when one
    // is under the point; off the part, part code 0 and the owner; on it, the hover code, the
    // arrow and a repaint.
    void Track(const CPoint& point);

    // point: in the cursor's coordinates.
    virtual bool HitTest(const POINT& point) const = 0;
    // Moves the value(s) by pixels times the units per pixel from the values of the press.
    virtual void DragStep(int pixels) = 0;

    int IsDragging() const { return m_dragging; }
    double GetUnitsPerPixel() const { return m_unitsPerPixel; }

protected:
    AxisCursorStateOperationDrag(AxisCursorState* owner, int hoverCode, int pressedCode,
                                 int selection);

    AxisCursor& Cursor() const;

    AxisCursorState* m_owner;
    int m_hoverCode;
    int m_pressedCode;
    int m_selection;
    int m_dragging = 0;
    CPoint m_pressPoint{};
    double m_savedCursor1 = 0.0;
    double m_savedCursor2 = 0.0;
    double m_unitsPerPixel = 0.0;

private:
    // Posts the running drag's command (as done) and clears dragging; nothing without a drag.
    void EndDrag();
};

// Knob 1: hover 1, pressed 2, selects cursor 1.
class AxisCursorStateCursor1 : public AxisCursorStateOperationDrag {
public:
    explicit AxisCursorStateCursor1(AxisCursorState* owner);
    bool HitTest(const POINT& point) const override;
    void DragStep(int pixels) override;
};

// Knob 2: hover 3, pressed 4, selects cursor 2.
class AxisCursorStateCursor2 : public AxisCursorStateOperationDrag {
public:
    explicit AxisCursorStateCursor2(AxisCursorState* owner);
    bool HitTest(const POINT& point) const override;
    void DragStep(int pixels) override;
};

// The band between the knobs: hover 5, pressed 6, selects both; the drag moves both cursors
// keeping their distance and stops them together at either end of the range.
class AxisCursorStateCenterBtn : public AxisCursorStateOperationDrag {
public:
    explicit AxisCursorStateCenterBtn(AxisCursorState* owner);
    bool HitTest(const POINT& point) const override;
    void DragStep(int pixels) override;
};

} // namespace vngGraph
