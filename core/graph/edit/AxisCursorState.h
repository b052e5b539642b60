#pragma once

#include "core/graph/edit/StateBase.h"

#include <memory>

namespace vngGraph {

class AxisCursor;
class LabelFormat;

// The state of an axis' cursor strip, entered from the axis state. This is the placeholder until
// the axis-cursor states come: it keeps what the axis state gives it and hands the pointer back to
// the idle state of the mode as soon as it is entered.
class AxisCursorState : public StateBase {
public:
    AxisCursorState();
    ~AxisCursorState() override;

    // ChangeState (null).
    void OnEnter(const CPoint& point) override;

    void SetAxisCursor(const std::shared_ptr<AxisCursor>& cursor) { m_cursor = cursor; }
    const std::shared_ptr<AxisCursor>& GetAxisCursor() const { return m_cursor; }
    void SetLabelFormat(const std::shared_ptr<LabelFormat>& format) { m_format = format; }
    const std::shared_ptr<LabelFormat>& GetLabelFormat() const { return m_format; }
    // Where the value display stands beside the axis: 0 left Y or value X axis, 2 right Y axis,
    // 3 time axis.
    void SetPlacement(int placement) { m_placement = placement; }
    int GetPlacement() const { return m_placement; }

private:
    std::shared_ptr<AxisCursor> m_cursor;
    std::shared_ptr<LabelFormat> m_format;
    int m_placement = 0;
};

} // namespace vngGraph
