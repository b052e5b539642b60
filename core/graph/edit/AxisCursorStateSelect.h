#pragma once

#include "core/graph/edit/StateBase.h"

#include <memory>

namespace vngGraph {

class AxisCursor;
class AxisCursorOperator;

// Holds the key focus while a part of a flat axis cursor is selected: it is the graph's keyboard
// state, never its current state, so the arrow keys step the selected part wherever the pointer
// is. Every left or right press away from the selected part drops the selection.
class AxisCursorStateSelect : public StateBase {
public:
    AxisCursorStateSelect();
    ~AxisCursorStateSelect() override;

    // Sets this state's graph and its operator's graph and cursor.
    void SetAxisCursor(Graph* graph, const std::shared_ptr<AxisCursor>& cursor);
    const std::shared_ptr<AxisCursor>& GetAxisCursor() const;

    // The key step of the selected part (as the axis-cursor state's).
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    // Told before every press: keeps everything when the cursor is visible and the point lies on
    // the selected part; otherwise selection 0, no keyboard state, repaint.
    void OnRButtonDblClk(const CPoint& point) override;

private:
    std::shared_ptr<AxisCursorOperator> m_operator;
};

} // namespace vngGraph
