/*
 * Checks GdiDrawRect's state rules and its drawing on a DrawerCanvas bitmap. The setters keep the
 * frame pen, the back brush and the gradation flag in step, and tell the observer about each real
 * change with flag 0x2; back colour 2 and the back angle are stored without notifying while the
 * gradation is off. The drawing tests pin exact pixel boxes: a frame of any width stays inside the
 * given rectangle by way of GetInnerRect, the shadow adds its depth to the right and bottom only
 * when there is a back, and a rounded gradation leaves the caller's clip region as it found it.
 */
#include "DrawerCanvas.h"

#include "core/graph/GdiDrawRect.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::GdiDrawRect;

// COLORREF keeps red in the low byte and blue in the third, so these three are pure red, blue and
// green.
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF Blue = 0xFF0000;
constexpr COLORREF Green = 0x00FF00;

TEST(GdiDrawRect, StartsWithBlackFrameNoBackAndAPenForTheFrame)
{
    RecordingObserver owner;
    GdiDrawRect rect(&owner);
    EXPECT_EQ(rect.GetFrameColor(), 0u);
    EXPECT_EQ(rect.GetFrameWidth(), 1);
    // CLR_NONE marks the absence of a back colour.
    EXPECT_EQ(rect.GetBackColor1(), CLR_NONE);
    EXPECT_EQ(rect.GetBackColor2(), CLR_NONE);
    EXPECT_EQ(rect.GetBackGradation(), 0);
    EXPECT_EQ(rect.GetShadowDepth(), 0);
    EXPECT_EQ(rect.GetPen(), CPen(PS_SOLID, 1, 0));
    // With no back the brush is hollow (null).
    EXPECT_TRUE(rect.GetBrush().IsNull());
    ASSERT_EQ(rect.GetObservers().size(), 1u);
    EXPECT_EQ(rect.GetObservers().front(), &owner);
}

TEST(GdiDrawRect, SettersNotifyOnlyOnChange)
{
    RecordingObserver owner;
    GdiDrawRect rect(&owner);
    rect.SetFrameColor(0);
    rect.SetFrameRound(0, 0);
    rect.SetShadowDepth(-4); // stored as 0: no change
    rect.SetBackColor(CLR_NONE);
    EXPECT_TRUE(owner.flags.empty());

    rect.SetFrameColor(Red);
    EXPECT_FALSE(rect.GetPen().IsNull());
    EXPECT_EQ(rect.GetPen().GetLogPen().lopnColor, Red);
    rect.SetFrameWidth(3);
    EXPECT_EQ(rect.GetPen().GetLogPen().lopnWidth.x, 3);
    // A negative width clamps to 0 and leaves the pen null.
    rect.SetFrameWidth(-2);
    EXPECT_EQ(rect.GetFrameWidth(), 0);
    EXPECT_TRUE(rect.GetPen().IsNull());
    rect.SetFrameRound(4, 6);
    rect.SetShadowDepth(3);
    // Five changes: colour, width 3, width 0, round and shadow; each notifies once, always with
    // 0x2 and this rectangle as sender.
    ASSERT_EQ(owner.flags.size(), 5u);
    for (std::size_t i = 0; i < owner.flags.size(); ++i) {
        EXPECT_EQ(owner.flags[i], 0x2u);
        EXPECT_EQ(owner.senders[i], &rect);
    }
}

TEST(GdiDrawRect, BackColourSettersKeepBrushAndGradationConsistent)
{
    RecordingObserver owner;
    GdiDrawRect rect(&owner);

    // Two different colours switch the gradation on, and while it is on the brush stays null.
    rect.SetBackColors(Red, Blue);
    EXPECT_EQ(rect.GetBackGradation(), 1);
    EXPECT_TRUE(rect.GetBrush().IsNull());

    // Equal colours act as SetBackColor: the gradation goes off and the brush is solid.
    rect.SetBackColors(Green, Green);
    EXPECT_EQ(rect.GetBackGradation(), 0);
    EXPECT_EQ(rect.GetBackColor1(), Green);
    EXPECT_EQ(rect.GetBackColor2(), Green);
    EXPECT_EQ(rect.GetBrush(), CBrush(Green));

    // No back: colour 2 keeps its value, the brush is hollow.
    rect.SetBackColor(CLR_NONE);
    EXPECT_EQ(rect.GetBackColor1(), CLR_NONE);
    EXPECT_EQ(rect.GetBackColor2(), Green);
    EXPECT_TRUE(rect.GetBrush().IsNull());
    // One notification for each of the three calls above.
    EXPECT_EQ(owner.flags.size(), 3u);

    // Colour 2 and the angle only matter, and only notify, while the gradation is on.
    owner.Clear();
    rect.SetBackColor2(Red);
    rect.SetBackAngle(45);
    EXPECT_TRUE(owner.flags.empty());
    EXPECT_EQ(rect.GetBackColor2(), Red);
    EXPECT_EQ(rect.GetBackAngle(), 45);

    // Gradation off: colour 1 alone decides the solid brush.
    rect.SetBackColor1(Blue);
    EXPECT_EQ(rect.GetBrush(), CBrush(Blue));
    rect.SetBackGradation(1);
    EXPECT_TRUE(rect.GetBrush().IsNull());
    rect.SetBackColor1(Green); // gradation on: the brush stays hollow
    EXPECT_TRUE(rect.GetBrush().IsNull());
    rect.SetBackAngle(90);
    rect.SetBackColor2(Blue);
    rect.SetBackGradation(0);
    EXPECT_EQ(rect.GetBrush(), CBrush(Green));
    // Every call from SetBackColor1(Blue) on made a change while the gradation was on or when it
    // was switched, so all six notify.
    EXPECT_EQ(owner.flags.size(), 6u);
}

