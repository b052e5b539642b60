/*
 * Checks the GDI+-style drawing layer (colour conversion, pens and Graphics line drawing) and the
 * CDrawingManager gradient, shadow and highlight fills. Most tests use the Surface fixture, which
 * selects a white 40 × 40 bitmap into a memory DC and reads back its pixels. Each
 * GdiPlus::Graphics is confined to a block, so the pixel checks run after it has been destroyed.
 * SetWindowOrg(-10, -10) maps logical (0, 0) to pixel (10, 10).
 */
#include "platform/draw/CDC.h"
#include "platform/draw/DrawingManager.h"
#include "platform/draw/GdiPlus.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

class Surface : public ::testing::Test {
protected:
    Surface()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(nullptr, 40, 40);
        bitmap.GetImage().fill(Qt::white);
        dc.SelectObject(&bitmap);
    }
    ~Surface() override { dc.SelectObject(static_cast<CBitmap*>(nullptr)); }

    QColor Px(int x, int y) const { return bitmap.GetImage().pixelColor(x, y); }
    // Pixels that are neither white nor the pure line colour: anti-aliasing fringes.
    int Blended(const QColor& line) const
    {
        // Any count above zero means some pixel was blended; the tests expect exactly zero when
        // anti-aliasing is off.
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                n += Px(x, y) != Qt::white && Px(x, y) != line;
        return n;
    }

    CBitmap bitmap;
    CDC dc;
};

