/*
 * Places the two value labels of an axis cursor. Layout orders the cursors by value and clamps
 * their pixel positions to the strip's area. It decides which labels to show and hands texts and
 * anchors to the base effect.
 */
#include "core/graph/edit/AxisCursorEffectDisplay.h"

#include "core/graph/AxisCursor.h"

#include <algorithm>

namespace vngGraph {

AxisCursorEffectDisplay::AxisCursorEffectDisplay() = default;

AxisCursorEffectDisplay::~AxisCursorEffectDisplay() = default;

void AxisCursorEffectDisplay::SetTarget(const std::shared_ptr<AxisCursor>& cursor)
{
    m_cursor = cursor;
    if (cursor)
        TakeFontOf(*cursor);
}

void AxisCursorEffectDisplay::Layout(int)
{
    if (!m_cursor)
        return;
    const AxisCursor& c = *m_cursor;
    const RECT a = c.GetArea();
    // On equal values cursor 1 is the low one.
    const bool firstIsLow = !(c.GetCursor2() < c.GetCursor1());
    const double low = firstIsLow ? c.GetCursor1() : c.GetCursor2();
    const double high = firstIsLow ? c.GetCursor2() : c.GetCursor1();
    int pLow = firstIsLow ? c.GetPosition1() : c.GetPosition2();
    int pHigh = firstIsLow ? c.GetPosition2() : c.GetPosition1();
    // Both labels start shown; only the two out-of-area cases below hide one.
    m_showFirst = 1;
    m_showSecond = 1;

    POINT first{};
    POINT second{};
    if (c.IsVertical()) {
        // Values grow upwards: pHigh <= pLow.
        if (pLow < a.top) {
            pLow = pHigh = a.top;
            m_showSecond = 0;
        } else if (pHigh > a.bottom) {
            pLow = pHigh = a.bottom;
            m_showFirst = 0;
        } else {
            // Each value beyond an end on its own stands at that end, also when the two straddle
            // the whole strip.
            pHigh = std::max(pHigh, int(a.top));
            pLow = std::min(pLow, int(a.bottom));
        }
        const int x = PlaceBesideUpright(a);
        first = POINT{x, pLow};
        second = POINT{x, pHigh};
    } else {
        // On a flat strip values grow to the right, so pLow <= pHigh; both left of the area keep
        // only the high label, both right of it only the low one.
        if (pHigh < a.left) {
            pLow = pHigh = a.left;
            m_showFirst = 0;
        } else if (pLow > a.right) {
            pLow = pHigh = a.right;
            m_showSecond = 0;
        } else {
            pLow = std::max(pLow, int(a.left));
            pHigh = std::min(pHigh, int(a.right));
        }
        const int y = PlaceUnderFlat(a);
        first = POINT{pLow, y};
        second = POINT{pHigh, y};
    }
    SetLabels(c, Text(low), first, Text(high), second);
}

} // namespace vngGraph
