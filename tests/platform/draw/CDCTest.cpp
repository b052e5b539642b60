/*
 * Tests CDC, a device-context API drawn onto Qt images, in three forms: a memory DC over a
 * CBitmap, a DC wrapping an existing QPainter, and a DC with no painter that only measures. The
 * MemoryDc fixture creates a compatible DC, fills a fresh bitmap white and selects it. Tests draw
 * in logical coordinates and read device pixels back through Px, Ink and InkBox, comparing them as
 * COLORREF values. The bitmap is deselected before the DC is replaced and at teardown. The cases
 * fix window origins, line end points, pen centring, clipping, regions, blits and restoring the
 * painter's state.
 */
#include "platform/draw/CDC.h"
#include "platform/draw/TextMeasurer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

namespace {

// COLORREF values are compared against pixels after FromQColor converts them, so the constants
// must match that conversion exactly.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory DC drawing into a white bitmap.
class MemoryDc : public ::testing::Test {
protected:
    void SetUp() override { Reset(60, 40); }

    // Any previous DC lets go of the bitmap before it is replaced. The same CBitmap member is then
    // created again at the new size and filled white, so Px always reads the current surface.
    void Reset(int width, int height)
    {
        if (dc)
            dc->SelectObject(static_cast<CBitmap*>(nullptr));
        dc = std::make_unique<CDC>();
        ASSERT_TRUE(dc->CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, width, height));
        bitmap.GetImage().fill(Qt::white);
        dc->SelectObject(&bitmap);
    }

    // Leaves the DC with no bitmap selected before the members are destroyed.
    void TearDown() override { dc->SelectObject(static_cast<CBitmap*>(nullptr)); }

    // Device pixel.
    COLORREF Px(int x, int y) const { return FromQColor(QColor::fromRgb(bitmap.GetImage().pixel(x, y))); }

    // The device pixels that are not white, as rows of '#' and '.' over the given device box.
    std::string Ink(int left, int top, int right, int bottom) const
    {
        // One row per y from left to right, each ended by a newline. A 3x3 box with only its
        // centre inked reads "...\n.#.\n...\n".
        std::string s;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                s += Px(x, y) == kWhite ? '.' : '#';
            s += '\n';
        }
        return s;
    }

    // The bounding box of the non-white device pixels; empty when there are none.
    RECT InkBox() const
    {
        // Zero-initialised, so an all-white image yields an empty rectangle that IsRectEmpty
        // accepts.
        RECT box{};
        bool any = false;
        const QImage& image = bitmap.GetImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (Px(x, y) == kWhite)
                    continue;
                // The first non-white pixel seeds the box, and later ones widen it. Right and
                // bottom are exclusive, one past the last inked pixel.
                if (!any)
                    box = RECT{x, y, x + 1, y + 1};
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
                any = true;
            }
        }
        return box;
    }

    // Declared before dc, so dc is destroyed first.
    CBitmap bitmap;
    std::unique_ptr<CDC> dc;
};

// Device equals logical minus the origin. With origin (-10,-5), logical (0,0) is device (10,5);
// after OffsetWindowOrg(3,0) the origin is (-7,-5), so logical (3,0) maps to the same device
// pixel.
TEST_F(MemoryDc, WindowOriginShiftsLogicalCoordinates)
{
    EXPECT_EQ(dc->SetWindowOrg(-10, -5), (POINT{0, 0}));
    dc->FillSolidRect(RECT{0, 0, 2, 1}, kRed);
    EXPECT_EQ(Px(10, 5), kRed);
    EXPECT_EQ(Px(11, 5), kRed);
    EXPECT_EQ(Px(12, 5), kWhite);
    EXPECT_EQ(dc->GetPixel(0, 0), kRed);
    EXPECT_EQ(dc->OffsetWindowOrg(3, 0), (POINT{-10, -5}));
    EXPECT_EQ(dc->GetWindowOrg(), (POINT{-7, -5}));
    EXPECT_EQ(dc->GetPixel(3, 0), kRed);
}

