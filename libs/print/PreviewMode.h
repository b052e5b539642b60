#pragma once

// How the preview places the page in its pane: the whole page (PreviewModePageOne) or fitted to the
// pane's width with a vertical scroll (PreviewModeWidth). The pane's room is its client area, taken
// as at least 200 by 200 pixels, less 16 pixels on every side.

#include "platform/draw/GdiTypes.h"

class QImage;
class QPainter;

namespace vnPrint {

class WndPreview;

class PreviewMode {
public:
    static constexpr int MinimumClient = 200;
    static constexpr int Inset = 16;
    static constexpr int ShadowOffset = 4;
    static constexpr COLORREF BackgroundColor = 0x737373;
    static constexpr COLORREF ShadowColor = 0x606060;

    virtual ~PreviewMode() = default;

    // Places the page for the pane's client area and the printer's physical page.
    virtual void Layout(WndPreview* preview) = 0;
    // Background, shadow and the page image at the page rectangle.
    virtual void Paint(WndPreview* preview, QPainter& painter) = 0;
    SIZE GetPageSize() const { return SIZE{RectWidth(m_page), RectHeight(m_page)}; }

    // The placement for a client area and a physical page in device pixels; a page without a size
    // (no device) is placed empty.
    virtual void Place(const RECT& client, int physicalWidth, int physicalHeight) = 0;
    const RECT& GetClientRect() const { return m_client; }
    const RECT& GetPageRect() const { return m_page; }
    const RECT& GetShadowRect() const { return m_shadow; }

protected:
    // The room for the page: width and height of the client area widened to the minimum, less the
    // inset on every side.
    static SIZE Room(const RECT& client);
    void PaintAt(QPainter& painter, const QImage& page, int scroll) const;

    RECT m_client{};
    RECT m_page{};
    RECT m_shadow{};
};

class PreviewModePageOne final : public PreviewMode {
public:
    void Layout(WndPreview* preview) override;
    void Paint(WndPreview* preview, QPainter& painter) override;
    void Place(const RECT& client, int physicalWidth, int physicalHeight) override;
};

class PreviewModeWidth final : public PreviewMode {
public:
    void Layout(WndPreview* preview) override;
    void Paint(WndPreview* preview, QPainter& painter) override;
    void Place(const RECT& client, int physicalWidth, int physicalHeight) override;

    // The vertical scroll: positions 0 to the page height, the room's height a page.
    int GetScrollMaximum() const { return RectHeight(m_page); }
    int GetScrollPage() const { return m_scrollPage; }

private:
    int m_scrollPage = 0;
};

}  // namespace vnPrint
