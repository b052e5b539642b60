/*
 * Paints a laid-out axis-cursor strip. Draw prepares the drawer's off-screen layer at the strip's
 * size and fills it with a gradient whose colours and direction follow the orientation. It then
 * paints the band and the two lettered markers with the strip style, each in a state taken from
 * the strip's highlight and selection, and copies the layer onto the target at (0, 0). The band
 * and marker rectangles are read as the last layout left them, and a part that does not touch the
 * strip is skipped.
 */
#include "core/graph/AxisCursorDrawer.h"

#include "core/graph/AxisCursor.h"
#include "core/graph/Layer.h"
#include "core/graph/StripStyle.h"
#include "platform/draw/CDC.h"

namespace vngGraph {
namespace {

LOGFONTW MarkerFont()
{
    LOGFONTW font;
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x31;
    font.lfFaceName = QStringLiteral("Meiryo UI");
    return font;
}

// Overlap with touching edges counted; an inverted rectangle is taken as it stands.
bool Touches(const RECT& a, const RECT& b)
{
    // A part whose edge lies exactly on the strip's edge still counts as touching, so it is still
    // drawn.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The state of a part from its hot and pressed highlight codes and whether the selection holds
// it.
int PartState(int highlight, int hot, int pressed, bool selected)
{
    // Hot is tested before pressed, and either one wins over the selection: with highlight 1 and
    // selection 3, marker A is drawn hot while marker B is drawn selected.
    if (highlight == hot)
        return StripStyle::StateHot;
    if (highlight == pressed)
        return StripStyle::StatePressed;
    return selected ? StripStyle::StateSelected : StripStyle::StateNormal;
}

} // namespace

AxisCursorDrawer::AxisCursorDrawer() : m_font(MarkerFont()), m_layer(std::make_unique<Layer>()) {}

AxisCursorDrawer::~AxisCursorDrawer() = default;

void AxisCursorDrawer::Draw(const AxisCursor& cursor, CDC* dc)
{
    const int width = cursor.GetWidth();
    const int height = cursor.GetHeight();
    if (width <= 0 || height <= 0)
        return;
    // The layer is prepared on every draw so it follows the strip's current size; without a layer
    // DC or bitmap nothing at all reaches the target.
    m_layer->Prepare(dc, width, height);
    CDC* layerDC = m_layer->GetDC();
    if (layerDC == nullptr || m_layer->GetBitmap() == nullptr)
        return;
    ScopedSelectObject<CBitmap*> selectBitmap(*layerDC, m_layer->GetBitmap());
    ScopedSelectObject<CFont> selectFont(*layerDC, m_font);

    const bool vertical = cursor.IsVertical();
    const RECT strip{0, 0, width, height};
    if (vertical)
        StripStyle::FillGradient(*layerDC, strip, 0xFFC0C0, 0xFFD0D0, false);
    else
        StripStyle::FillGradient(*layerDC, strip, 0xFFD0D0, 0xFFC0C0, true);

    const int highlight = cursor.GetHighlight();
    const int selection = cursor.GetSelection();
    const auto block = [&](const RECT& rect, int state) {
        StripStyle::DrawBlock(*layerDC, rect, state, vertical, m_frameColor, m_lightColor,
                              m_darkColor);
    };
    const auto marker = [&](const RECT& rect, int state, const QString& letter) {
        block(rect, state);
        RECT text = rect;
        layerDC->DrawText(letter, &text, DT_CENTER | DT_SINGLELINE | DT_TOP | DT_NOPREFIX);
    };
    // Letters are drawn without filling their background, so the block under each one stays
    // visible.
    layerDC->SetBkMode(TRANSPARENT);
    // The band is painted first, then A, then B, so where the markers overlap B covers A and both
    // cover the band.
    if (Touches(cursor.GetBand(), strip))
        block(cursor.GetBand(),
              PartState(highlight, AxisCursor::HighlightBandHot, AxisCursor::HighlightBandPressed,
                        selection == AxisCursor::SelectBoth));
    if (Touches(cursor.GetMarker1(), strip))
        marker(cursor.GetMarker1(),
               PartState(highlight, AxisCursor::HighlightMarkerAHot,
                         AxisCursor::HighlightMarkerAPressed,
                         selection == AxisCursor::SelectA || selection == AxisCursor::SelectBoth),
               QStringLiteral("A"));
    if (Touches(cursor.GetMarker2(), strip))
        marker(cursor.GetMarker2(),
               PartState(highlight, AxisCursor::HighlightMarkerBHot,
                         AxisCursor::HighlightMarkerBPressed,
                         selection == AxisCursor::SelectB || selection == AxisCursor::SelectBoth),
               QStringLiteral("B"));
    dc->BitBlt(0, 0, width, height, layerDC, 0, 0, SRCCOPY);
}

} // namespace vngGraph
