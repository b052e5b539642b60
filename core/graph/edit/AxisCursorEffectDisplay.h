#pragma once

#include "core/graph/edit/AxisValueLabelEffect.h"

#include <memory>

namespace vngGraph {

class AxisCursor;

// The labels of an axis cursor's two values, each at its cursor's position along the strip: the
// lower value first. A value beyond the strip's visible part is labelled at the nearer end; when
// both lie beyond the same end, only the label of the value nearer to the strip is shown.
class AxisCursorEffectDisplay : public AxisValueLabelEffect {
public:
    AxisCursorEffectDisplay();
    ~AxisCursorEffectDisplay() override;

    // Stores the cursor and takes its axis' label font.
    void SetTarget(const std::shared_ptr<AxisCursor>& cursor);
    const std::shared_ptr<AxisCursor>& GetTarget() const { return m_cursor; }

    // Texts, show flags and anchors from the cursor's values and the positions its layout keeps;
    // nothing without a cursor. mode is not used.
    void Layout(int mode) override;

private:
    std::shared_ptr<AxisCursor> m_cursor;
};

} // namespace vngGraph