// A zero-width pen inks from the start up to but not including the end, in either direction. (6,3)
// to (2,3) therefore inks x 6 down to 3. Polyline leaves the current position at (1,8), the last
// LineTo end.
TEST_F(MemoryDc, LinesLeaveOutTheirEndPoint)
{
    CPen pen(PS_SOLID, 0, kRed);
    ScopedSelectObject<CPen> select(*dc, pen);
    dc->MoveTo(2, 1);
    dc->LineTo(6, 1);  // right
    dc->MoveTo(6, 3);
    dc->LineTo(2, 3);  // left
    dc->MoveTo(1, 5);
    dc->LineTo(1, 8);  // down
    POINT poly[] = {{3, 5}, {6, 5}, {6, 8}};
    dc->Polyline(poly, 3);
    EXPECT_EQ(Ink(0, 0, 8, 9), "........\n"
                               "..####..\n"
                               "........\n"
                               "...####.\n"
                               "........\n"
                               ".#.####.\n"
                               ".#....#.\n"
                               ".#....#.\n"
                               "........\n");
    EXPECT_EQ(dc->GetCurrentPosition(), (POINT{1, 8}));
}

// A width-1 diagonal from (1,1) to (5,5) inks (1,1) through (4,4) and leaves the end pixel white.
TEST_F(MemoryDc, DiagonalLinesReachButLeaveOutTheEnd)
{
    CPen pen(PS_SOLID, 1, kRed);
    ScopedSelectObject<CPen> select(*dc, pen);
    dc->MoveTo(1, 1);
    dc->LineTo(5, 5);
    EXPECT_EQ(Px(1, 1), kRed);
    EXPECT_EQ(Px(4, 4), kRed);
    EXPECT_EQ(Px(5, 5), kWhite);
}

// Midway between -2e9 and 2e9, the line from y 10 to y 30 sits at y 20, so every one of the 60
// columns at row 20 is red.
TEST_F(MemoryDc, FarAwayEndPointsCostNothing)
{
    CPen pen(PS_SOLID, 1, kRed);
    ScopedSelectObject<CPen> select(*dc, pen);
    dc->MoveTo(-2000000000, 10);
    dc->LineTo(2000000000, 30); // crosses the whole surface, nearly flat
    dc->MoveTo(-2000000000, 2);
    dc->LineTo(2000000000, 2);
    for (int x = 0; x < 60; ++x) {
        EXPECT_EQ(Px(x, 20), kRed) << x;
        EXPECT_EQ(Px(x, 2), kRed) << x;
    }
    // Ending just beyond the surface still draws up to its edge.
    bitmap.GetImage().fill(Qt::white);
    // At x 59 the line from (10,35) to (70,5) is at y 35 - 49*30/60 = 10.5, near row 10.
    dc->MoveTo(10, 35);
    dc->LineTo(70, 5);
    EXPECT_EQ(Px(59, 10), kRed);
}

// A solid pen of width w is centred on the path: w / 2 pixels before it, (w - 1) / 2 after it.
// Drawn along the inner rectangle (left/top in by w / 2, right/bottom by (w - 1) / 2), a frame of
// width w therefore covers exactly the outer rectangle.
TEST_F(MemoryDc, CentredPenFramesStayInsideTheInnerRectangleRule)
{
    // Worked case w = 4: inner is {7, 6, 24, 19}, and the ink must span exactly {5, 4, 25, 20}.
    // The frame is w thick, so x 5..8 are red and x 9 takes the brush's blue.
    for (int w : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(w);
        bitmap.GetImage().fill(Qt::white);
        const RECT outer{5, 4, 25, 20};
        const RECT inner{outer.left + w / 2, outer.top + w / 2, outer.right - (w - 1) / 2,
                         outer.bottom - (w - 1) / 2};
        CPen pen(PS_SOLID, w, kRed);
        CBrush brush(kBlue);
        ScopedSelectObject<CPen> p(*dc, pen);
        ScopedSelectObject<CBrush> b(*dc, brush);
        dc->Rectangle(inner);
        EXPECT_TRUE(EqualRect(InkBox(), outer));
        EXPECT_EQ(Px(outer.left + w - 1, 10), kRed);
        EXPECT_EQ(Px(outer.left + w, 10), kBlue);
        EXPECT_EQ(Px(outer.right - w, 10), kRed);
        EXPECT_EQ(Px(outer.right - w - 1, 10), kBlue);
        EXPECT_EQ(Px(12, outer.bottom - w), kRed);
        EXPECT_EQ(Px(12, outer.bottom - w - 1), kBlue);
    }
}

