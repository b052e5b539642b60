/*
 * Draws an ellipse as an optional gradation clipped to the ellipse, then an outline on top. The
 * setters keep the cached GDI pen and brush in step with the colour and width fields and report
 * each change with Glyph::FlagRedraw.
 */
#include "core/graph/GdiDrawEllipse.h"

#include "core/graph/Glyph.h"
#include "platform/draw/CDC.h"
#include "platform/draw/DrawingManager.h"

namespace vngGraph {

GdiDrawEllipse::GdiDrawEllipse()
    : GdiDrawObject(nullptr)
{
    // The defaults are a black frame of width 1, so a real pen exists from the start.
    UpdatePen();
}

GdiDrawEllipse::~GdiDrawEllipse() = default;

void GdiDrawEllipse::UpdatePen()
{
    if (IsFramed())
        m_pen.CreatePen(PS_SOLID, m_frameWidth, m_frameColor);
    else
        m_pen.DeleteObject();
}

void GdiDrawEllipse::SetFrameColor(COLORREF color)
{
    if (color == m_frameColor)
        return;
    m_frameColor = color;
    UpdatePen();
    Notify(Glyph::FlagRedraw);
}

void GdiDrawEllipse::SetFrameWidth(int width)
{
    if (width == m_frameWidth)
        return;
    // Widths below 1 become 0, which IsFramed treats as no frame: SetFrameWidth(-2) on a width-1
    // frame drops the pen.
    m_frameWidth = width < 1 ? 0 : width;
    UpdatePen();
    Notify(Glyph::FlagRedraw);
}

void GdiDrawEllipse::SetBackColor(COLORREF color)
{
    if (m_backColor1 == color && m_backColor2 == color)
        return;
    m_backGradation = 0;
    m_backColor1 = color;
    m_backColor2 = color;
    if (color != CLR_NONE)
        m_brush.CreateSolidBrush(color);
    else
        m_brush.DeleteObject();
    Notify(Glyph::FlagRedraw);
}

void GdiDrawEllipse::Draw(CDC* dc, const RECT& rect)
{
    if (m_backGradation) {
        // The gradation clipped to the ellipse that Ellipse (rect) covers, within the DC's own
        // clip, which is put back afterwards.
        CRgn saved;
        // GetClipRgn answers 1 only when the DC already has a clip region; otherwise the clip is
        // removed afterwards instead of restored.
        const bool hadClip = dc->GetClipRgn(saved) == 1;
        CRgn ellipse;
        ellipse.CreateEllipticRgnIndirect(rect);
        dc->ExtSelectClipRgn(&ellipse, RGN_AND);
        CDrawingManager(*dc).FillGradient2(rect, m_backColor1, m_backColor2, m_backAngle);
        dc->SelectClipRgn(hadClip ? &saved : nullptr);
    }
    if (IsFramed()) {
        ScopedSelectObject<CPen> pen(*dc, m_pen);
        ScopedSelectObject<CBrush> brush(*dc, m_brush);
        dc->Ellipse(rect);
    }
}

} // namespace vngGraph
