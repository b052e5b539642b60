#pragma once

#include "core/graph/PlotPoint.h"
#include "core/graph/edit/Effect.h"
#include "platform/draw/GdiObjects.h"

#include <memory>
#include <vector>

namespace vngGraph {

class GCh;
class GdiDrawEllipse;
class GdiDrawLineGraphGDIP;
class LabelFormat;
class ShapeDataPopup;

// The data pop-up of the idle states: a dashed pale blue cursor line through the plot at the
// mouse's x, a marker on each channel's value at that time, and the program's one data pop-up box
// beside the line listing the channels' dates, times and values. The idle state clears it and adds
// one point per channel shown on every mouse position, and installs it in the graph's top effect
// layer.
class IdleStateEffectPopupValue : public Effect {
public:
    // No entries; the cursor line (0xF0E0D0, width 2, dashed, bevel joins); the program's pop-up
    // box (GlobalData::Instance).
    IdleStateEffectPopupValue();
    ~IdleStateEffectPopupValue() override;

    // Empties the entries (the markers stay for reuse) and, when it has rows, the pop-up box.
    void Clear();
    // point: a channel's plotted point in graph coordinates. Appends the entry and gives the box a
    // row: the date and time texts are the time's label text (labelFormat) split at its first line
    // feed (without one, the date is empty and the whole text is the time); the order key is the
    // integer at the first decimal digit of the channel's number text (0 without a digit); then
    // name, value text, unit and line colour of the channel. The entry's marker gets a 2-pixel
    // 0xF0E0D0 frame filled with the line colour.
    void AddPoint(const PlotPoint& point, const std::shared_ptr<GCh>& channel);

    // Turns the box's time-visibility flag on (SetVisibleTime (1)), so a setting of 0 does not
    // hide the time here; lays the box out when it is stale and places it: right of the line when
    // lineX - 16 is less than its width, else left of it; vertically centred in the area, or on
    // pointY while followPointY is set, kept 4 pixels inside the area then. Rebuilds the clip
    // (client width, area height).
    void Layout(int mode) override;
    // Only while (lineX, area.top + 1) lies in the area, within the clip: the cursor line from the
    // area's top to its bottom, the markers (last entry first) as 10-pixel discs, and the box when
    // there is an entry.
    void Draw(CDC* dc) override;

    const std::vector<PlotPoint>& GetEntries() const { return m_entries; }
    const std::shared_ptr<ShapeDataPopup>& GetPopup() const { return m_popup; }
    const std::vector<std::shared_ptr<GdiDrawEllipse>>& GetMarkers() const { return m_markers; }

    // The time axis' label format, which turns an entry's time into text; may be empty.
    std::shared_ptr<LabelFormat> labelFormat;
    // The cursor line's x and the mouse's y, in graph coordinates.
    int lineX = 0;
    int pointY = 0;
    // The plot rectangle and the window's client rectangle.
    RECT area{};
    RECT clientRect{};
    // 0: the box is centred vertically in the area; other: it follows pointY (the pop-up is
    // snapped to a point).
    int followPointY = 0;

private:
    std::vector<PlotPoint> m_entries;
    std::vector<std::shared_ptr<GdiDrawEllipse>> m_markers;
    std::shared_ptr<GdiDrawLineGraphGDIP> m_cursorLine;
    std::shared_ptr<ShapeDataPopup> m_popup;
    CRgn m_clipRegion;
};

} // namespace vngGraph