// With the null pen, Rectangle(2,2,10,8) fills one pixel short on right and bottom, giving
// {2,2,9,7}. FillRect covers its rectangle exactly, and a default brush paints nothing.
TEST_F(MemoryDc, FiguresWithoutPenFillOnePixelLess)
{
    CBrush brush(kBlue);
    ScopedSelectObject<CBrush> b(*dc, brush);
    ScopedSelectObject<CPen> p(*dc, CPen());
    dc->Rectangle(2, 2, 10, 8);
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{2, 2, 9, 7})));

    bitmap.GetImage().fill(Qt::white);
    dc->FillRect(RECT{3, 4, 7, 6}, brush);
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{3, 4, 7, 6})));

    bitmap.GetImage().fill(Qt::white);
    dc->FillRect(RECT{3, 4, 7, 6}, CBrush());
    EXPECT_TRUE(IsRectEmpty(InkBox()));
}

// Pen and brush stay inside the box, with right and bottom exclusive, and the centre (15,14) is
// brush-filled.
TEST_F(MemoryDc, EllipsesStayInTheirBox)
{
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    ScopedSelectObject<CPen> p(*dc, pen);
    ScopedSelectObject<CBrush> b(*dc, brush);
    dc->Ellipse(10, 10, 21, 19);
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{10, 10, 21, 19})));
    EXPECT_EQ(Px(15, 14), kBlue);

    // A one-pixel box is one pixel of the pen's colour.
    bitmap.GetImage().fill(Qt::white);
    dc->Ellipse(30, 30, 31, 31);
    EXPECT_EQ(Ink(29, 29, 32, 32), "...\n.#.\n...\n");
    EXPECT_EQ(Px(30, 30), kRed);
}

// The diamond's centre is filled and (11,6), outside its upper-left edge, is not. SetPolyFillMode
// returns the previous mode, ALTERNATE.
TEST_F(MemoryDc, PolygonsFillByTheFillMode)
{
    CBrush brush(kBlue);
    ScopedSelectObject<CBrush> b(*dc, brush);
    ScopedSelectObject<CPen> p(*dc, CPen());
    const POINT diamond[] = {{20, 5}, {30, 15}, {20, 25}, {10, 15}};
    dc->Polygon(diamond, 4);
    EXPECT_EQ(Px(20, 15), kBlue);
    EXPECT_EQ(Px(11, 6), kWhite);
    EXPECT_EQ(dc->SetPolyFillMode(WINDING), ALTERNATE);
}

// The region is converted from logical units with the origin at selection time. Logical
// (0,0)-(5,5) with origin (-10,-10) becomes device (10,10)-(15,15).
TEST_F(MemoryDc, ClipRegionsAreLogicalAndStayOnTheDevice)
{
    dc->SetWindowOrg(-10, -10);
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 5, 5); // device (10, 10) to (15, 15)
    EXPECT_EQ(dc->SelectClipRgn(&rgn), SIMPLEREGION);
    dc->SetWindowOrg(0, 0);        // the clip does not move with the origin
    dc->FillSolidRect(RECT{0, 0, 60, 40}, kRed);
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{10, 10, 15, 15})));

    CRgn read;
    ASSERT_EQ(dc->GetClipRgn(read), 1);
    RECT box;
    read.GetRgnBox(&box);
    EXPECT_TRUE(EqualRect(box, (RECT{10, 10, 15, 15})));
    RECT clipBox;
    dc->GetClipBox(&clipBox);
    EXPECT_TRUE(EqualRect(clipBox, (RECT{10, 10, 15, 15})));

    // Intersecting narrows; selecting none removes the clip.
    CRgn half;
    // AND with {12,0,60,40} keeps only x 12..14 of the clip.
    half.CreateRectRgn(12, 0, 60, 40);
    dc->ExtSelectClipRgn(&half, RGN_AND);
    bitmap.GetImage().fill(Qt::white);
    dc->FillSolidRect(RECT{0, 0, 60, 40}, kRed);
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{12, 10, 15, 15})));

    EXPECT_EQ(dc->SelectClipRgn(nullptr), SIMPLEREGION);
    // GetClipRgn returns 1 while a clip is set and 0 once it is removed.
    EXPECT_EQ(dc->GetClipRgn(read), 0);
    bitmap.GetImage().fill(Qt::white);
    dc->FillSolidRect(RECT{0, 0, 60, 40}, kRed);
    EXPECT_TRUE(EqualRect(InkBox(), (RECT{0, 0, 60, 40})));
}

