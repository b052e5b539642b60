/*
 * Holds a scroll bar's ranges, view mode and seven part rectangles, and lays them out along the
 * bar. Layout chooses the horizontal or vertical routine, which derives the thumb ends from the
 * display range and then the rectangles that HitTestPart scans and the drawer paints, so a range
 * or size change needs a layout before either is used. SetViewMode maps a mode to flag bits and
 * asks for a new layout; mementos carry the orientation and the four range values.
 */
#include "core/graph/ScrollBar.h"

#include "core/base/SeriousError.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBarDrawer.h"
#include "core/graph/edit/ScrollBarMemento.h"

#include <algorithm>

namespace vngGraph {

ScrollBar::ScrollBar(Observer* parent)
    : GlyphInt(parent), m_drawer(std::make_shared<ScrollBarDrawer>())
{
}

ScrollBar::~ScrollBar() = default;

void ScrollBar::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const ScrollBarMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->glyph)
        GlyphInt::RestoreMemento(*m->glyph);
    // Any other type is ignored, so the orientation stays 0 or 1.
    if (m->type && (*m->type == 0 || *m->type == 1))
        m_orientation = *m->type;
    if (m->rangeMin)
        m_rangeMin = *m->rangeMin;
    if (m->rangeMax)
        m_rangeMax = *m->rangeMax;
    if (m->displayMin)
        m_displayMin = *m->displayMin;
    if (m->displayMax)
        m_displayMax = *m->displayMax;
}

std::shared_ptr<Memento> ScrollBar::CreateMemento() const
{
    auto m = std::make_shared<ScrollBarMemento>();
    m->glyph = GlyphInt::CreateMemento();
    m->type = m_orientation;
    m->rangeMin = m_rangeMin;
    m->rangeMax = m_rangeMax;
    m->displayMin = m_displayMin;
    m->displayMax = m_displayMax;
    return m;
}

void ScrollBar::SetViewMode(int mode)
{
    if (mode == m_viewMode)
        return;
    std::uint32_t flags = GetFlags();
    switch (mode) {
    case ViewNever:
        flags &= ~(FlagVisible | FlagAutoHide);
        break;
    case ViewAlways:
        flags = (flags | FlagVisible) & ~FlagAutoHide;
        break;
    case ViewAuto:
        flags = (flags & ~FlagVisible) | FlagAutoHide;
        break;
    default:
        throw SeriousError("ScrollBar", 217);
    }
    m_viewMode = mode;
    SetFlags(flags);
    Invalidate(FlagLayout | FlagRedrawPlot);
}

void ScrollBar::Layout(int)
{
    if (IsVertical())
        LayoutVertical(GetHeight());
    else
        LayoutHorizontal(GetWidth());
}

void ScrollBar::Draw(CDC* dc)
{
    m_drawer->Draw(*this, dc);
}

int ScrollBar::HitTestPart(const POINT& point) const
{
    // Parts are scanned in Part order, so on a shared border pixel the earlier part wins.
    for (int part = 0; part < PartCount; ++part)
        if (PtInRect(m_parts[part], point))
            return part;
    return -1;
}

// Pixel offsets along the track are floor ((v - range min) / units per pixel + 1e-9). Thumb ends
// far outside the track (ranges from a document) stay within PixelMath's bounds, so none of the
// sums below overflows.
void ScrollBar::LayoutHorizontal(int length)
{
    const int T = m_buttonLength;
    const int E = m_edgeLength;
    const int shortest = GetMinimumLength();
    int start = T;
    // Below the minimum length the thumb is fixed; with the default sizes the minimum is 44, so
    // the thumb spans 16 .. 27.
    int end = shortest - T - 1;
    if (length >= shortest) {
        // The track is at least the minimum body and two edges long here.
        const double unitsPerPixel = (m_rangeMax - m_rangeMin) / (length - 2 * T);
        const auto px = [&](double value) {
            return PixelMath::ValueToPixel(value, m_rangeMin, unitsPerPixel,
                                           PixelMath::kStripEpsilon);
        };
        // Example with those numbers and display 25 .. 50: px (25) = 46 gives start 62, and px
        // (50) = 92 gives end 107.
        start = px(m_displayMin) + T;
        end = px(m_displayMax) + T - 1;
        // A thumb that is too short is extended from its start to the minimum body plus both
        // edges.
        if (end - start < m_minimumBody + 2 * E)
            end = start + m_minimumBody + 2 * E - 1;
        // When widening or a display maximum beyond the range pushes the thumb into the increase
        // button, the whole thumb slides back by the overshoot and keeps its length.
        if (end + 1 > length - T) {
            const int back = end + 1 - (length - T);
            start -= back;
            end -= back;
        }
    }
    m_thumbStart = start;
    m_thumbEnd = end;

    // The parts span at least the minimum length, so a short bar's parts reach past its area.
    const int L = std::max(length, shortest);
    const LONG top = GetTop();
    const LONG bottom = GetBottom();
    m_parts[PartIncreaseButton] = RECT{L - T, top, L, bottom};
    m_parts[PartIncreasePan] = RECT{end + 1, top, L - T, bottom};
    m_parts[PartIncreaseEdge] = RECT{end - E + 1, top, end + 1, bottom};
    m_parts[PartCenterButton] = RECT{start + E, top, end - E + 1, bottom};
    m_parts[PartDecreaseEdge] = RECT{start, top, start + E, bottom};
    m_parts[PartDecreasePan] = RECT{T, top, start, bottom};
    m_parts[PartDecreaseButton] = RECT{0, top, T, bottom};
}

// As the horizontal layout with y = length - T - offset: values grow upwards, the thumb's start
// is its bottom end and its end the top end.
void ScrollBar::LayoutVertical(int length)
{
    const int T = m_buttonLength;
    const int E = m_edgeLength;
    const int shortest = GetMinimumLength();
    int bottom = shortest - T - 1;
    int top = T;
    if (length >= shortest) {
        const double unitsPerPixel = (m_rangeMax - m_rangeMin) / (length - 2 * T);
        const auto px = [&](double value) {
            return PixelMath::ValueToPixel(value, m_rangeMin, unitsPerPixel,
                                           PixelMath::kStripEpsilon);
        };
        // Offsets are mirrored so that larger values lie higher: with the numbers of the
        // horizontal example, bottom = 216 - 16 - 46 - 1 = 153 and top = 216 - 16 - 92 = 108.
        bottom = length - T - px(m_displayMin) - 1;
        top = length - T - px(m_displayMax);
        // Widening moves the top end up; a thumb pushed above the increase button slides down by
        // the overshoot.
        if (bottom - top < m_minimumBody + 2 * E)
            top = bottom - (m_minimumBody + 2 * E) + 1;
        if (top < T) {
            const int down = T - top;
            top += down;
            bottom += down;
        }
    }
    m_thumbStart = bottom;
    m_thumbEnd = top;

    const int L = std::max(length, shortest);
    const LONG left = GetLeft();
    const LONG right = GetRight();
    m_parts[PartIncreaseButton] = RECT{left, 0, right, T};
    m_parts[PartIncreasePan] = RECT{left, T, right, top};
    m_parts[PartIncreaseEdge] = RECT{left, top, right, top + E};
    m_parts[PartCenterButton] = RECT{left, top + E, right, bottom - E + 1};
    m_parts[PartDecreaseEdge] = RECT{left, bottom - E + 1, right, bottom + 1};
    m_parts[PartDecreasePan] = RECT{left, bottom + 1, right, L - T};
    m_parts[PartDecreaseButton] = RECT{left, L - T, right, L};
}

} // namespace vngGraph
