/*
 * Printing helpers: the printable rectangle from margins and physical offsets, a font scaled from
 * tenths of a point, frame sides, a print date turned into local time and formatted, and text
 * drawing. In preview with emulation on, text goes through an off-screen bitmap that is kept
 * between calls and only grows. DrawPrintDate and DrawDateText right-align and vertically centre
 * the text, then pass it to DrawText, which picks the direct or buffered path.
 */
#include "app/panes/PrintPage.h"

#include "app/core/AppDateInfo.h"
#include "app/core/AppFormat.h"

#include <QPainter>

#include <algorithm>

PrintPage::~PrintPage() = default;

RECT& PrintPage::GetPrintableRect(RECT& out, VnPrintPageInfo* info)
{
    // Margins are measured from the physical page, so the printable area's offset is subtracted:
    // for example, a left margin of 300 with an offset of 100 gives a left of 200.
    out.left = info->GetMarginLeft() - info->GetOffsetX();
    out.top = info->GetMarginTop() - info->GetOffsetY();
    out.right = info->GetPhysicalWidth() - info->GetOffsetX() - info->GetMarginRight();
    out.bottom = info->GetPhysicalHeight() - info->GetOffsetY() - info->GetMarginBottom();
    return out;
}

bool PrintPage::CreateScaledFont(CFont* font, int tenthsOfPoint, const QString& faceName, VnPrintPageInfo* info)
{
    if (!font)
        return false;
    LOGFONTW lf{};
    // In LOGFONT, a negative height asks for the character height rather than the cell height.
    lf.lfHeight = -info->PointsToHeight(tenthsOfPoint);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ScaledFontQuality;
    lf.lfFaceName = faceName.left(MaxFaceLength);
    return font->CreateFontIndirect(lf);
}

void PrintPage::DrawFrameLines(CDC* dc, const RECT& r, const int sides[4])
{
    if (sides[0]) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.left, r.bottom);
    }
    if (sides[1]) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.right, r.top);
    }
    if (sides[2]) {
        dc->MoveTo(r.right, r.top);
        dc->LineTo(r.right, r.bottom);
        // The right side is drawn downward and then traced back up by at most MaxRetrace, or by
        // its whole length if it is shorter.
        dc->LineTo(r.right, r.bottom - std::min<LONG>(r.bottom - r.top, MaxRetrace));
    }
    if (sides[3]) {
        dc->MoveTo(r.left, r.bottom);
        dc->LineTo(r.right, r.bottom);
        // The bottom side is likewise traced back leftward by at most MaxRetrace.
        dc->LineTo(r.right - std::min<LONG>(r.right - r.left, MaxRetrace), r.bottom);
    }
}

std::int64_t PrintPage::PrintDateMs(std::int64_t unixSeconds, int bias, int daylightBias, bool daylightInEffect)
{
    // Bias is in minutes and is subtracted to get local time: 1000 s with a bias of -60 gives
    // (1000 + 3600) × 1000 = 4600000 ms.
    std::int64_t ms = (unixSeconds - 60 * std::int64_t(bias)) * 1000;
    // The daylight bias is added only while daylight time is in effect.
    if (daylightInEffect)
        ms += -60000 * std::int64_t(daylightBias);
    return ms;
}

QString PrintPage::PrintDateText(std::int64_t unixSeconds)
{
    constexpr std::int64_t kDaylightShiftMs = 3'600'000;
    const AppDateInfo& date = DateInfo();
    return FormatDateTimeMs(PrintDateMs(unixSeconds, date.timeZoneBias, date.daylightZoneBias, date.daylightNow),
                            false, kDaylightShiftMs);
}

void PrintPage::DrawPrintDate(CDC* dc, const RECT& r, const std::int64_t* unixSeconds, int preview)
{
    if (unixSeconds)
        DrawDateText(dc, r, PrintDateText(*unixSeconds), preview);
}

void PrintPage::DrawDateText(CDC* dc, const RECT& r, const QString& text, int preview)
{
    RECT box{};
    // DT_CALCRECT only measures the text into box; nothing is drawn.
    dc->DrawText(text, &box, DT_RIGHT | DT_CALCRECT | DT_NOPREFIX);
    const LONG width = RectWidth(box);
    const LONG height = RectHeight(box);
    box.right = r.right;
    box.left = r.right - width;
    // Centred vertically: in a 40-unit-high r, a 16-unit text starts 12 units below r.top.
    box.top = r.top + (RectHeight(r) - height) / 2;
    box.bottom = box.top + height;
    DrawText(dc, text, &box, DT_RIGHT | DT_NOPREFIX, preview);
}

void PrintPage::DrawText(CDC* dc, const QString& text, RECT* r, UINT format, int preview)
{
    // The buffered path is used only when emulation is on and preview is non-zero.
    if (m_emulateText && preview)
        DrawBufferedText(dc, text, *r, format);
    else
        dc->DrawText(text, r, format);
}

void PrintPage::DrawBufferedText(CDC* dc, const QString& text, const RECT& r, UINT format)
{
    const int w = RectWidth(r);
    const int h = RectHeight(r);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    // Each buffer dimension only grows to the larger of old and needed: a 200×30 buffer asked for
    // 150×40 becomes 200×40.
    if (w > m_textBufferWidth || h > m_textBufferHeight) {
        m_textBuffer.DeleteObject();
        m_textBufferWidth = std::max(w, m_textBufferWidth);
        m_textBufferHeight = std::max(h, m_textBufferHeight);
        if (!m_textBuffer.CreateCompatibleBitmap(dc, m_textBufferWidth, m_textBufferHeight)) {
            // Forgotten, so that the next text that fits makes a buffer again.
            m_textBufferWidth = 0;
            m_textBufferHeight = 0;
            return;
        }
    }
    // An empty or inverted rectangle draws nothing.
    if (m_textBuffer.IsNull() || w <= 0 || h <= 0)
        return;
    ScopedSelectObject<CBitmap*> select(memory, &m_textBuffer);
    const RECT buffer{0, 0, w, h};
    // With a transparent background the buffer first receives what lies under r, so the
    // copied-back block does not cover the page; otherwise it is filled with the background
    // colour.
    if (dc->GetBkMode() == TRANSPARENT) {
        // What the page shows under r, at the buffer's resolution: the preview's page image, where
        // the DC maps printer units onto image pixels.
        QPainter* target = dc->GetPainter();
        const auto* image = target ? dynamic_cast<const QImage*>(target->device()) : nullptr;
        if (image) {
            const QRectF source = target->worldTransform().mapRect(QRectF(r.left, r.top, w, h));
            QPainter* painter = memory.GetPainter();
            painter->save();
            // Source mode replaces the buffer's pixels, so text left from earlier calls does not
            // show through.
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->drawImage(QRectF(0, 0, w, h), *image, source);
            painter->restore();
        }
    } else {
        memory.FillSolidRect(buffer, dc->GetBkColor());
    }
    memory.SetBkMode(TRANSPARENT);
    // The text keeps its colour, as it prints.
    memory.SetTextColor(dc->GetTextColor());
    ScopedSelectObject<CFont> font(memory, dc->GetCurrentFont());
    RECT layout = buffer;
    memory.DrawText(text, &layout, format);
    // Only the w×h corner of the buffer is copied, which may be larger than r.
    dc->BitBlt(r.left, r.top, w, h, &memory, 0, 0, SRCCOPY);
}
