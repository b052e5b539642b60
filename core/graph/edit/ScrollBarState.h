#pragma once

#include "core/graph/edit/StateBase.h"

#include <array>
#include <memory>

class Cmd;

namespace vngGraph {

class LabelFormat;
class ScrollBar;
class ScrollBarEffectDisplay;
class ScrollBarStateCenterBtn;
class ScrollBarStateDecreaseBtn;
class ScrollBarStateDecreaseEdge;
class ScrollBarStateDecreasePan;
class ScrollBarStateIncreaseBtn;
class ScrollBarStateIncreaseEdge;
class ScrollBarStateIncreasePan;

// The state of an axis' scroll bar under the pointer, entered from the axis state, which binds the
// axis' bar and label format first. It hands the pointer to the sub-state of the part under it
// (buttons and pans step with auto-repeat, the thumb and its edges drag) and back to the idle
// state off the bar, hiding a bar shown only on demand. The labels of the displayed range stay on
// while the pointer is on the bar.
class ScrollBarState : public StateBase {
public:
    // The seven sub-states in part order (this state their owner), then the label effect.
    ScrollBarState();
    ~ScrollBarState() override;

    // Stores the bar and makes it the label effect's target.
    void SetScrollBar(const std::shared_ptr<ScrollBar>& bar);
    const std::shared_ptr<ScrollBar>& GetScrollBar() const { return m_bar; }
    // The axis' label format, with which the labels show the range.
    void SetLabelFormat(const std::shared_ptr<LabelFormat>& format);
    const std::shared_ptr<LabelFormat>& GetLabelFormat() const;
    // The label effect's side: 0 beside a left Y axis (and ignored on X axes), other: to the right.
    void SetPlacement(int placement);
    int GetPlacement() const;

    // Track; then, while this state or one of its sub-states is still current, the label effect
    // becomes the graph's top effect.
    void OnEnter(const CPoint& point) override;
    void OnMouseMove(const CPoint& point) override;

    // Off the bar: part code 0, an on-demand bar hidden, the idle state. On a part: its sub-state.
    void Track(const CPoint& point);

    // The sub-state of a part (ScrollBar::Part order).
    StateBase* GetPartState(int part) const { return m_parts[std::size_t(part)]; }
    const std::shared_ptr<ScrollBarEffectDisplay>& GetEffect() const { return m_effect; }

    // Write a changed part code to the bar and invalidate it (0x2).
    static void SetHighlight(ScrollBar& bar, int code);
    // Stores the ordered pair as the display range when it differs and invalidates the bar
    // (0x44).
    static void SetDisplay(ScrollBar& bar, double a, double b);
    // The range per pixel of the track between the buttons; the whole span when there is no
    // track.
    static double UnitsPerPixel(const ScrollBar& bar);
    // The command that records the bar's display range going from (oldMin, oldMax) to (newMin,
    // newMax).
    static std::shared_ptr<Cmd> DisplayChange(const std::shared_ptr<ScrollBar>& bar, double oldMin,
                                              double oldMax, double newMin, double newMax);

private:
    std::shared_ptr<ScrollBar> m_bar;
    std::shared_ptr<ScrollBarStateIncreaseBtn> m_increaseBtn;
    std::shared_ptr<ScrollBarStateIncreasePan> m_increasePan;
    std::shared_ptr<ScrollBarStateIncreaseEdge> m_increaseEdge;
    std::shared_ptr<ScrollBarStateCenterBtn> m_centreBtn;
    std::shared_ptr<ScrollBarStateDecreaseEdge> m_decreaseEdge;
    std::shared_ptr<ScrollBarStateDecreasePan> m_decreasePan;
    std::shared_ptr<ScrollBarStateDecreaseBtn> m_decreaseBtn;
    std::array<StateBase*, 7> m_parts{};
    std::shared_ptr<ScrollBarEffectDisplay> m_effect;
};

} // namespace vngGraph
