#pragma once

// The drawing objects that a CDC selects: pens, brushes and fonts are descriptions held by value
// (selecting one copies it into the DC); regions are values in logical units; a bitmap is a pixel
// surface with an identity of its own (a memory DC draws into the bitmap selected into it).

#include "platform/draw/GdiTypes.h"

#include <QImage>
#include <QRegion>

#include <optional>

// A pen. A default-constructed pen is the null pen (draws nothing), like the stock NULL_PEN.
class CPen {
public:
    CPen() = default;
    // width 0 draws one pixel, like width 1. Style PS_NULL gives the null pen.
    CPen(UINT style, int width, COLORREF color) { CreatePen(style, width, color); }
    explicit CPen(const LOGPEN& pen) { CreatePenIndirect(pen); }

    bool CreatePen(UINT style, int width, COLORREF color)
    {
        return CreatePenIndirect(LOGPEN{style, POINT{width, 0}, color});
    }
    bool CreatePenIndirect(const LOGPEN& pen)
    {
        m_pen = pen;
        return true;
    }
    // Back to the null pen.
    void DeleteObject() { m_pen.reset(); }

    bool IsNull() const { return !m_pen || m_pen->lopnStyle == PS_NULL; }
    // The description the pen was made from; a null pen reads as PS_NULL, width 0, black.
    LOGPEN GetLogPen() const { return m_pen ? *m_pen : LOGPEN{PS_NULL, POINT{}, 0}; }

    friend bool operator==(const CPen&, const CPen&) = default;

private:
    std::optional<LOGPEN> m_pen;
};

// A brush. A default-constructed brush is the hollow brush (fills nothing), like the stock
// NULL_BRUSH; otherwise a solid colour.
class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    bool CreateSolidBrush(COLORREF color)
    {
        m_color = color;
        return true;
    }
    void DeleteObject() { m_color.reset(); }

    bool IsNull() const { return !m_color; }
    // The solid colour; 0 for the hollow brush.
    COLORREF GetColor() const { return m_color.value_or(0); }

    friend bool operator==(const CBrush&, const CBrush&) = default;

private:
    std::optional<COLORREF> m_color;
};

// A font made from a LOGFONT. The description is kept exactly as given (face names are cut to
// LF_FACESIZE - 1 units); which installed face draws it is the drawing layer's business, so a
// description read back is the one that was stored. A default-constructed font has no description:
// selecting it keeps the DC's current font.
class CFont {
public:
    CFont() = default;
    explicit CFont(const LOGFONTW& font) { CreateFontIndirect(font); }

    bool CreateFontIndirect(const LOGFONTW& font);
    void DeleteObject() { m_font.reset(); }

    bool IsNull() const { return !m_font; }
    // Copies the description into *out; false (and *out untouched) for a font without one.
    bool GetLogFont(LOGFONTW* out) const;
    // The description; a default LOGFONTW for a font without one.
    LOGFONTW GetLogFont() const { return m_font.value_or(LOGFONTW{}); }

    friend bool operator==(const CFont&, const CFont&) = default;

private:
    std::optional<LOGFONTW> m_font;
};

// Region combination modes.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// Region kinds answered by the region and clip operations.
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// A region of pixels. Rectangles are half-open, as everywhere in the drawing layer.
class CRgn {
public:
    CRgn() = default;

    bool CreateRectRgn(int left, int top, int right, int bottom);
    bool CreateRectRgnIndirect(const RECT& r) { return CreateRectRgn(r.left, r.top, r.right, r.bottom); }
    // The ellipse inscribed in the rectangle.
    bool CreateEllipticRgn(int left, int top, int right, int bottom);
    bool CreateEllipticRgnIndirect(const RECT& r)
    {
        return CreateEllipticRgn(r.left, r.top, r.right, r.bottom);
    }
    // A rectangle with corners rounded by ellipses of the given width and height.
    bool CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    // Empties the region.
    void DeleteObject() { m_region = QRegion(); }

    // Answers the kind of the result.
    int OffsetRgn(int dx, int dy);
    // This region := a (mode) b; with RGN_COPY, a copy of a. Answers the kind of the result.
    int CombineRgn(const CRgn& a, const CRgn& b, int mode);
    bool PtInRegion(int x, int y) const { return m_region.contains(QPoint(x, y)); }
    // The bounding box; (0, 0, 0, 0) when empty. Answers the kind of the region.
    int GetRgnBox(RECT* box) const;
    int GetKind() const;

    const QRegion& GetRegion() const { return m_region; }
    void SetRegion(const QRegion& region) { m_region = region; }

private:
    QRegion m_region;
};

// A pixel surface. Compatible bitmaps are opaque 32-bit RGB; Create32 makes a 32-bit surface with
// premultiplied alpha. The contents of a new bitmap are undefined. Not copyable: a memory DC draws
// into one particular bitmap.
class CBitmap {
public:
    // The largest surface made: sides up to MaxSide pixels and MaxPixels pixels in all (512 MiB),
    // room for any screen and a large page at printer resolution. Creating a larger one fails, as
    // the system's bitmaps do when memory runs short, instead of taking the machine's memory for
    // a size that came from a damaged document.
    static constexpr int MaxSide = 32767;
    static constexpr long long MaxPixels = 1LL << 27;

    CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // reference may be null: bitmaps are the same for every DC. Both fail, leaving no surface, for
    // an empty size or one beyond the limits above.
    bool CreateCompatibleBitmap(const class CDC* reference, int width, int height);
    bool Create32(int width, int height);
    void DeleteObject() { m_image = QImage(); }

    bool IsNull() const { return m_image.isNull(); }
    SIZE GetSize() const { return SIZE{m_image.width(), m_image.height()}; }

    // The pixels, for presenting a finished picture (a widget's paint) and for tests.
    QImage& GetImage() { return m_image; }
    const QImage& GetImage() const { return m_image; }

private:
    QImage m_image;
};
