#pragma once

// Value types of the drawing layer, with the field names and meanings the graph engine relies on:
// rectangles are half-open (left and top inside, right and bottom outside), colours are 0x00BBGGRR,
// font heights are in logical units (negative = character height, positive = cell height).

#include <QString>

#include <algorithm>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;

// 0x00BBGGRR. CLR_NONE (0xFFFFFFFF) means "no colour" wherever a colour is tested.
using COLORREF = std::uint32_t;
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFFu;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

struct POINT {
    LONG x = 0;
    LONG y = 0;
    friend constexpr bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
    friend constexpr bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

// The names under which the object-oriented callers hold the same values.
using CPoint = POINT;
using CSize = SIZE;
using CRect = RECT;

// The most of a width, depth or size (a pen, a frame, a shadow, a corner, a character height, a
// side of a padding or margin) that drawing and layout take, in logical units: about a large
// screen's height, far beyond what the program's own settings give (widths up to 16, characters a
// few dozen high, paddings and margins up to 99); small enough that a coordinate plus a few of
// them, or one of them times a byte, stays far inside an int, and that a long polyline drawn with
// such a pen, whose outline's cost grows with the width, stays quick. Documents may hold any 32-bit
// number there; the objects keep it as read (and save it so), and what lays out or draws with it
// takes DeviceExtent (DeviceSides) of it.
inline constexpr LONG kDeviceExtentLimit = 1 << 10;

// The value brought into [-kDeviceExtentLimit, kDeviceExtentLimit].
constexpr LONG DeviceExtent(LONG value)
{
    return std::clamp(value, -kDeviceExtentLimit, kDeviceExtentLimit);
}

// The four sides of a padding or margin (left, top, right, bottom), each brought into
// [-kDeviceExtentLimit, kDeviceExtentLimit].
constexpr RECT DeviceSides(const RECT& sides)
{
    return RECT{DeviceExtent(sides.left), DeviceExtent(sides.top), DeviceExtent(sides.right),
                DeviceExtent(sides.bottom)};
}

constexpr LONG RectWidth(const RECT& r) { return r.right - r.left; }
constexpr LONG RectHeight(const RECT& r) { return r.bottom - r.top; }

constexpr void SetRect(RECT& r, LONG left, LONG top, LONG right, LONG bottom)
{
    r = RECT{left, top, right, bottom};
}
constexpr void SetRectEmpty(RECT& r) { r = RECT{}; }
constexpr bool EqualRect(const RECT& a, const RECT& b) { return a == b; }

// Empty when it has no width or no height (right <= left or bottom <= top).
constexpr bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Left and top edges inside, right and bottom edges outside.
constexpr bool PtInRect(const RECT& r, const POINT& p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

constexpr void OffsetRect(RECT& r, LONG dx, LONG dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// Grows each side outwards by dx and dy (negative values shrink).
constexpr void InflateRect(RECT& r, LONG dx, LONG dy)
{
    r.left -= dx;
    r.right += dx;
    r.top -= dy;
    r.bottom += dy;
}

// The common part of a and b; an empty result is set to (0, 0, 0, 0) and answers false.
constexpr bool IntersectRect(RECT& out, const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(r)) {
        out = RECT{};
        return false;
    }
    out = r;
    return true;
}

// The smallest rectangle holding both; empty inputs are ignored. Answers false when both are empty.
constexpr bool UnionRect(RECT& out, const RECT& a, const RECT& b)
{
    const bool ea = IsRectEmpty(a);
    const bool eb = IsRectEmpty(b);
    if (ea && eb) {
        out = RECT{};
        return false;
    }
    if (ea) {
        out = b;
        return true;
    }
    if (eb) {
        out = a;
        return true;
    }
    out = RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
    return true;
}

// Swaps left/right and top/bottom where they are reversed.
constexpr void NormalizeRect(RECT& r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
}

// Pen description. lopnWidth.x is the width in logical units (0 and 1 both draw one pixel; drawn
// at most DeviceExtent wide); lopnWidth.y is unused.
inline constexpr UINT PS_SOLID = 0;
inline constexpr UINT PS_DASH = 1;
inline constexpr UINT PS_DOT = 2;
inline constexpr UINT PS_DASHDOT = 3;
inline constexpr UINT PS_DASHDOTDOT = 4;
inline constexpr UINT PS_NULL = 5;
inline constexpr UINT PS_INSIDEFRAME = 6;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth{};
    COLORREF lopnColor = 0;
    friend constexpr bool operator==(const LOGPEN&, const LOGPEN&) = default;
};

// Font description. Escapement and orientation are in tenths of a degree, counter-clockwise.
inline constexpr int LF_FACESIZE = 32; // face names hold at most LF_FACESIZE - 1 UTF-16 units
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SHIFTJIS_CHARSET = 0x80;

struct LOGFONTW {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    QString lfFaceName; // at most LF_FACESIZE - 1 units; stored and saved exactly as given

    // Every numeric field equal and the face names equal as text.
    friend bool operator==(const LOGFONTW&, const LOGFONTW&) = default;
};
using LOGFONT = LOGFONTW;
