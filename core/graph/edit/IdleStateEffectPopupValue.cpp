/*
 * Draws the data pop-up effect. AddPoint records each channel's plotted point, turns the point's
 * time and value and the channel's texts into a row of the shared pop-up box, and prepares a
 * marker, reusing markers made by earlier fills. Layout measures the box, places it beside the
 * cursor line and builds the clip region that Draw selects. Draw paints the line, the markers and
 * the box, cut to the plot's height.
 */
#include "core/graph/edit/IdleStateEffectPopupValue.h"

#include "core/graph/GCh.h"
#include "core/graph/GdiDrawEllipse.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GlobalData.h"
#include "core/graph/LabelFormat.h"
#include "core/graph/ShapeDataPopup.h"
#include "platform/draw/CDC.h"

#include <limits>

namespace vngGraph {

namespace {

constexpr COLORREF kPaleBlue = 0xF0E0D0;
// Distance of the box from the cursor line, and of a following box from the area's edges.
constexpr int kLineGap = 16;
constexpr int kEdgeGap = 4;
constexpr int kMarkerRadius = 5;

// The integer at the first decimal digit of text ("No.12" gives 12); 0 without a digit.
int LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    // Example: "No.12a" skips to index 3 and reads 12. A run of digits past int's maximum stops at
    // that maximum, so it cannot overflow.
    while (i < text.size() && !(text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')))
        ++i;
    long long n = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        n = std::min<long long>(n * 10 + (text[i].unicode() - u'0'),
                                std::numeric_limits<int>::max());
    return int(n);
}

} // namespace

IdleStateEffectPopupValue::IdleStateEffectPopupValue()
    : m_cursorLine(std::make_shared<GdiDrawLineGraphGDIP>(nullptr))
    , m_popup(GlobalData::Instance())
{
    m_cursorLine->SetColor(kPaleBlue);
    m_cursorLine->SetWidth(2);
    m_cursorLine->SetStyle(1);
}

IdleStateEffectPopupValue::~IdleStateEffectPopupValue() = default;

void IdleStateEffectPopupValue::Clear()
{
    m_entries.clear();
    if (!m_popup->GetEntries().empty())
        m_popup->ClearEntries();
}

void IdleStateEffectPopupValue::AddPoint(const PlotPoint& point,
                                         const std::shared_ptr<GCh>& channel)
{
    m_entries.push_back(point);

    const QString label = labelFormat ? labelFormat->Format(point.time) : QString();
    const qsizetype lineFeed = label.indexOf(QLatin1Char('\n'));
    ShapeDataPopup::Entry row;
    row.order = LeadingNumber(channel->GetNumberText());
    row.name = channel->GetNameText();
    // A label "A\nB" gives the date A and the time B; "B" alone gives an empty date and the time
    // B.
    row.date = lineFeed < 0 ? QString() : label.left(lineFeed);
    row.time = lineFeed < 0 ? label : label.mid(lineFeed + 1);
    row.value = channel->FormatValue(point.value);
    row.unit = channel->GetUnitLabel();
    row.color = channel->GetLineGraph()->GetColor();
    m_popup->AddEntry(row);

    // Markers only grow, so a later fill reuses the ones made before; the new entry's marker sits
    // at the entry's index.
    if (m_markers.size() < m_entries.size())
        m_markers.push_back(std::make_shared<GdiDrawEllipse>());
    GdiDrawEllipse& marker = *m_markers[m_entries.size() - 1];
    marker.SetFrameWidth(2);
    marker.SetFrameColor(kPaleBlue);
    marker.SetBackColor(row.color);
}

void IdleStateEffectPopupValue::Layout(int /*mode*/)
{
    ShapeDataPopup& popup = *m_popup;
    // The date alone does not tell one sample from the next.
    popup.SetVisibleTime(1);
    popup.LayoutIfStale(0);
    {
        // The box's size comes from measuring its rows, which the next paint would do too late
        // for this placement.
        CDC measure;
        popup.BuildText(&measure);
    }
    const int width = popup.GetWidth();
    const int height = popup.GetHeight();

    // Example: with a box 120 wide, lineX 100 gives 84 < 120, so the box goes right of the line at
    // x 116; lineX 300 gives 284, so it goes left at 164.
    const int x = lineX - kLineGap < width ? lineX + kLineGap : lineX - kLineGap - width;
    int centre = (area.top + area.bottom) / 2;
    if (followPointY != 0) {
        centre = pointY;
        // Example: area top 0, box height 80 and pointY 20 reach above the top (20 - 40 < 0), so
        // the centre moves to 44.
        if (centre - height / 2 < area.top)
            centre = area.top + height / 2 + kEdgeGap;
        else if (centre + height / 2 > area.bottom)
            centre = area.bottom - height / 2 - kEdgeGap;
    }
    popup.SetOrigin(x, centre - height / 2);

    // The clip spans the client width but only the area's height, so the box may lie beside the
    // plot but is cut at the plot's top and bottom.
    m_clipRegion.CreateRectRgn(clientRect.left, area.top, clientRect.right, area.bottom);
}

void IdleStateEffectPopupValue::Draw(CDC* dc)
{
    // With the line's x outside the area nothing is drawn, not even the box.
    if (!PtInRect(area, POINT{lineX, area.top + 1}))
        return;
    dc->SelectClipRgn(&m_clipRegion);
    m_cursorLine->Draw(dc, PlotRuns{PlotRun{PlotPoint{lineX, area.top, 0.0, 0.0},
                                            PlotPoint{lineX, area.bottom, 0.0, 0.0}}});
    // Last entry first, so the first entry's marker ends on top.
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        const PlotPoint& p = m_entries[i];
        m_markers[i]->Draw(dc, RECT{p.x - kMarkerRadius, p.y - kMarkerRadius, p.x + kMarkerRadius,
                                    p.y + kMarkerRadius});
    }
    if (!m_entries.empty())
        m_popup->Paint(dc);
    // The clip is removed so later drawing is not cut to the plot's height.
    dc->SelectClipRgn(nullptr);
}

} // namespace vngGraph
