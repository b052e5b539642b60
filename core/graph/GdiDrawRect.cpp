/*
 * Paints rectangles with GDI: a frame, a solid or gradient back and a drop shadow. A cached pen
 * and brush are kept in step with the frame and back settings. Setters store the value, rebuild
 * the pen or brush when it depends on that value, and notify with the redraw flag. Some of them
 * notify only when the change is visible under the current gradation state. RestoreMemento writes
 * the fields directly and then rebuilds the pen and brush without notifying anyone. Draw converts
 * sizes with DeviceExtent and paints the shadow, then the gradient, then the frame with the solid
 * back.
 */
#include "core/graph/GdiDrawRect.h"

#include "core/graph/Glyph.h"
#include "core/graph/edit/GdiDrawRectMemento.h"
#include "platform/draw/CDC.h"
#include "platform/draw/DrawingManager.h"

#include <algorithm>

namespace vngGraph {

namespace {

// Brightness percentages of the drop shadow: unchanged at its outer edge, half next to the box.
constexpr int ShadowMinBrightness = 100;
constexpr int ShadowMaxBrightness = 50;
// The shadow box is this much smaller than the rectangle, so that the body covers its inner part.
constexpr int ShadowInset = 5;

} // namespace

GdiDrawRect::GdiDrawRect(Observer* first)
    : GdiDrawObject(first)
{
    UpdatePen();
    UpdateBrush();
}

GdiDrawRect::~GdiDrawRect() = default;

void GdiDrawRect::Changed()
{
    Notify(Glyph::FlagRedraw);
}

void GdiDrawRect::UpdatePen()
{
    if (IsFramed())
        m_pen.CreatePen(PS_SOLID, m_frameWidth, m_frameColor);
    else
        m_pen.DeleteObject();
}

void GdiDrawRect::UpdateBrush()
{
    // When a gradation is on, Draw paints the back separately, so this brush must not cover it
    // when the frame is drawn.
    if (!m_backGradation && m_backColor1 != CLR_NONE)
        m_brush.CreateSolidBrush(m_backColor1);
    else
        m_brush.DeleteObject();
}

void GdiDrawRect::SetFrameColor(COLORREF color)
{
    if (color == m_frameColor)
        return;
    m_frameColor = color;
    UpdatePen();
    Changed();
}

void GdiDrawRect::SetFrameWidth(int width)
{
    if (width == m_frameWidth)
        return;
    // The equality check runs before clamping. With 0 stored, SetFrameWidth(-3) stores 0 again and
    // still notifies.
    m_frameWidth = width < 1 ? 0 : width;
    UpdatePen();
    Changed();
}

void GdiDrawRect::SetFrameRound(int roundWidth, int roundHeight)
{
    if (roundWidth == m_roundWidth && roundHeight == m_roundHeight)
        return;
    m_roundWidth = roundWidth;
    m_roundHeight = roundHeight;
    Changed();
}

void GdiDrawRect::SetBackColor1(COLORREF color)
{
    if (color == m_backColor1)
        return;
    m_backColor1 = color;
    // The brush depends on colour 1 only while the gradation is off. The shadow and gradient also
    // use this colour, so observers are notified in every case.
    if (!m_backGradation)
        UpdateBrush();
    Changed();
}

void GdiDrawRect::SetBackColor2(COLORREF color)
{
    if (color == m_backColor2)
        return;
    m_backColor2 = color;
    // Colour 2 is drawn only in a gradation, so without one it is stored silently.
    if (m_backGradation)
        Changed();
}

void GdiDrawRect::SetShadowDepth(int depth)
{
    depth = std::max(depth, 0);
    if (depth == m_shadowDepth)
        return;
    m_shadowDepth = depth;
    Changed();
}

void GdiDrawRect::SetBackColor(COLORREF color)
{
    if (m_backColor1 == color && m_backColor2 == color)
        return;
    m_backGradation = 0;
    m_backColor1 = color;
    // Clearing to CLR_NONE leaves colour 2 as it was. A repeated SetBackColor(CLR_NONE) therefore
    // fails the early check and notifies again.
    if (color != CLR_NONE) {
        m_backColor2 = color;
        m_brush.CreateSolidBrush(color);
    } else {
        m_brush.DeleteObject();
    }
    Changed();
}

void GdiDrawRect::SetBackColors(COLORREF color1, COLORREF color2)
{
    if (m_backColor1 == color1 && m_backColor2 == color2)
        return;
    // Equal colours delegate, so a two-colour gradation is never made from one colour.
    if (color1 == color2) {
        SetBackColor(color1);
        return;
    }
    m_backColor1 = color1;
    m_backColor2 = color2;
    m_backGradation = 1;
    // The gradient is painted by FillGradient2, so the brush is dropped to keep the frame's fill
    // from covering it.
    m_brush.DeleteObject();
    Changed();
}

void GdiDrawRect::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GdiDrawRectMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->frameColor)
        m_frameColor = *m->frameColor;
    if (m->frameWidth)
        m_frameWidth = *m->frameWidth;
    if (m->frameRound) {
        // CreateMemento saves only the round width, so corners of 8 by 4 come back as 8 by 8.
        m_roundWidth = *m->frameRound;
        m_roundHeight = *m->frameRound;
    }
    if (m->backColor1)
        m_backColor1 = *m->backColor1;
    if (m->backColor2)
        m_backColor2 = *m->backColor2;
    if (m->backAngle)
        m_backAngle = *m->backAngle;
    if (m->backGradation)
        m_backGradation = *m->backGradation;
    if (m->shadowDepth)
        m_shadowDepth = *m->shadowDepth;
    // Setters are bypassed here, so stored values skip clamping and angle normalisation.
    UpdatePen();
    UpdateBrush();
}

