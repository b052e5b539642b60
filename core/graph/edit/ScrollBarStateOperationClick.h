#pragma once

#include "core/graph/edit/StateBase.h"

namespace vngGraph {

class IWndGraph;
class ScrollBar;
class ScrollBarState;

// The common part of the scroll bar's buttons and pans: a left press steps at once, again after
// 500 ms and then every 50 ms while the pointer stays on the part, and the release posts one
// ScrollBarCmdSetDisplayBoth for all steps of the press. One click state of the program is the
// repeat target at a time (the last one entered).
//
// Leaving the part while the button is held ends the press as the release would (its command
// posted, the repeat stopped); every entry starts unpressed.
class ScrollBarStateOperationClick : public StateBase {
public:
    // The window timer of the auto-repeat.
    static constexpr UINT TimerId = 2;
    static constexpr int FirstDelayMs = 500;
    static constexpr int RepeatDelayMs = 50;

    ~ScrollBarStateOperationClick() override;

    // Unpressed, the repeat target, Track, repaint.
    void OnEnter(const CPoint& point) override;
    // Track, repaint.
    void OnMouseMove(const CPoint& point) override;
    // Pressed code, pressed, the range and units per pixel of now, the first step, the repeat
    // timer (500 ms), capture, repaint, arrow.
    void OnLButtonDown(const CPoint& point) override;
    // Release; the press's command posted as done; Track, repaint, arrow.
    void OnLButtonUp(const CPoint& point) override;
    // As a press, then the arrow.
    void OnLButtonDblClk(const CPoint& point) override;

    // Off the part: the press ended, part code 0, the owner. On it: the hover code, the arrow.
    void Track(const CPoint& point);

    // The timer's procedure, on the window that runs it: stops unless the repeat target is
    // pressed; steps when the window's last cursor point lies on the target's part; then sets
    // the next timer (50 ms).
    static void OnRepeatTimer(IWndGraph* window);
    static ScrollBarStateOperationClick* GetRepeatTarget();

    // point: in the bar's coordinates.
    bool HitTest(const POINT& point) const;
    // One step of the displayed range from the present one, held inside the range.
    virtual void Step() = 0;

    int IsPressed() const { return m_pressed; }

protected:
    ScrollBarStateOperationClick(ScrollBarState* owner, int part);

    ScrollBar& Bar() const;
    double SavedSpan() const { return m_savedMax - m_savedMin; }

    ScrollBarState* m_owner;
    int m_part;
    int m_hoverCode;
    int m_pressedCode;
    int m_pressed = 0;
    double m_savedMin = 0.0;
    double m_savedMax = 0.0;
    double m_unitsPerPixel = 0.0;

private:
    // Posts the press's command (as done), clears pressed and stops the repeat; nothing when not
    // pressed.
    void EndPress();
    void StartTimer(int delayMs);
};

// The increase button: two pixels' worth up (right), at most one span.
class ScrollBarStateIncreaseBtn : public ScrollBarStateOperationClick {
public:
    explicit ScrollBarStateIncreaseBtn(ScrollBarState* owner);
    void Step() override;
};

// The track between the increase button and the thumb: one span up (right).
class ScrollBarStateIncreasePan : public ScrollBarStateOperationClick {
public:
    explicit ScrollBarStateIncreasePan(ScrollBarState* owner);
    void Step() override;
};

// The track between the thumb and the decrease button: one span down (left).
class ScrollBarStateDecreasePan : public ScrollBarStateOperationClick {
public:
    explicit ScrollBarStateDecreasePan(ScrollBarState* owner);
    void Step() override;
};

// The decrease button: two pixels' worth down (left), at most one span.
class ScrollBarStateDecreaseBtn : public ScrollBarStateOperationClick {
public:
    explicit ScrollBarStateDecreaseBtn(ScrollBarState* owner);
    void Step() override;
};

} // namespace vngGraph
