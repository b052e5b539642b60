#pragma once

// A device context over QPainter with the GDI conventions the graph engine relies on:
// - logical coordinates are device pixels shifted by the window origin (device = logical - origin);
// - rectangles and figures exclude their right and bottom edges; LineTo excludes its end point;
// - a solid pen of width w is centred on the pixel path: it covers w / 2 pixels on the left/top
//   side of the path pixel and (w - 1) / 2 on the other side (width 0 draws one pixel);
// - Rectangle, Ellipse and RoundRect with the null pen fill one pixel less to the right and bottom;
// - clip regions are given and read in logical coordinates at the present window origin and then
//   stay put on the device when the origin moves (callers never shift them by the origin);
// - text is laid out with the current TextMeasurer, so tests may fix the metrics;
// - a painter DC whose device space maps logical units onto fewer pixels (a print preview drawing
//   in printer units) draws every line at least one device pixel wide, as a pen does on a mapped
//   DC, while fills keep their mapped size.
// Everything is drawn without anti-aliasing; GdiPlus.h draws anti-aliased.

#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <QColor>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>

class QPainter;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Raster operation of BitBlt (the only one supported).
inline constexpr DWORD SRCCOPY = 0x00CC0020;

// DrawText format flags.
inline constexpr UINT DT_TOP = 0x0;
inline constexpr UINT DT_LEFT = 0x0;
inline constexpr UINT DT_CENTER = 0x1;
inline constexpr UINT DT_RIGHT = 0x2;
inline constexpr UINT DT_VCENTER = 0x4;     // with DT_SINGLELINE only
inline constexpr UINT DT_BOTTOM = 0x8;      // with DT_SINGLELINE only
inline constexpr UINT DT_WORDBREAK = 0x10;  // wrap at blanks to the rectangle's width
inline constexpr UINT DT_SINGLELINE = 0x20; // CR and LF do not break lines
inline constexpr UINT DT_EXPANDTABS = 0x40; // tab stops every 8 average character widths
inline constexpr UINT DT_NOCLIP = 0x100;
inline constexpr UINT DT_CALCRECT = 0x400;  // measure only: right and bottom of the rectangle are set
inline constexpr UINT DT_NOPREFIX = 0x800;  // '&' is an ordinary character
inline constexpr UINT DT_EDITCONTROL = 0x2000; // words wider than the rectangle break between
                                               // characters; a partly visible last line is not drawn

class CDC {
public:
    // A DC without a surface, standing for the screen (the desktop window's client DC): it keeps
    // the DC state and measures text, and draws nothing. CreateCompatibleDC turns it into a memory
    // DC.
    CDC();
    // A DC drawing through an active painter that outlives the DC (a widget's paint event, a printer
    // page, an image painted by the caller). The painter's transform and clip at this moment are the
    // device space and the device's visible region; the DC leaves the painter's state as it found it.
    explicit CDC(QPainter* painter);
    ~CDC();

    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Makes this DC a memory DC (reference may be null): it draws into the bitmap selected into it
    // and nothing while none is. Keeps the DC state. False when this DC draws through a painter.
    bool CreateCompatibleDC(const CDC* reference);
    bool IsMemoryDC() const { return m_memory; }

    // Memory DCs only: selects the bitmap (null: none) and answers the previous one. The bitmap must
    // stay alive and must not be selected into another DC while it is selected here.
    CBitmap* SelectObject(CBitmap* bitmap);
    CBitmap* GetSelectedBitmap() const { return m_bitmap; }

