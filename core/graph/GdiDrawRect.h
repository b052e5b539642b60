#pragma once

#include "core/graph/GdiDrawObject.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/GdiTypes.h"

#include <memory>

class CDC;
class Memento;

namespace vngGraph {

// The frame-and-back drawer of rectangles (legend, title, text boxes, graph back): an optional
// solid frame with optional round corners, a solid or two-colour gradation back and an optional
// drop shadow. Colours equal to CLR_NONE mean none. Widths, corner sizes and depths are kept as
// given and drawn as DeviceExtent of them. Every change is reported to the observers with
// Glyph::FlagRedraw.
class GdiDrawRect : public GdiDrawObject {
public:
    // first: the glyph that draws with this drawer (may be null). Black frame of width 1, no
    // back, no rounding, no shadow; pen and brush are built from these values, so a drawer that
    // keeps them paints the same as one restored from a memento holding them.
    explicit GdiDrawRect(Observer* first);
    ~GdiDrawRect() override;

    // Paints the rectangle (half-open, logical coordinates): a frame at least twice as wide as the
    // smaller side fills everything; otherwise shadow, gradation back, then frame and solid back,
    // the frame drawn inside the rectangle.
    virtual void Draw(CDC* dc, const RECT& rect);

    // pen := solid pen of the frame colour and width when framed, else the null pen.
    void UpdatePen();
    // brush := solid brush of back colour 1 while the gradation is off and the colour is set,
    // else the hollow brush.
    void UpdateBrush();

    void SetFrameColor(COLORREF color);
    // Widths below 1 are stored as 0 (no frame).
    void SetFrameWidth(int width);
    // Corner ellipse size; the corners are rounded only when both are above 0.
    void SetFrameRound(int roundWidth, int roundHeight);
    void SetBackColor1(COLORREF color);
    void SetBackColor2(COLORREF color);
    // Depths below 0 are stored as 0 (no shadow).
    void SetShadowDepth(int depth);
    // One solid back colour (CLR_NONE: no back); switches the gradation off.
    void SetBackColor(COLORREF color);
    // Two equal colours act as SetBackColor; two different ones make a gradation.
    void SetBackColors(COLORREF color1, COLORREF color2);
    // Degrees, brought into 0 to 360 by NormalizeBackAngle.
    void SetBackAngle(int angle);
    // Nonzero: the back is a gradation from back colour 1 to back colour 2.
    void SetBackGradation(int gradation);

    // From a GdiDrawRectMemento: every present value stored as it is (frame_round gives both
    // corner sizes), then UpdatePen and UpdateBrush. Notifies nobody. Any other memento is
    // ignored.
    void RestoreMemento(const Memento& memento);
    // A GdiDrawRectMemento holding all eight values (frame_round from the round width).
    std::shared_ptr<Memento> CreateMemento() const;

    // The rectangle along which a frame of this drawer's width (as drawn) stays inside rect: left
    // and top in by width / 2, right and bottom by (width - 1) / 2; rect itself when not framed.
    RECT GetInnerRect(const RECT& rect) const;

    // A negative angle gets whole turns added (-1 is 359, -360 is 0); one above 360 is reduced
    // modulo 360 (361 is 1, 720 is 0); 0 to 360 stay, so 360 stays 360.
    static int NormalizeBackAngle(int angle);

    bool IsFramed() const { return m_frameColor != CLR_NONE && m_frameWidth > 0; }
    bool IsRounded() const { return m_roundWidth > 0 && m_roundHeight > 0; }

    COLORREF GetFrameColor() const { return m_frameColor; }
    int GetFrameWidth() const { return m_frameWidth; }
    int GetRoundWidth() const { return m_roundWidth; }
    int GetRoundHeight() const { return m_roundHeight; }
    COLORREF GetBackColor1() const { return m_backColor1; }
    COLORREF GetBackColor2() const { return m_backColor2; }
    int GetBackAngle() const { return m_backAngle; }
    int GetBackGradation() const { return m_backGradation; }
    int GetShadowDepth() const { return m_shadowDepth; }
    const CPen& GetPen() const { return m_pen; }
    const CBrush& GetBrush() const { return m_brush; }

private:
    void Changed();

    COLORREF m_frameColor = 0;
    int m_frameWidth = 1;
    int m_roundWidth = 0;
    int m_roundHeight = 0;
    COLORREF m_backColor1 = CLR_NONE;
    COLORREF m_backColor2 = CLR_NONE;
    int m_backAngle = 0;
    int m_backGradation = 0;
    int m_shadowDepth = 0;
    CBrush m_brush;
    CPen m_pen;
};

} // namespace vngGraph
