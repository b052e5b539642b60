/*
 * Holds a pair of cursor values inside a whole range, together with a displayed range and the
 * strip geometry derived from them. Layout turns the values into pixel positions, two marker
 * rectangles and the band between the markers, which the drawer then paints. Setters clamp or
 * order their input and invalidate only on a change, while restoring a memento writes the fields
 * directly and invalidates once at the end.
 */
#include "core/graph/AxisCursor.h"

#include "core/graph/AxisCursorDrawer.h"
#include "core/graph/PixelMath.h"
#include "core/graph/edit/AxisCursorMemento.h"

#include <algorithm>

namespace vngGraph {

AxisCursor::AxisCursor(Observer* parent)
    : GlyphInt(parent), m_drawer(std::make_shared<AxisCursorDrawer>())
{
}

AxisCursor::~AxisCursor() = default;

void AxisCursor::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const AxisCursorMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->glyph)
        GlyphInt::RestoreMemento(*m->glyph);
    // An orientation other than 0 or 1 is ignored, and the present one is kept.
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
    if (m->cursor1)
        m_cursor1 = *m->cursor1;
    if (m->cursor2)
        m_cursor2 = *m->cursor2;
    // Invalidates even when the memento carried none of the fields.
    Invalidate(FlagLayout);
}

std::shared_ptr<Memento> AxisCursor::CreateMemento() const
{
    auto m = std::make_shared<AxisCursorMemento>();
    m->glyph = GlyphInt::CreateMemento();
    m->type = m_orientation;
    m->rangeMin = m_rangeMin;
    m->rangeMax = m_rangeMax;
    m->displayMin = m_displayMin;
    m->displayMax = m_displayMax;
    m->cursor1 = m_cursor1;
    m->cursor2 = m_cursor2;
    return m;
}

void AxisCursor::Layout(int)
{
    // A vertical strip measures its length by its height, a horizontal one by its width.
    if (IsVertical())
        LayoutVertical(GetHeight());
    else
        LayoutHorizontal(GetWidth());
}

void AxisCursor::Draw(CDC* dc)
{
    m_drawer->Draw(*this, dc);
}

void AxisCursor::SetDisplayRange(double a, double b)
{
    // Worked: SetDisplayRange(100, -50) stores -50 .. 100, the same as (-50, 100), and repeating
    // either call sends no notice.
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (lo == m_displayMin && hi == m_displayMax)
        return;
    m_displayMin = lo;
    m_displayMax = hi;
    Invalidate(FlagLayout | FlagRedrawPlot);
}

double AxisCursor::Clamp(double value) const
{
    // Clamping uses the whole range, not the displayed one, so a cursor can lie outside the view.
    // A NaN fails both comparisons and passes through.
    if (value < m_rangeMin)
        return m_rangeMin;
    if (value > m_rangeMax)
        return m_rangeMax;
    return value;
}

void AxisCursor::SetCursor1(double value)
{
    const double clamped = Clamp(value);
    if (clamped == m_cursor1)
        return;
    m_cursor1 = clamped;
    Invalidate(FlagLayout);
}

void AxisCursor::SetCursor2(double value)
{
    const double clamped = Clamp(value);
    if (clamped == m_cursor2)
        return;
    m_cursor2 = clamped;
    Invalidate(FlagLayout);
}

// Pixel offsets along the strip are floor ((v - display min) / units per pixel + 1e-9); values
// far outside the displayed range (or NaN) saturate in PixelMath, so the sums below cannot
// overflow. A marker is centred on its cursor but kept inside the pixels of the cursor range.
void AxisCursor::LayoutHorizontal(int length)
{
    const double span = m_displayMax - m_displayMin;
    // A length of 0 would divide by zero, so the whole span then counts as one pixel.
    const double unitsPerPixel = length != 0 ? span / length : span;
    const auto px = [&](double value) {
        return PixelMath::ValueToPixel(value, m_displayMin, unitsPerPixel, PixelMath::kStripEpsilon);
    };
    const int K = m_markerLength;
    m_position1 = px(m_cursor1);
    m_position2 = px(m_cursor2);
    const int lo = px(m_rangeMin);
    const int hi = px(m_rangeMax);
    const LONG top = GetTop();
    const LONG bottom = GetBottom();
    // Worked, with marker length 8, lo 0 and hi 100: position 98 gives left 94 and right 102,
    // which is past hi, so the marker becomes 92 .. 100; position 2 gives left max(-2, 0) = 0 and
    // right 8.
    const auto marker = [&](int position) {
        int left = std::max(position - K / 2, lo);
        int right = left + K;
        if (hi < right) {
            right = hi;
            left = hi - K;
        }
        return RECT{left, top, right, bottom};
    };
    m_marker1 = marker(m_position1);
    m_marker2 = marker(m_position2);
    // The band spans the gap between the two markers, whichever cursor is larger; markers at 10 ..
    // 18 and 50 .. 58 give 18 .. 50.
    m_band = RECT{std::min(m_marker1.right, m_marker2.right), top,
                  std::max(m_marker1.left, m_marker2.left), bottom};
}

// As the horizontal layout with every offset p turned into y = length - p.
void AxisCursor::LayoutVertical(int length)
{
    const double span = m_displayMax - m_displayMin;
    const double unitsPerPixel = length != 0 ? span / length : span;
    const auto y = [&](double value) {
        // Worked, with length 100 and displayed range 0 .. 100: value 0 maps to y 100 and value
        // 100 to y 0, so larger values sit higher.
        return length - PixelMath::ValueToPixel(value, m_displayMin, unitsPerPixel,
                                                PixelMath::kStripEpsilon);
    };
    const int K = m_markerLength;
    m_position1 = y(m_cursor1);
    m_position2 = y(m_cursor2);
    const int lo = y(m_rangeMin); // the lower end on screen: the larger y
    const int hi = y(m_rangeMax);
    const LONG left = GetLeft();
    const LONG right = GetRight();
    const auto marker = [&](int position) {
        // The marker is kept between hi, the top end of the range, and lo, the mirror of the
        // horizontal clamp.
        int top = std::max(position - K / 2, hi);
        int bottom = top + K;
        if (lo < bottom) {
            bottom = lo;
            top = lo - K;
        }
        return RECT{left, top, right, bottom};
    };
    m_marker1 = marker(m_position1);
    m_marker2 = marker(m_position2);
    // As in the horizontal case, the band fills the vertical gap between the two markers.
    m_band = RECT{left, std::min(m_marker1.bottom, m_marker2.bottom), right,
                  std::max(m_marker1.top, m_marker2.top)};
}

} // namespace vngGraph
