#pragma once

#include "core/graph/edit/StateBase.h"

#include <memory>

namespace vngGraph {

class AxisCursor;
class AxisCursorEffectDisplay;
class AxisCursorOperator;
class AxisCursorStateCenterBtn;
class AxisCursorStateCursor1;
class AxisCursorStateCursor2;
class AxisCursorStateSelect;
class LabelFormat;

// The state of an axis' cursor strip under the pointer, entered from the axis state, which binds
// the axis' cursor and label format first. It hands the pointer to the sub-state of the knob or
// band under it (knob 2 first, so that it wins where the knobs overlap) and back to the idle state
// off the strip; the value labels stay on while the pointer is anywhere on the strip. The arrow
// keys step the selected part of a flat (time or value X) cursor; the right button opens the
// cursor's context menu.
class AxisCursorState : public StateBase {
public:
    // The operator, the three drag sub-states (this state their owner), the select state and the
    // label effect.
    AxisCursorState();
    ~AxisCursorState() override;

    // Stores the cursor, makes it the label effect's target and binds the operator.
    void SetAxisCursor(const std::shared_ptr<AxisCursor>& cursor);
    const std::shared_ptr<AxisCursor>& GetAxisCursor() const { return m_cursor; }
    // The axis' label format, with which the labels show the values.
    void SetLabelFormat(const std::shared_ptr<LabelFormat>& format);
    const std::shared_ptr<LabelFormat>& GetLabelFormat() const;
    // The label effect's side: 0 beside a left Y axis (and ignored on X axes), other: to the right.
    void SetPlacement(int placement);
    int GetPlacement() const;

    // Installs the label effect as the graph's top effect, then Track.
    void OnEnter(const CPoint& point) override;
    void OnMouseMove(const CPoint& point) override;
    // On the strip but on no part: drops the selection.
    void OnLButtonDown(const CPoint& point) override;
    // Part code 0, back to the idle state, the cursor's context menu.
    void OnRButtonUp(const CPoint& point) override;
    // Left and right arrows: the key step of the selected part.
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;

    // Off the strip: part code 0 and the idle state. On knob 2, knob 1 or the band: its sub-state.
    // Elsewhere on the strip: part code 0, the arrow, a repaint.
    void Track(const CPoint& point);

    // Key 37 (left) steps backward, 39 (right) forward, with the operator; a step that did
    // something is posted as done and the window repainted. Nothing for an upright cursor.
    static void StepByKey(StateBase& state, AxisCursorOperator& op, UINT key);
    // Write a changed part code or selection to the cursor and invalidate it (0x2).
    static void SetHighlight(AxisCursor& cursor, int code);
    static void SetSelection(AxisCursor& cursor, int selection);

    const std::shared_ptr<AxisCursorEffectDisplay>& GetEffect() const { return m_effect; }
    const std::shared_ptr<AxisCursorStateCursor1>& GetCursor1State() const { return m_cursor1; }
    const std::shared_ptr<AxisCursorStateCursor2>& GetCursor2State() const { return m_cursor2; }
    const std::shared_ptr<AxisCursorStateCenterBtn>& GetCenterBtnState() const { return m_centre; }
    const std::shared_ptr<AxisCursorStateSelect>& GetSelectState() const { return m_select; }

private:
    std::shared_ptr<AxisCursorOperator> m_operator;
    std::shared_ptr<AxisCursor> m_cursor;
    std::shared_ptr<AxisCursorStateCenterBtn> m_centre;
    std::shared_ptr<AxisCursorStateCursor1> m_cursor1;
    std::shared_ptr<AxisCursorStateCursor2> m_cursor2;
    std::shared_ptr<AxisCursorStateSelect> m_select;
    std::shared_ptr<AxisCursorEffectDisplay> m_effect;
};

} // namespace vngGraph