// AND of the overlapping squares is the 5x5 overlap, a SIMPLEREGION. OR is an L shape,
// COMPLEXREGION, whose box {0,0,15,15} moves by (-5,2) to {-5,2,10,17}. PtInRegion excludes right
// and bottom, and the elliptic region leaves out its box corner (0,0). A region minus itself is
// NULLREGION.
TEST_F(MemoryDc, RegionsCombineAndMove)
{
    CRgn a, b, c;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    EXPECT_EQ(c.CombineRgn(a, b, RGN_AND), SIMPLEREGION);
    RECT box;
    c.GetRgnBox(&box);
    EXPECT_TRUE(EqualRect(box, (RECT{5, 5, 10, 10})));
    EXPECT_EQ(c.CombineRgn(a, b, RGN_OR), COMPLEXREGION);
    c.OffsetRgn(-5, 2);
    c.GetRgnBox(&box);
    EXPECT_TRUE(EqualRect(box, (RECT{-5, 2, 10, 17})));
    EXPECT_TRUE(c.PtInRegion(-5, 2));
    EXPECT_FALSE(c.PtInRegion(10, 17));
    CRgn ellipse;
    ellipse.CreateEllipticRgn(0, 0, 10, 10);
    EXPECT_TRUE(ellipse.PtInRegion(5, 5));
    EXPECT_FALSE(ellipse.PtInRegion(0, 0));
    EXPECT_EQ(c.CombineRgn(a, a, RGN_DIFF), NULLREGION);
}

// A rounded rectangle far taller than a region polygon of Qt's reaches (a frame around a tall
// legend or text box): straight sides all the way and the corners of a short one.
TEST_F(MemoryDc, RoundRectRegionsOfAnyHeight)
{
    // The test compares 50-pixel bands of each region: the tall top band against the short top
    // band, and the short bottom band (y 70..120) moved by height - 100 against the tall bottom
    // band. An empty XOR means they match.
    constexpr int height = 1000000;
    CRgn tall, low;
    tall.CreateRoundRectRgn(10, 20, 110, 20 + height, 30, 40);
    low.CreateRoundRectRgn(10, 20, 110, 120, 30, 40);
    RECT box;
    tall.GetRgnBox(&box);
    EXPECT_TRUE(EqualRect(box, (RECT{10, 20, 110, 20 + height})));
    EXPECT_TRUE(tall.PtInRegion(10, 20 + height / 2));
    EXPECT_TRUE(tall.PtInRegion(109, 20 + height / 2));
    // The ends as those of the short one: the top alike, the bottom moved down by the difference.
    const auto end = [](const CRgn& region, int top) {
        CRgn band, cut;
        band.CreateRectRgn(0, top, 200, top + 50);
        cut.CombineRgn(region, band, RGN_AND);
        return cut;
    };
    CRgn difference;
    EXPECT_EQ(difference.CombineRgn(end(tall, 20), end(low, 20), RGN_XOR), NULLREGION);
    CRgn lowBottom = end(low, 70);
    lowBottom.OffsetRgn(0, height - 100);
    EXPECT_EQ(difference.CombineRgn(end(tall, 20 + height - 50), lowBottom, RGN_XOR), NULLREGION);
    // Corner pixels at both ends lie outside: top-left (10,20) and bottom-right (109, 19 +
    // height).
    EXPECT_FALSE(tall.PtInRegion(10, 20));
    EXPECT_FALSE(tall.PtInRegion(109, 19 + height));
}

// Source origin (100,100) makes logical (102,103)-(104,104) device (2,3)-(4,4). Target origin
// (-20,0) shifts the copy by 20, so those pixels land at device (22,3) and (23,3). Once the scoped
// selection ends, src holds no bitmap.
TEST_F(MemoryDc, BitBltCopiesBetweenLogicalSpaces)
{
    CDC src;
    src.CreateCompatibleDC(dc.get());
    CBitmap pixels;
    pixels.CreateCompatibleBitmap(dc.get(), 10, 10);
    pixels.GetImage().fill(Qt::white);
    {
        ScopedSelectObject<CBitmap*> select(src, &pixels);
        src.SetWindowOrg(100, 100);
        src.FillSolidRect(RECT{102, 103, 104, 104}, kRed); // device (2, 3) to (4, 4)
        dc->SetWindowOrg(-20, 0);
        EXPECT_TRUE(dc->BitBlt(0, 0, 10, 10, &src, 100, 100, SRCCOPY));
    }
    EXPECT_EQ(Px(22, 3), kRed);
    EXPECT_EQ(Px(23, 3), kRed);
    EXPECT_EQ(Px(24, 3), kWhite);
    EXPECT_EQ(Px(20, 0), kWhite);
    // A DC without a bitmap gives nothing.
    EXPECT_FALSE(dc->BitBlt(0, 0, 5, 5, &src, 0, 0, SRCCOPY));
}