TEST(GdiPlusColours, ConvertBetweenColorRefAndArgb)
{
    // COLORREF holds 0x00BBGGRR and ARGB 0xAARRGGBB, so red moves to the top bytes and the alpha
    // becomes FF. Going back, the alpha 0x80 is dropped.
    EXPECT_EQ(ArgbFromColorRef(RGB(255, 0, 0)), 0xFFFF0000u);
    EXPECT_EQ(ArgbFromColorRef(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
    EXPECT_EQ(ColorRefFromArgb(0x80123456u), RGB(0x12, 0x34, 0x56));
}

TEST(GdiPlusPen, KeepsItsSettings)
{
    GdiPlus::Pen pen(0xFF0000FF, 1.0f);
    EXPECT_EQ(pen.SetDashStyle(GdiPlus::DashStyleDashDot), GdiPlus::Ok);
    EXPECT_EQ(pen.GetDashStyle(), GdiPlus::DashStyleDashDot);
    // A style value out of range is refused and leaves the earlier style in place.
    EXPECT_EQ(pen.SetDashStyle(6), GdiPlus::InvalidParameter);
    EXPECT_EQ(pen.GetDashStyle(), GdiPlus::DashStyleDashDot);
    EXPECT_EQ(pen.SetLineJoin(GdiPlus::LineJoinBevel), GdiPlus::Ok);
    EXPECT_EQ(pen.SetWidth(2.5f), GdiPlus::Ok);
    EXPECT_EQ(pen.GetWidth(), 2.5f);
    EXPECT_EQ(pen.ToQPen().joinStyle(), Qt::BevelJoin);
    EXPECT_EQ(pen.ToQPen().color(), QColor(0, 0, 255));
}

TEST_F(Surface, LinesSitOnPixelCentresAndFollowTheOrigin)
{
    // Logical y 5 lands on pixel row 15 and x 0–10 on columns 10–20.
    dc.SetWindowOrg(-10, -10);
    {
        GdiPlus::Graphics g(dc);
        GdiPlus::Pen pen(0xFFFF0000, 1.0f);
        EXPECT_EQ(g.DrawLine(pen, 0, 5, 10, 5), GdiPlus::Ok);
    }
    EXPECT_EQ(Px(12, 15), QColor(255, 0, 0));
    EXPECT_EQ(Px(12, 14), QColor(Qt::white));
    EXPECT_EQ(Px(12, 16), QColor(Qt::white));
    // A one-pixel line on pixel centres fills row 15 alone, with no fringe.
    EXPECT_EQ(Blended(QColor(255, 0, 0)), 0);
}

TEST_F(Surface, AliasedLinesDrawBothEndPixelsAtEveryWidth)
{
    // Only pixels along each line's axis are checked, so the test holds for any width: the end
    // pixels 5 and 15 (or 20 and 30) are inked, and one step beyond them stays white.
    for (const float width : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(width);
        bitmap.GetImage().fill(Qt::white);
        {
            GdiPlus::Graphics g(dc);
            GdiPlus::Pen pen(0xFFFF0000, width);
            g.DrawLine(pen, 5, 5, 15, 5);
            g.DrawLine(pen, 30, 30, 30, 20); // drawn upwards
        }
        for (const int x : {5, 15})
            EXPECT_EQ(Px(x, 5), QColor(255, 0, 0)) << x;
        for (const int x : {4, 16})
            EXPECT_EQ(Px(x, 5), QColor(Qt::white)) << x;
        for (const int y : {20, 30})
            EXPECT_EQ(Px(30, y), QColor(255, 0, 0)) << y;
        for (const int y : {19, 31})
            EXPECT_EQ(Px(30, y), QColor(Qt::white)) << y;
    }
}

TEST_F(Surface, AntiAliasingOnlyWhenAsked)
{
    const POINT points[] = {{1, 1}, {30, 12}, {5, 35}};
    GdiPlus::Pen pen(0xFF0000FF, 1.0f);
    {
        GdiPlus::Graphics g(dc);
        EXPECT_EQ(g.DrawLines(pen, points, 3), GdiPlus::Ok);
    }
    EXPECT_EQ(Blended(QColor(0, 0, 255)), 0);
    bitmap.GetImage().fill(Qt::white);
    {
        GdiPlus::Graphics g(dc);
        g.SetSmoothingMode(GdiPlus::SmoothingModeAntiAlias);
        g.DrawLines(pen, points, 3);
        // A polyline needs at least two points; a count of 1 is refused.
        EXPECT_EQ(g.DrawLines(pen, points, 1), GdiPlus::InvalidParameter);
    }
    EXPECT_GT(Blended(QColor(0, 0, 255)), 0);
    // The DC draws without anti-aliasing again afterwards.
    bitmap.GetImage().fill(Qt::white);
    // Drawing through the DC after the smoothed Graphics is gone shows the smoothing mode did not
    // stay on the DC.
    CPen p(PS_SOLID, 3, RGB(0, 0, 255));
    ScopedSelectObject<CPen> select(dc, p);
    dc.MoveTo(1, 1);
    dc.LineTo(30, 20);
    EXPECT_EQ(Blended(QColor(0, 0, 255)), 0);
}

TEST_F(Surface, GradientRunsFromStartToFinish)
{
    CDrawingManager dm(dc);
    // An angle of 0 runs left to right; row 10 stays white because the bottom edge is exclusive.
    dm.FillGradient2(RECT{0, 0, 40, 10}, RGB(255, 0, 0), RGB(0, 0, 255), 0);
    EXPECT_GT(Px(0, 5).red(), 240);
    EXPECT_GT(Px(39, 5).blue(), 240);
    EXPECT_EQ(Px(0, 10), QColor(Qt::white));
    dm.FillGradient2(RECT{0, 10, 40, 40}, RGB(255, 0, 0), RGB(0, 0, 255), 90);
    EXPECT_GT(Px(20, 39).red(), 240); // 90 degrees runs upwards
    EXPECT_GT(Px(20, 10).blue(), 240);
}

TEST_F(Surface, ShadowDarkensTheBandRightOfAndBelowTheBox)
{
    CDrawingManager dm(dc);
    // With depth 4 and the box ending at 25, the band covers columns 25–28, so column 29 is
    // checked as white.
    dm.DrawShadow(RECT{5, 5, 25, 25}, 4, 100, 50);
    EXPECT_EQ(Px(15, 15), QColor(Qt::white));    // the box itself
    EXPECT_LT(Px(25, 15).red(), 140);             // next to the box: half bright
    EXPECT_GT(Px(28, 15).red(), Px(25, 15).red()); // lighter outwards
    EXPECT_LT(Px(15, 25).red(), 140);
    EXPECT_EQ(Px(25, 6), QColor(Qt::white));     // the band starts depth below the top
    EXPECT_EQ(Px(29, 15), QColor(Qt::white));    // and is depth wide
}

TEST_F(Surface, HighlightTintsAllButTheTransparentColourInsideTheRectangle)
{
    bitmap.GetImage().setPixelColor(12, 12, Qt::black);
    bitmap.GetImage().setPixelColor(13, 12, QColor(1, 0, 0));
    bitmap.GetImage().setPixelColor(14, 12, QColor(200, 100, 50));
    // The first highlight covers logical 0–20 × 0–5, which is pixels 10–29 × 10–14.
    dc.SetWindowOrg(-10, -10); // logical (0, 0) is pixel (10, 10)
    CDrawingManager dm(dc);
    dm.HighlightRect(RECT{0, 0, 20, 5}, 20, RGB(0, 0, 0), 0, RGB(125, 162, 206));
    // 20 % of the way from white: 255 + (125 - 255) / 5 = 229, 255 - 93 / 5 = 236.4, 255 - 49 / 5 = 245.2.
    EXPECT_EQ(Px(10, 10), QColor(229, 236, 245));
    EXPECT_EQ(Px(29, 14), QColor(229, 236, 245));
    EXPECT_EQ(Px(12, 12), QColor(Qt::black));         // transparent colour kept
    // (1, 0, 0) moves 20 % of the way to (125, 162, 206): 1 + 124 / 5 ≈ 26, 162 / 5 ≈ 32, 206 / 5
    // ≈ 41. Likewise (200, 100, 50) becomes 200 − 75 / 5 = 185, 100 + 62 / 5 ≈ 112 and 50 + 156 /
    // 5 ≈ 81.
    EXPECT_EQ(Px(13, 12), QColor(26, 32, 41));          // within no tolerance: tinted
    EXPECT_EQ(Px(14, 12), QColor(185, 112, 81));
    EXPECT_EQ(Px(30, 10), QColor(Qt::white));          // right and bottom edges outside
    EXPECT_EQ(Px(10, 15), QColor(Qt::white));
    EXPECT_EQ(Px(9, 10), QColor(Qt::white));

    // With the origin still at −10, logical 25–60 is pixels 35–70. At 100 % the colour replaces
    // the pixel outright, and the fill is cut at pixel 39.
    dm.HighlightRect(RECT{25, 25, 60, 60}, 100, RGB(0, 0, 0), 0, RGB(0, 0, 255)); // clipped to the bitmap
    EXPECT_EQ(Px(39, 39), QColor(Qt::blue));
    EXPECT_EQ(Px(34, 34), QColor(Qt::white));
}

TEST(DrawingManager, HighlightNeedsAMemoryDC)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // This DC wraps a painter rather than a selected bitmap, and the highlight leaves the
        // image white.
        CDC dc(&painter);
        CDrawingManager(dc).HighlightRect(RECT{0, 0, 8, 8}, 50, RGB(0, 0, 0), 0, RGB(0, 0, 255));
    }
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));
}

} // namespace
