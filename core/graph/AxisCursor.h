#pragma once

#include "core/graph/GlyphInt.h"
#include "platform/draw/GdiTypes.h"

#include <memory>

class CDC;
class Memento;

namespace vngGraph {

class AxisCursorDrawer;

// The strip along an axis that carries two value cursors, A and B, with their markers and the
// band between them. The strip shows the axis' displayed range along its length; the cursors are
// held inside the cursor range (the axis' whole range).
//
// Everything is in the strip's own coordinates: the owning axis gives it the area (0, 0, 16,
// length) when upright and (0, 0, length, 16) when flat. The positions and the three rectangles
// are valid after a layout. The plain setters (orientation, highlight, selection, range) store
// only; their callers invalidate.
class AxisCursor : public GlyphInt {
public:
    // Highlight codes, written by the axis-cursor states and shown by the drawer.
    static constexpr int HighlightNone = 0;
    static constexpr int HighlightMarkerAHot = 1;
    static constexpr int HighlightMarkerAPressed = 2;
    static constexpr int HighlightMarkerBHot = 3;
    static constexpr int HighlightMarkerBPressed = 4;
    static constexpr int HighlightBandHot = 5;
    static constexpr int HighlightBandPressed = 6;

    // Selection values.
    static constexpr int SelectNone = 0;
    static constexpr int SelectA = 1;
    static constexpr int SelectB = 2;
    static constexpr int SelectBoth = 3; // the band

    // Flat, highlight and selection 0, every value 0, marker length 17, empty rectangles, a new
    // drawer. parent: the first observer (the axis; not owned, may be null).
    explicit AxisCursor(Observer* parent);
    ~AxisCursor() override;

    // From an AxisCursorMemento only: its GlyphInt child when present, "type" when it is 0 or 1,
    // the two ranges and the two cursors when present, without clamping; then Invalidate (0x4).
    void RestoreMemento(const Memento& memento) override;
    // An AxisCursorMemento with the GlyphInt part, the orientation, the two ranges and the two
    // cursors.
    std::shared_ptr<Memento> CreateMemento() const override;

    // Cursor positions, markers and band from the values and the length along the strip (the
    // height of an upright strip, the width of a flat one). mode is not used.
    void Layout(int mode) override;
    // AxisCursorDrawer::Draw with this strip.
    void Draw(CDC* dc) override;

    // 1 upright (on a Y axis; values grow upwards), 0 flat (values grow to the right).
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    bool IsVertical() const { return m_orientation == 1; }

    int GetHighlight() const { return m_highlight; }
    void SetHighlight(int highlight) { m_highlight = highlight; }
    int GetSelection() const { return m_selection; }
    void SetSelection(int selection) { m_selection = selection; }

    // The values the cursors may take; stored as given.
    double GetRangeMin() const { return m_rangeMin; }
    double GetRangeMax() const { return m_rangeMax; }
    void SetRange(double minimum, double maximum)
    {
        m_rangeMin = minimum;
        m_rangeMax = maximum;
    }

    // The values shown along the strip (the axis' displayed range).
    double GetDisplayMin() const { return m_displayMin; }
    double GetDisplayMax() const { return m_displayMax; }
    // The smaller value becomes the minimum; when either end changes, Invalidate (0x44).
    void SetDisplayRange(double a, double b);

    double GetCursor1() const { return m_cursor1; }
    double GetCursor2() const { return m_cursor2; }
    // value is clamped into the cursor range (below the minimum gives the minimum, above the
    // maximum the maximum); when it differs from the cursor's value it is stored and
    // Invalidate (0x4).
    void SetCursor1(double value);
    void SetCursor2(double value);

    // Pixels along the strip.
    int GetMarkerLength() const { return m_markerLength; }
    // Pixel positions of the cursors along the strip (x on a flat strip, y on an upright one).
    int GetPosition1() const { return m_position1; }
    int GetPosition2() const { return m_position2; }
    const RECT& GetMarker1() const { return m_marker1; }
    const RECT& GetMarker2() const { return m_marker2; }
    // Between the two markers; empty or inverted when they touch or overlap.
    const RECT& GetBand() const { return m_band; }

    const std::shared_ptr<AxisCursorDrawer>& GetDrawer() const { return m_drawer; }

private:
    void LayoutHorizontal(int length);
    void LayoutVertical(int length);
    // Clamped into the cursor range; a value that fails every comparison (NaN) stays as it is.
    double Clamp(double value) const;

    int m_orientation = 0;
    int m_highlight = HighlightNone;
    int m_selection = SelectNone;
    double m_rangeMin = 0.0;
    double m_rangeMax = 0.0;
    double m_displayMin = 0.0;
    double m_displayMax = 0.0;
    double m_cursor1 = 0.0;
    double m_cursor2 = 0.0;
    int m_markerLength = 17;
    int m_position1 = 0;
    int m_position2 = 0;
    RECT m_marker1{};
    RECT m_marker2{};
    RECT m_band{};
    std::shared_ptr<AxisCursorDrawer> m_drawer;
};

} // namespace vngGraph
