#pragma once

#include "core/graph/GlyphInt.h"
#include "platform/draw/GdiTypes.h"

#include <array>
#include <cstdint>
#include <memory>

class CDC;
class Memento;

namespace vngGraph {

class ScrollBarDrawer;

// The strip along an axis that shows which part of the axis' whole range is displayed (the thumb)
// and lets the user change it: two arrow buttons, two pans (the track pieces between a button and
// the thumb), two thumb edges that resize the displayed span and the thumb body between them.
// "Increase" is the end towards larger values: the top of a vertical bar, the right of a
// horizontal one.
//
// Everything is in the bar's own coordinates: the owning axis gives it the area (0, 0, 16, length)
// when upright and (0, 0, length, 16) when flat. The part rectangles and thumb ends are valid after
// a layout. The plain setters (orientation, highlight, ranges) store only; their callers
// invalidate.
class ScrollBar : public GlyphInt {
public:
    // The parts, in the order in which they are hit-tested and drawn.
    enum Part : int {
        PartIncreaseButton = 0,
        PartIncreasePan = 1,
        PartIncreaseEdge = 2,
        PartCenterButton = 3, // the thumb body between its edges
        PartDecreaseEdge = 4,
        PartDecreasePan = 5,
        PartDecreaseButton = 6,
        PartCount = 7,
    };

    // Flag-word bit of view mode 2: a shown bar lies over the axis' cursor strip instead of beside
    // it.
    static constexpr std::uint32_t FlagAutoHide = 0x10;

    static constexpr int ViewNever = 0;
    static constexpr int ViewAlways = 1;
    static constexpr int ViewAuto = 2;

    // Horizontal, highlight 0, view mode 0, ranges 0 .. 0, buttons 16, edges 4, minimum body 4,
    // empty parts, a new drawer. parent: the first observer (the axis; not owned, may be null).
    explicit ScrollBar(Observer* parent);
    ~ScrollBar() override;

    // From a ScrollBarMemento only: its GlyphInt child (flag word, margin, origin, area) when
    // present, "type" when it is 0 or 1, the four range values when present, unchecked. The view
    // mode is not part of it (its bits travel in the flag word). Notifies nobody.
    void RestoreMemento(const Memento& memento) override;
    // A ScrollBarMemento with the GlyphInt part, the orientation and the four range values.
    std::shared_ptr<Memento> CreateMemento() const override;

    // Thumb ends and part rectangles from the ranges and the length along the bar (the height of
    // an upright bar, the width of a flat one). A bar shorter than GetMinimumLength gets a fixed
    // thumb. mode is not used.
    void Layout(int mode) override;
    // ScrollBarDrawer::Draw with this bar.
    void Draw(CDC* dc) override;

    // 1 upright (on a Y axis; values grow upwards), 0 flat (values grow to the right).
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    bool IsVertical() const { return m_orientation == 1; }

    // Which part is hot or pressed: 0 none; part k hot = 2k + 1, pressed = 2k + 2. Written by the
    // scroll-bar states, shown by the drawer.
    int GetHighlight() const { return m_highlight; }
    void SetHighlight(int highlight) { m_highlight = highlight; }

    // 0 never shown, 1 always shown, 2 shown when needed (FlagAutoHide).
    int GetViewMode() const { return m_viewMode; }
    // Nothing when unchanged. Mode 0 clears FlagVisible and FlagAutoHide, 1 sets FlagVisible and
    // clears FlagAutoHide, 2 clears FlagVisible and sets FlagAutoHide; then Invalidate (0x44).
    // Another mode is a broken invariant: SeriousError ("ScrollBar", 217), the bar unchanged.
    void SetViewMode(int mode);

    // The whole range the bar stands for, in axis values; stored as given.
    double GetRangeMin() const { return m_rangeMin; }
    double GetRangeMax() const { return m_rangeMax; }
    void SetRange(double minimum, double maximum)
    {
        m_rangeMin = minimum;
        m_rangeMax = maximum;
    }
    // The displayed part of the range (the thumb); stored as given.
    double GetDisplayMin() const { return m_displayMin; }
    double GetDisplayMax() const { return m_displayMax; }
    void SetDisplayRange(double minimum, double maximum)
    {
        m_displayMin = minimum;
        m_displayMax = maximum;
    }

    // Pixels along the bar.
    int GetButtonLength() const { return m_buttonLength; }
    int GetEdgeLength() const { return m_edgeLength; }
    int GetMinimumBody() const { return m_minimumBody; }
    // The shortest bar that lays out from its values (44 pixels): the minimum body, two edges and
    // two buttons.
    int GetMinimumLength() const { return m_minimumBody + 2 * (m_buttonLength + m_edgeLength); }

    // Pixel positions along the bar of the thumb's end at the display minimum (the left end, or
    // the bottom end of an upright bar) and at the display maximum (the right or top end). Both
    // ends are pixels of the thumb.
    int GetThumbStart() const { return m_thumbStart; }
    int GetThumbEnd() const { return m_thumbEnd; }

    // part: 0 .. PartCount - 1.
    const RECT& GetPart(int part) const { return m_parts[part]; }
    // The first part, in Part order, whose rectangle holds the point (bar coordinates); -1 none.
    int HitTestPart(const POINT& point) const;

    const std::shared_ptr<ScrollBarDrawer>& GetDrawer() const { return m_drawer; }

private:
    void LayoutHorizontal(int length);
    void LayoutVertical(int length);

    int m_orientation = 0;
    int m_highlight = 0;
    int m_viewMode = ViewNever;
    double m_rangeMin = 0.0;
    double m_rangeMax = 0.0;
    double m_displayMin = 0.0;
    double m_displayMax = 0.0;
    int m_buttonLength = 16;
    int m_edgeLength = 4;
    int m_minimumBody = 4;
    int m_thumbStart = 0;
    int m_thumbEnd = 0;
    std::array<RECT, PartCount> m_parts{};
    std::shared_ptr<ScrollBarDrawer> m_drawer;
};

} // namespace vngGraph
