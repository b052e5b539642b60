#pragma once

#include "core/graph/edit/AxisValueLabelEffect.h"

#include <memory>

namespace vngGraph {

class ScrollBar;

// The labels of a scroll bar's displayed range: display min at the bar's lower (or left) end,
// display max at its upper (or right) end, both always shown.
class ScrollBarEffectDisplay : public AxisValueLabelEffect {
public:
    ScrollBarEffectDisplay();
    ~ScrollBarEffectDisplay() override;

    // Stores the bar and takes its axis' label font.
    void SetTarget(const std::shared_ptr<ScrollBar>& bar);
    const std::shared_ptr<ScrollBar>& GetTarget() const { return m_bar; }

    // Texts and anchors from the bar's display range and area; nothing without a bar. mode is not
    // used.
    void Layout(int mode) override;

private:
    std::shared_ptr<ScrollBar> m_bar;
};

} // namespace vngGraph