TEST(GdiDrawRect, BackAngleNormalisation)
{
    // Values from 0 to 360 inclusive are kept; any other value is reduced modulo 360 into 0..359,
    // so -450 gives 270 and 720 gives 0, while 360 stays 360.
    const std::pair<int, int> cases[] = {{-90, 270}, {-1, 359}, {-360, 0}, {-450, 270},
                                         {0, 0},     {359, 359}, {360, 360}, {361, 1},
                                         {450, 90},  {720, 0}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(GdiDrawRect::NormalizeBackAngle(in), out) << in;
        GdiDrawRect rect(nullptr);
        // The setter stores the same value as the static helper returns.
        rect.SetBackAngle(in);
        EXPECT_EQ(rect.GetBackAngle(), out) << in;
    }
}

TEST(GdiDrawRect, InnerRectKeepsACentredPenInside)
{
    const RECT r{10, 20, 50, 60};
    // Left and top move in by width / 2, right and bottom by (width - 1) / 2 in integer division;
    // width 4 gives +2 and -1. This keeps a frame drawn on the inner rectangle within r, as the
    // next test checks.
    const std::pair<int, RECT> cases[] = {{1, {10, 20, 50, 60}},
                                          {2, {11, 21, 50, 60}},
                                          {3, {11, 21, 49, 59}},
                                          {4, {12, 22, 49, 59}},
                                          {5, {12, 22, 48, 58}}};
    for (const auto& [width, inner] : cases) {
        GdiDrawRect rect(nullptr);
        rect.SetFrameWidth(width);
        EXPECT_EQ(rect.GetInnerRect(r), inner) << width;
    }
    GdiDrawRect noFrame(nullptr);
    noFrame.SetFrameWidth(4);
    noFrame.SetFrameColor(CLR_NONE);
    // Without a frame colour the width is ignored and r comes back unchanged.
    EXPECT_EQ(noFrame.GetInnerRect(r), r);
}

TEST(GdiDrawRect, FrameOfEveryWidthStaysInsideTheRectangle)
{
    for (int width = 1; width <= 5; ++width) {
        DrawerCanvas canvas(40, 40);
        GdiDrawRect rect(nullptr);
        rect.SetFrameColor(Red);
        rect.SetFrameWidth(width);
        rect.SetBackColor(Blue);
        const RECT r{5, 6, 30, 26};
        rect.Draw(canvas.dc(), r);
        // For widths 1 to 5 the frame never paints outside r.
        EXPECT_EQ(canvas.PaintedBox(), r) << width;
        // A ring of exactly `width` frame pixels, the back inside it.
        EXPECT_TRUE(canvas.Filled(RECT{r.left, r.top, r.right, r.top + width}, Red)) << width;
        EXPECT_TRUE(canvas.Filled(RECT{r.right - width, r.top, r.right, r.bottom}, Red)) << width;
        EXPECT_TRUE(canvas.Filled(RECT{r.left, r.bottom - width, r.right, r.bottom}, Red)) << width;
        EXPECT_TRUE(canvas.Filled(RECT{r.left, r.top, r.left + width, r.bottom}, Red)) << width;
        EXPECT_TRUE(canvas.Filled(
            RECT{r.left + width, r.top + width, r.right - width, r.bottom - width}, Blue))
            << width;
    }
}

TEST(GdiDrawRect, ThickFrameFillsTheWholeRectangle)
{
    DrawerCanvas canvas(40, 40);
    GdiDrawRect rect(nullptr);
    rect.SetFrameColor(Red);
    rect.SetFrameWidth(3);
    rect.SetBackColor(Blue);
    const RECT r{4, 4, 34, 10}; // 6 pixels high: 2 x 3 leaves no room for a back
    rect.Draw(canvas.dc(), r);
    EXPECT_EQ(canvas.PaintedBox(), r);
    // The inner rectangle is {5, 5, 33, 9}, and the test expects the 3-pixel frame on it to cover
    // every row, with no blue left.
    EXPECT_TRUE(canvas.Filled(r, Red));
}

