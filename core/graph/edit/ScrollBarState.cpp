/*
 * Routes the pointer over an axis scroll bar. Track converts the point to bar coordinates,
 * hit-tests the seven parts and switches to the matching sub-state, or to the idle state when the
 * point is off the bar. The sub-states hold this state as their owner and return to it when the
 * pointer leaves their part. They share the static helpers here to highlight parts, set the
 * display range with invalidation, convert pixels to axis units and build the command that records
 * a range change.
 */
#include "core/graph/edit/ScrollBarState.h"

#include "core/graph/Graph.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/edit/ScrollBarCmdSetDisplayBoth.h"
#include "core/graph/edit/ScrollBarEffectDisplay.h"
#include "core/graph/edit/ScrollBarStateOperationClick.h"
#include "core/graph/edit/ScrollBarStateOperationDrag.h"

#include <algorithm>

namespace vngGraph {

ScrollBarState::ScrollBarState()
    : m_increaseBtn(std::make_shared<ScrollBarStateIncreaseBtn>(this))
    , m_increasePan(std::make_shared<ScrollBarStateIncreasePan>(this))
    , m_increaseEdge(std::make_shared<ScrollBarStateIncreaseEdge>(this))
    , m_centreBtn(std::make_shared<ScrollBarStateCenterBtn>(this))
    , m_decreaseEdge(std::make_shared<ScrollBarStateDecreaseEdge>(this))
    , m_decreasePan(std::make_shared<ScrollBarStateDecreasePan>(this))
    , m_decreaseBtn(std::make_shared<ScrollBarStateDecreaseBtn>(this))
    , m_parts{m_increaseBtn.get(),  m_increasePan.get(), m_increaseEdge.get(), m_centreBtn.get(),
              m_decreaseEdge.get(), m_decreasePan.get(), m_decreaseBtn.get()}
    , m_effect(std::make_shared<ScrollBarEffectDisplay>())
{
}

ScrollBarState::~ScrollBarState() = default;

void ScrollBarState::SetScrollBar(const std::shared_ptr<ScrollBar>& bar)
{
    m_bar = bar;
    m_effect->SetTarget(bar);
}

void ScrollBarState::SetLabelFormat(const std::shared_ptr<LabelFormat>& format)
{
    m_effect->SetLabelFormat(format);
}

const std::shared_ptr<LabelFormat>& ScrollBarState::GetLabelFormat() const
{
    return m_effect->GetLabelFormat();
}

void ScrollBarState::SetPlacement(int placement)
{
    // The BYTE cast keeps only the low 8 bits of the placement.
    m_effect->SetSide(BYTE(placement));
}

int ScrollBarState::GetPlacement() const
{
    return m_effect->GetSide();
}

void ScrollBarState::OnEnter(const CPoint& point)
{
    Track(point);
    // The tracking may already have left the bar for the idle state, whose own effect stays.
    Graph& graph = *GetGraph();
    StateBase* current = graph.GetCurrentState();
    if (current == this || std::find(m_parts.begin(), m_parts.end(), current) != m_parts.end())
        graph.SetTopEffect(m_effect);
}

void ScrollBarState::OnMouseMove(const CPoint& point)
{
    Track(point);
}

void ScrollBarState::Track(const CPoint& point)
{
    if (!m_bar) {
        // Without a bar nothing can be tracked, so the idle state takes over.
        ChangeState(nullptr);
        return;
    }
    ScrollBar& bar = *m_bar;
    POINT local = point;
    // The bar's area and part rectangles are in its own coordinates, so the window point is
    // converted first.
    bar.ToLocal(local);
    if (!PtInRect(bar.GetArea(), local)) {
        SetHighlight(bar, 0);
        // Only a bar flagged to auto-hide and currently visible is hidden and redrawn.
        if ((bar.GetFlags() & ScrollBar::FlagAutoHide) != 0 && bar.IsVisible()) {
            bar.SetFlags(bar.GetFlags() & ~Glyph::FlagVisible);
            bar.Invalidate(Glyph::FlagRedraw);
        }
        ChangeState(nullptr);
        return;
    }
    const int part = bar.HitTestPart(local);
    // A negative part code (no part hit inside the area) leaves the current state unchanged.
    if (part >= 0)
        ChangeState(m_parts[std::size_t(part)]);
}

void ScrollBarState::SetHighlight(ScrollBar& bar, int code)
{
    if (bar.GetHighlight() == code)
        return;
    bar.SetHighlight(code);
    bar.Invalidate(Glyph::FlagRedraw);
}

void ScrollBarState::SetDisplay(ScrollBar& bar, double a, double b)
{
    // Orders the ends so callers may pass them either way; (5, 2) stores 2 .. 5.
    const double low = std::min(a, b);
    const double high = std::max(a, b);
    // An exact match skips the store and the layout and plot invalidation.
    if (low == bar.GetDisplayMin() && high == bar.GetDisplayMax())
        return;
    bar.SetDisplayRange(low, high);
    bar.Invalidate(Glyph::FlagLayout | Glyph::FlagRedrawPlot);
}

double ScrollBarState::UnitsPerPixel(const ScrollBar& bar)
{
    const double span = bar.GetRangeMax() - bar.GetRangeMin();
    const int length = (bar.IsVertical() ? bar.GetHeight() : bar.GetWidth())
        - 2 * bar.GetButtonLength();
    // The track is the bar's length minus both buttons. For a range of 0 .. 100 on an upright bar
    // 120 high with 10-pixel buttons, 100 / 100 gives 1 unit per pixel. With no track left, the
    // whole span is returned.
    return length > 0 ? span / length : span;
}

std::shared_ptr<Cmd> ScrollBarState::DisplayChange(const std::shared_ptr<ScrollBar>& bar,
                                                   double oldMin, double oldMax, double newMin,
                                                   double newMax)
{
    // The old and new pairs are filled in directly, so the command only records the change and
    // does not read the bar.
    auto command = std::make_shared<ScrollBarCmdSetDisplayBoth>(bar);
    command->oldFirst = oldMin;
    command->oldSecond = oldMax;
    command->newFirst = newMin;
    command->newSecond = newMax;
    return command;
}

} // namespace vngGraph
