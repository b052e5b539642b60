/*
 * Drives the scroll bar parts that step on a held press: both buttons and both pans. A press saves
 * the display range, steps once and starts a window timer. The timer procedure is static and
 * reaches the pressed state only through the file-level repeat target; it steps while the cursor
 * stays on the part and re-arms itself. A release, or leaving the part, ends the press and posts
 * one command from the saved range to the current one. Subclasses differ only in Step.
 */
#include "core/graph/edit/ScrollBarStateOperationClick.h"

#include "core/graph/Graph.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/ScrollBarState.h"

#include <algorithm>

namespace vngGraph {

namespace {

// The state whose press the timer serves; its destructor clears it, so the timer does not reach a
// destroyed state.
ScrollBarStateOperationClick* g_repeatTarget = nullptr;

} // namespace

ScrollBarStateOperationClick::ScrollBarStateOperationClick(ScrollBarState* owner, int part)
    : m_owner(owner)
    , m_part(part)
    , m_hoverCode(2 * part + 1)
    , m_pressedCode(2 * part + 2)
{
}

ScrollBarStateOperationClick::~ScrollBarStateOperationClick()
{
    if (g_repeatTarget == this)
        g_repeatTarget = nullptr;
}

ScrollBarStateOperationClick* ScrollBarStateOperationClick::GetRepeatTarget()
{
    return g_repeatTarget;
}

ScrollBar& ScrollBarStateOperationClick::Bar() const
{
    return *m_owner->GetScrollBar();
}

bool ScrollBarStateOperationClick::HitTest(const POINT& point) const
{
    return PtInRect(Bar().GetPart(m_part), point);
}

void ScrollBarStateOperationClick::OnEnter(const CPoint& point)
{
    m_pressed = 0;
    g_repeatTarget = this;
    Track(point);
    InvalidateWindow();
}

void ScrollBarStateOperationClick::OnMouseMove(const CPoint& point)
{
    Track(point);
    InvalidateWindow();
}

void ScrollBarStateOperationClick::Track(const CPoint& point)
{
    ScrollBar& bar = Bar();
    POINT local = point;
    bar.ToLocal(local);
    if (!HitTest(local)) {
        EndPress();
        ScrollBarState::SetHighlight(bar, 0);
        ChangeState(m_owner);
        return;
    }
    ScrollBarState::SetHighlight(bar, m_hoverCode);
    ShowCursorKind(1);
}

void ScrollBarStateOperationClick::OnLButtonDown(const CPoint&)
{
    ScrollBar& bar = Bar();
    ScrollBarState::SetHighlight(bar, m_pressedCode);
    m_pressed = 1;
    m_savedMin = bar.GetDisplayMin();
    m_savedMax = bar.GetDisplayMax();
    // Taken once per press, so every repeated step has the same size even if the bar is laid out
    // again meanwhile.
    m_unitsPerPixel = ScrollBarState::UnitsPerPixel(bar);
    g_repeatTarget = this;
    // The first step happens at once; the timer supplies only the repeats.
    Step();
    StartTimer(FirstDelayMs);
    SetCapture();
    InvalidateWindow();
    ShowCursorKind(1);
}

void ScrollBarStateOperationClick::OnLButtonUp(const CPoint& point)
{
    ReleaseCapture();
    EndPress();
    Track(point);
    InvalidateWindow();
    ShowCursorKind(1);
}

void ScrollBarStateOperationClick::OnLButtonDblClk(const CPoint& point)
{
    OnLButtonDown(point);
    ShowCursorKind(1);
}

void ScrollBarStateOperationClick::EndPress()
{
    if (m_pressed == 0)
        return;
    m_pressed = 0;
    // Without a window the timer is not killed, but the command is still posted.
    if (IWndGraph* window = GetWindow())
        window->KillTimer(TimerId);
    const ScrollBar& bar = Bar();
    PostCommand(0, ScrollBarState::DisplayChange(m_owner->GetScrollBar(), m_savedMin, m_savedMax,
                                                 bar.GetDisplayMin(), bar.GetDisplayMax()));
}

void ScrollBarStateOperationClick::StartTimer(int delayMs)
{
    if (IWndGraph* window = GetWindow())
        window->SetTimer(TimerId, delayMs, [window] { OnRepeatTimer(window); });
}

void ScrollBarStateOperationClick::OnRepeatTimer(IWndGraph* window)
{
    // Each timer fires once.
    window->KillTimer(TimerId);
    ScrollBarStateOperationClick* target = g_repeatTarget;
    // A cleared target, an ended press or another window's timer stops the chain, because nothing
    // re-arms it.
    if (target == nullptr || target->m_pressed == 0 || target->GetWindow() != window)
        return;
    POINT local = window->GetCursorPos();
    target->Bar().ToLocal(local);
    // Off the part the step is skipped, but the timer is still re-armed below.
    if (target->HitTest(local)) {
        target->Step();
        target->InvalidateWindow();
    }
    target->StartTimer(RepeatDelayMs);
}

ScrollBarStateIncreaseBtn::ScrollBarStateIncreaseBtn(ScrollBarState* owner)
    : ScrollBarStateOperationClick(owner, ScrollBar::PartIncreaseButton)
{
}

void ScrollBarStateIncreaseBtn::Step()
{
    ScrollBar& bar = Bar();
    const double span = SavedSpan();
    // With 0.5 units per pixel and a span of 10, the step is 1. With 8 units per pixel, 16 is
    // capped to 10.
    const double step = std::min(2.0 * m_unitsPerPixel, span);
    // The max is capped at the range end and the min follows from the saved span, so the span
    // stays fixed. For range max 100, display 85 .. 95, span 10 and step 10, the display becomes
    // 90 .. 100.
    const double max = std::min(bar.GetDisplayMax() + step, bar.GetRangeMax());
    ScrollBarState::SetDisplay(bar, max - span, max);
}

ScrollBarStateIncreasePan::ScrollBarStateIncreasePan(ScrollBarState* owner)
    : ScrollBarStateOperationClick(owner, ScrollBar::PartIncreasePan)
{
}

void ScrollBarStateIncreasePan::Step()
{
    ScrollBar& bar = Bar();
    const double span = SavedSpan();
    // A whole span per step; display 20 .. 30 in range 0 .. 35 becomes 25 .. 35.
    const double max = std::min(bar.GetDisplayMax() + span, bar.GetRangeMax());
    ScrollBarState::SetDisplay(bar, max - span, max);
}

ScrollBarStateDecreasePan::ScrollBarStateDecreasePan(ScrollBarState* owner)
    : ScrollBarStateOperationClick(owner, ScrollBar::PartDecreasePan)
{
}

void ScrollBarStateDecreasePan::Step()
{
    ScrollBar& bar = Bar();
    const double span = SavedSpan();
    // The mirror of the increase pan: the min is capped at the range start and the span is kept.
    const double min = std::max(bar.GetDisplayMin() - span, bar.GetRangeMin());
    ScrollBarState::SetDisplay(bar, min, min + span);
}

ScrollBarStateDecreaseBtn::ScrollBarStateDecreaseBtn(ScrollBarState* owner)
    : ScrollBarStateOperationClick(owner, ScrollBar::PartDecreaseButton)
{
}

void ScrollBarStateDecreaseBtn::Step()
{
    ScrollBar& bar = Bar();
    const double span = SavedSpan();
    const double step = std::min(2.0 * m_unitsPerPixel, span);
    // Same step size as the increase button, moving down; display 1 .. 11 with step 2 in range 0
    // .. 100 becomes 0 .. 10.
    const double min = std::max(bar.GetDisplayMin() - step, bar.GetRangeMin());
    ScrollBarState::SetDisplay(bar, min, min + span);
}

} // namespace vngGraph
