/*
 * Paints a laid-out scroll bar into an off-screen layer and copies the result to the target in a
 * single block transfer.
 */
#include "core/graph/ScrollBarDrawer.h"

#include "core/graph/Layer.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/StripStyle.h"
#include "platform/draw/CDC.h"

namespace vngGraph {

ScrollBarDrawer::ScrollBarDrawer() : m_layer(std::make_unique<Layer>()) {}

ScrollBarDrawer::~ScrollBarDrawer() = default;

void ScrollBarDrawer::Draw(const ScrollBar& bar, CDC* dc)
{
    const int width = bar.GetWidth();
    const int height = bar.GetHeight();
    if (width <= 0 || height <= 0)
        return;
    // The layer is prepared at the bar's size on each draw; if it has no device context or no
    // bitmap, nothing is drawn.
    m_layer->Prepare(dc, width, height);
    CDC* layerDC = m_layer->GetDC();
    if (layerDC == nullptr || m_layer->GetBitmap() == nullptr)
        return;
    ScopedSelectObject<CBitmap*> select(*layerDC, m_layer->GetBitmap());

    const bool vertical = bar.IsVertical();
    for (int part = 0; part < ScrollBar::PartCount; ++part) {
        const RECT& rect = bar.GetPart(part);
        // Highlight code 2k + 1 marks part k hot and 2k + 2 marks it pressed; for example,
        // highlight 7 is the thumb body (part 3) hot.
        int state = StripStyle::StateNormal;
        if (bar.GetHighlight() == 2 * part + 1)
            state = StripStyle::StateHot;
        else if (bar.GetHighlight() == 2 * part + 2)
            state = StripStyle::StatePressed;
        // The pans get the track style; the buttons, the edges and the body get a raised block in
        // the drawer's three colours.
        if (part == ScrollBar::PartIncreasePan || part == ScrollBar::PartDecreasePan)
            StripStyle::DrawTrack(*layerDC, rect, state, vertical);
        else
            StripStyle::DrawBlock(*layerDC, rect, state, vertical, m_frameColor, m_lightColor,
                                  m_darkColor);
        if (part == ScrollBar::PartIncreaseButton)
            StripStyle::DrawArrow(*layerDC, rect,
                                  vertical ? StripStyle::Arrow::Up : StripStyle::Arrow::Right);
        else if (part == ScrollBar::PartDecreaseButton)
            StripStyle::DrawArrow(*layerDC, rect,
                                  vertical ? StripStyle::Arrow::Down : StripStyle::Arrow::Left);
    }
    // The finished layer is copied in one step, so the target never shows a partly painted bar.
    dc->BitBlt(0, 0, width, height, layerDC, 0, 0, SRCCOPY);
}

} // namespace vngGraph