    // Objects are copied in; each call answers the object it replaces.
    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);
    // A font without a description changes nothing and answers the current font.
    CFont SelectObject(const CFont& font);
    const CPen& GetCurrentPen() const { return m_pen; }
    const CBrush& GetCurrentBrush() const { return m_brush; }
    const CFont& GetCurrentFont() const { return m_font; }

    // Window origin: the logical point that lands on device pixel (0, 0). Each setter answers the
    // previous origin.
    POINT GetWindowOrg() const { return m_origin; }
    POINT SetWindowOrg(int x, int y);
    POINT SetWindowOrg(const POINT& p) { return SetWindowOrg(p.x, p.y); }
    POINT OffsetWindowOrg(int dx, int dy) { return SetWindowOrg(m_origin.x + dx, m_origin.y + dy); }

    // Colours and modes; each setter answers the previous value. Defaults: text black, background
    // white, OPAQUE, ALTERNATE.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const { return m_fillMode; }

    // Clipping. rgn is in logical coordinates; null removes the clip region. Each answers the kind
    // of the resulting clip (NULLREGION, SIMPLEREGION, COMPLEXREGION; SIMPLEREGION when none).
    int SelectClipRgn(const CRgn* rgn);
    // Combines rgn with the present clip (with no clip region, RGN_AND and RGN_COPY take rgn as it
    // is, RGN_OR keeps no clip, RGN_DIFF clips to all but rgn). RGN_COPY with null removes the clip.
    int ExtSelectClipRgn(const CRgn* rgn, int mode);
    int IntersectClipRect(const RECT& r);
    // The present clip region in logical coordinates; answers 1 and fills out when there is one,
    // 0 when there is none.
    int GetClipRgn(CRgn& out) const;
    // The logical bounding box of what may be drawn (the clip, or the whole surface).
    int GetClipBox(RECT* box) const;

    // Lines with the current pen. LineTo draws from the current position and leaves out the end
    // point; MoveTo answers the previous position.
    POINT MoveTo(int x, int y);
    POINT MoveTo(const POINT& p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y);
    bool LineTo(const POINT& p) { return LineTo(p.x, p.y); }
    POINT GetCurrentPosition() const { return m_position; }
    // Consecutive LineTo segments through the points; does not move the current position.
    bool Polyline(const POINT* points, int count);

    // Figures: filled with the current brush, outlined with the current pen.
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const RECT& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    bool RoundRect(const RECT& r, int ellipseWidth, int ellipseHeight)
    {
        return RoundRect(r.left, r.top, r.right, r.bottom, ellipseWidth, ellipseHeight);
    }
    bool Ellipse(int left, int top, int right, int bottom);
    bool Ellipse(const RECT& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    // Closed figure, filled by the poly fill mode.
    bool Polygon(const POINT* points, int count);

    // Fills exactly the rectangle (right and bottom edges outside); the hollow brush fills nothing.
    void FillRect(const RECT& r, const CBrush& brush);
    void FillSolidRect(const RECT& r, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
    {
        FillSolidRect(RECT{x, y, x + cx, y + cy}, color);
    }
    void SetPixel(int x, int y, COLORREF color);
    // The colour of a pixel of a memory DC's bitmap; CLR_NONE outside it or without one.
    COLORREF GetPixel(int x, int y) const;

    // Copies width x height pixels from src (a memory DC with a bitmap) at (xSrc, ySrc) to (x, y),
    // both in their DC's logical coordinates; only SRCCOPY. Parts outside the source are left as
    // they are. False when nothing can be read.
    bool BitBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, DWORD rop);
    // BitBlt that scales the source rectangle (wSrc x hSrc) onto the target (width x height),
    // smoothly. False for an empty source or target, or a source rectangle outside the bitmap.
    bool StretchBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                    DWORD rop);
    // The same from device-independent bits held by the caller (top-down rows): the part (xSrc,
    // ySrc, wSrc, hSrc) of `bits` scaled onto the target. False for null bits or an empty part.
    bool StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int wSrc, int hSrc, const QImage& bits,
                       DWORD rop);

    // Text with the current font, text colour and background mode. TextOut draws one line with its
    // top-left corner at (x, y), turned counter-clockwise about (x, y) by the font's escapement.
    bool TextOut(int x, int y, const QString& text);
    // Draws (or with DT_CALCRECT measures) text in the rectangle; see the DT_ flags. The font's
    // escapement is ignored. Answers the height of the text (with DT_VCENTER or DT_BOTTOM the offset
    // from the rectangle's top to the text's bottom); with DT_CALCRECT sets the rectangle's right to
    // left + the widest line and its bottom to top + the height. A line break at the very end starts
    // no further line. An empty text answers one line height; it measures one line high with
    // DT_SINGLELINE and zero high without.
    int DrawText(const QString& text, RECT* rect, UINT format);
    // One line: (width, line height); tabs are not expanded.
    SIZE GetTextExtent(const QString& text) const;
    // The current font's line height.
    int GetTextHeight() const;

    // The painter that draws now, with the window origin applied; null when nothing can be drawn.
    // For drawing that the DC does not offer (GdiPlus.h, DrawingManager.h).
    QPainter* GetPainter() const;

private:
    struct TextLine;

    void ApplyTransform() const;
    void ApplyClip() const;
    QRegion DeviceClip() const; // the effective clip in device coordinates, the base clip included
    QRect SurfaceBounds() const; // the surface in logical coordinates; empty without one
    void BeginPainter();
    void EndPainter();
    void StrokeSegment(int x1, int y1, int x2, int y2);
    void FillPixels(int left, int top, int right, int bottom, COLORREF color) const;
    // FillPixels for the pixels of a line: at least one device pixel wide and high.
    void StrokePixels(int left, int top, int right, int bottom, COLORREF color) const;
    bool ScalesDown() const;
    void DrawTextLine(int x, int y, const QString& line, UINT format) const;

    QPainter* m_painter = nullptr;            // draws now; null when nothing can be drawn
    std::unique_ptr<QPainter> m_ownPainter;   // memory DC: the painter on the selected bitmap
    bool m_memory = false;
    CBitmap* m_bitmap = nullptr;

    QTransform m_base;                        // device space of a painter DC
    std::optional<QRegion> m_baseClip;        // device clip a painter DC was given, in device units
    std::optional<QRegion> m_clip;            // selected clip region, in device units

    POINT m_origin{};
    POINT m_position{};
    CPen m_pen{PS_SOLID, 0, 0};
    CBrush m_brush{0xFFFFFF};
    CFont m_font;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    int m_fillMode = ALTERNATE;
};

// Selects a pen, brush, font or bitmap (T = CBitmap*) for the lifetime of the guard and selects the
// previous one back, also when drawing throws.
template <typename T>
class ScopedSelectObject {
public:
    ScopedSelectObject(CDC& dc, const T& object) : m_dc(dc), m_previous(dc.SelectObject(object)) {}
    ~ScopedSelectObject() { m_dc.SelectObject(m_previous); }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

private:
    CDC& m_dc;
    T m_previous;
};

// Turns a COLORREF (0x00BBGGRR) into an opaque QColor and back.
QColor ToQColor(COLORREF color);
COLORREF FromQColor(const QColor& color);
