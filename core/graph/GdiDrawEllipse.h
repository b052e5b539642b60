#pragma once

#include "core/graph/GdiDrawObject.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

class CDC;

namespace vngGraph {

// The ellipse drawer of the data pop-up's value markers: a solid frame and a solid or two-colour
// gradation fill, with the meanings of the GdiDrawRect fields of the same names.
class GdiDrawEllipse : public GdiDrawObject {
public:
    // Made without an observer. Black frame of width 1 with its pen built, no back.
    GdiDrawEllipse();
    ~GdiDrawEllipse() override;

    // The ellipse inscribed in rect: the gradation (when on) clipped to the ellipse, then, when
    // framed, the outline with the solid back. Without a frame only the gradation is drawn.
    virtual void Draw(CDC* dc, const RECT& rect);

    // pen := solid pen of the frame colour and width when framed, else the null pen.
    void UpdatePen();
    // Nothing when both back colours equal color; else gradation off, both colours := color,
    // brush := solid color (hollow for CLR_NONE), notify.
    void SetBackColor(COLORREF color);

    // As the rectangle drawer's: when the value differs, store it (widths below 1 as 0),
    // UpdatePen, notify.
    void SetFrameColor(COLORREF color);
    void SetFrameWidth(int width);

    bool IsFramed() const { return m_frameColor != CLR_NONE && m_frameWidth > 0; }
    COLORREF GetFrameColor() const { return m_frameColor; }
    int GetFrameWidth() const { return m_frameWidth; }
    COLORREF GetBackColor1() const { return m_backColor1; }
    COLORREF GetBackColor2() const { return m_backColor2; }
    int GetBackAngle() const { return m_backAngle; }
    int GetBackGradation() const { return m_backGradation; }
    const CPen& GetPen() const { return m_pen; }
    const CBrush& GetBrush() const { return m_brush; }

private:
    CPen m_pen;
    CBrush m_brush; // hollow while there is no back
    COLORREF m_frameColor = 0;
    int m_frameWidth = 1;
    COLORREF m_backColor1 = CLR_NONE;
    COLORREF m_backColor2 = CLR_NONE;
    int m_backAngle = 0;
    int m_backGradation = 0;
};

} // namespace vngGraph
