/*
 * Works out where the preview page and its drop shadow sit in the pane, and paints them. Layout
 * reads the client rectangle and the printer's physical page size from the WndPreview, and Place
 * turns them into page and shadow rectangles. Paint draws the background, the shadow and the
 * top-left part of the preview's page image; in the width mode all of it is shifted up by the
 * scroll position.
 */
#include "libs/print/PreviewMode.h"

#include "libs/print/WndPreview.h"
#include "platform/draw/CDC.h"

#include <QPainter>

#include <algorithm>

namespace vnPrint {

namespace {

// trunc(numerator / denominator x length) for a device with a physical size, at most the largest
// side a bitmap can have; 0 without a size.
int Scaled(int numerator, int denominator, int length)
{
    // Example: 297 over 210 of 500 is 707.14, truncated to 707.
    if (denominator <= 0 || numerator <= 0)
        return 0;
    return int(std::min(double(numerator) / denominator * length, double(CBitmap::MaxSide)));
}

bool HasSize(int physicalWidth, int physicalHeight)
{
    return physicalWidth > 0 && physicalHeight > 0;
}

QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

SIZE PreviewMode::Room(const RECT& client)
{
    // Example: a 100 x 300 client is widened to 200 x 300, which leaves a room of 168 x 268.
    const int width = std::max<int>(RectWidth(client), MinimumClient);
    const int height = std::max<int>(RectHeight(client), MinimumClient);
    return SIZE{width - 2 * Inset, height - 2 * Inset};
}

void PreviewMode::PaintAt(QPainter& painter, const QImage& page, int scroll) const
{
    RECT pageRect = m_page;
    RECT shadow = m_shadow;
    OffsetRect(pageRect, 0, -scroll);
    OffsetRect(shadow, 0, -scroll);
    painter.fillRect(ToQRect(m_client), ToQColor(BackgroundColor));
    painter.fillRect(ToQRect(shadow), ToQColor(ShadowColor));
    // Only the page's own size is copied from the image, which may be larger. The page covers the
    // shadow except for its offset strip at the right and bottom.
    if (!page.isNull() && !IsRectEmpty(pageRect))
        painter.drawImage(QPoint(pageRect.left, pageRect.top), page, QRect(0, 0, RectWidth(pageRect), RectHeight(pageRect)));
}

void PreviewModePageOne::Place(const RECT& client, int physicalWidth, int physicalHeight)
{
    m_client = client;
    const SIZE room = Room(client);
    int w = 0;
    int h = 0;
    if (HasSize(physicalWidth, physicalHeight)) {
        w = room.cx;
        // The width is fitted first and the height is the fallback. A room of 568 x 368 with a
        // 4960 x 7016 page gives a height of 803, too tall, so the height becomes 368 and the
        // width 260, centred at left 170, top 16.
        h = Scaled(physicalHeight, physicalWidth, room.cx);
        if (h >= room.cy) {
            h = room.cy;
            w = Scaled(physicalWidth, physicalHeight, room.cy);
        }
    }
    m_page.left = (room.cx - w) / 2 + Inset;
    m_page.top = (room.cy - h) / 2 + Inset;
    m_page.right = m_page.left + w;
    m_page.bottom = m_page.top + h;
    m_shadow = m_page;
    OffsetRect(m_shadow, ShadowOffset, ShadowOffset);
}

void PreviewModePageOne::Layout(WndPreview* preview)
{
    VnPrintPageInfo& info = preview->GetInfo();
    Place(preview->GetClientRect(), info.GetPhysicalWidth(), info.GetPhysicalHeight());
}

void PreviewModePageOne::Paint(WndPreview* preview, QPainter& painter)
{
    PaintAt(painter, preview->GetPageImage(), 0);
}

void PreviewModeWidth::Place(const RECT& client, int physicalWidth, int physicalHeight)
{
    m_client = client;
    const SIZE room = Room(client);
    const int width = HasSize(physicalWidth, physicalHeight) ? room.cx : 0;
    m_page = RECT{Inset, Inset, width + Inset, Scaled(physicalHeight, physicalWidth, room.cx) + Inset};
    m_shadow = m_page;
    OffsetRect(m_shadow, ShadowOffset, ShadowOffset);
    // The scroll's page step is the visible room's height; Layout passes it along with the page
    // height as the maximum.
    m_scrollPage = room.cy;
}

void PreviewModeWidth::Layout(WndPreview* preview)
{
    VnPrintPageInfo& info = preview->GetInfo();
    Place(preview->GetClientRect(), info.GetPhysicalWidth(), info.GetPhysicalHeight());
    preview->SetScrollInfo(GetScrollMaximum(), GetScrollPage());
}

void PreviewModeWidth::Paint(WndPreview* preview, QPainter& painter)
{
    PaintAt(painter, preview->GetPageImage(), preview->GetScrollPosition());
}

}  // namespace vnPrint