// The copy reads the source as it was before writing. Source columns 0..4 (#,#,.,#,.) go to 1..5,
// and column 0 keeps its red, giving ###.#. with no smearing.
TEST_F(MemoryDc, BitBltWithinOneBitmapCopiesWhatWasThereBefore)
{
    // Columns 0, 1 and 3 painted; shifted right by one over themselves.
    for (const int x : {0, 1, 3})
        dc->FillSolidRect(RECT{x, 0, x + 1, 2}, kRed);
    EXPECT_TRUE(dc->BitBlt(1, 0, 5, 2, dc.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(Ink(0, 0, 6, 2), "###.#.\n###.#.\n");
}

// A 4x2 source stretched to 40x20 scales by 10. The red pixels (0,0) and (1,0) cover target x
// 10..29 and y 10..19, while (45,25) maps to source (3,1), which is white.
TEST_F(MemoryDc, StretchedCopiesScaleTheSourceOntoTheTarget)
{
    CDC src;
    src.CreateCompatibleDC(dc.get());
    CBitmap pixels;
    pixels.CreateCompatibleBitmap(dc.get(), 4, 2);
    pixels.GetImage().fill(Qt::white);
    pixels.GetImage().setPixelColor(0, 0, Qt::red);
    pixels.GetImage().setPixelColor(1, 0, Qt::red);
    {
        ScopedSelectObject<CBitmap*> select(src, &pixels);
        // The left half of the top row, 2 x 1 pixels, covers 20 x 10.
        EXPECT_TRUE(dc->StretchBlt(10, 10, 40, 20, &src, 0, 0, 4, 2, SRCCOPY));
        EXPECT_FALSE(dc->StretchBlt(0, 0, 40, 20, &src, 0, 0, 0, 2, SRCCOPY));   // an empty source
        EXPECT_FALSE(dc->StretchBlt(0, 0, 40, 20, &src, 0, 0, 5, 2, SRCCOPY));   // beyond the bitmap
    }
    EXPECT_EQ(Px(12, 12), kRed);
    EXPECT_EQ(Px(20, 13), kRed);
    EXPECT_EQ(Px(45, 25), kWhite);
    EXPECT_EQ(Px(5, 5), kWhite);
    EXPECT_FALSE(dc->StretchBlt(0, 0, 5, 5, &src, 0, 0, 4, 2, SRCCOPY));  // no bitmap selected

    // StretchDIBits takes the pixels as a QImage. Its 2x1 red source stretched over all 60x40
    // reaches (30,20); a null image or a zero-width target returns false.
    const QImage bits = pixels.GetImage().convertToFormat(QImage::Format_RGB32);
    Reset(60, 40);
    EXPECT_TRUE(dc->StretchDIBits(0, 0, 60, 40, 0, 0, 2, 1, bits, SRCCOPY));
    EXPECT_EQ(Px(30, 20), kRed);
    EXPECT_FALSE(dc->StretchDIBits(0, 0, 60, 40, 0, 0, 2, 1, QImage(), SRCCOPY));
    EXPECT_FALSE(dc->StretchDIBits(0, 0, 0, 40, 0, 0, 2, 1, bits, SRCCOPY));
}

// SelectObject returns what it replaced, so selecting that back restores the state. A default
// CFont changes nothing while a described font is selected. The three setters return the previous
// mode and colours: OPAQUE, 0 and white.
TEST_F(MemoryDc, ObjectsSelectAndComeBack)
{
    const CPen pen(PS_SOLID, 3, kRed);
    const CPen first = dc->SelectObject(pen);
    EXPECT_EQ(dc->GetCurrentPen(), pen);
    EXPECT_EQ(dc->SelectObject(first), pen);

    LOGFONTW lf;
    lf.lfHeight = -20;
    lf.lfFaceName = QStringLiteral("Meiryo UI");
    const CFont font(lf);
    const CFont previous = dc->SelectObject(font);
    EXPECT_EQ(dc->GetCurrentFont().GetLogFont().lfFaceName, u"Meiryo UI");
    dc->SelectObject(CFont()); // a font without a description changes nothing
    EXPECT_EQ(dc->GetCurrentFont(), font);
    dc->SelectObject(previous);

    EXPECT_EQ(dc->SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc->SetTextColor(kRed), 0u);
    EXPECT_EQ(dc->SetBkColor(kBlue), kWhite);
}

// The DC applies its origin and clip only while it lives; afterwards the painter's translate(5,5)
// is back and it has no clipping. Clip logical (0,0)-(3,3) with origin (-2,-2) plus the
// translation gives image pixels 7..9, so 6 and 10 stay white.
TEST(PaintDc, LeavesThePainterAsItFoundIt)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(5, 5);
    {
        CDC dc(&painter);
        dc.SetWindowOrg(-2, -2);
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 3, 3);
        dc.SelectClipRgn(&rgn);
        dc.FillSolidRect(RECT{0, 0, 10, 10}, kRed);
    }
    EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(5, 5));
    EXPECT_FALSE(painter.hasClipping());
    painter.end();
    EXPECT_EQ(FromQColor(image.pixelColor(7, 7)), kRed);
    EXPECT_EQ(FromQColor(image.pixelColor(9, 9)), kRed);
    EXPECT_EQ(FromQColor(image.pixelColor(10, 10)), kWhite);
    EXPECT_EQ(FromQColor(image.pixelColor(6, 6)), kWhite);
}

