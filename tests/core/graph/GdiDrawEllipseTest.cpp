/*
 * Tests the ellipse drawer's starting state, how SetBackColor notifies its observers and the
 * pixels it paints on a DrawerCanvas. The drawing tests check three things: a framed disc stays
 * within its rectangle, a new ellipse paints a black frame of width 1, and a frame colour of
 * CLR_NONE with no gradation paints nothing at all.
 */
#include "DrawerCanvas.h"

#include "core/graph/GdiDrawEllipse.h"

#include <gtest/gtest.h>

namespace {

using vngGraph::GdiDrawEllipse;

constexpr COLORREF FrameColour = 0xF0E0D0;
constexpr COLORREF Red = 0x0000FF;

TEST(GdiDrawEllipse, StartsLikeTheRectangleDrawerWithoutObserver)
{
    GdiDrawEllipse ellipse;
    EXPECT_TRUE(ellipse.GetObservers().empty());
    EXPECT_EQ(ellipse.GetFrameColor(), 0u);
    EXPECT_EQ(ellipse.GetFrameWidth(), 1);
    EXPECT_EQ(ellipse.GetBackColor1(), CLR_NONE);
    EXPECT_EQ(ellipse.GetBackColor2(), CLR_NONE);
    EXPECT_EQ(ellipse.GetBackAngle(), 0);
    EXPECT_EQ(ellipse.GetBackGradation(), 0);
    EXPECT_EQ(ellipse.GetPen(), CPen(PS_SOLID, 1, 0));
    EXPECT_TRUE(ellipse.GetBrush().IsNull());
}

TEST(GdiDrawEllipse, SetBackColorSetsBothColoursAndTheBrush)
{
    GdiDrawEllipse ellipse;
    RecordingObserver observer;
    ellipse.Attach(&observer);
    // The back is already CLR_NONE, so this call changes nothing and the observer must stay
    // silent.
    ellipse.SetBackColor(CLR_NONE);
    EXPECT_TRUE(observer.flags.empty());
    ellipse.SetBackColor(Red);
    EXPECT_EQ(ellipse.GetBackColor1(), Red);
    EXPECT_EQ(ellipse.GetBackColor2(), Red);
    EXPECT_EQ(ellipse.GetBrush(), CBrush(Red));
    ellipse.SetBackColor(CLR_NONE);
    EXPECT_TRUE(ellipse.GetBrush().IsNull());
    // Each of the two real changes sends exactly one 0x2, although each one sets both back colours
    // and the brush.
    EXPECT_EQ(observer.flags, (std::vector<std::uint32_t>{0x2, 0x2}));
}

TEST(GdiDrawEllipse, ValueMarkerIsAFramedDiscInsideItsRectangle)
{
    // The data pop-up's marker: frame width 2 in 0xF0E0D0 around the channel colour.
    DrawerCanvas canvas(30, 30);
    GdiDrawEllipse marker;
    marker.SetFrameWidth(2);
    marker.SetFrameColor(FrameColour);
    marker.SetBackColor(Red);
    const RECT r{10, 10, 20, 20};
    marker.Draw(canvas.dc(), r);
    EXPECT_EQ(canvas.Pixel(15, 15), Red);
    // The middle of the top edge lies on the frame, but the corner of the rectangle lies outside
    // the disc and must stay unpainted.
    EXPECT_EQ(canvas.Pixel(15, 10), FrameColour);
    EXPECT_FALSE(canvas.Painted(10, 10));
    const RECT box = canvas.PaintedBox();
    // One pixel of slack on each side allows for the rasteriser's rounding at the edges.
    EXPECT_GE(box.left, 9);
    EXPECT_LE(box.right, 21);
    EXPECT_GE(box.top, 9);
    EXPECT_LE(box.bottom, 21);
}

TEST(GdiDrawEllipse, NewEllipsePaintsItsDefaultFrame)
{
    // Only the back set: the frame is the initial black one of width 1.
    DrawerCanvas canvas(30, 30);
    GdiDrawEllipse ellipse;
    ellipse.SetBackColor(Red);
    ellipse.Draw(canvas.dc(), RECT{5, 5, 25, 25});
    EXPECT_EQ(canvas.Pixel(15, 15), Red);
    for (const POINT p : {POINT{5, 15}, POINT{24, 15}, POINT{15, 5}, POINT{15, 24}})
        EXPECT_EQ(canvas.Pixel(p.x, p.y), 0u) << p.x << ", " << p.y;
}

TEST(GdiDrawEllipse, NoFrameDrawsNothingWithoutGradation)
{
    DrawerCanvas canvas(30, 30);
    GdiDrawEllipse ellipse;
    ellipse.SetFrameColor(CLR_NONE);
    ellipse.SetBackColor(Red);
    ellipse.Draw(canvas.dc(), RECT{5, 5, 25, 25});
    // An empty painted box means that even the red back is left out when the frame colour is
    // CLR_NONE.
    EXPECT_EQ(canvas.PaintedBox(), RECT{});
}

} // namespace