std::shared_ptr<Memento> GdiDrawRect::CreateMemento() const
{
    auto m = std::make_shared<GdiDrawRectMemento>();
    m->frameColor = m_frameColor;
    m->frameWidth = m_frameWidth;
    m->frameRound = m_roundWidth;
    m->backColor1 = m_backColor1;
    m->backColor2 = m_backColor2;
    m->backAngle = m_backAngle;
    m->backGradation = m_backGradation;
    m->shadowDepth = m_shadowDepth;
    return m;
}

int GdiDrawRect::NormalizeBackAngle(int angle)
{
    if (angle < 0) {
        // Whole turns added until the angle lies in 0 to 359 (computed without overflow).
        const int rest = angle % 360;
        return rest == 0 ? 0 : rest + 360;
    }
    // 0 and 360 are stored as different values, so moving between them counts as a change.
    if (angle > 360)
        return angle % 360;
    return angle;
}

void GdiDrawRect::SetBackAngle(int angle)
{
    angle = NormalizeBackAngle(angle);
    if (angle == m_backAngle)
        return;
    m_backAngle = angle;
    // The angle affects only the gradient, so without one the change is stored silently.
    if (m_backGradation)
        Changed();
}

void GdiDrawRect::SetBackGradation(int gradation)
{
    if (gradation == m_backGradation)
        return;
    m_backGradation = gradation;
    // The same rule as UpdateBrush, applied to the new gradation value.
    if (!gradation && m_backColor1 != CLR_NONE)
        m_brush.CreateSolidBrush(m_backColor1);
    else
        m_brush.DeleteObject();
    Changed();
}

RECT GdiDrawRect::GetInnerRect(const RECT& rect) const
{
    if (!IsFramed())
        return rect;
    // Width 4 on {0,0,100,50} gives before 2 and after 1, so {2,2,99,49}. Width 5 takes 2 from
    // each side.
    const int width = DeviceExtent(m_frameWidth);
    const int before = width / 2;
    const int after = (width - 1) / 2;
    return RECT{rect.left + before, rect.top + before, rect.right - after, rect.bottom - after};
}

void GdiDrawRect::Draw(CDC* dc, const RECT& rect)
{
    const bool framed = IsFramed();
    const bool rounded = IsRounded();
    const int w = RectWidth(rect);
    const int h = RectHeight(rect);
    const int roundWidth = DeviceExtent(m_roundWidth);
    const int roundHeight = DeviceExtent(m_roundHeight);

    // A frame at least half as wide as the smaller side leaves no room for a back.
    if (framed && std::min(w, h) <= 2 * DeviceExtent(m_frameWidth)) {
        RECT r = rounded ? GetInnerRect(rect) : rect;
        // A zero-sized side is widened to one unit, so the thick frame still paints something.
        if (r.right == r.left)
            r.right += 1;
        if (r.bottom == r.top)
            r.bottom += 1;
        if (!rounded) {
            dc->FillSolidRect(r, m_frameColor);
        } else {
            ScopedSelectObject<CPen> pen(*dc, m_pen);
            // The frame is drawn by the pen with a default-constructed brush selected instead of
            // m_brush.
            ScopedSelectObject<CBrush> brush(*dc, CBrush());
            dc->RoundRect(r, roundWidth, roundHeight);
        }
        return;
    }

    if (m_backColor1 != CLR_NONE && m_shadowDepth >= 1) {
        int d = DeviceExtent(m_shadowDepth);
        // Example: w 30, h 8, depth extent 10 gives d 8. The box is 25 by 3, so depth 13 is cut to
        // 3.
        if (w < d || h < d)
            d = std::min(w, h);
        const RECT box{rect.left, rect.top, rect.right - ShadowInset, rect.bottom - ShadowInset};
        int depth = d + ShadowInset;
        const int boxSide = std::min(RectWidth(box), RectHeight(box));
        if (boxSide < depth)
            depth = boxSide;
        // A rectangle narrower than the inset gives a negative box side, and this clamp turns that
        // into depth 0.
        depth = std::max(depth, 0);
        CDrawingManager(*dc).DrawShadow(box, depth, ShadowMinBrightness, ShadowMaxBrightness);
    }

    const RECT inner = GetInnerRect(rect);

    if (m_backColor1 != CLR_NONE && m_backGradation) {
        if (!rounded) {
            CDrawingManager(*dc).FillGradient2(inner, m_backColor1, m_backColor2, m_backAngle);
        } else {
            // The gradation clipped to the rounded body (the same corners as RoundRect draws),
            // within whatever clip the DC has already.
            CRgn saved;
            // GetClipRgn answers 1 only when the DC has a clip region, and only then is there one
            // to put back.
            const bool hadClip = dc->GetClipRgn(saved) == 1;
            CRgn body;
            body.CreateRoundRectRgn(inner.left, inner.top, inner.right, inner.bottom, roundWidth,
                                    roundHeight);
            // RGN_AND intersects the rounded body with any existing clip, so the gradient never
            // escapes it.
            dc->ExtSelectClipRgn(&body, RGN_AND);
            CDrawingManager(*dc).FillGradient2(inner, m_backColor1, m_backColor2, m_backAngle);
            dc->SelectClipRgn(hadClip ? &saved : nullptr);
        }
    }

    // The shadow was painted first, so the body drawn here covers its inner part. The frame call
    // also fills the solid back through m_brush.
    if (framed) {
        ScopedSelectObject<CPen> pen(*dc, m_pen);
        ScopedSelectObject<CBrush> brush(*dc, m_brush);
        if (rounded)
            dc->RoundRect(inner, roundWidth, roundHeight);
        else
            dc->Rectangle(inner);
    } else {
        dc->FillRect(rect, m_brush);
    }
}

} // namespace vngGraph
