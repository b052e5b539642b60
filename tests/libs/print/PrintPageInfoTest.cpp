/*
 * Checks the page information that previews and print jobs work from. It covers the defaults, how
 * margins in either unit become pixels on each axis, millimetre conversion, and font heights from
 * tenths of a point. A fake device supplies only the two resolutions, mostly 600 across and 300
 * down.
 */
#include "libs/print/PrintPageInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace vnPrint;

// Every capability is zero except the horizontal and vertical resolutions.
DeviceCaps Caps(int dpiX, int dpiY)
{
    DeviceCaps caps{};
    caps[LOGPIXELSX] = dpiX;
    caps[LOGPIXELSY] = dpiY;
    return caps;
}

TEST(PrintPageInfo, StartsEmpty)
{
    PrintPageInfo info;
    EXPECT_TRUE(info.GetTitle().isEmpty());
    // A new info counts one page, with page 0 current, and has no title, unit or sizes.
    EXPECT_EQ(info.GetCurrentPage(), 0);
    EXPECT_EQ(info.GetPageCount(), 1);
    EXPECT_EQ(info.GetUnit(), 0);
    EXPECT_EQ(info.GetOffsetX(), 0);
    EXPECT_EQ(info.GetMarginLeft(), 0);
    EXPECT_EQ(info.GetPhysicalWidth(), 0);
}

TEST(PrintPageInfo, PixelMarginsFollowTheUnit)
{
    struct Case {
        unsigned int unit;
        int margins[4];
        int pixels[4];
    };
    // Left and right count with LOGPIXELSX (600), top and bottom with LOGPIXELSY (300); truncated
    // toward zero, so a margin never set (-1) is a little negative in inches and 0 in millimetres.
    const Case cases[] = {
        {0, {1000, 1000, 2540, 0}, {236, 118, 600, 0}},
        {0, {-1, -1, 5, 12345}, {0, 0, 1, 1458}},
        {1, {40, 40, 100, -1}, {240, 120, 600, -3}},
        {1, {-1, 0, 1, 250}, {-6, 0, 6, 750}},
    };
    // The numbers show that unit 0 counts hundredths of a millimetre: 1000 is 10 mm, and 10 / 25.4
    // x 600 = 236. Unit 1 counts hundredths of an inch: 40 is 0.4 in, and 0.4 x 600 = 240.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        PrintPageInfo info;
        ASSERT_EQ(info.SetUnit(c.unit), 1);
        info.SetDevice(Caps(600, 300), c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
        EXPECT_EQ(info.GetMarginLeft(), c.pixels[0]);
        EXPECT_EQ(info.GetMarginTop(), c.pixels[1]);
        EXPECT_EQ(info.GetMarginRight(), c.pixels[2]);
        EXPECT_EQ(info.GetMarginBottom(), c.pixels[3]);
    }
}

TEST(PrintPageInfo, UnitTakesOnlyZeroAndOne)
{
    PrintPageInfo info;
    EXPECT_EQ(info.SetUnit(1), 1);
    // A refused value returns 0 and leaves the unit it found, here 1.
    EXPECT_EQ(info.SetUnit(2), 0);
    EXPECT_EQ(info.SetUnit(unsigned(-1)), 0);
    EXPECT_EQ(info.GetUnit(), 1);
    EXPECT_EQ(info.SetUnit(0), 1);
    EXPECT_EQ(info.GetUnit(), 0);
}

TEST(PrintPageInfo, MillimetresToPixels)
{
    PrintPageInfo info;
    info.SetDevice(Caps(600, 300), 0, 0, 0, 0);
    // The second argument picks the axis: 1 reads LOGPIXELSX (600) and 0 reads LOGPIXELSY (300).
    // So 10 mm gives 236 or 118, and a result past int clamps to INT_MAX.
    EXPECT_EQ(info.MmToPixels(10.0, 1), 236);
    EXPECT_EQ(info.MmToPixels(10.0, 0), 118);
    EXPECT_EQ(info.MmToPixels(25.4, 0), 300);
    EXPECT_EQ(info.MmToPixels(-10.0, 1), -236);  // toward zero
    EXPECT_EQ(info.MmToPixels(0.04, 1), 0);
    EXPECT_EQ(info.MmToPixels(1e12, 1), INT_MAX);
}

TEST(PrintPageInfo, PointsToHeightRoundsAsMulDiv)
{
    struct Case {
        int dpi;
        int tenths;
        int height;
    };
    // A height is minus MulDiv(tenths, dpi, 720). For example, 100 tenths at 600 dpi is 10 / 72 x
    // 600 = 83.3, giving -83. A resolution of 0 gives 0.
    const Case cases[] = {
        {600, 100, -83},  // 83.3
        {96, 90, -12},    // exact
        {300, 6, -3},     // 2.5 rounds away from zero
        {300, -6, 3},
        {300, 5, -2},     // 2.08
        {0, 100, 0},      // no device
    };
    for (const Case& c : cases) {
        PrintPageInfo info;
        info.SetDevice(Caps(c.dpi, c.dpi), 0, 0, 0, 0);
        EXPECT_EQ(info.PointsToHeight(c.tenths), c.height) << c.dpi << " " << c.tenths;
    }
    // MulDiv answers -1 for a zero divisor or a result past int, and rounds halves away from zero.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(INT_MAX, 4, 2), -1);
    EXPECT_EQ(MulDiv(7, 1, -2), -4);  // -3.5
}

}  // namespace