TEST(GdiDrawRect, ThickFrameOfAnEmptyRectangleFillsOnePixel)
{
    DrawerCanvas canvas(20, 20);
    GdiDrawRect rect(nullptr);
    rect.SetFrameColor(Red);
    rect.SetFrameWidth(1);
    // A zero-size rectangle at (5, 7) still paints its single corner pixel.
    rect.Draw(canvas.dc(), RECT{5, 7, 5, 7});
    EXPECT_EQ(canvas.PaintedBox(), (RECT{5, 7, 6, 8}));
}

TEST(GdiDrawRect, WithoutFrameTheBrushFillsTheRectangle)
{
    DrawerCanvas canvas(30, 30);
    GdiDrawRect rect(nullptr);
    rect.SetFrameColor(CLR_NONE);
    rect.SetBackColor(Green);
    rect.Draw(canvas.dc(), RECT{3, 4, 20, 25});
    EXPECT_EQ(canvas.PaintedBox(), (RECT{3, 4, 20, 25}));
    EXPECT_TRUE(canvas.Filled(RECT{3, 4, 20, 25}, Green));
}

TEST(GdiDrawRect, ShadowShowsRightOfAndBelowTheRectangle)
{
    DrawerCanvas canvas(80, 80);
    GdiDrawRect rect(nullptr);
    rect.SetFrameColor(CLR_NONE);
    rect.SetBackColor(Green);
    rect.SetShadowDepth(4);
    const RECT r{10, 10, 50, 40};
    rect.Draw(canvas.dc(), r);
    EXPECT_TRUE(canvas.Filled(r, Green));
    // Depth 4 widens the painted box by 4 to the right and below, while its top-left stays at the
    // body's corner.
    EXPECT_EQ(canvas.PaintedBox(), (RECT{10, 10, 54, 44}));
    EXPECT_TRUE(canvas.Painted(53, 30));
    EXPECT_TRUE(canvas.Painted(30, 43));
    // The shade is grey, darker next to the body.
    const COLORREF near = canvas.Pixel(50, 30);
    const COLORREF far = canvas.Pixel(53, 30);
    // Equal red and blue marks a grey, and a smaller red value is darker.
    EXPECT_EQ(GetRValue(near), GetBValue(near));
    EXPECT_LT(GetRValue(near), GetRValue(far));
}

TEST(GdiDrawRect, NoShadowWithoutBack)
{
    DrawerCanvas canvas(80, 80);
    GdiDrawRect rect(nullptr);
    rect.SetFrameColor(Red);
    rect.UpdatePen();
    rect.SetShadowDepth(4);
    // The frame is red but there is no back colour, so the shadow depth paints nothing.
    rect.Draw(canvas.dc(), RECT{10, 10, 50, 40});
    EXPECT_EQ(canvas.PaintedBox(), (RECT{10, 10, 50, 40}));
}

TEST(GdiDrawRect, GradationRunsFromColourOneToColourTwo)
{
    DrawerCanvas canvas(60, 30);
    GdiDrawRect rect(nullptr);
    rect.SetFrameColor(CLR_NONE);
    rect.SetBackColors(RGB(0, 0, 0), RGB(200, 200, 200));
    // Colour 1 (black) at the left edge and colour 2 at the right, with the angle left at its
    // starting value.
    rect.Draw(canvas.dc(), RECT{0, 0, 50, 20});
    EXPECT_LT(GetRValue(canvas.Pixel(0, 10)), 20);
    EXPECT_GT(GetRValue(canvas.Pixel(49, 10)), 180);
    // Column 50 is outside the exclusive right edge.
    EXPECT_FALSE(canvas.Painted(50, 10));
}

TEST(GdiDrawRect, RoundedGradationLeavesTheCornersAndKeepsTheClip)
{
    DrawerCanvas canvas(60, 60);
    CRgn clip;
    clip.CreateRectRgn(0, 0, 60, 30);
    // The caller's own clip covers only the top half of the canvas.
    canvas.dc()->SelectClipRgn(&clip);
    GdiDrawRect rect(nullptr);
    rect.SetFrameColor(CLR_NONE);
    rect.SetFrameRound(20, 20);
    rect.SetBackColors(RGB(0, 0, 0), RGB(0, 0, 100));
    rect.Draw(canvas.dc(), RECT{10, 10, 50, 50});
    // The 20 x 20 rounding leaves the rectangle's corner pixel blank.
    EXPECT_FALSE(canvas.Painted(10, 10));
    EXPECT_TRUE(canvas.Painted(30, 20));
    EXPECT_FALSE(canvas.Painted(30, 35)); // outside the caller's clip
    CRgn after;
    // GetClipRgn returns 1 when the DC has a clip region: after Draw there is still one, and its
    // box is the caller's 60 x 30.
    ASSERT_EQ(canvas.dc()->GetClipRgn(after), 1);
    RECT box;
    after.GetRgnBox(&box);
    EXPECT_EQ(box, (RECT{0, 0, 60, 30}));
}

} // namespace
