#pragma once

// The base of the program's printable pages: the print window's page with the defaults both pages
// share, and the drawing services they call. Coordinates are device units of the DC the window
// passes: printer pixels when printing, and in the preview the same printer units (the window maps
// the whole physical page onto its image). Sizes in millimetres and points reach device units only
// through the page information.
//
// Within one rendering: Prepare creates the fonts (CreateScaledFont) and sets the emulate-text flag;
// Draw takes GetPrintableRect and draws with DrawFrameLines, DrawPrintDate and DrawText; EndDraw
// releases the fonts.

#include "VnPrint.h"
#include "platform/draw/CDC.h"

#include <cstdint>

class PrintPage : public VnPrintPage {
public:
    // The shift FormatDateTimeMs adds when the user shows daylight-saving time.
    static constexpr std::int64_t DaylightShiftMs = 3600000;
    // The face of a scaled font is cut to this many UTF-16 units.
    static constexpr int MaxFaceLength = LF_FACESIZE - 1;
    // CLEARTYPE_NATURAL_QUALITY.
    static constexpr BYTE ScaledFontQuality = 6;
    // The retrace that paints a frame's right-bottom corner is at most this long.
    static constexpr int MaxRetrace = 8;

    ~PrintPage() override;

    void OnClose() override {}
    // -1: the print window runs its own print run and shows its own printer dialog.
    int Print(DEVMODE*, DEVNAMES*) override { return -1; }
    int PrinterSetup(DEVMODE*, DEVNAMES*) override { return -1; }

    // The rectangle inside the four margins in the coordinates of the page's DC: left = margin -
    // offset, right = physical width - offset - right margin (and so for top and bottom). Margins
    // larger than the paper give right < left or bottom < top, left as they are.
    virtual RECT& GetPrintableRect(RECT& out, VnPrintPageInfo* info);
    // A font whose cell is `tenthsOfPoint` high on the device: height -PointsToHeight (positive),
    // the default character set, natural ClearType quality, the face cut to 31 characters, all else
    // 0. False for a null font or one that cannot be made.
    virtual bool CreateScaledFont(CFont* font, int tenthsOfPoint, const QString& faceName, VnPrintPageInfo* info);
    // The sides (left, top, right, bottom; 0 skips one) of r with the DC's pen. The right and the
    // bottom side retrace up to 8 units from the corner so that the corner, which a line leaves
    // out, is painted.
    virtual void DrawFrameLines(CDC* dc, const RECT& r, const int sides[4]);
    // The print date of `unixSeconds` right-aligned in r and centred in its height.
    virtual void DrawPrintDate(CDC* dc, const RECT& r, const std::int64_t* unixSeconds, int preview);
    // Every text of the pages goes through here. With the emulate-text flag on the preview, the text
    // is laid out at printer resolution in a buffer and scaled onto the page like the rest of it, so
    // the preview shows the printer's line breaks; otherwise the DC's own DrawText.
    virtual void DrawText(CDC* dc, const QString& text, RECT* r, UINT format, int preview);

    // The print date's milliseconds: local standard time by the zone's bias (minutes), moved by the
    // daylight bias when daylight-saving time was in effect as the application read its settings.
    static std::int64_t PrintDateMs(std::int64_t unixSeconds, int bias, int daylightBias, bool daylightInEffect);

    int GetEmulateText() const { return m_emulateText; }
    SIZE GetTextBufferSize() const { return SIZE{m_textBufferWidth, m_textBufferHeight}; }

protected:
    // The text of the print date in the user's date-time format.
    static QString PrintDateText(std::int64_t unixSeconds);
    // `text` measured on the DC, right-aligned in r, centred in its height (truncated toward zero).
    void DrawDateText(CDC* dc, const RECT& r, const QString& text, int preview);

    // Copied from the page's accurate-text setting at every Prepare; 1 at construction.
    int m_emulateText = 1;

private:
    void DrawBufferedText(CDC* dc, const QString& text, const RECT& r, UINT format);

    // Grows only, each side on its own.
    CBitmap m_textBuffer;
    int m_textBufferWidth = 0;
    int m_textBufferHeight = 0;
};