// A painter mapping printer units onto a small image, as a print preview does: lines and frames
// keep one device pixel however thin they are in logical units.
TEST(PaintDc, LinesKeepADevicePixelWhenScaledDown)
{
    // Scale 0.05 maps 20 logical units to one device pixel, so x 210 is device 10.5, column 10.
    // Both the 1-wide and 4-wide pens would be thinner than a pixel and still ink one.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setWorldTransform(QTransform::fromScale(0.05, 0.05));
    {
        CDC dc(&painter);
        dc.SelectObject(CPen(PS_SOLID, 1, kRed));
        dc.MoveTo(210, 100);
        dc.LineTo(210, 1900);  // device column 10
        dc.MoveTo(100, 1000);
        dc.LineTo(1900, 1800); // a diagonal
        dc.SelectObject(CPen(PS_SOLID, 4, kBlue));
        dc.SelectObject(CBrush());
        dc.Rectangle(RECT{1010, 110, 1910, 910});
    }
    painter.end();
    const auto inked = [&image](int x0, int y0, int x1, int y1, COLORREF color) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += FromQColor(image.pixelColor(x, y)) == color;
        return n;
    };
    // The vertical line covers device rows 5..94 of column 10, and nothing above row 48 is red
    // elsewhere. The diagonal from device (5,50) to (95,90) adds about one pixel per column.
    EXPECT_EQ(inked(10, 5, 11, 95, kRed), 90);
    EXPECT_EQ(inked(0, 0, 10, 48, kRed) + inked(11, 0, 100, 48, kRed), 0);
    EXPECT_GE(inked(0, 48, 100, 100, kRed) - inked(10, 48, 11, 100, kRed), 85);  // a pixel a column
    // The frame's four sides, about 45 device pixels wide and 40 high, one pixel thick.
    EXPECT_GE(inked(52, 4, 93, 7, kBlue), 41);
    EXPECT_GE(inked(52, 43, 93, 47, kBlue), 41);
    EXPECT_GE(inked(49, 8, 52, 43, kBlue), 35);
    EXPECT_GE(inked(94, 8, 97, 43, kBlue), 35);
    EXPECT_EQ(inked(53, 8, 93, 43, kBlue), 0);
}

// A default CDC has no painter. Text size comes from the installed FixedTextMeasurer at 7 per
// character and 13 high, so "abc" is 21x13 and DT_CALCRECT widens r to 28 for four characters.
// Drawing is ignored, and GetPixel gives CLR_NONE.
TEST(ScreenDc, MeasuresAndDrawsNothing)
{
    ScopedTextMeasurer fixed(std::make_shared<FixedTextMeasurer>(7, 13));
    CDC dc;
    EXPECT_EQ(dc.GetPainter(), nullptr);
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("abc")), (SIZE{21, 13}));
    RECT r{0, 0, 0, 0};
    EXPECT_EQ(dc.DrawText(QStringLiteral("abcd"), &r, DT_CALCRECT | DT_SINGLELINE), 13);
    EXPECT_TRUE(EqualRect(r, (RECT{0, 0, 28, 13})));
    dc.FillSolidRect(RECT{0, 0, 5, 5}, kRed);
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_NONE);
}

} // namespace
