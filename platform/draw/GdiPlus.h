#pragma once

// The anti-aliasing drawing of the graph engine: pens with ARGB colours, fractional widths, dash
// styles and line joins, and a graphics object that draws lines with them on a CDC. Coordinates are
// the DC's logical ones with pixel centres on whole numbers. Operations answer a status (0 = Ok),
// which the drawers keep as their last status.

#include "platform/draw/GdiTypes.h"

#include <QPainter>

class CDC;

using ARGB = DWORD; // 0xAARRGGBB

namespace GdiPlus {

enum Status : int { Ok = 0, GenericError = 1, InvalidParameter = 2 };

enum DashStyle : int {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5, // no pattern of its own: draws solid
};

enum LineJoin : int { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2 };

enum SmoothingMode : int {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};

// Flat line caps; width in world units (pixels), kept as given and drawn within 0 to
// kDeviceExtentLimit.
class Pen {
public:
    Pen(ARGB color, float width) : m_color(color), m_width(width) {}

    ARGB GetColor() const { return m_color; }
    Status SetColor(ARGB color);
    float GetWidth() const { return m_width; }
    Status SetWidth(float width);
    DashStyle GetDashStyle() const { return m_dash; }
    // Values outside 0 to 5 answer InvalidParameter and change nothing.
    Status SetDashStyle(int style);
    LineJoin GetLineJoin() const { return m_join; }
    Status SetLineJoin(int join);

    QPen ToQPen() const;

private:
    ARGB m_color;
    float m_width;
    DashStyle m_dash = DashStyleSolid;
    LineJoin m_join = LineJoinMiter;
};

// Draws on the DC for its lifetime; the DC's painter state is restored afterwards. Smoothing is off
// until SetSmoothingMode asks for anti-aliasing (AntiAlias or HighQuality).
class Graphics {
public:
    explicit Graphics(CDC& dc);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status SetSmoothingMode(int mode);
    // Without smoothing both end pixels are drawn, and the pixels between them.
    Status DrawLine(const Pen& pen, int x1, int y1, int x2, int y2);
    // One open polyline through the points (at least two).
    Status DrawLines(const Pen& pen, const POINT* points, int count);

private:
    QPainter* m_painter;
};

} // namespace GdiPlus

// COLORREF (0x00BBGGRR) as an opaque ARGB and back (alpha dropped).
constexpr ARGB ArgbFromColorRef(COLORREF c)
{
    return 0xFF000000u | (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
}
constexpr COLORREF ColorRefFromArgb(ARGB argb)
{
    return RGB(BYTE((argb >> 16) & 0xFF), BYTE((argb >> 8) & 0xFF), BYTE(argb & 0xFF));
}
