/*
 * Places the two labels of a scroll bar's displayed range. An upright bar gets both at one x
 * beside it, min at the bottom and max at the top. A flat bar gets both at one y below it, min at
 * the left and max at the right end.
 */
#include "core/graph/edit/ScrollBarEffectDisplay.h"

#include "core/graph/ScrollBar.h"

namespace vngGraph {

ScrollBarEffectDisplay::ScrollBarEffectDisplay() = default;

ScrollBarEffectDisplay::~ScrollBarEffectDisplay() = default;

void ScrollBarEffectDisplay::SetTarget(const std::shared_ptr<ScrollBar>& bar)
{
    m_bar = bar;
    // A null bar clears the target but leaves the label font unchanged.
    if (bar)
        TakeFontOf(*bar);
}

void ScrollBarEffectDisplay::Layout(int)
{
    if (!m_bar)
        return;
    const ScrollBar& bar = *m_bar;
    const RECT a = bar.GetArea();
    POINT first{};
    POINT second{};
    if (bar.IsVertical()) {
        // Both labels share this x, so they line up one above the other.
        const int x = PlaceBesideUpright(a);
        first = POINT{x, a.bottom};
        second = POINT{x, a.top};
    } else {
        const int y = PlaceUnderFlat(a);
        first = POINT{a.left, y};
        second = POINT{a.right, y};
    }
    SetLabels(bar, Text(bar.GetDisplayMin()), first, Text(bar.GetDisplayMax()), second);
}

} // namespace vngGraph
